// Tests of Quaternion: orientations from Euler angles and from axis frames, and back.
#include <cmath>

#include "CppUnitLite/TestHarness.h"
#include "maths/Quaternion.h"
#include "maths/RandomGenerator8.h"

namespace {

constexpr Vec3 kMinusX{-1, 0, 0};
constexpr Vec3 kMinusY{0, -1, 0};
constexpr Vec3 kMinusZ{0, 0, -1};

// The image of +y under q, which the checks below compare with a known axis.
Vec3 SecondAxis(const Quaternion& q) {
    Vec3 x;
    Vec3 y;
    Vec3 z;
    q.toRotationMatrix(x, y, z);
    return y;
}

Quaternion FromEuler(float a, float b, float c) {
    Quaternion q;
    q.fromEulerDegrees(a, b, c);
    return q;
}

Quaternion FromFrame(const Vec3& x, const Vec3& y, const Vec3& z) {
    Quaternion q;
    q.fromRotationMatrix(x, y, z);
    return q;
}

// Three unit floats, normalised with +x as the fallback.
Vec3 RandomDirection(RandomGenerator8& random) {
    Vec3 v;
    // Separate statements fix the order of the three draws, which the arguments of one call would
    // not.
    v.x = random.unitFloat();
    v.y = random.unitFloat();
    v.z = random.unitFloat();
    return v.normalizeOr(XAxis);
}

}  // namespace

struct MathFixture : TestFixture {};

TEST_F(Math, OriWorks) {
    const Quaternion identity;
    Quaternion product;
    Quaternion::multiply(identity, identity, product);
    CHECK_EQUAL(identity.sameRotation(product), true);
    Quaternion conjugate;
    conjugate.conjugate(identity);
    CHECK_EQUAL(identity.sameRotation(conjugate), true);
    CHECK_EQUAL(FromEuler(0, 0, 0).sameRotation(conjugate), true);
    // A turn about Y leaves +y in place, whatever its angle.
    CHECK_EQUAL(SecondAxis(FromEuler(180, 0, 0)).nearlyEquals(YAxis), true);
    Quaternion quarterAboutX = FromEuler(0, 90, 0);
    quarterAboutX.normalizeOr(identity);
    CHECK_EQUAL(SecondAxis(quarterAboutX).nearlyEquals(ZAxis), true);
    CHECK_EQUAL(SecondAxis(FromEuler(0, 0, -90)).nearlyEquals(XAxis), true);
    CHECK_EQUAL(FromFrame(XAxis, YAxis, ZAxis).sameRotation(identity), true);
    Quaternion zero{0, 0, 0, 0};
    // The norm is 0, below the 1e-6 limit, so the fallback is copied and no division by zero takes
    // place.
    zero.normalizeOr(identity);
    CHECK_EQUAL(zero.sameRotation(identity), true);

    struct Case {
        Vec3 x, y, z;
        float a, b, c;
    };
    // Each row gives the images of the three axes and the Euler angles expected to produce them.
    // In the last row the two routes give opposite signs, about (0, 0, 0.707, 0.707) from the
    // frame and its negative from the angles. They still match because it is a half turn with w
    // near 0.
    constexpr Case kFrames[] = {
        {kMinusZ, YAxis, XAxis, 90, 0, 0},    {XAxis, ZAxis, kMinusY, 0, 90, 0},
        {YAxis, kMinusX, ZAxis, 0, 0, 90},    {YAxis, ZAxis, XAxis, 90, 0, 90},
        {kMinusZ, XAxis, kMinusY, 90, 90, 0}, {kMinusX, ZAxis, YAxis, -90, -90, -90}};
    for (const Case& f : kFrames) {
        CHECK_EQUAL(FromFrame(f.x, f.y, f.z).sameRotation(FromEuler(f.a, f.b, f.c)), true);
    }

    RandomGenerator8 random;
    for (int i = 0; i < 500; ++i) {
        Vec3 a = RandomDirection(random);
        const Vec3 b = RandomDirection(random);
        Vec3 c;
        c.cross(a, b);
        const float length = c.length();
        // Nearly parallel a and b leave a cross product too short to scale reliably, so a
        // perpendicular of b is used in its place.
        if (static_cast<double>(length) < 1e-6) {
            c.perpendicular(b);
        } else {
            const float reciprocal = 1.0f / length;
            c = {c.x * reciprocal, c.y * reciprocal, c.z * reciprocal};
        }
        // a was a random direction, not generally at right angles to b. Recomputing it from b and
        // c gives the right-handed, perpendicular frame that a rotation matrix needs.
        a.cross(b, c);
        Vec3 r0;
        Vec3 r1;
        Vec3 r2;
        // The round trip from frame to quaternion and back has to return the same three axes,
        // within 0.001.
        FromFrame(a, b, c).toRotationMatrix(r0, r1, r2);
        CHECK_EQUAL(Vec3::distance(a, r0) < 0.001f, true);
        CHECK_EQUAL(Vec3::distance(b, r1) < 0.001f, true);
        CHECK_EQUAL(Vec3::distance(c, r2) < 0.001f, true);
    }
}

