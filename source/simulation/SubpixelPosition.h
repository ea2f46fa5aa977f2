// SubpixelPosition: where a star image goes for a point. A rendition set holds one image per
// sub-pixel position (1, 4, 16 or 64 of them: 1, 2, 4 or 8 steps per axis); a point picks the
// image of its nearest step and the whole pixel its top-left corner lands on.
#pragma once

#include <cstdint>

#include "values/Common.h"

// 0, 1, 2 or 3 for 1, 4, 16 or 64 positions; -1 for any other count.
int32_t SubpixelShiftForCount(int32_t positionCount);

// The star centre, inside an image of the given side, of sub-pixel position index: x from the
// index's column, y from its row. 1 when the count is not 1, 4, 16 or 64 or the index is not
// below it.
Result SubpixelOffsetFromIndex(float* x, float* y, int32_t index, int32_t positionCount,
                               int32_t side);
// The whole pixel (the image's first column or row) and the rest for one coordinate: the
// coordinate rounded to its nearest step (not rounded for one position), less half the side,
// floored, plus 1; the rest is the coordinate less that pixel. 1 for a count other than 1, 4,
// 16 or 64. The offsets of SubpixelOffsetFromIndex split into pixel 0 and themselves.
Result SplitSubpixelCoordinate(int32_t* pixel, float* rest, float coordinate, int32_t positionCount,
                               int32_t side);
// The same for one position.
void SplitPixelCoordinate(int32_t* pixel, float* rest, float coordinate, int32_t side);

// The image of a point: its sub-pixel position index and the top-left pixel of that image.
struct SubpixelPlacement {
    int32_t index;
    int32_t left;
    int32_t top;
};
// x rounded to the nearest whole number, halves to even (the default rounding mode), as
// std::lrint gives it; |x| must stay below 2^31. SSE converts in one instruction, where the
// library call costs as much as the rest of a placement, which every trail particle makes.
int32_t RoundedToInt32(float x);
// The same by std::lrint: the reference the fast conversion is held to.
int32_t RoundedToInt32Plain(float x);

// Places an image of the given side for the point, in 16.16 fixed point; 1 when the shift is not
// 0..3 or a coordinate lies outside +-16384 pixels (or is not finite), where the fixed point would
// overflow.
Result PlaceSubpixelImage(SubpixelPlacement* placement, float x, float y, int32_t shift,
                          int32_t side);
