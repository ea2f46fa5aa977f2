// Vec2: a 2-D point or vector of two 32-bit floats, for points of lines and shapes on screen.
#pragma once

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    [[nodiscard]] float length() const;
    [[nodiscard]] float distanceTo(const Vec2& b) const;
    // Divides both components by the length (a zero vector gives non-finite components).
    Vec2& normalize();
};
