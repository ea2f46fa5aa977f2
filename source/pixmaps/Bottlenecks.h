// Bottlenecks: saturated-add block blending, the innermost loop of rendering. Stars and trails
// are drawn by adding small pre-rendered images into the frame, thousands of times a frame, with
// every byte of a pixel (the top byte too) clamped at 255. The fast path adds 16 bytes per
// instruction and gives exactly the bytes of the plain per-pixel rule.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// PixmapAddSaturated for any block, out of line: the block is cut to the destination and added
// row by row, four pixels per instruction.
void PixmapAddSaturatedClipped(const uint32_t* src, int32_t srcWidth, int32_t srcHeight,
                               int32_t srcStride, uint32_t* dst, int32_t dstWidth,
                               int32_t dstHeight, int32_t dstStride, int32_t x, int32_t y);
// The same by the plain per-pixel rule: the reference the fast path is held to.
void PixmapAddSaturatedPlain(const uint32_t* src, int32_t srcWidth, int32_t srcHeight,
                             int32_t srcStride, uint32_t* dst, int32_t dstWidth, int32_t dstHeight,
                             int32_t dstStride, int32_t x, int32_t y);
// The per-byte saturated sum of two words without SIMD: the low seven bits of each byte are
// added, the top bits tell which bytes overflowed, and those become 0xFF.
constexpr uint32_t PixmapAddPacked(uint32_t a, uint32_t b) {
    const uint32_t s = (a & 0x7F7F7F7Fu) + (b & 0x7F7F7F7Fu);
    const uint32_t h = (a ^ b) & 0x80808080u;
    const uint32_t o = (a & b & 0x80808080u) | (h & s);
    return ((o << 1) - (o >> 7)) | (h ^ s);
}

// A row of one to four pixels added by a byte add of exactly its pixels: 16 bytes for four, else
// 8 bytes for a pair and 4 for the odd one. Without SSE2, the plain rule.
template <int32_t Width>
inline void AddShortPixelRow(const uint32_t* src, uint32_t* dst) {
    static_assert(Width >= 1 && Width <= 4);
#if defined(__SSE2__)
    if constexpr (Width == 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_adds_epu8(d, s));
    } else {
        if constexpr (Width >= 2)
            _mm_storeu_si64(dst, _mm_adds_epu8(_mm_loadu_si64(dst), _mm_loadu_si64(src)));
        if constexpr (Width % 2 == 1) {
            _mm_storeu_si32(dst + Width - 1, _mm_adds_epu8(_mm_loadu_si32(dst + Width - 1),
                                                           _mm_loadu_si32(src + Width - 1)));
        }
    }
#else
    for (int32_t i = 0; i < Width; ++i) dst[i] = PixmapAddPacked(dst[i], src[i]);
#endif
}

// A row of three pixels from a source whose rows hold at least four, by one byte add: the
// destination's three pixels are gathered into one register (an 8-byte and a 4-byte load), the
// source's read as four at once and the sum written back as an 8-byte and a 4-byte store. The
// source's four are the row and the pixel after it, or, for a last row, which may end the source,
// the pixel before it (the end of the previous row) and the row; the extra pixel goes nowhere.
// Fewer instructions per row than a byte add of each part keep more stars' cache misses in
// flight at once.
template <bool LastRow>
inline void AddThreePixelRow(const uint32_t* src, uint32_t* dst) {
#if defined(__SSE2__)
    const __m128i s =
        LastRow ? _mm_srli_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src - 1)), 4)
                : _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128i d = _mm_unpacklo_epi64(_mm_loadu_si64(dst), _mm_loadu_si32(dst + 2));
    const __m128i sum = _mm_adds_epu8(d, s);
    _mm_storeu_si64(dst, sum);
    _mm_storeu_si32(dst + 2, _mm_unpackhi_epi64(sum, sum));
#else
    AddShortPixelRow<3>(src, dst);
#endif
}

// Blocks of one to four columns, row by row, inline: every star and trail particle of a frame
// is one of these. Three columns in rows at least four apart go by AddThreePixelRow.
template <int32_t Width>
inline void AddShortPixelRows(const uint32_t* src, int32_t height, int32_t srcStride,
                              uint32_t* corner, int32_t dstStride) {
    if constexpr (Width == 3) {
        if (srcStride >= 4 && height >= 2) {
            for (int32_t row = 0; row + 1 < height; ++row) {
                AddThreePixelRow<false>(src + int64_t{row} * srcStride,
                                        corner + int64_t{row} * dstStride);
            }
            const int64_t last = height - 1;
            AddThreePixelRow<true>(src + last * srcStride, corner + last * dstStride);
            return;
        }
    }
    for (int32_t row = 0; row < height; ++row) {
        AddShortPixelRow<Width>(src + int64_t{row} * srcStride, corner + int64_t{row} * dstStride);
    }
}

