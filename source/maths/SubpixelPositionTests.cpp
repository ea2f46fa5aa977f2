// Tests of SubpixelPosition: position counts, offsets, splits and placements, refusals included.
#include <cmath>

#include "CppUnitLite/TestHarness.h"
#include "maths/SubpixelPosition.h"

struct SubpixelPositionFixture : TestFixture {};

TEST_F(SubpixelPosition, CountsAndRefusedArguments) {
    struct Case {
        int32_t count;
        int32_t shift;
    };
    constexpr Case kCases[] = {{1, 0},  {4, 1},  {16, 2}, {64, 3},
                               {0, -1}, {2, -1}, {8, -1}, {256, -1}};
    for (const Case& c : kCases) CHECK_EQUAL(SubpixelShiftForCount(c.count), c.shift);
    float x = 9.0f;
    float y = 9.0f;
    CHECK_EQUAL(SubpixelOffsetFromIndex(&x, &y, 4, 4, 2), 1);
    CHECK_EQUAL(SubpixelOffsetFromIndex(&x, &y, -1, 4, 2), 1);
    CHECK_EQUAL(SubpixelOffsetFromIndex(&x, &y, 0, 5, 2), 1);
    CHECK(x == 9.0f && y == 9.0f);
    int32_t pixel = 0;
    float rest = 0.0f;
    CHECK_EQUAL(SplitSubpixelCoordinate(&pixel, &rest, 1.0f, 3, 2), 1);
    SubpixelPlacement at{};
    CHECK_EQUAL(PlaceSubpixelImage(&at, 1.0f, 1.0f, 4, 2), 1);
    constexpr float kUnplaceable[] = {16384.0f, -16384.0f, INFINITY, NAN, 1e20f};
    for (float v : kUnplaceable) {
        CHECK_EQUAL(PlaceSubpixelImage(&at, v, 1.0f, 2, 2), 1);
        CHECK_EQUAL(PlaceSubpixelImage(&at, 1.0f, v, 0, 2), 1);
    }
    CHECK_EQUAL(PlaceSubpixelImage(&at, 16383.0f, -16383.0f, 3, 2), Ok);
}

TEST_F(SubpixelPosition, EveryOffsetPlacesBackOnItsOwnIndex) {
    // An image placed for a point at offset (x, y) of position p lands with its first pixel at 0
    // and picks p again, for every count and side.
    for (int32_t count : {1, 4, 16, 64}) {
        const int32_t shift = SubpixelShiftForCount(count);
        for (int32_t side = 1; side < 12; ++side) {
            for (int32_t p = 0; p < count; ++p) {
                float x = 0.0f;
                float y = 0.0f;
                CHECK_EQUAL(SubpixelOffsetFromIndex(&x, &y, p, count, side), Ok);
                SubpixelPlacement at{};
                CHECK_EQUAL(PlaceSubpixelImage(&at, x, y, shift, side), Ok);
                CHECK_EQUAL(at.index, p);
                CHECK_EQUAL(at.left, 0);
                CHECK_EQUAL(at.top, 0);
                // Whole pixels move the image and keep the position.
                CHECK_EQUAL(PlaceSubpixelImage(&at, x - 7.0f, y + 5.0f, shift, side), Ok);
                CHECK_EQUAL(at.index, p);
                CHECK_EQUAL(at.left, -7);
                CHECK_EQUAL(at.top, 5);
            }
        }
    }
}

// The fast conversion of the fixed-point placement against std::lrint: ties of every kind (even
// and odd neighbours, both signs), values just beside them, and a sweep up to the largest
// coordinate placed (16384 pixels in 16.16 fixed point).
TEST_F(SubpixelPosition, FastRoundingMatchesTheLibrary) {
    constexpr float kCases[] = {0.0f,        -0.0f,       0.5f,          1.5f,
                                2.5f,        -0.5f,       -1.5f,         -2.5f,
                                0.49999997f, 0.50000006f, 1073741824.0f, -1073741824.0f,
                                8388607.5f,  -8388607.5f, 1e-30f,        -1e-30f};
    for (float v : kCases) CHECK_EQUAL(RoundedToInt32Plain(v), RoundedToInt32(v));
    int32_t mismatches = 0;
    for (float v = -16384.0f; v < 16384.0f; v += 0.37109375f) {
        const float fixed = v * 65536.0f;
        mismatches += RoundedToInt32(fixed) != RoundedToInt32Plain(fixed);
        mismatches += RoundedToInt32(v) != RoundedToInt32Plain(v);
        mismatches += RoundedToInt32(v + 0.5f) != RoundedToInt32Plain(v + 0.5f);
    }
    CHECK_EQUAL(0, mismatches);
}
