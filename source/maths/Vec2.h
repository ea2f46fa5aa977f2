// Vec2: a 2-D point or vector of two 32-bit floats, for points of lines and shapes on screen.
#pragma once

#include <cmath>

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    // Inline: every shell takes the length of its move on screen in every step. The root of the
    // float sum of squares, rounded to float: the float root gives the same float as a root taken
    // in double and rounded, since a double holds more than twice a float's bits and two more.
    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y); }
    [[nodiscard]] float distanceTo(const Vec2& b) const;
    // Divides both components by the length (a zero vector gives non-finite components).
    Vec2& normalize();
};
