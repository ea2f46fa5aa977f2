// LaunchPositionClamp: the area of the show site where fireworks may stand, so that no launch
// position from a definition, a config string or the page lies beyond what the show's views
// and the firing-system exports can place.
#pragma once

#include "maths/Vec3.h"

// The site's bounds, in metres (10,000 by 3,000 feet, at least 100 feet in front of the
// audience): x across it within plus or minus the half width, y from the ground up to the
// highest, z from the farthest to the nearest.
inline constexpr float kLaunchSiteHalfWidth = 3048.0f;
inline constexpr float kLaunchSiteHighest = 914.4f;
inline constexpr float kLaunchSiteFarthest = -914.4f;
inline constexpr float kLaunchSiteNearest = -30.48f;

// The position with x clamped to -3048..3048, y to 0..914.4 and z to -914.4..-30.48 metres;
// the result is also written to result and returned.
Vec3& ClampLaunchPosition(Vec3* result, const Vec3& position);
