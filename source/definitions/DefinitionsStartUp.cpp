// DefinitionsStartUp: the two shared error-context buffers.
#include "definitions/DefinitionsStartUp.h"

#include <memory>

#include "values/GrowBuffer.h"

namespace {

// Holds two process-wide buffers that exist only between start-up and shutdown. The accessors
// dereference them unchecked, so StartUpDefinitions must run before either is called, and
// references obtained earlier end with ShutDownDefinitions.
std::unique_ptr<GrowBuffer> definitionErrorContext;
std::unique_ptr<GrowBuffer> labelErrorContext;

}  // namespace

void StartUpDefinitions() {
    if (!definitionErrorContext) definitionErrorContext = std::make_unique<GrowBuffer>();
    if (!labelErrorContext) labelErrorContext = std::make_unique<GrowBuffer>();
}

void ShutDownDefinitions() {
    labelErrorContext.reset();
    definitionErrorContext.reset();
}

GrowBuffer& DefinitionErrorContext() {
    return *definitionErrorContext;
}

GrowBuffer& LabelErrorContext() {
    return *labelErrorContext;
}
