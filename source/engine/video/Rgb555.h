// Rgb555: the 15-bit colours of MS Video 1 (bits 14-10 red, 9-5 green, 4-0 blue) and the
// 0x00RRGGBB pixels they come from and go back to. A channel's eight bits become the nearest of
// the 32 levels as a decoder widens them again (the five bits, then their top three repeated),
// so 0 and 255 come back exact and no channel is off by more than half a level.
#pragma once

#include <cstdint>

#include "pixmaps/Pixel.h"

// The level of an 8-bit channel: (31 v + 131) / 256 is the nearest level of every v, a tie going
// to the lower one.
constexpr uint32_t Rgb555LevelFromChannel(uint32_t channel) {
    return (channel * 31 + 131) >> 8;
}

// The 8-bit channel a decoder shows for a level.
constexpr uint32_t ChannelFromRgb555Level(uint32_t level) {
    return (level << 3) | (level >> 2);
}

// The RGB555 value of a 0x00RRGGBB pixel (its top byte ignored).
constexpr uint32_t Rgb555FromPixel(uint32_t pixel) {
    return Rgb555LevelFromChannel(RedFromPixel(pixel)) << 10 |
           Rgb555LevelFromChannel(GreenFromPixel(pixel)) << 5 |
           Rgb555LevelFromChannel(BlueFromPixel(pixel));
}

// The 0x00RRGGBB pixel an RGB555 value shows (bit 15 ignored).
constexpr uint32_t PixelFromRgb555(uint32_t value) {
    return ChannelFromRgb555Level((value >> 10) & 0x1F) << 16 |
           ChannelFromRgb555Level((value >> 5) & 0x1F) << 8 | ChannelFromRgb555Level(value & 0x1F);
}
