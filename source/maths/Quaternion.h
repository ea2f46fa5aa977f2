// Quaternion: an orientation as four 32-bit floats, w the scalar part; the identity is (1, 0, 0,
// 0).
#pragma once

#include "maths/Vec3.h"

struct Quaternion {
    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Receiver-based operations write into the receiver and return it.
    Quaternion& conjugate(const Quaternion& q);
    // Divides by the norm; a zero quaternion gives non-finite components.
    Quaternion& normalize();
    // As normalize, but a quaternion whose norm is below 1e-6 becomes a copy of fallback.
    Quaternion& normalizeOr(const Quaternion& fallback);
    // The rotation by an angle about a unit axis.
    Quaternion& fromAxisAngleDegrees(const Vec3& axis, float degrees);
    Quaternion& fromAxisAngleRadians(const Vec3& axis, float radians);
    // a about Y, b about X, c about Z, composed q_Y(a) · q_X(b) · q_Z(c), so c is applied first.
    Quaternion& fromEulerDegrees(float a, float b, float c);
    Quaternion& fromEulerRadians(float a, float b, float c);
    // The rotation that maps the X, Y and Z axes onto xImage, yImage and zImage (used as
    // passed: they need not be unit length), normalised.
    Quaternion& fromRotationMatrix(const Vec3& xImage, const Vec3& yImage, const Vec3& zImage);

    // The images of the X, Y and Z axes: the columns of the rotation matrix.
    void toRotationMatrix(Vec3& xImage, Vec3& yImage, Vec3& zImage) const;
    // Equal within 1e-6 per component, or opposite half-turns (w within 1e-6 of 0).
    [[nodiscard]] bool sameRotation(const Quaternion& q) const;

    // out = p · q, the second argument on the left; out may be q or p.
    static void multiply(const Quaternion& q, const Quaternion& p, Quaternion& out);
    // out = R(q) v; out may be v.
    static void rotate(const Vec3& v, const Quaternion& q, Vec3& out);
};
