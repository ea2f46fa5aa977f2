// Quaternion: the orientation maths of the simulation.
#include "maths/Quaternion.h"

#include <cmath>

namespace {

float NormOf(const Quaternion& q) {
    return static_cast<float>(
        std::sqrt(static_cast<double>(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z)));
}

bool Small(float value) {
    return std::fabs(static_cast<double>(value)) < 1e-6;
}

// The vector parts are opposite: x, y and z sum to nearly zero.
bool OppositeAxes(const Quaternion& a, const Quaternion& b) {
    return Small(a.x + b.x) && Small(a.y + b.y) && Small(a.z + b.z);
}

// The Euler composition: q becomes factor · q, or factor alone when q has no factor yet.
void ComposeFactor(Quaternion& q, bool& started, const Vec3& axis, float radians) {
    // An exactly zero angle would contribute the identity, so it is skipped and the started flag
    // stays as it was.
    if (radians == 0.0f) return;
    Quaternion factor;
    factor.fromAxisAngleRadians(axis, radians);
    if (started) {
        // multiply puts its second argument on the left, so this yields factor · q. Writing over q
        // is allowed because multiply finishes its result before storing it.
        Quaternion::multiply(q, factor, q);
    } else {
        q = factor;
        started = true;
    }
}

}  // namespace

// The new value is built completely before it is assigned, so q may be the receiver. For a unit
// quaternion the conjugate is the inverse rotation.
Quaternion& Quaternion::conjugate(const Quaternion& q) {
    *this = {q.w, -q.x, -q.y, -q.z};
    return *this;
}

Quaternion& Quaternion::normalize() {
    const float norm = NormOf(*this);
    *this = {w / norm, x / norm, y / norm, z / norm};
    return *this;
}

Quaternion& Quaternion::normalizeOr(const Quaternion& fallback) {
    // The fallback is copied as given, without being normalised. A NaN norm fails this comparison
    // and goes on to normalize, so NaN components remain.
    if (NormOf(*this) < 1e-6f) {
        *this = fallback;
        return *this;
    }
    return normalize();
}

Quaternion& Quaternion::fromAxisAngleDegrees(const Vec3& axis, float degrees) {
    return fromAxisAngleRadians(axis, degrees * Pi / 180.0f);
}

Quaternion& Quaternion::fromAxisAngleRadians(const Vec3& axis, float radians) {
    // A quaternion stores the sine and cosine of half the angle: a half turn about X gives about
    // (0, 1, 0, 0). The axis scales the vector part directly, so a non-unit axis gives a non-unit
    // result.
    const double half = static_cast<double>(radians * 0.5f);
    const float s = static_cast<float>(std::sin(half));
    *this = {static_cast<float>(std::cos(half)), s * axis.x, s * axis.y, s * axis.z};
    return *this;
}

Quaternion& Quaternion::fromEulerDegrees(float a, float b, float c) {
    const float toRadians = Pi / 180.0f;
    return fromEulerRadians(a * toRadians, b * toRadians, c * toRadians);
}

Quaternion& Quaternion::fromEulerRadians(float a, float b, float c) {
    Quaternion q;
    bool started = false;
    // Each factor goes on the left of those before it, so the order c, b, a builds q_Y(a) · q_X(b)
    // · q_Z(c). Reordering these calls changes the rotation.
    ComposeFactor(q, started, ZAxis, c);
    ComposeFactor(q, started, XAxis, b);
    ComposeFactor(q, started, YAxis, a);
    *this = started ? q : Quaternion{};
    return *this;
}

