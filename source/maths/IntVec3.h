// IntVec3: three 32-bit ints, the value of an int triple (a colour, a whole-number vector).
#pragma once

#include <cstdint>

struct IntVec3 {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
};
