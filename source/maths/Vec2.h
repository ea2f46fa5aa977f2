// Vec2: a 2-D point or vector of two 32-bit floats, for points of lines and shapes on screen.
#pragma once

#include <cmath>

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    // Inline: every shell takes the length of its move on screen in every step.
    [[nodiscard]] float length() const {
        return static_cast<float>(std::sqrt(static_cast<double>(x * x + y * y)));
    }
    [[nodiscard]] float distanceTo(const Vec2& b) const;
    // Divides both components by the length (a zero vector gives non-finite components).
    Vec2& normalize();
};
