// LaunchPositionClamp: a position brought within the site's bounds.
#include "definitions/LaunchPositionClamp.h"

namespace {

// A value that is no number (NaN from an expression) lands on the lower bound, never in a block.
float Clamp(float v, float low, float high) {
    if (!(v >= low)) return low;
    return v > high ? high : v;
}

}  // namespace

Vec3& ClampLaunchPosition(Vec3* result, const Vec3& position) {
    *result = Vec3{Clamp(position.x, -kLaunchSiteHalfWidth, kLaunchSiteHalfWidth),
                   Clamp(position.y, 0.0f, kLaunchSiteHighest),
                   Clamp(position.z, kLaunchSiteFarthest, kLaunchSiteNearest)};
    return *result;
}
