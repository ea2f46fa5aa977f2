// DoubleRingsBreakPattern: the rings' heights by star number.
#include "simulation/DoubleRingsBreakPattern.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "maths/ScalarMath.h"

// Deals stars to the rings in turn, with the ring number setting the height and p / k the angle.
// Half rings halve the angle, so 10 stars in mode 1 step by 36 degrees.
uint32_t DoubleRingsBreakPattern::nextDirection(uint32_t childCount, Vec3& direction) {
    const uint32_t k = mode_ == 2 || mode_ == 3 ? 3 : 2;
    const uint32_t per = std::max(starCount_ / k, 1u);
    const uint32_t p = advance();
    const float f = mode_ == 1 || mode_ == 3 ? 0.5f : 1.0f;
    const float theta = f * TwoPi * static_cast<float>(p / k) / static_cast<float>(per);
    constexpr std::array<float, 3> kThreeHeights = {-0.4f, 0.4f, 0.0f};
    float o = k == 3 ? kThreeHeights[p % 3] : (p % 2 == 1 ? 0.2f : -0.2f);
    // Mode 4 ends with heights of 0.9 either way (0.2 * 6 * 0.75) and radius 0.75.
    if (mode_ == 4) o *= 6.0f;
    Vec3 d{static_cast<float>(std::cos(static_cast<double>(theta))),
           static_cast<float>(std::sin(static_cast<double>(theta))), o};
    if (mode_ == 4) d = {d.x * 0.75f, d.y * 0.75f, d.z * 0.75f};
    direction = d;
    return childFor(p, childCount);
}
