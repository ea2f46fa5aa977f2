// The process-wide seam through which the engine reaches the application's definition services.
#include "engine/DefinitionServiceFactoryApi.h"

namespace {

const DefinitionServiceFactoryApi* installedFactory = nullptr;

}  // namespace

const DefinitionServiceFactoryApi* InstalledDefinitionServiceFactory() {
    return installedFactory;
}

const DefinitionServiceFactoryApi* InstallDefinitionServiceFactory(
    const DefinitionServiceFactoryApi* factory) {
    const DefinitionServiceFactoryApi* previous = installedFactory;
    installedFactory = factory;
    return previous;
}
