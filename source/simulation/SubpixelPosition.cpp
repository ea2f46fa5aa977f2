// SubpixelPosition: sub-pixel position indexes, offsets and placements.
#include "simulation/SubpixelPosition.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Beyond this many pixels a coordinate in 16.16 fixed point, plus the half step, no longer fits.
constexpr float kPlaceableLimit = 16384.0f;

// The first pixel of an image of the given side around v, a coordinate in steps of 1 / 2^shift
// (for shift 0, in 16.16 fixed point), by arithmetic shifts, which floor.
int32_t FirstPixelOfSteps(int32_t v, int32_t shift, int32_t side) {
    // Shifting by 15 leaves half pixels, so half of an odd side stays whole. For 10 pixels and
    // side 5: 20 - 5 = 15, halved and floored to 7, plus 1 is 8.
    if (shift == 0) return (((v >> 15) - side) >> 1) + 1;
    return ((v - side * (1 << (shift - 1))) >> shift) + 1;
}

}  // namespace

int32_t SubpixelShiftForCount(int32_t positionCount) {
    switch (positionCount) {
        case 1:
            return 0;
        case 4:
            return 1;
        case 16:
            return 2;
        case 64:
            return 3;
        default:
            return -1;
    }
}

Result SubpixelOffsetFromIndex(float* x, float* y, int32_t index, int32_t positionCount,
                               int32_t side) {
    const int32_t s = SubpixelShiftForCount(positionCount);
    if (s < 0 || index < 0 || index >= positionCount) return 1;
    // One position puts the centre in the middle, 1.5 for side 4. Returning here also keeps s - 1
    // below from being negative.
    if (s == 0) {
        *x = *y = static_cast<float>(side) * 0.5f - 0.5f;
        return Ok;
    }
    const int32_t d = 1 << s;
    const int32_t c = side << (s - 1);
    // The shift floors negative values too. With 4 positions and side 4, c is 4: step 0 gives 0 +
    // 2 - 1 = 1 and step 1 gives 0.5 + 2 - 1 = 1.5.
    const auto offset = [&](int32_t i) {
        return static_cast<float>(i) / static_cast<float>(d) - static_cast<float>((i - c) >> s) -
               1.0f;
    };
    *x = offset(index % d);
    *y = offset((index / d) % d);
    return Ok;
}

Result SplitSubpixelCoordinate(int32_t* pixel, float* rest, float coordinate, int32_t positionCount,
                               int32_t side) {
    const int32_t s = SubpixelShiftForCount(positionCount);
    if (s < 0) return 1;
    const float d = static_cast<float>(1 << s);
    // With 4 positions, 10.3 rounds to 10.5; for side 4 the pixel is then 9. The rest is taken
    // from the unrounded coordinate, so it is 1.3.
    const float rounded = s == 0 ? coordinate : std::floor(coordinate * d + 0.5f) / d;
    const int32_t whole =
        Int32TruncatedFromDouble(std::floor(rounded - static_cast<float>(side) * 0.5f)) + 1;
    *pixel = whole;
    *rest = coordinate - static_cast<float>(whole);
    return Ok;
}

void SplitPixelCoordinate(int32_t* pixel, float* rest, float coordinate, int32_t side) {
    // The result can be dropped because a count of 1 is always accepted.
    SplitSubpixelCoordinate(pixel, rest, coordinate, 1, side);
}

int32_t RoundedToInt32(float x) {
#if defined(__SSE2__)
    return _mm_cvtss_si32(_mm_set_ss(x));
#else
    return RoundedToInt32Plain(x);
#endif
}

int32_t RoundedToInt32Plain(float x) {
    return static_cast<int32_t>(std::lrint(x));
}

Result PlaceSubpixelImage(SubpixelPlacement* placement, float x, float y, int32_t shift,
                          int32_t side) {
    if (shift < 0 || shift > 3) return 1;
    // Written as a negated "below" so that NaN, which fails every comparison, is refused before
    // the conversion to integer.
    if (!(std::fabs(x) < kPlaceableLimit && std::fabs(y) < kPlaceableLimit)) return 1;
    const int32_t fx = RoundedToInt32(x * 65536.0f);
    const int32_t fy = RoundedToInt32(y * 65536.0f);
    const int32_t mask = (1 << shift) - 1;
    if (shift == 0) {
        placement->index = 0;
        placement->left = FirstPixelOfSteps(fx, 0, side);
        placement->top = FirstPixelOfSteps(fy, 0, side);
        return Ok;
    }
    // Half a step, added so that the floor of the shift rounds to the nearest step. At shift 1,
    // 10.3 becomes 21 half-pixel steps.
    const int32_t half = 0x8000 >> shift;
    const int32_t vx = (fx + half) >> (16 - shift);
    const int32_t vy = (fy + half) >> (16 - shift);
    // The low bits are the column and row in the order SubpixelOffsetFromIndex reads them. The
    // mask also gives a step from 0 up for negative coordinates, matching the floored pixel.
    placement->index = (vy & mask) * (1 << shift) + (vx & mask);
    placement->left = FirstPixelOfSteps(vx, shift, side);
    placement->top = FirstPixelOfSteps(vy, shift, side);
    return Ok;
}
