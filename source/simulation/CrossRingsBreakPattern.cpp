// CrossRingsBreakPattern: each ring turned about the vertical axis by its share of a half turn.
#include "simulation/CrossRingsBreakPattern.h"

#include <algorithm>
#include <cmath>

#include "maths/Quaternion.h"
#include "maths/ScalarMath.h"

// Builds every star on one flat ring first, then turns it with its ring r = p % k by r half turns
// over k: 90 degrees for the second of two rings, 60 and 120 for three.
uint32_t CrossRingsBreakPattern::nextDirection(uint32_t childCount, Vec3& direction) {
    const uint32_t k = mode_ == 1 ? 3 : 2;
    const uint32_t per = std::max(starCount_ / k, 1u);
    const uint32_t p = advance();
    const float theta = TwoPi * static_cast<float>(p / k) / static_cast<float>(per);
    Vec3 d{static_cast<float>(std::cos(static_cast<double>(theta))),
           static_cast<float>(std::sin(static_cast<double>(theta))), 0.0f};
    // A half turn would map a ring onto itself, so the shares stay below it, and ring 0 needs no
    // turn.
    const uint32_t r = p % k;
    if (r != 0) {
        Quaternion turn;
        turn.fromEulerRadians(static_cast<float>(r) * Pi / static_cast<float>(k), 0.0f, 0.0f);
        Quaternion::rotate(d, turn, d);
    }
    direction = d;
    return childFor(p, childCount);
}
