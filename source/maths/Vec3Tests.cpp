// Tests of Vec3: the stand-alone Vec3UnitTest and the vector edge cases the simulation relies on.
#include <cmath>
#include <limits>

#include "CppUnitLite/TestHarness.h"
#include "maths/MathsUnitTests.h"
#include "maths/RandomGenerator8.h"
#include "maths/ScalarMath.h"
#include "maths/Vec3.h"

namespace {

// The stand-alone test's tolerance: the difference, in floats, at most 0.0001.
bool Near(float value, float expected) {
    // A NaN on either side makes the comparison false, so it counts as a failed check.
    return FloatAbs(value - expected) <= 0.0001f;
}

// Exact, except that 0 and -0 match. The zero vector needs this: perpendicular gives it a z of -0,
// the cross product +0.
bool SameComponents(const Vec3& a, const Vec3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Computed here in float, so that the cross product checks do not depend on Vec3::length.
float SingleLength(const Vec3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

float SingleDot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Collects the outcome of the stand-alone test's checks; a failed one does not stop the test.
struct Outcome {
    bool passed = true;
    // Once false, passed stays false, whatever later checks bring.
    void expect(bool condition) { passed = passed && condition; }
};

void CheckCrossLengths(Outcome& outcome) {
    struct Case {
        Vec3 a, b;
        float length;
    };
    // Three parallel pairs, whose cross product must vanish, then two pairs of perpendicular unit
    // vectors, whose product has length 1. These small whole numbers are exact in float, so the
    // lengths are compared with ==.
    constexpr Case kCases[] = {{{10, 0, 0}, {5, 0, 0}, 0},
                               {{0, 10, 0}, {0, 5, 0}, 0},
                               {{0, 0, 10}, {0, 0, 5}, 0},
                               {{0, 0, 1}, {0, 1, 0}, 1},
                               {{1, 0, 0}, {0, 1, 0}, 1}};
    for (const Case& c : kCases) {
        Vec3 r;
        r.cross(c.a, c.b);
        outcome.expect(SingleLength(r) == c.length);
    }
}

void CheckPerpendiculars(Outcome& outcome) {
    struct Case {
        Vec3 a, w;
    };
    // w holds the largest component of a, placed so that a × w is what perpendicular should
    // return. For (1, 7, 50) both give (0, 2500, -350).
    constexpr Case kCases[] = {{{1, 7, 50}, {50, 0, 0}},
                               {{9, 7, 50}, {50, 0, 0}},
                               {{100, 7, 50}, {0, 0, 100}},
                               {{100, 300, 50}, {300, 0, 0}}};
    for (const Case& c : kCases) {
        Vec3 b;
        b.perpendicular(c.a);
        Vec3 expected;
        expected.cross(c.a, c.w);
        outcome.expect(SameComponents(b, expected));
        outcome.expect(Near(FloatAbs(SingleDot(c.a, b)), 0.0f));
    }
    // Covers mixed signs, the zero vector, a three-way tie and vectors along a single axis, since
    // perpendicular and perpendicularByCross choose their case separately and must agree in each.
    constexpr Vec3 kByCross[] = {{1, 7, 50},         {1, 7, -50},  {1, -7, -50}, {0, 0, 0},
                                 {0.1f, 0.1f, 0.1f}, {0, 0, 0.1f}, {100, 0, 0}};
    for (const Vec3& a : kByCross) {
        Vec3 b;
        b.perpendicular(a);
        Vec3 byCross;
        byCross.perpendicularByCross(a);
        outcome.expect(SameComponents(byCross, b));
        outcome.expect(Near(FloatAbs(SingleDot(a, b)), 0.0f));
    }
}

void CheckFrames(Outcome& outcome) {
    // Here b is (-77, -121, 0), so a × b points along +z with length 1870 and b × a along -z. Once
    // normalised, their dot product is -1, hence the absolute value below.
    Vec3 a{-11, 7, -0.0f};
    Vec3 b;
    b.perpendicular(a);
    Vec3 r;
    r.cross(a, b).normalize();
    Vec3 s;
    s.cross(b, a).normalize();
    outcome.expect(Near(FloatAbs(Vec3::dot(r, s)), 1.0f));
    a.normalize();
    outcome.expect(Near(Vec3::dot(a, r), 0.0f));
    outcome.expect(Near(Vec3::dot(a, b), 0.0f));
    outcome.expect(Near(Vec3::dot(a, s), 0.0f));

    // Now z is the largest component. Two perpendicular unit vectors must have a cross product of
    // length 1, so both are normalised first.
    a = {-0.11f, 0.1f, -0.8f};
    b.perpendicular(a);
    a.normalize();
    b.normalize();
    r.cross(a, b);
    outcome.expect(Near(r.length(), 1.0f));
}

void CheckDistances(Outcome& outcome) {
    Vec3 a{-0.3f, -0.4f, -0.5f};
    const Vec3 b{1.11f, 0.16f, 7.8f};
    const float d = Vec3::distance(a, b);
    // The arguments are swapped on purpose of symmetry: both orders must give the same value,
    // about 71.19 here.
    const float e = Vec3::distanceSquared(b, a);
    outcome.expect(Near(d * d, e));
    // From here on a holds the difference of the two points, so the distances above have to be
    // taken first.
    a.subtract(b);
    outcome.expect(Near(a.length(), d));
    outcome.expect(Near(a.lengthSquared(), a.length() * a.length()));

    Vec3 p;
    // A vector perpendicular to an axis has no component along it, whichever sign the axis has.
    outcome.expect(Near(p.perpendicular({-1, 0, 0}).x, 0.0f));
    outcome.expect(Near(p.perpendicular({0, -1, 0}).y, 0.0f));
    outcome.expect(Near(p.perpendicular({0, 0, -1}).z, 0.0f));
    // Fixes the handedness: x × y is +z, and swapping the factors flips the sign.
    outcome.expect(Near(p.cross(XAxis, YAxis).z, 1.0f));
    outcome.expect(Near(p.cross(YAxis, XAxis).z, -1.0f));
}

void CheckAngleConversions(Outcome& outcome) {
    const double pi = 3.141592653589793;
    outcome.expect(std::fabs(pi * 180.0 / pi - 180.0) <= 0.0001);
    outcome.expect(std::fabs(180.0 * pi / 180.0 - pi) <= 0.0001);
    outcome.expect(Near(Pi * 180.0f / Pi, 180.0f));
    outcome.expect(Near(180.0f * Pi / 180.0f, Pi));
    // 0.7853982 is a quarter of π, so 45 degrees. The product is formed before the division, as in
    // Vec3's own conversions.
    outcome.expect(Near(0.7853982f * 180.0f / Pi, 45.0f));
    outcome.expect(Near(45.0f * Pi / 180.0f, 0.7853982f));
}

void CheckRotations(Outcome& outcome) {
    Vec3 diagonal{1, 1, 0};
    diagonal.normalize();
    struct Case {
        Vec3 v, axis;
        float degrees;
    };
    // The first three turns end on +z, -z and +z. Half a turn about the diagonal swaps x and y,
    // taking YAxis to XAxis; a quarter turn gives about (0.5, 0.5, 0.707), so only x = y is
    // checked.
    const Case kCases[] = {{YAxis, XAxis, 90},   {YAxis, XAxis, -90},    {XAxis, YAxis, -90},
                           {YAxis, diagonal, 0}, {YAxis, diagonal, 180}, {YAxis, diagonal, 90}};
    Vec3 r[6];
    for (int i = 0; i < 6; ++i) {
        r[i].rotateAboutAxis(kCases[i].v, kCases[i].axis, kCases[i].degrees * Pi / 180.0f);
        outcome.expect(Near(r[i].length(), 1.0f));
    }
    outcome.expect(Near(r[0].z, 1.0f));
    outcome.expect(Near(r[1].z, -1.0f));
    outcome.expect(Near(r[2].z, 1.0f));
    outcome.expect(Near(r[3].y, 1.0f));
    outcome.expect(Near(r[4].x, 1.0f));
    outcome.expect(Near(r[5].x, r[5].y));
}

void CheckRandomRotations(Outcome& outcome) {
    RandomGenerator8 random;
    for (int i = 0; i < 100; ++i) {
        Vec3 a;
        a.x = random.unitFloat() + 0.1f;
        a.y = random.unitFloat() - 0.5f;
        a.z = random.unitFloat() - 0.5f;
        Vec3 b;
        b.perpendicular(a);
        outcome.expect(Near(FloatAbs(Vec3::dot(a, b)), 0.0f));
        a.normalize();
        // b becomes the rotation axis below, which must have unit length.
        b.normalize();
        Vec3 r;
        // a is perpendicular to the axis b, so its part along b is nearly zero and the whole
        // vector turns; its length must stay 1 for any angle.
        r.rotateAboutAxis(a, b, random.uniform(0.0f, TwoPi));
        outcome.expect(Near(r.length(), 1.0f));
        // The rotation writes only r, so this checks the normalised a and b, where the check above
        // took them unscaled.
        outcome.expect(Near(FloatAbs(Vec3::dot(a, b)), 0.0f));
    }
}

}  // namespace

Result Vec3UnitTest() {
    Outcome outcome;
    CheckCrossLengths(outcome);
    CheckPerpendiculars(outcome);
    CheckFrames(outcome);
    CheckDistances(outcome);
    CheckAngleConversions(outcome);
    CheckRotations(outcome);
    CheckRandomRotations(outcome);
    // Every group runs even after a failure, and a single failed check anywhere makes the result
    // 1.
    return outcome.passed ? Ok : 1;
}

struct Vec3Fixture : TestFixture {};

TEST_F(Vec3, NormalizeOrFallsBackBelowOneMillionth) {
    struct Case {
        Vec3 v, expected;
    };
    // The second vector is not zero but shorter than 1e-6, so it falls back too. The third has
    // length 5 and is scaled by 0.2.
    constexpr Case kCases[] = {
        {{0, 0, 0}, YAxis}, {{1e-7f, 0, 0}, YAxis}, {{3, 0, 4}, {0.6f, 0, 0.8f}}};
    for (const Case& c : kCases) {
        Vec3 v = c.v;
        v.normalizeOr(YAxis);
        CHECK_EQUAL(v.nearlyEquals(c.expected), true);
    }
}

TEST_F(Vec3, PerpendicularTakesTheLargestComponent) {
    Vec3 p;
    // The z computed here is -0, which equals accepts as 0.
    CHECK_EQUAL(p.perpendicular({0, 0, 5}).equals({0, 25, 0}), true);
    CHECK_EQUAL(p.perpendicular({2, 1, 0}).equals({2, -4, 0}), true);
    CHECK_EQUAL(p.perpendicular({0, 0, 0}).equals({0, 0, 0}), true);
    // The receiver may be the argument.
    p = {2, 1, 0};
    CHECK_EQUAL(p.perpendicular(p).equals({2, -4, 0}), true);
}

TEST_F(Vec3, ComparesAndChecksFiniteness) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    CHECK_EQUAL(Vec3({nan, 0, 0}).equals({nan, 0, 0}), false);
    CHECK_EQUAL(Vec3({0, -0.0f, 0}).equals({0, 0, 0}), true);
    // 3.0000005f lies about 4.8e-7 above 3, inside the tolerance; the 2.00001f below is about 1e-5
    // off, outside it.
    CHECK_EQUAL(Vec3({1, 2, 3}).nearlyEquals({1, 2, 3.0000005f}), true);
    CHECK_EQUAL(Vec3({1, 2, 3}).nearlyEquals({1, 2.00001f, 3}), false);
    CHECK_EQUAL(Vec3({1, 2, 3}).isFinite(), true);
    CHECK_EQUAL(Vec3({1, inf, 3}).isFinite(), false);
    CHECK_EQUAL(Vec3({1, 2, nan}).isFinite(), false);
}

TEST_F(Vec3, VerticalAnglesRoundTrip) {
    // Comparing with == works because a point on the z axis returns the literal 0 before any
    // arithmetic.
    CHECK_EQUAL(Vec3::angleFromVerticalDegrees({0, 0, 7}) == 0.0f, true);
    CHECK_EQUAL(Near(Vec3::angleFromVerticalDegrees({1, 0, 0}), 90.0f), true);
    CHECK_EQUAL(Near(Vec3::angleFromVerticalDegrees({0, -1, 0}), 180.0f), true);
    CHECK_EQUAL(Near(Vec3::angleFromVerticalDegrees({-1, 1, 0}), -45.0f), true);
    // sin(-30°) is -0.5 and cos(-30°) about 0.866, so length 2 gives (-1, 1.732, 0). Turning it
    // back into an angle loses the length, as atan2 depends only on the ratio and signs.
    const Vec3 v = Vec3::fromVerticalAngleDegrees(-30.0f, 2.0f);
    CHECK_EQUAL(Near(v.x, -1.0f) && Near(v.y, std::sqrt(3.0f)) && v.z == 0.0f, true);
    CHECK_EQUAL(Near(Vec3::angleFromVerticalDegrees(v), -30.0f), true);
}
