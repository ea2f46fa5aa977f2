// UniqueId: the process-wide counter of ids of new sob instances and device components.
#pragma once

#include <cstdint>

// The counter's value, which then goes up by one; 1 first, never reset, shared by every script.
int32_t NextUniqueId();