TEST_F(Math, EulerAnglesTurnAboutTheirAxes) {
    Vec3 turned;
    Quaternion::rotate(XAxis, FromEuler(90, 0, 0), turned);
    CHECK_EQUAL(turned.nearlyEquals(kMinusZ), true);
    // Z is applied first, then X: +x goes to +y, which the quarter turn about X takes to +z.
    Quaternion::rotate(XAxis, FromEuler(0, 90, 90), turned);
    CHECK_EQUAL(turned.nearlyEquals(ZAxis), true);
    // rotate may write over its input.
    turned = YAxis;
    // The input and the output are the same object here, so rotate must read all of v before it
    // writes.
    Quaternion::rotate(turned, FromEuler(0, 0, -90), turned);
    CHECK_EQUAL(turned.nearlyEquals(XAxis), true);
    Quaternion radians;
    radians.fromEulerRadians(Pi / 2.0f, 0.0f, 0.0f);
    CHECK_EQUAL(radians.sameRotation(FromEuler(90, 0, 0)), true);
}

TEST_F(Math, MultiplyPutsTheSecondArgumentOnTheLeft) {
    const Quaternion aboutZ = FromEuler(0, 0, 90);
    const Quaternion aboutX = FromEuler(0, 90, 0);
    Quaternion product;
    Quaternion::multiply(aboutZ, aboutX, product);
    // aboutX lands on the left, so the turn about Z acts first, which is the order
    // fromEulerDegrees uses for b and c.
    CHECK_EQUAL(product.sameRotation(FromEuler(0, 90, 90)), true);
    // The output may be one of the inputs.
    Quaternion inPlace = aboutZ;
    Quaternion::multiply(inPlace, aboutX, inPlace);
    CHECK_EQUAL(inPlace.sameRotation(product), true);
}

TEST_F(Math, HalfTurnFrameTakesTheDiagonalBranch) {
    // A half turn about X: 1 + trace is 0, so the matrix is read from its largest diagonal entry.
    const Quaternion q = FromFrame(XAxis, kMinusY, kMinusZ);
    CHECK_EQUAL(q.sameRotation({0, 1, 0, 0}), true);
    // Here Y.y is the largest diagonal entry, and in the next frame Z.z is, so the three checks
    // reach all three diagonal branches.
    const Quaternion aboutY = FromFrame(kMinusX, YAxis, kMinusZ);
    CHECK_EQUAL(aboutY.sameRotation({0, 0, 1, 0}), true);
    const Quaternion aboutZ = FromFrame(kMinusX, kMinusY, ZAxis);
    CHECK_EQUAL(aboutZ.sameRotation({0, 0, 0, 1}), true);
    // Frames need not be unit length: the result is normalised.
    CHECK_EQUAL(FromFrame({2, 0, 0}, {0, 2, 0}, {0, 0, 2}).sameRotation({1, 0, 0, 0}), true);
}

TEST_F(Math, SameRotationAcceptsOnlyOppositeHalfTurns) {
    const Quaternion q{0.5f, 0.5f, 0.5f, 0.5f};
    // Both quaternions describe the same rotation, but w is 0.5, not near 0, so the sign
    // difference counts.
    CHECK_EQUAL(q.sameRotation({-0.5f, -0.5f, -0.5f, -0.5f}), false);
    const Quaternion half{0, 1, 0, 0};
    CHECK_EQUAL(half.sameRotation({0, -1, 0, 0}), true);
    // Half turns about different axes: the vector parts sum to (1, 1, 0), so they are not
    // opposites.
    CHECK_EQUAL(half.sameRotation({0, 0, 1, 0}), false);
}
