// Vec2: distances and normalising of 2-D vectors.
#include "maths/Vec2.h"

#include <cmath>

float Vec2::distanceTo(const Vec2& b) const {
    return Vec2{b.x - x, b.y - y}.length();
}

Vec2& Vec2::normalize() {
    const float len = length();
    x /= len;
    y /= len;
    return *this;
}
