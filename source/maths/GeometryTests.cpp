// Tests of the segment crossing and the height-band clipper the renderer cuts lines with.
#include <cmath>
#include <optional>

#include "CppUnitLite/TestHarness.h"
#include "maths/Geometry.h"

namespace {

// The tolerance is absolute. Floats between 8 and 16 are about 9.5e-7 apart, so a result expected
// at 10 may be off by one float step but not two.
bool Near(float value, float expected) {
    return std::fabs(static_cast<double>(value - expected)) < 1e-6;
}

// Ends at -kTiny and +kTiny are 2e-8 apart, under the 1e-6 limit, so they reach the midpoint
// branch instead of the interpolation.
constexpr float kTiny = 1e-8f;

}  // namespace

struct GeometryFixture : TestFixture {};

TEST_F(Geometry, LineIntersection) {
    // An empty x or y means that coordinate is not checked, and checkFlags says whether aAbove and
    // bAbove are compared at all.
    struct Crossing {
        Vec2 a, b;
        float h;
        bool crosses;
        bool checkFlags;
        bool aAbove, bAbove;
        std::optional<float> x, y;
    };
    // In rows that do not cross, the flags are only fillers: (0, 1) to (10, 3) really sets both to
    // true. The last row interpolates from the lower end: t = (-2 + 3) / 4 = 0.25, so x = 10 - 2.5
    // = 7.5.
    const Crossing kCrossings[] = {
        {{0, 0}, {0, 0}, 0, false, false, false, false, {}, {}},
        {{0, -1}, {0, 1}, 0, true, true, false, true, {}, {}},
        {{0, 0}, {10, 0}, 0, false, false, false, false, {}, {}},
        {{0, -kTiny}, {10, kTiny}, 0, true, false, false, false, 5.0f, {}},
        {{0, -1}, {10, 1}, 0, true, true, false, true, 5.0f, {}},
        {{0, -1}, {10, 3}, 0, true, true, false, true, 2.5f, {}},
        {{0, -1}, {10, -3}, 0, false, false, false, false, {}, {}},
        {{0, 1}, {10, 3}, 0, false, false, false, false, {}, {}},
        {{0, 1}, {10, -3}, 0, true, true, true, false, {}, 0.0f},
        {{0, 1}, {10, -3}, -2, true, true, true, false, 7.5f, -2.0f},
    };
    for (const Crossing& c : kCrossings) {
        Vec2 crossing;
        bool aAbove = false;
        bool bAbove = false;
        const bool result = SegmentCrossingAtHeight(c.a, c.b, c.h, crossing, aAbove, bAbove);
        CHECK_EQUAL(result, c.crosses);
        // The crossing point is not written when there is no crossing, so there is nothing further
        // to compare.
        if (!result) continue;
        if (c.checkFlags) {
            CHECK_EQUAL(aAbove, c.aAbove);
            CHECK_EQUAL(bAbove, c.bAbove);
        }
        if (c.x) CHECK_EQUAL(Near(crossing.x, *c.x), true);
        if (c.y) CHECK_EQUAL(Near(crossing.y, *c.y), true);
    }

    struct Clip {
        Vec2 a, b;
        bool kept;
        std::optional<float> ax, ay, bx, by;
    };
    // The band is 10 high for every row. The rows cover a cut at 0, a cut at 10, both cuts on one
    // segment, and segments wholly below or above the band.
    const Clip kClips[] = {
        {{0, -1}, {0, -1}, false, {}, {}, {}, {}},
        {{0, 1}, {10, -3}, true, {}, {}, 2.5f, 0.0f},
        {{10, 1}, {10, -30}, true, 10.0f, 1.0f, {}, 0.0f},
        {{10, 1}, {10, 30}, true, 10.0f, 1.0f, {}, 10.0f},
        {{10, -1}, {10, 30}, true, 10.0f, 0.0f, {}, 10.0f},
        {{0, -5}, {10, -1}, false, {}, {}, {}, {}},
        {{0, 55}, {10, 51}, false, {}, {}, {}, {}},
    };
    for (const Clip& c : kClips) {
        Vec2 outA;
        Vec2 outB;
        const bool result = ClipSegmentToHeightBand(c.a, c.b, outA, outB, 100, 10);
        CHECK_EQUAL(result, c.kept);
        if (!result) continue;
        if (c.ax) CHECK_EQUAL(Near(outA.x, *c.ax), true);
        if (c.ay) CHECK_EQUAL(Near(outA.y, *c.ay), true);
        if (c.bx) CHECK_EQUAL(Near(outB.x, *c.bx), true);
        if (c.by) CHECK_EQUAL(Near(outB.y, *c.by), true);
    }
}

TEST_F(Geometry, ClipCutsBothEndsAndLeavesRejectedOutputsAlone) {
    Vec2 outA{-7, -7};
    Vec2 outB{-7, -7};
    // Both ends lie outside the band, so the second cut has to start from the result of the first.
    CHECK_EQUAL(true, ClipSegmentToHeightBand({3, -10}, {3, 20}, outA, outB, 100, 10));
    CHECK_EQUAL(true, Near(outA.x, 3) && Near(outA.y, 0) && Near(outB.x, 3) && Near(outB.y, 10));
    // Reversed, the ends keep their places: the upper end is cut at 10, the lower at 0.
    CHECK_EQUAL(true, ClipSegmentToHeightBand({3, 20}, {3, -10}, outA, outB, 100, 10));
    CHECK_EQUAL(true, Near(outA.y, 10) && Near(outB.y, 0));
    // The calls above overwrote outA, so the marker value is put back before the rejected call.
    outA = {-7, -7};
    // The end at y = 10 counts as above the band, because height itself is excluded; the whole
    // segment is therefore rejected.
    CHECK_EQUAL(false, ClipSegmentToHeightBand({0, 10}, {5, 12}, outA, outB, 100, 10));
    CHECK_EQUAL(true, outA.x == -7.0f && outA.y == -7.0f);
}
