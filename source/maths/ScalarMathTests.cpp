// Tests of the scalar helpers: the stand-alone BumpUnitTest and the angle, remap and easing rules.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "CppUnitLite/TestHarness.h"
#include "maths/MathsUnitTests.h"
#include "maths/ScalarMath.h"
#include "maths/Vec2.h"
#include "maths/Vec3.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

bool Near(float value, float expected) {
    return FloatAbs(value - expected) <= 0.0001f;
}

}  // namespace

Result BumpUnitTest() {
    struct Case {
        float t, T, expected;
    };
    constexpr Case kCases[] = {
        {0, 0.1f, 0},    {1, 0.1f, 0},    {0.5f, 1, 1}, {0.25f, 0.5f, 1},     {0.05f, 0.1f, 1},
        {0.1f, 0.1f, 0}, {0.2f, 0.1f, 0}, {1, 0.1f, 0}, {0.025f, 0.1f, 0.5f}, {0.075f, 0.1f, 0.5f}};
    bool passed = true;
    for (const Case& c : kCases) {
        if (!Near(HannWindow(c.t, c.T), c.expected)) passed = false;
    }
    return passed ? Ok : 1;
}

struct ScalarMathFixture : TestFixture {};

TEST_F(ScalarMath, AnglesWrapAndRound) {
    CHECK_EQUAL(true, Near(WrapAngleTwoPi(-0.5f), TwoPi - 0.5f));
    CHECK_EQUAL(true, Near(WrapAngleTwoPi(TwoPi + 1.0f), 1.0f));
    CHECK_EQUAL(true, WrapAngleTwoPi(0.0f) == 0.0f);
    struct Case {
        float a, step, expected;
    };
    // Halves go to the even neighbour: 12.5 steps of 1 is 12, 7.5 steps of 1 is 8.
    constexpr Case kCases[] = {{-367, 5, -5}, {367, 5, 5}, {12.5f, 1, 12}, {7.5f, 1, 8},
                               {-720, 90, 0}, {44, 90, 0}, {46, 90, 90}};
    for (const Case& c : kCases) {
        CHECK_EQUAL(true, Near(RoundAngleToStep(c.a, c.step), c.expected));
    }
}

TEST_F(ScalarMath, RemapsDoNotClamp) {
    CHECK_EQUAL(true, Near(LinearRemap(0, 10, 100, 200, 5), 150));
    CHECK_EQUAL(true, Near(LinearRemap(0, 10, 100, 200, 20), 300));
    CHECK_EQUAL(true, Near(LinearRemap(10, 0, 0, 1, 2.5f), 0.75f));
    CHECK_EQUAL(true, Near(PowerRemap(0, 10, 0, 100, 2, 5), 25));
    CHECK_EQUAL(true, Near(PowerRemap(0, 10, 1, 3, 0.5f, 10), 3));
}

// The quarter power by two square roots gives pow's float bit for bit: on every size fraction of
// a star's life up to 2,400 steps, on a sweep across the positive floats, on the values whose
// roots lie beside a float's rounding boundary (where pow decides) and on the values pow alone
// takes (zeros, negatives, infinities, NaN).
TEST_F(ScalarMath, QuarterPowerGivesPowsFloats) {
    const auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
    const auto powered = [](double x) { return static_cast<float>(std::pow(x, 0.25)); };
    int64_t mismatches = 0;
    float firstMismatch = 0.0f;
    const auto compare = [&](float x) {
        if (bits(QuarterPowerAsFloat(x)) == bits(powered(x))) return;
        if (mismatches++ == 0) firstMismatch = x;
    };
    for (uint32_t total = 1; total <= 2400; ++total) {
        const auto horizon = static_cast<float>(total + 10);
        for (uint32_t step = 0; step < total; ++step) compare(static_cast<float>(step) / horizon);
    }
    for (uint32_t b = 1; b < 0x7F800000u; b += 4093) compare(std::bit_cast<float>(b));
    CHECK_EQUAL(0, mismatches);
    CHECK_EQUAL_HEX(0u, bits(firstMismatch));
    constexpr uint32_t kBesideBoundary[] = {0x3ae1bda3u, 0x3b13fd42u, 0x3b7ffffeu, 0x3b8df0e7u,
                                            0x3bfda996u, 0x3ee1bda3u, 0x3f13fd42u};
    for (const uint32_t b : kBesideBoundary) {
        const float x = std::bit_cast<float>(b);
        CHECK_EQUAL_HEX(bits(powered(x)), bits(QuarterPowerAsFloat(x)));
    }
    const float kPowAlone[] = {0.0f, -0.0f, -1.0f, kInf, -kInf, kNan, 1.0f, 1e-45f};
    for (const float x : kPowAlone) CHECK_EQUAL_HEX(bits(powered(x)), bits(QuarterPowerAsFloat(x)));
    // The remap through the quarter power is the remap through pow.
    CHECK_EQUAL_HEX(bits(PowerRemapPlain(0, 50, 1, 0.2f, 0.25f, 17)),
                    bits(PowerRemap(0, 50, 1, 0.2f, 0.25f, 17)));
}