// Blocks wider than four columns.
void AddWidePixelBlock(const uint32_t* src, int32_t width, int32_t height, int32_t srcStride,
                       uint32_t* corner, int32_t dstStride);

// The block added at (x, y) without clipping: the caller guarantees that it lies inside the
// destination. The same bytes as the clipped add of a block inside.
inline void AddPixelBlock(const uint32_t* src, int32_t width, int32_t height, int32_t srcStride,
                          uint32_t* dst, int32_t dstStride, int32_t x, int32_t y) {
    uint32_t* corner = dst + int64_t{y} * dstStride + x;
    switch (width) {
        case 1:
            return AddShortPixelRows<1>(src, height, srcStride, corner, dstStride);
        case 2:
            return AddShortPixelRows<2>(src, height, srcStride, corner, dstStride);
        case 3:
            return AddShortPixelRows<3>(src, height, srcStride, corner, dstStride);
        case 4:
            return AddShortPixelRows<4>(src, height, srcStride, corner, dstStride);
        default:
            return AddWidePixelBlock(src, width, height, srcStride, corner, dstStride);
    }
}

// A 3 x 3 block whose rows are 4 pixels apart, added the same way, written out: nothing beside
// the block written, nothing beside it read in the destination, and nothing outside its 11
// pixels read in the source.
inline void AddPixelBlock3x3(const uint32_t* src, uint32_t* dst, int32_t dstStride, int32_t x,
                             int32_t y) {
    uint32_t* corner = dst + int64_t{y} * dstStride + x;
    AddThreePixelRow<false>(src, corner);
    AddThreePixelRow<false>(src + 4, corner + dstStride);
    AddThreePixelRow<true>(src + 8, corner + int64_t{2} * dstStride);
}

// The call out of line from the inline add below, marked cold so that a loop over stars inside
// the frame keeps its registers for the inline case instead of spilling them around the call (the
// add it calls is optimised as any other).
[[gnu::cold, gnu::noinline]] inline void AddClippedOutOfLine(const uint32_t* src, int32_t srcWidth,
                                                             int32_t srcHeight, int32_t srcStride,
                                                             uint32_t* dst, int32_t dstWidth,
                                                             int32_t dstHeight, int32_t dstStride,
                                                             int32_t x, int32_t y) {
    PixmapAddSaturatedClipped(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight,
                              dstStride, x, y);
}

// Adds the source block into the destination with its top-left pixel at (x, y), clipped (a
// negative x or y skips the source columns or rows that fall outside). Only the pixels of the
// clipped block are read or written: the rows around it belong to other data. A 3 x 3 star
// rendition wholly inside the frame skips the clipping inline, in the caller's own loop over its
// stars, which keeps the code per star short enough for the processor to overlap the cache
// misses of many stars; every other block goes out of line. The renderer adds the stars inside
// its frame itself (AddPixelBlock) and comes here, through RenditionSequence::addFrameInto, with
// the blocks that cross the frame's edge, which all go out of line.
inline void PixmapAddSaturated(const uint32_t* src, int32_t srcWidth, int32_t srcHeight,
                               int32_t srcStride, uint32_t* dst, int32_t dstWidth,
                               int32_t dstHeight, int32_t dstStride, int32_t x, int32_t y) {
    // x in 0 to dstWidth - 3 as one compare: a negative x, taken unsigned, lies above every
    // width (and a negative width below every x).
    const bool inside = int64_t{static_cast<uint32_t>(x)} + 3 <= int64_t{dstWidth} &&
                        int64_t{static_cast<uint32_t>(y)} + 3 <= int64_t{dstHeight};
    if (srcWidth == 3 && srcHeight == 3 && srcStride == 4 && inside && src != nullptr &&
        dst != nullptr) {
        AddPixelBlock3x3(src, dst, dstStride, x, y);
        return;
    }
    AddClippedOutOfLine(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride, x,
                        y);
}

// Copies w x h pixels row by row from (srcX, srcY) to (dstX, dstY), without clipping.
void CopyPixelRect(const uint32_t* src, uint32_t* dst, int32_t srcStride, int32_t dstStride,
                   int32_t srcX, int32_t srcY, int32_t dstX, int32_t dstY, int32_t w, int32_t h);
void CopyPixelBlock(const uint32_t* src, uint32_t* dst, int32_t srcStride, int32_t dstStride,
                    int32_t w, int32_t h);

// The link anchor of the blending tests; the suite runner calls it.
void BottlenecksTestAnchor();
