// SubpixelPosition: where a star image goes for a point. A rendition set holds one image per
// sub-pixel position (1, 4, 16 or 64 of them: 1, 2, 4 or 8 steps per axis); a point picks the
// image of its nearest step and the whole pixel its top-left corner lands on.
#pragma once

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "maths/Common.h"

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
// The same by std::lrint: the reference the fast conversion below is held to.
int32_t RoundedToInt32Plain(float x);

// Every trail particle places its image, so the placement is inline.

// x rounded to the nearest whole number, halves to even (the default rounding mode), as
// std::lrint gives it; |x| must stay below 2^31. SSE converts in one instruction, where the
// library call costs as much as the rest of a placement.
inline int32_t RoundedToInt32(float x) {
#if defined(__SSE2__)
    return _mm_cvtss_si32(_mm_set_ss(x));
#else
    return RoundedToInt32Plain(x);
#endif
}

// The first pixel of an image of the given side around v, a coordinate in steps of 1 / 2^shift
// (for shift 0, in 16.16 fixed point), by arithmetic shifts, which floor.
inline int32_t FirstPixelOfSubpixelSteps(int32_t v, int32_t shift, int32_t side) {
    if (shift == 0) return (((v >> 15) - side) >> 1) + 1;
    return ((v - side * (1 << (shift - 1))) >> shift) + 1;
}

// Points are placed while both coordinates lie strictly within this many pixels of 0.
inline constexpr float kPlaceableLimit = 16384.0f;

// Places an image of the given side for the point, in 16.16 fixed point; 1 when the shift is not
// 0..3 or a coordinate lies outside +-16384 pixels (or is not finite), where the fixed point, plus
// the half step, would overflow.
inline Result PlaceSubpixelImage(SubpixelPlacement* placement, float x, float y, int32_t shift,
                                 int32_t side) {
    if (shift < 0 || shift > 3) return 1;
    if (!(std::fabs(x) < kPlaceableLimit && std::fabs(y) < kPlaceableLimit)) return 1;
    const int32_t fx = RoundedToInt32(x * 65536.0f);
    const int32_t fy = RoundedToInt32(y * 65536.0f);
    const int32_t mask = (1 << shift) - 1;
    if (shift == 0) {
        placement->index = 0;
        placement->left = FirstPixelOfSubpixelSteps(fx, 0, side);
        placement->top = FirstPixelOfSubpixelSteps(fy, 0, side);
        return Ok;
    }
    const int32_t half = 0x8000 >> shift;
    const int32_t vx = (fx + half) >> (16 - shift);
    const int32_t vy = (fy + half) >> (16 - shift);
    placement->index = (vy & mask) * (1 << shift) + (vx & mask);
    placement->left = FirstPixelOfSubpixelSteps(vx, shift, side);
    placement->top = FirstPixelOfSubpixelSteps(vy, shift, side);
    return Ok;
}
