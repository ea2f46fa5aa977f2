// Tests of the break patterns: the documented layouts, children, the sphere table and the custom
// matrix.
#include <cmath>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "simulation/BreakParams.h"
#include "simulation/BreakPatterns.h"
#include "simulation/ConcentricRingsBreakPattern.h"
#include "simulation/CubeBreakPattern.h"
#include "simulation/CustomBreakPattern.h"
#include "simulation/RingBreakPattern.h"
#include "simulation/SphereBreakPattern.h"
#include "simulation/StainedGlassBreakPattern.h"

namespace {

// Compares component by component with a strict bound, so a NaN in either vector makes the result
// false rather than slipping through.
bool Near(const Vec3& a, const Vec3& b, float tolerance = 1e-6f) {
    return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance &&
           std::fabs(a.z - b.z) < tolerance;
}

// Seeding with 0 before the first draw makes out[i] the direction of star i. The child index that
// nextDirection returns is dropped, so tests of children call it themselves.
std::vector<Vec3> Directions(BreakPatternApi& pattern, uint32_t n, uint32_t children = 1) {
    pattern.setSeed(0);
    pattern.setStarCount(n);
    std::vector<Vec3> out(n);
    for (Vec3& d : out) pattern.nextDirection(children, d);
    return out;
}

}  // namespace

struct BreakPatternFixture : TestFixture {};

TEST_F(BreakPattern, RingsLieAtTheirAngles) {
    RingBreakPattern ring(0);
    const std::vector<Vec3> full = Directions(ring, 4);
    const Vec3 expected[] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
    for (size_t i = 0; i < 4; ++i) CHECK(Near(full[i], expected[i]));
    // Mode 1 spreads the stars over half a turn: 180 / 4 gives 0, 45, 90 and 135 degrees, all
    // within the range atan2 returns without wrapping.
    RingBreakPattern half(1);
    const std::vector<Vec3> halves = Directions(half, 4);
    for (size_t i = 0; i < 4; ++i) {
        const float degrees = std::atan2(halves[i].y, halves[i].x) * 180.0f / 3.1415927f;
        CHECK(std::fabs(degrees - 45.0f * static_cast<float>(i)) < 1e-4f);
    }
    // Stars alternate between radius 1 and radius 0.6, so four stars leave two on each ring, half
    // a turn apart: 0 and 2 outside, 1 and 3 inside.
    ConcentricRingsBreakPattern rings(0);
    const std::vector<Vec3> concentric = Directions(rings, 4);
    const Vec3 radii[] = {{1, 0, 0}, {0.6f, 0, 0}, {-1, 0, 0}, {-0.6f, 0, 0}};
    for (size_t i = 0; i < 4; ++i) CHECK(Near(concentric[i], radii[i], 1e-5f));
}

TEST_F(BreakPattern, CubeHasCornersThenEdgeMidpoints) {
    CubeBreakPattern cube;
    const std::vector<Vec3> corners = Directions(cube, 8);
    // A corner of the cube scaled to unit length has components of 1 / sqrt(3), about 0.57735, in
    // size.
    for (const Vec3& c : corners) {
        CHECK(std::fabs(std::fabs(c.x) - 0.57735f) < 1e-6f);
        CHECK(std::fabs(std::fabs(c.y) - 0.57735f) < 1e-6f);
    }
    // Twenty stars are the 8 corners followed by the 12 edge midpoints, which are also pushed out
    // to unit length: 1 / sqrt(2) in two components.
    const std::vector<Vec3> twenty = Directions(cube, 20);
    // Edge 0 joins corners 0 and 1: its midpoint lies in the plane z = 0.
    CHECK(Near(twenty[8], Vec3{0.70710677f, 0.70710677f, 0.0f}, 1e-5f));
    for (size_t i = 8; i < 20; ++i) CHECK(std::fabs(twenty[i].length() - 1.0f) < 1e-5f);
}

TEST_F(BreakPattern, HalfAndHalfSplitsBetweenTwoChildren) {
    SphereBreakPattern halves(1);
    halves.setSeed(0);
    // One pass over the whole table: the child follows the sign of z, and a direction with z
    // exactly 0 would count to child 0.
    for (uint32_t i = 0; i < SphereBreakPattern::kTableSize; ++i) {
        Vec3 d;
        const uint32_t child = halves.nextDirection(2, d);
        CHECK_EQUAL(d.z > 0.0f ? 1u : 0u, child);
    }
    SphereBreakPattern plain(0);
    plain.setSeed(0);
    Vec3 d;
    // Expects children 0, 1, 2, 0, 1, 2 although setStarCount was never called, so the sphere's
    // counter has to move on without a star count.
    for (uint32_t i = 0; i < 6; ++i) CHECK_EQUAL(i % 3, plain.nextDirection(3, d));
}

