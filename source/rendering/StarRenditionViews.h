// StarRenditionViews: the pictures behind the engine window's render-stars and render-renditions
// diagnostics: a renderer's stars at every sub-pixel position, tiles of stars stepped across a
// pixel, fans of stamped segments, and a sampler of star shapes. Each view draws into a pixmap;
// showing it is the caller's (the engine passes its pixmap window).
#pragma once

#include <cstdint>
#include <functional>

#include "maths/Common.h"
#include "pixmaps/Pixel.h"

class StarRendererApi;
class StarRenditionSet;

// Shows a finished view.
using PixmapShower = std::function<void(const Pixmap&)>;

// Renders count stars (the offsets of sub-pixel positions 0..count-1 of count) side by side, each
// in its own cleared side x side cell, gap pixels apart, at the level, scale 1.
void RenderStarRow(const Pixmap& target, int32_t side, int32_t gap, int32_t count, int32_t level,
                   StarRendererApi& renderer);
// The side of a tile of P positions: (perAxis + 1) x (side + gap) - gap + 3.
int32_t RenditionTileSize(int32_t side, int32_t gap, int32_t positions);
// A square of (perAxis + 1) x (perAxis + 1) stars, the offset stepped by 1 / perAxis along each
// axis: normalised ones in side x side cells at the level, others unnormalised in cells two
// pixels larger, moved by (1, 1). 1 when P is not 1, 4, 16 or 64.
Result DrawSubpixelTile(const Pixmap& target, int32_t side, int32_t gap, int32_t positions,
                        bool normalised, int32_t level, StarRendererApi& renderer);
// Segments fanning out from (4, 4) to the right and bottom edges, stamped with frame f.
void DrawRenditionFan(const Pixmap& target, int32_t count, float spacing, float jitter,
                      const StarRenditionSet& set, int32_t f);

// One renderer's look at a sub-pixel count, side and level.
struct RendererSample {
    int32_t positions;
    int32_t side;
    int32_t level;
    StarRendererApi* renderer;
};
// A new 500 x 500 view comparing two renderers (the second may have no renderer): rows, tiles
// and fans of still sets; the caller releases it.
Pixmap CompareStarRenderers(const RendererSample& first, const RendererSample& second);

// The render-stars diagnostic: the 2 x 2 renderers at 16 positions, levels 64 and 80.
void RunStarRendererDemo(const PixmapShower& show);
// The render-renditions diagnostic: nineteen star shapes in a 640 x 128 view.
void RunStarRenditionDemo(const PixmapShower& show);
