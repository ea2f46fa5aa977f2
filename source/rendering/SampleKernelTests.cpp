// Tests of SampleKernel: the windowed-sinc weights and the refused spreads and sizes.
#include <cmath>

#include "CppUnitLite/TestHarness.h"
#include "rendering/SampleKernel.h"

struct SampleKernelFixture : TestFixture {};

TEST_F(SampleKernel, NarrowSpreadGivesNormalisedCentredKernel) {
    SampleKernel kernel;
    CHECK_EQUAL(kernel.setSpread(0.01f, 7), Ok);
    CHECK(kernel.isValid());
    // The radius is 1 + 3 x 0.01 = 1.03.
    CHECK(std::fabs(kernel.radius() - 1.03f) < 1e-6f);
    CHECK_EQUAL(kernel.count(), 49u);
    float sum = 0.0f;
    uint32_t largest = 0;
    for (uint32_t i = 0; i < kernel.count(); ++i) {
        sum += kernel.entry(i).weight;
        if (kernel.entry(i).weight > kernel.entry(largest).weight) largest = i;
    }
    CHECK(std::fabs(sum - 1.0f) < 1e-5f);
    // The centre of the 7 x 7 grid is row 3, column 3, so its index is 3 x 7 + 3 = 24.
    CHECK_EQUAL(largest, 24u);
    CHECK(kernel.entry(24).x == 0.0f && kernel.entry(24).y == 0.0f);
    // Row-major, row i the y offset: the corners span -radius..radius on both axes.
    CHECK(std::fabs(kernel.entry(0).x + 1.03f) < 1e-6f &&
          std::fabs(kernel.entry(0).y + 1.03f) < 1e-6f);
    // Entry 6 ends the first row, and entry 42 = 6 x 7 starts the last one.
    CHECK(std::fabs(kernel.entry(6).x - 1.03f) < 1e-6f &&
          std::fabs(kernel.entry(6).y + 1.03f) < 1e-6f);
    CHECK(std::fabs(kernel.entry(42).y - 1.03f) < 1e-6f);
    // The weights fall off symmetrically from the centre.
    CHECK(kernel.entry(23).weight == kernel.entry(25).weight);
    // Entries 17 and 31 are one row above and one row below the centre, 24 - 7 and 24 + 7.
    CHECK(kernel.entry(17).weight == kernel.entry(31).weight);
    CHECK(kernel.entry(23).weight < kernel.entry(24).weight);
}

TEST_F(SampleKernel, SmallerSizesAndTheWiderSpread) {
    SampleKernel three;
    CHECK_EQUAL(three.setSpread(0.5f, 3), Ok);
    CHECK_EQUAL(three.count(), 9u);
    // 1 + 3 x 0.5 = 2.5; with n = 3 the spacing equals the radius, so the first entry lies a full
    // 2.5 out.
    CHECK(std::fabs(three.radius() - 2.5f) < 1e-6f);
    CHECK(std::fabs(three.entry(0).x + 2.5f) < 1e-6f);
    SampleKernel wide;
    CHECK_EQUAL(wide.setSpread(0.33f, 7), Ok);
    // 1 + 3 x 0.33 = 1.99, the radius of the fourth star kernel.
    CHECK(std::fabs(wide.radius() - 1.99f) < 1e-5f);
}

TEST_F(SampleKernel, RefusedParametersLeaveTheKernelAsItWas) {
    struct Case {
        float spread;
        int32_t n;
    };
    // Spreads on both sides of [0, 1] and NaN, then sizes above 7 and sizes below 3; 9 is odd, so
    // only the upper limit refuses it.
    constexpr Case kRefused[] = {{1.5f, 7}, {-0.1f, 7}, {0.5f, 8},  {0.5f, 9},
                                 {0.5f, 1}, {0.5f, 0},  {0.5f, -3}, {NAN, 7}};
    for (const Case& c : kRefused) {
        SampleKernel kernel;
        CHECK_EQUAL(kernel.setSpread(c.spread, c.n), 1);
        CHECK_EQUAL(kernel.isValid(), false);
        CHECK_EQUAL(kernel.count(), 0u);
    }
    // A kernel that is already built must survive a refused call with its old radius and count,
    // not only a fresh one stay empty.
    SampleKernel built;
    CHECK_EQUAL(built.setSpread(0.01f, 7), Ok);
    CHECK_EQUAL(built.setSpread(0.5f, 8), 1);
    CHECK_EQUAL(built.count(), 49u);
    CHECK(std::fabs(built.radius() - 1.03f) < 1e-6f);
}

TEST_F(SampleKernel, WindowedSincAtTheCentreAndEdge) {
    // i = 5 is the middle of 10 samples, so this takes the branch for d = 0.
    CHECK(std::fabs(WindowedSinc(10, 0.12f, 5.0f) - 6.2831855f * 0.12f) < 1e-6f);
    // The window closes at the ends of its M samples.
    CHECK(std::fabs(WindowedSinc(10, 0.12f, 10.0f)) < 1e-6f);
}
