// LaunchPositionClamp: the area of the show site where fireworks may stand, so that no launch
// position from a definition, a config string or the page lies beyond what the show's views
// and the firing-system exports can place.
#pragma once

#include "maths/Vec3.h"

// The position with x clamped to -3048..3048, y to 0..914.4 and z to -914.4..-30.48 metres;
// the result is also written to result and returned.
Vec3& ClampLaunchPosition(Vec3* result, const Vec3& position);
