// Vec3: a point, velocity or direction in world space (metres, y up, the ground at y = 0).
// Arithmetic is in 32-bit floats; roots and angles use the C library's double functions on the
// widened float, rounded back, so results are the same on every build.
#pragma once

#include <cmath>

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Receiver-based operations write into the receiver and return it.
    Vec3& subtract(const Vec3& b);
    // a × b; both inputs are read first, so the receiver may be a or b.
    Vec3& cross(const Vec3& a, const Vec3& b);
    // A vector perpendicular to v (not normalised; zero for a zero v).
    Vec3& perpendicular(const Vec3& v);
    // The same vector as perpendicular, made as a cross product with a vector built from v's
    // largest component.
    Vec3& perpendicularByCross(const Vec3& v);
    // v turned by angle radians about the unit axis (Rodrigues); the receiver must be neither.
    Vec3& rotateAboutAxis(const Vec3& v, const Vec3& axis, float angle);
    // Scales by 1 / length; a zero vector gives non-finite components.
    Vec3& normalize();
    // As normalize, but a vector shorter than 1e-6 becomes a copy of fallback.
    Vec3& normalizeOr(const Vec3& fallback);

    [[nodiscard]] float length() const;
    [[nodiscard]] float lengthSquared() const;
    [[nodiscard]] bool equals(const Vec3& b) const;
    // Every component within 1e-6 of b's (strictly).
    [[nodiscard]] bool nearlyEquals(const Vec3& b) const;
    [[nodiscard]] bool isFinite() const;

    [[nodiscard]] static float dot(const Vec3& a, const Vec3& b);
    [[nodiscard]] static float distanceSquared(const Vec3& a, const Vec3& b);
    [[nodiscard]] static float distance(const Vec3& a, const Vec3& b);
    // The angle of p's (x, y) part from +y toward +x in degrees (-180..180); 0 near the origin.
    [[nodiscard]] static float angleFromVerticalDegrees(const Vec3& p);
    // (sin a, cos a, 0) times length, for a in degrees from +y toward +x.
    [[nodiscard]] static Vec3 fromVerticalAngleDegrees(float angle, float length);
};

inline constexpr Vec3 XAxis{1.0f, 0.0f, 0.0f};
// Also the world's "up" and the usual fallback direction.
inline constexpr Vec3 YAxis{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 ZAxis{0.0f, 0.0f, 1.0f};

// π as the simulation uses it everywhere, in degree conversions too.
inline constexpr float Pi = 3.1415927f;

inline float FloatAbs(float f) {
    return std::fabs(f);
}
