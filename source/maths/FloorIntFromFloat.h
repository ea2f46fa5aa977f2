// FloorIntFromFloat: the floor of a float as an int on the simulation's hot path, by rounding
// instead of a compare and branch.
#pragma once

#include <cmath>
#include <cstdint>

#include "maths/Common.h"

// 2x - 0.5 rounded to the nearest integer (halves to even, the default rounding mode), then
// halved by an arithmetic shift: the ties land on the even neighbour, which the shift takes
// down to the floor (0.5 gives 0, -0.5 gives -1).
inline int32_t FloorIntFromFloat(float x) {
    return static_cast<int32_t>(std::lrint(x + x - 0.5f)) >> 1;
}

// The stand-alone test of its cases, the ties included; Ok, or 1 at the first that fails.
Result FloorUnitTest();