// A move's length on screen by the float root is the root taken in double and rounded to float,
// which the pinned shows were made with: on a sweep across the positive floats as the sum of
// squares, on moves of every size in both axes, and on zero, infinity and NaN.
TEST_F(ScalarMath, FloatRootOfAMoveIsTheRoundedDoubleRoot) {
    const auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
    const auto doubleRoot = [](const Vec2& v) {
        return static_cast<float>(std::sqrt(static_cast<double>(v.x * v.x + v.y * v.y)));
    };
    int64_t mismatches = 0;
    for (uint32_t b = 0; b < 0x7F800000u; b += 4093) {
        const float sum = std::bit_cast<float>(b);
        if (bits(std::sqrt(sum)) != bits(static_cast<float>(std::sqrt(static_cast<double>(sum)))))
            ++mismatches;
    }
    for (uint32_t i = 1; i < 200000; ++i) {
        const Vec2 v{static_cast<float>(i) * 0.0137f - 1000.0f, 1.0f / static_cast<float>(i)};
        if (bits(v.length()) != bits(doubleRoot(v))) ++mismatches;
    }
    CHECK_EQUAL(0, mismatches);
    const Vec2 kEdges[] = {{0.0f, 0.0f}, {-0.0f, 0.0f}, {kInf, 1.0f}, {kNan, 1.0f}, {3e38f, 3e38f}};
    for (const Vec2& v : kEdges) CHECK_EQUAL_HEX(bits(doubleRoot(v)), bits(v.length()));
}

TEST_F(ScalarMath, NextPowerOfTwoAboveIsStrictlyGreater) {
    struct Case {
        uint32_t n, expected;
    };
    constexpr Case kCases[] = {
        {0, 1},          {1, 2}, {2, 4}, {3, 4}, {255, 256}, {256, 512}, {0x7FFFFFFF, 0x80000000u},
        {0x80000000u, 0}};
    for (const Case& c : kCases) CHECK_EQUAL_HEX(c.expected, nextPowerOfTwoAbove(c.n));
}

TEST_F(ScalarMath, WholeStepsAreTruncatedAndHeldInRange) {
    struct Case {
        float steps;
        uint32_t expected;
    };
    const Case kCases[] = {
        {0.0f, 0},
        {0.99f, 0},
        {1.0f, 1},
        {2399.7f, 2399},
        {-5.0f, 0},
        {4294967040.0f, 4294967040u},
        {4294967296.0f, 0xFFFFFFFFu},
        {3e38f, 0xFFFFFFFFu},
        {kInf, 0xFFFFFFFFu},
        {-kInf, 0},
        {kNan, 0},
    };
    for (const Case& c : kCases) CHECK_EQUAL(c.expected, WholeSteps(c.steps));
}

TEST_F(ScalarMath, ChanceIn256IsFlooredAndHeldInRange) {
    struct Case {
        float chance;
        uint32_t expected;
    };
    const Case kCases[] = {
        {0.0f, 0},  {0.5f, 128}, {0.999f, 255}, {1.0f, 256}, {0.00390625f, 1}, {0.0039f, 0},
        {-1.0f, 0}, {7.0f, 256}, {kInf, 256},   {-kInf, 0},  {kNan, 0},
    };
    for (const Case& c : kCases) CHECK_EQUAL(c.expected, ChanceIn256(c.chance));
}

TEST_F(ScalarMath, HannWindowIsZeroFromItsWidthOn) {
    CHECK_EQUAL(Ok, BumpUnitTest());
    CHECK_EQUAL(true, HannWindow(0.3f, 0.3f) == 0.0f);
    CHECK_EQUAL(true, Near(HannWindow(0.5f, 1.0f), 1.0f));
}

TEST_F(ScalarMath, EaseTowardsTakesTheLargerStepAndStopsAtTheTarget) {
    struct Case {
        float a, b;
        int n;
        float expected;
    };
    // Proportional halves 5, 2.5, 1.25, then the fixed step of 1 takes over and stops at b.
    constexpr Case kCases[] = {{0, 10, 0, 0},  {0, 10, 3, 8.75f}, {0, 10, 4, 9.75f},
                               {0, 10, 5, 10}, {10, 0, 5, 0},     {10, 0, 4, 0.25f}};
    for (const Case& c : kCases) {
        CHECK_EQUAL(true, Near(EaseTowards(c.a, c.b, 0.5f, 0.1f, c.n), c.expected));
    }
}
