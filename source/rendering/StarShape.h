// StarShape: one star shape (disc, ring, soft glow, spokes, pointed star) drawn additively into a
// pixmap, its area sampled through a SampleKernel so that edges stay smooth at sub-pixel
// positions. The star renderers draw discs with it and trail definitions their configured layers.
#pragma once

#include <cstdint>

#include "maths/Common.h"
#include "maths/Vec2.h"
#include "pixmaps/Pixel.h"
#include "rendering/StarShapeParams.h"

class SampleKernel;

namespace StarShape {

// The part of target a shape can touch, and the centre in that view's coordinates.
struct Region {
    Pixmap view;
    Vec2 centre;
};

// Draws the shape centred at centre (target pixels; pixel centres at whole coordinates), adding
// trunc(channel x weight) of colour (0x00RRGGBB) to every pixel it covers, clipped to target.
// 1 and nothing drawn unless the kernel is valid, 0 <= angle <= 2 pi, 0 <= innerRadius <=
// outerRadius (both finite), the type is known and a pointed star has points.
Result build(const SampleKernel& kernel, const Pixmap& target, Vec2 centre, float innerRadius,
             float outerRadius, uint32_t points, float angle, int32_t type, uint32_t colour);

// The view of target within reach of the centre, cut to target.
Region regionAround(const Pixmap& target, Vec2 centre, float reach);

// False for the fading glows of outer radius 8 or more, whose kernel sampling would cost much and
// change nothing visible; they are evaluated once per pixel.
bool usesKernel(int32_t type, float outerRadius);

}  // namespace StarShape
