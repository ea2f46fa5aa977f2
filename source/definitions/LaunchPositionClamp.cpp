// LaunchPositionClamp: the site's bounds, in metres (10,000 by 3,000 feet, at least 100 feet in
// front of the audience).
#include "definitions/LaunchPositionClamp.h"

namespace {

constexpr float kHalfWidth = 3048.0f;
constexpr float kMaxHeight = 914.4f;
constexpr float kFarthest = -914.4f;
constexpr float kNearest = -30.48f;

// A value that is no number (NaN from an expression) lands on the lower bound, never in a block.
float Clamp(float v, float low, float high) {
    if (!(v >= low)) return low;
    return v > high ? high : v;
}

}  // namespace

Vec3& ClampLaunchPosition(Vec3* result, const Vec3& position) {
    *result = Vec3{Clamp(position.x, -kHalfWidth, kHalfWidth), Clamp(position.y, 0.0f, kMaxHeight),
                   Clamp(position.z, kFarthest, kNearest)};
    return *result;
}