Quaternion& Quaternion::fromRotationMatrix(const Vec3& xImage, const Vec3& yImage,
                                           const Vec3& zImage) {
    const Vec3& X = xImage;
    const Vec3& Y = yImage;
    const Vec3& Z = zImage;
    const double trace = static_cast<double>(X.x) + Y.y + Z.z;
    // For a unit-length frame 1 + trace equals 4w². Near a half turn w approaches 0 and the
    // divisions by it lose precision, so the branches below start from a larger component instead.
    if (1.0 + trace > 0.001) {
        // d is 1 / (4w), which makes 0.25 / d equal to w. For the identity the trace is 3, d is
        // 0.25 and w is 1.
        const float d = static_cast<float>(0.5 / std::sqrt(1.0 + trace));
        *this = {0.25f / d, (Y.z - Z.y) * d, (Z.x - X.z) * d, (X.y - Y.x) * d};
    } else if (X.x > Y.y && X.x > Z.z) {
        // The largest diagonal entry marks the largest vector component. Here s is 4x, so the
        // divisor stays well away from zero; a half turn about X gives s = 4 and x = 1.
        const float s = static_cast<float>(2.0 * std::sqrt(1.0 + X.x - Y.y - Z.z));
        *this = {(Y.z - Z.y) / s, 0.25f * s, (Y.x + X.y) / s, (Z.x + X.z) / s};
    } else if (Y.y > Z.z) {
        const float s = static_cast<float>(2.0 * std::sqrt(1.0 + Y.y - X.x - Z.z));
        *this = {(Z.x - X.z) / s, (Y.x + X.y) / s, 0.25f * s, (Z.y + Y.z) / s};
    } else {
        // This also takes the ties that the strict comparisons above let through.
        const float s = static_cast<float>(2.0 * std::sqrt(1.0 + Z.z - X.x - Y.y));
        *this = {(X.y - Y.x) / s, (Z.x + X.z) / s, (Z.y + Y.z) / s, 0.25f * s};
    }
    return normalize();
}

void Quaternion::toRotationMatrix(Vec3& xImage, Vec3& yImage, Vec3& zImage) const {
    // These formulas hold for a unit quaternion; nothing here normalises. A quarter turn about Z
    // has w = z = √½, so xImage comes out as (0, 1, 0).
    xImage = {1.0f - 2.0f * y * y - 2.0f * z * z, 2.0f * x * y + 2.0f * z * w,
              2.0f * x * z - 2.0f * y * w};
    yImage = {2.0f * x * y - 2.0f * z * w, 1.0f - 2.0f * x * x - 2.0f * z * z,
              2.0f * y * z + 2.0f * x * w};
    zImage = {2.0f * x * z + 2.0f * y * w, 2.0f * y * z - 2.0f * x * w,
              1.0f - 2.0f * x * x - 2.0f * y * y};
}

bool Quaternion::sameRotation(const Quaternion& q) const {
    if (Small(q.x - x) && Small(q.y - y) && Small(q.z - z) && Small(q.w - w)) return true;
    // Negating a quaternion leaves its rotation unchanged, but the negated form is accepted only
    // when one of the two scalar parts is near zero.
    if (Small(q.w) && OppositeAxes(*this, q)) return true;
    return Small(w) && OppositeAxes(*this, q);
}

void Quaternion::multiply(const Quaternion& q, const Quaternion& p, Quaternion& out) {
    // Building r first keeps the inputs intact when out is one of them. With q = (0, 1, 0, 0) and
    // p = (0, 0, 1, 0) the z component is -1, which is p · q and not q · p.
    const Quaternion r{p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z,
                       p.w * q.x + p.x * q.w + p.y * q.z - p.z * q.y,
                       p.w * q.y + p.y * q.w + p.z * q.x - p.x * q.z,
                       p.w * q.z + p.z * q.w + p.x * q.y - p.y * q.x};
    out = r;
}

void Quaternion::rotate(const Vec3& v, const Quaternion& q, Vec3& out) {
    Vec3 X;
    Vec3 Y;
    Vec3 Z;
    // The result is v.x, v.y and v.z times the images of the three axes, summed. It is built
    // before the assignment, so out may be v.
    q.toRotationMatrix(X, Y, Z);
    out = {v.x * X.x + v.y * Y.x + v.z * Z.x, v.x * X.y + v.y * Y.y + v.z * Z.y,
           v.x * X.z + v.y * Y.z + v.z * Z.z};
}
