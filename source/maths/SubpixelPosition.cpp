// SubpixelPosition: sub-pixel position indexes, offsets and placements.
#include "maths/SubpixelPosition.h"

#include <cmath>

int32_t SubpixelShiftForCount(int32_t positionCount) {
    // The result is the base-2 logarithm of the steps per axis: 16 positions are 4 by 4, giving 2.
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
    // Refusals come before any write, so x and y keep their values.
    if (s < 0 || index < 0 || index >= positionCount) return 1;
    // For one position, the shift by s - 1 below would be negative.
    if (s == 0) {
        *x = *y = static_cast<float>(side) * 0.5f - 0.5f;
        return Ok;
    }
    const int32_t d = 1 << s;
    const int32_t c = side << (s - 1);
    // The shift floors negatives: with 16 positions and side 3, c is 6, so i = 1 gives 0.25 + 2 -
    // 1 = 1.25.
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
    const float rounded = s == 0 ? coordinate : std::floor(coordinate * d + 0.5f) / d;
    // With four positions and side 2, 1.3 rounds to 1.5, less 1 floors to 0, so the pixel is 1 and
    // the rest about 0.3.
    const int32_t whole =
        Int32TruncatedFromDouble(std::floor(rounded - static_cast<float>(side) * 0.5f)) + 1;
    *pixel = whole;
    *rest = coordinate - static_cast<float>(whole);
    return Ok;
}

void SplitPixelCoordinate(int32_t* pixel, float* rest, float coordinate, int32_t side) {
    // A count of 1 is never refused, so the result is dropped.
    SplitSubpixelCoordinate(pixel, rest, coordinate, 1, side);
}

int32_t RoundedToInt32Plain(float x) {
    return static_cast<int32_t>(std::lrint(x));
}
