// The process-wide unique-id counter.
#include "definitions/UniqueId.h"

namespace {
int32_t nextUniqueId = 1;
}

int32_t NextUniqueId() {
    return nextUniqueId++;
}
