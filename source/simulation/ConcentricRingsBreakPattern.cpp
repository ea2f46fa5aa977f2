// ConcentricRingsBreakPattern: the rings' radii by star number.
#include "simulation/ConcentricRingsBreakPattern.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "maths/ScalarMath.h"

// Places each star on a flat ring centred on the axis. Star p takes ring p % k and angular slot p
// / k, so of 10 stars in mode 0, star 3 lands on the 0.6 ring at 72 degrees.
uint32_t ConcentricRingsBreakPattern::nextDirection(uint32_t childCount, Vec3& direction) {
    const uint32_t k = mode_ == 1 ? 3 : 2;
    // The floor of 1 avoids dividing by zero when there are fewer stars than rings.
    const uint32_t per = std::max(starCount_ / k, 1u);
    const uint32_t p = advance();
    const float theta = TwoPi * static_cast<float>(p / k) / static_cast<float>(per);
    constexpr std::array<float, 3> kThreeRadii = {0.75f, 0.5f, 1.0f};
    const float l = k == 3 ? kThreeRadii[p % 3] : (p % 2 == 0 ? 1.0f : 0.6f);
    direction = {l * static_cast<float>(std::cos(static_cast<double>(theta))),
                 l * static_cast<float>(std::sin(static_cast<double>(theta))), 0.0f};
    return childFor(p, childCount);
}
