// MsVideo1Block: one 4 x 4 block of MS Video 1 coded from its RGB555 pixels: as one colour (2
// bytes), two colours with a mask (6 bytes) or two colours in each 2 x 2 quadrant (18 bytes),
// the fewest bytes whose error stays within the limit that stands for the recording's quality,
// else the closest of them. Pixel i of a block is at row i / 4 counted from the block's bottom,
// column i % 4; bit i of a mask is pixel i's.
#pragma once

#include <cstddef>
#include <cstdint>

// The quality recordings are coded at, of 10000.
inline constexpr int32_t kMsVideo1Quality = 9500;
// What a block may lose and still be coded with fewer colours: the squared differences of its
// pixels' levels from the colours they are given, summed over its 16 pixels and three channels.
// At quality 9500 that is as much as one level off in every channel of every pixel (16 x 3),
// and every 500 below adds as much again.
inline constexpr int32_t kMsVideo1BlockErrorLimit = (10000 - kMsVideo1Quality) * 48 / 500;

// The most bytes one block takes.
inline constexpr size_t kMsVideo1MaxBlockBytes = 18;

// Writes the code of a block of one colour (RGB555, bit 15 clear) at out; returns its bytes.
size_t WriteMsVideo1OneColour(uint16_t colour, uint8_t* out);
// Writes the code of the block's 16 pixels (RGB555, bit 15 clear) at out, which has room for
// kMsVideo1MaxBlockBytes; returns its bytes. The reference, pixel by pixel.
size_t WriteMsVideo1Block(const uint16_t* pixels, uint8_t* out);
// The same bytes through SSE2 (the reference itself where the build has no SSE2).
size_t WriteMsVideo1BlockSimd(const uint16_t* pixels, uint8_t* out);
