// Tests of the launch-position bounds: each axis clamps on its own, bounds included, and a
// value that is no number lands on the lower bound.
#include <cmath>
#include <limits>

#include "CppUnitLite/TestHarness.h"
#include "definitions/LaunchPositionClamp.h"

TEST(LaunchPositionsClampToTheSite) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vec3 position;
        Vec3 expected;
    };
    const Case kCases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -30.48f}},
        {{5000.0f, 10.0f, -100.0f}, {3048.0f, 10.0f, -100.0f}},
        {{-3048.0f, 914.4f, -914.4f}, {-3048.0f, 914.4f, -914.4f}},
        {{-3049.0f, -1.0f, -1000.0f}, {-3048.0f, 0.0f, -914.4f}},
        {{12.5f, 1000.0f, -30.0f}, {12.5f, 914.4f, -30.48f}},
        {{nan, nan, nan}, {-3048.0f, 0.0f, -914.4f}},
    };
    for (const Case& c : kCases) {
        Vec3 result;
        const Vec3& returned = ClampLaunchPosition(&result, c.position);
        CHECK_EQUAL(&result, &returned);
        CHECK(result.equals(c.expected));
    }
}
