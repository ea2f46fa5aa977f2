// AppTestDoubles: the show-file engine.
#include "app/AppTestDoubles.h"

#include <cstring>

#include "values/Uval.h"

ShowFileEngine::~ShowFileEngine() {
    FreeUval(&lastAppData);
}

Result ShowFileEngine::newSerializedShow(ShowId, const Uval* appData, char** bytes,
                                         int32_t* length) {
    // Only the latest call's data is kept, and it is recorded before the failure switch is looked
    // at, so a failing call can be inspected too.
    FreeUval(&lastAppData);
    lastAppData = appData != nullptr ? appData->newCopy() : nullptr;
    if (serializeFails) return 1;
    *bytes = new char[serialized.size()];
    // No NUL is added; the length alone bounds the bytes.
    std::memcpy(*bytes, serialized.data(), serialized.size());
    *length = static_cast<int32_t>(serialized.size());
    return Ok;
}
