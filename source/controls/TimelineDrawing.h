// TimelineDrawing: the small drawing helpers the timeline's files share: rounding as the system
// rounds, and rectangles filled, blended or added into a pixmap, each clipped to it.
#pragma once

#include <cstdint>

#include "maths/Common.h"
#include "pixmaps/Pixel.h"

namespace timeline {

// Half to even, as every rounding of the system.
inline int32_t Rounded(double value) {
    return Int32TruncatedFromDouble(RoundHalfEven(value));
}

inline void FillRect(const Pixmap& target, int32_t x, int32_t y, int32_t w, int32_t h,
                     uint32_t colour) {
    target.clipRect(x, y, w, h).fill(colour);
}

// Blended by the colour's top byte.
inline void BlendRect(const Pixmap& target, int32_t x, int32_t y, int32_t w, int32_t h,
                      uint32_t colour) {
    target.clipRect(x, y, w, h).applyColor(colour, PixelOpBlend);
}

inline void AddRect(const Pixmap& target, int32_t x, int32_t y, int32_t w, int32_t h,
                    uint32_t colour) {
    target.clipRect(x, y, w, h).applyColor(colour, PixelOpAdd);
}

}  // namespace timeline
