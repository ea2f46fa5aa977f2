// TrailDefImageDemo: the trail-definition demo, a developer's look at what a definition's trail
// definitions draw: every frame of each row (variation) of a trail definition's renditions, side
// by side on black, as the shared definition renders them at a scale.
#pragma once

#include "rendering/StarRenditionViews.h"

struct TrailDefParams;

// Shows the picture of the trail definition at the scale (pixels per metre): a row of cells per
// variation and a cell per frame, each frame drawn at its cell's centre. Only a definition one of
// whose star images asks for a demo window (showDemoWindow) is drawn and shown; for any other,
// and when the renditions cannot be had, nothing is.
void RunTrailDefImageDemo(const TrailDefParams& params, float scale, const PixmapShower& show);
