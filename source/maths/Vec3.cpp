// Vec3: the vector operations of the simulation.
#include "maths/Vec3.h"

#include <cmath>

namespace {

Vec3 Scaled(const Vec3& v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}

Vec3 Sum(const Vec3& a, const Vec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// Sums of products are formed in double, as the system has always formed them, and only then
// rounded to float.
double WideDot(const Vec3& a, const Vec3& b) {
    // The left factor of each product is widened first, so a product of two floats is exact in
    // double and only the additions can round.
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
           static_cast<double>(a.z) * b.z;
}

// Strict on both sides, so a tie is not "largest": (5, 5, 0) gives false.
bool XIsLargest(const Vec3& v) {
    return FloatAbs(v.x) > FloatAbs(v.y) && FloatAbs(v.x) > FloatAbs(v.z);
}

}  // namespace

Vec3& Vec3::subtract(const Vec3& b) {
    x -= b.x;
    y -= b.y;
    z -= b.z;
    return *this;
}

Vec3& Vec3::cross(const Vec3& a, const Vec3& b) {
    const Vec3 r{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    *this = r;
    return *this;
}

Vec3& Vec3::perpendicular(const Vec3& v) {
    Vec3 r;
    if (XIsLargest(v)) {
        // This is v × (0, 0, v.x) written out: (2, 1, 0) gives (2, -4, 0), whose dot product with
        // v is 4 - 4 = 0.
        r = {v.x * v.y, -v.x * v.x, 0.0f};
    } else if (FloatAbs(v.x) <= FloatAbs(v.y) && FloatAbs(v.y) > FloatAbs(v.z)) {
        r = {0.0f, v.y * v.z, -v.y * v.y};
    } else {
        r = {0.0f, v.z * v.z, -v.y * v.z};
    }
    *this = r;
    return *this;
}

Vec3& Vec3::perpendicularByCross(const Vec3& v) {
    Vec3 auxiliary;
    if (XIsLargest(v)) {
        auxiliary = {0.0f, 0.0f, v.x};
    } else {
        // With x ruled out as the largest, |v.y| > |v.z| already implies |v.x| <= |v.y|, so this
        // shorter test picks the same case as perpendicular does.
        auxiliary = {FloatAbs(v.y) > FloatAbs(v.z) ? v.y : v.z, 0.0f, 0.0f};
    }
    return cross(v, auxiliary);
}

Vec3& Vec3::rotateAboutAxis(const Vec3& v, const Vec3& axis, float angle) {
    // The part of v along the axis, which the turn leaves alone; it is right only for a unit axis,
    // as nothing here divides by the axis's length.
    const Vec3 p = Scaled(axis, dot(v, axis));
    Vec3 turned;
    turned.cross(axis, v);
    Vec3 rest = v;
    rest.subtract(p);
    const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    *this = Sum(Sum(p, Scaled(turned, s)), Scaled(rest, c));
    return *this;
}

Vec3& Vec3::normalize() {
    *this = Scaled(*this, 1.0f / length());
    return *this;
}

Vec3& Vec3::normalizeOr(const Vec3& fallback) {
    const float len = length();
    // Keeps the division below away from zero. A NaN length fails this test, so such a vector is
    // scaled, not replaced.
    if (len < 1e-6f) {
        *this = fallback;
        return *this;
    }
    *this = Scaled(*this, 1.0f / len);
    return *this;
}

float Vec3::length() const {
    // The root is taken before rounding to float, so components of 1e20 still have a finite length
    // although their squares exceed a float's range.
    return static_cast<float>(std::sqrt(WideDot(*this, *this)));
}

float Vec3::lengthSquared() const {
    return static_cast<float>(WideDot(*this, *this));
}

bool Vec3::equals(const Vec3& b) const {
    return x == b.x && y == b.y && z == b.z;
}

bool Vec3::nearlyEquals(const Vec3& b) const {
    // Two equal infinities are not near each other, since their difference is NaN, though equals
    // accepts them.
    return std::fabs(static_cast<double>(x - b.x)) < 1e-6 &&
           std::fabs(static_cast<double>(y - b.y)) < 1e-6 &&
           std::fabs(static_cast<double>(z - b.z)) < 1e-6;
}

bool Vec3::isFinite() const {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}

float Vec3::dot(const Vec3& a, const Vec3& b) {
    return static_cast<float>(WideDot(a, b));
}

float Vec3::distanceSquared(const Vec3& a, const Vec3& b) {
    Vec3 d = a;
    d.subtract(b);
    return d.lengthSquared();
}

float Vec3::distance(const Vec3& a, const Vec3& b) {
    Vec3 d = a;
    d.subtract(b);
    return d.length();
}

float Vec3::angleFromVerticalDegrees(const Vec3& p) {
    // Without this, atan2 would turn rounding noise near the origin into an arbitrary angle. z
    // plays no part.
    if (FloatAbs(p.x) <= 1e-6f && FloatAbs(p.y) <= 1e-6f) return 0.0f;
    // x goes first, where atan2 usually takes y, so the angle starts at +y: (1, 0) gives 90
    // degrees.
    const float radians =
        static_cast<float>(std::atan2(static_cast<double>(p.x), static_cast<double>(p.y)));
    return radians * 180.0f / Pi;
}

Vec3 Vec3::fromVerticalAngleDegrees(float angle, float length) {
    const double a = static_cast<double>(angle * Pi / 180.0f);
    return {static_cast<float>(std::sin(a)) * length, static_cast<float>(std::cos(a)) * length,
            0.0f};
}
