// Bottlenecks: saturated-add block blending, the innermost loop of rendering. Stars and trails
// are drawn by adding small pre-rendered images into the frame, thousands of times a frame, with
// every byte of a pixel (the top byte too) clamped at 255. The fast path adds 16 bytes per
// instruction and gives exactly the bytes of the plain per-pixel rule.
#pragma once

#include <cstdint>

// Adds the source block into the destination with its top-left pixel at (x, y), clipped (a
// negative x or y skips the source columns or rows that fall outside). Only the pixels of the
// clipped block are read or written: the rows around it belong to other data.
void PixmapAddSaturated(const uint32_t* src, int32_t srcWidth, int32_t srcHeight, int32_t srcStride,
                        uint32_t* dst, int32_t dstWidth, int32_t dstHeight, int32_t dstStride,
                        int32_t x, int32_t y);
// The same by the plain per-pixel rule: the reference the fast path is held to.
void PixmapAddSaturatedPlain(const uint32_t* src, int32_t srcWidth, int32_t srcHeight,
                             int32_t srcStride, uint32_t* dst, int32_t dstWidth, int32_t dstHeight,
                             int32_t dstStride, int32_t x, int32_t y);
// The block added at (x, y) without clipping: the caller guarantees that it lies inside the
// destination. The same bytes as the clipped add of a block inside.
void AddPixelBlock(const uint32_t* src, int32_t width, int32_t height, int32_t srcStride,
                   uint32_t* dst, int32_t dstStride, int32_t x, int32_t y);
// A 3 x 3 block whose rows are 4 pixels apart, added the same way.
void AddPixelBlock3x3(const uint32_t* src, uint32_t* dst, int32_t dstStride, int32_t x, int32_t y);

// The per-byte saturated sum of two words without SIMD: the low seven bits of each byte are
// added, the top bits tell which bytes overflowed, and those become 0xFF.
constexpr uint32_t PixmapAddPacked(uint32_t a, uint32_t b) {
    const uint32_t s = (a & 0x7F7F7F7Fu) + (b & 0x7F7F7F7Fu);
    const uint32_t h = (a ^ b) & 0x80808080u;
    const uint32_t o = (a & b & 0x80808080u) | (h & s);
    return ((o << 1) - (o >> 7)) | (h ^ s);
}

// Copies w x h pixels row by row from (srcX, srcY) to (dstX, dstY), without clipping.
void CopyPixelRect(const uint32_t* src, uint32_t* dst, int32_t srcStride, int32_t dstStride,
                   int32_t srcX, int32_t srcY, int32_t dstX, int32_t dstY, int32_t w, int32_t h);
void CopyPixelBlock(const uint32_t* src, uint32_t* dst, int32_t srcStride, int32_t dstStride,
                    int32_t w, int32_t h);

// The link anchor of the blending tests; the suite runner calls it.
void BottlenecksTestAnchor();