TEST_F(BreakPattern, SphereTableStartsWithItsPairAndSpreadsEvenly) {
    SphereBreakPattern sphere;
    // The seed wraps round the table of 1024 entries: 1030 - 1024 = 6.
    sphere.setSeed(1030);
    Vec3 d;
    sphere.nextDirection(1, d);
    CHECK(d.equals(SphereBreakPattern::tableEntry(6)));
    CHECK(SphereBreakPattern::tableEntry(0).equals(Vec3{-0.698132f, 0.714089f, 0.051861f}));
    CHECK(SphereBreakPattern::tableEntry(1).equals(Vec3{0.698132f, -0.714089f, -0.051861f}));
    // Opposite pairs, and no two directions closer than a third of the mean spacing.
    double nearestSum = 0.0;
    float closest = 2.0f;
    for (uint32_t i = 0; i < SphereBreakPattern::kTableSize; ++i) {
        const Vec3& a = SphereBreakPattern::tableEntry(i);
        // Each odd entry must be the negative of the even one before it; testing only odd i visits
        // each pair once and keeps i - 1 in range.
        if (i % 2 == 1) {
            const Vec3& b = SphereBreakPattern::tableEntry(i - 1);
            CHECK(Near(a, Vec3{-b.x, -b.y, -b.z}, 2e-6f));
        }
        // 2 is the diameter of the unit sphere, so it bounds the distance of two unit vectors. The
        // search skips j == i, whose distance of 0 would always win.
        float nearest = 2.0f;
        for (uint32_t j = 0; j < SphereBreakPattern::kTableSize; ++j) {
            if (j != i)
                nearest = std::min(nearest, Vec3::distance(a, SphereBreakPattern::tableEntry(j)));
        }
        nearestSum += nearest;
        closest = std::min(closest, nearest);
    }
    const double meanNearest = nearestSum / SphereBreakPattern::kTableSize;
    CHECK(closest > meanNearest / 3.0);
    // sqrt(4 pi / 1024) is about 0.111, the side of a square holding one direction's share of the
    // sphere's area.
    CHECK(meanNearest > 0.09 && meanNearest < 0.13);  // about sqrt(4 pi / 1024)
}

TEST_F(BreakPattern, SqueezedSpheresAndStainedGlassStayBounded) {
    for (int32_t mode : {2, 3}) {
        SphereBreakPattern squeezed(mode);
        const float h = mode == 2 ? 0.6f : 0.95f;
        for (const Vec3& d : Directions(squeezed, SphereBreakPattern::kTableSize)) {
            // Keeps a band around z = 0 empty: 0.7 * 0.6 = 0.42 for mode 2 and 0.7 * 0.95 = 0.665
            // for mode 3.
            CHECK(std::fabs(d.z) >= 0.7f * h - 1e-6f);
            CHECK(d.length() < 1.1f);
        }
    }
    StainedGlassBreakPattern glass;
    for (const Vec3& d : Directions(glass, 64))
        CHECK(d.isFinite() && d.length() > 0.9f && d.length() < 1.1f);
}

TEST_F(BreakPattern, EveryCodeHasAnInstance) {
    for (uint32_t n = 0; n <= 20; ++n) {
        BreakPatternApi* pattern = BreakPatternForCode(BreakPatternCodeBase + n);
        CHECK(pattern != nullptr);
        // Lets the remaining codes be tested without dereferencing null, should CHECK carry on
        // after a failure.
        if (pattern == nullptr) continue;
        // A zero star count never divides by zero.
        pattern->setSeed(0);
        pattern->setStarCount(0);
        Vec3 d;
        pattern->nextDirection(0, d);
        CHECK(d.isFinite());
    }
    // Numbers 0 and 5 give the very same object, so a seed or star count set through one code is
    // seen through the other.
    CHECK(BreakPatternForCode(BreakPatternCodeBase) == BreakPatternForCode(BreakPatternCodeCustom));
    CHECK(BreakPatternForCode(BreakPatternCodeBase + 1) !=
          BreakPatternForCode(BreakPatternCodeBase));
}

TEST_F(BreakPattern, CustomMatrixLaysOutItsDigits) {
    CustomBreakPattern matrix;
    // Four characters form a 2 x 2 matrix read row by row from the top left: a digit is a star
    // with that child index, a dot is no star.
    CHECK(matrix.prepare(L"1..2"));
    CHECK_EQUAL(2u, matrix.starCount());
    Vec3 d;
    uint32_t child = 9;
    CHECK(matrix.next(d, child));
    CHECK(d.equals(Vec3{-1.0f, 1.0f, 0.0f}) && child == 1);
    CHECK(matrix.next(d, child));
    CHECK(d.equals(Vec3{1.0f, -1.0f, 0.0f}) && child == 2);
    CHECK(!matrix.next(d, child));
    // Eight characters make a 2 x 2 matrix of two-character cells.
    CHECK(matrix.prepare(L"3.....0."));
    // The cells are "3.", "..", ".." and "0.", so the stars sit in the first and last. The digit 0
    // is a star of child 0, not a gap.
    CHECK_EQUAL(2u, matrix.starCount());
    CHECK(matrix.next(d, child));
    CHECK(d.equals(Vec3{-1.0f, 1.0f, 0.0f}) && child == 3);
    CHECK(matrix.next(d, child));
    CHECK(d.equals(Vec3{1.0f, -1.0f, 0.0f}) && child == 0);
    // Matrices of fewer than four characters have no centre to divide by.
    for (const wchar_t* text : {L"", L"1", L"12", L"1.2"}) {
        CHECK(!matrix.prepare(text));
        // The matrix prepared before had two stars, so a refused text must also reset the count
        // and leave next nothing to give.
        CHECK_EQUAL(0u, matrix.starCount());
        CHECK(!matrix.next(d, child));
    }
}
