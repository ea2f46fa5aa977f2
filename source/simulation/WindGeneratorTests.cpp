// Tests of the wind generator: calm without strength, and series fixed by the seed.
#include <cmath>
#include <cstdint>

#include "CppUnitLite/TestHarness.h"
#include "simulation/WindGenerator.h"

struct WindGeneratorFixture : TestFixture {};

TEST_F(WindGenerator, StrengthZeroIsCalm) {
    WindGenerator wind;
    wind.init(0.0f, 7);
    for (int32_t step = 0; step < 3000; step += 7) CHECK(wind.sample(step, 25.0f) == 0.0f);
}

TEST_F(WindGenerator, SeedsFixTheSeries) {
    WindGenerator a;
    WindGenerator b;
    WindGenerator other;
    a.init(1.0f, 5);
    b.init(1.0f, 5 + 2048);  // the seed is taken modulo 2048
    other.init(1.0f, 6);
    int32_t differing = 0;
    for (int32_t step = 0; step < 2000; ++step) {
        const float w = a.sample(step, 3.0f);
        CHECK(w == b.sample(step, 3.0f));
        CHECK(w >= 0.0f);
        if (w != other.sample(step, 3.0f)) ++differing;
    }
    CHECK(differing > 1000);
}

// A negative seed names the seed it is congruent to: -5 blows as 2043 does, -2048 as 0. Steps
// near the largest int give a wind too.
TEST_F(WindGenerator, NegativeSeedsWrapIntoTheRange) {
    struct Case {
        int32_t negative;
        int32_t inRange;
    };
    constexpr Case kCases[] = {{-5, 2043}, {-2048, 0}, {-1, 2047}, {-4097, 2047}};
    for (const Case& c : kCases) {
        WindGenerator a;
        WindGenerator b;
        a.init(1.0f, c.negative);
        b.init(1.0f, c.inRange);
        int32_t differing = 0;
        for (int32_t step = 0; step < 2000; step += 3) {
            if (a.sample(step, 2.0f) != b.sample(step, 2.0f)) ++differing;
        }
        CHECK_EQUAL(0, differing);
    }
    WindGenerator late;
    late.init(1.0f, 2047);
    const float w = late.sample(INT32_MAX, 0.0f);
    CHECK(std::isfinite(w) && w >= 0.0f);
}
