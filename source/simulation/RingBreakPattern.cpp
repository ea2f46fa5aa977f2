// RingBreakPattern: angles round the ring.
#include "simulation/RingBreakPattern.h"

#include <cmath>

#include "maths/ScalarMath.h"

// Turns the number from advance() into an angle in the xy plane: of 8 stars, number 2 lies at 90
// degrees, or 45 in mode 1; zero stars divide by 1.
uint32_t RingBreakPattern::nextDirection(uint32_t childCount, Vec3& direction) {
    const uint32_t n = starCount_;
    const uint32_t p = advance();
    const float f = mode_ == 1 ? 0.5f : 1.0f;
    const float theta = f * TwoPi * static_cast<float>(p) / static_cast<float>(n != 0 ? n : 1);
    direction = {static_cast<float>(std::cos(static_cast<double>(theta))),
                 static_cast<float>(std::sin(static_cast<double>(theta))), 0.0f};
    return childFor(p, childCount);
}
