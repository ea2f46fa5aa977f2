// Geometry: segment crossings and the height-band clipper.
#include "maths/Geometry.h"

#include <cmath>

namespace {

// p + (q - p) * t, in floats.
Vec2 Interpolated(const Vec2& p, const Vec2& q, float t) {
    return {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
}

}  // namespace

bool SegmentCrossingAtHeight(const Vec2& a, const Vec2& b, float h, Vec2& crossing, bool& aAbove,
                             bool& bAbove) {
    aAbove = h <= a.y;
    bAbove = h <= b.y;
    if (aAbove == bAbove) return false;
    // Dividing by so small a height difference would be unstable, so the midpoint in x is used and
    // y is h itself.
    if (std::fabs(static_cast<double>(a.y - b.y)) < 1e-6) {
        crossing = {(a.x + b.x) / 2.0f, h};
    } else if (aAbove) {
        // Interpolation starts from the lower end, whichever argument that is. For (0, 1) to (10,
        // -3) at height 0, t is 3 / 4 and x is 10 - 7.5 = 2.5.
        crossing = Interpolated(b, a, (h - b.y) / (a.y - b.y));
    } else {
        crossing = Interpolated(a, b, (h - a.y) / (b.y - a.y));
    }
    return true;
}

bool ClipSegmentToHeightBand(const Vec2& a, const Vec2& b, Vec2& outA, Vec2& outB,
                             [[maybe_unused]] int width, int height) {
    Vec2 A = a;
    Vec2 B = b;
    Vec2 crossing;
    bool aAbove = false;
    bool bAbove = false;
    const bool crossesZero = SegmentCrossingAtHeight(A, B, 0.0f, crossing, aAbove, bAbove);
    // Without a crossing both ends lie on the same side of 0, so testing A alone is enough.
    if (!crossesZero && A.y < 0.0f) return false;
    if (crossesZero) (A.y < 0.0f ? A : B) = crossing;

    const float top = static_cast<float>(height);
    // This works on the segment already cut at 0 and refreshes both flags, which the next two
    // lines read.
    const bool crossesTop = SegmentCrossingAtHeight(A, B, top, crossing, aAbove, bAbove);
    if (!crossesTop && aAbove) return false;
    if (crossesTop) (aAbove ? A : B) = crossing;

    outA = A;
    outB = B;
    return true;
}
