// FloorUnitTest: twelve cases in a fixed order, stopping at the first that fails.
#include "maths/FloorIntFromFloat.h"

Result FloorUnitTest() {
    struct Case {
        float x;
        int32_t floor;
    };
    // The halves (0.5, 1.5 and their negatives) are the ties of the rounding.
    constexpr Case kCases[] = {{0.1f, 0},   {0.25f, 0},  {0.5f, 0},    {0.9f, 0},
                               {0.75f, 0},  {1.5f, 1},   {-0.1f, -1},  {-0.25f, -1},
                               {-0.5f, -1}, {-0.9f, -1}, {-0.75f, -1}, {-1.5f, -2}};
    for (const Case& c : kCases) {
        if (FloorIntFromFloat(c.x) != c.floor) return 1;
    }
    return Ok;
}
