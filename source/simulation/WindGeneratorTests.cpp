// Tests of the wind generator: calm without strength, and series fixed by the seed.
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
