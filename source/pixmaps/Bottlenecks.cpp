// Bottlenecks: the clipped block add, its SSE2 path and the pixel copies.
#include "pixmaps/Bottlenecks.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A block after clipping: where it starts in both buffers and how much of it is left.
struct ClippedBlock {
    const uint32_t* src;
    uint32_t* dst;
    int32_t width;
    int32_t height;
};

// Cuts the block to the destination; false when nothing is left. 64-bit arithmetic, so that
// positions far outside cannot overflow.
bool ClipBlock(const uint32_t* src, int32_t srcWidth, int32_t srcHeight, int32_t srcStride,
               uint32_t* dst, int32_t dstWidth, int32_t dstHeight, int32_t dstStride, int32_t x,
               int32_t y, ClippedBlock& block) {
    if (src == nullptr || dst == nullptr) return false;
    int64_t left = x;
    int64_t top = y;
    int64_t width = srcWidth;
    int64_t height = srcHeight;
    int64_t skipColumns = 0;
    int64_t skipRows = 0;
    if (left < 0) {
        skipColumns = -left;
        width += left;
        left = 0;
    }
    if (top < 0) {
        skipRows = -top;
        height += top;
        top = 0;
    }
    if (left >= dstWidth || top >= dstHeight) return false;
    width = std::min<int64_t>(width, dstWidth - left);
    height = std::min<int64_t>(height, dstHeight - top);
    if (width <= 0 || height <= 0) return false;
    block.src = src + skipRows * srcStride + skipColumns;
    block.dst = dst + top * dstStride + left;
    block.width = static_cast<int32_t>(width);
    block.height = static_cast<int32_t>(height);
    return true;
}

void AddRowPlain(const uint32_t* src, uint32_t* dst, int32_t n) {
    for (int32_t i = 0; i < n; ++i) dst[i] = PixmapAddPacked(dst[i], src[i]);
}

#if defined(__SSE2__)
// Unaligned loads and stores of exactly the pixels named: neither the destination rows nor the
// pixels beside the block are touched, whatever their alignment.
__m128i Load128(const uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
void Store128(uint32_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Four pixels per instruction, then two, then one, all by the same saturating byte add.
void AddRowSse2(const uint32_t* src, uint32_t* dst, int32_t n) {
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) Store128(dst + i, _mm_adds_epu8(Load128(dst + i), Load128(src + i)));
    if (i + 2 <= n) {
        const __m128i sum = _mm_adds_epu8(_mm_loadu_si64(dst + i), _mm_loadu_si64(src + i));
        _mm_storeu_si64(dst + i, sum);
        i += 2;
    }
    if (i < n) {
        const __m128i sum = _mm_adds_epu8(_mm_loadu_si32(dst + i), _mm_loadu_si32(src + i));
        _mm_storeu_si32(dst + i, sum);
    }
}
#endif

void AddRow(const uint32_t* src, uint32_t* dst, int32_t n) {
#if defined(__SSE2__)
    AddRowSse2(src, dst, n);
#else
    AddRowPlain(src, dst, n);
#endif
}

// The block cut to the destination, added row by row.
template <void (*Row)(const uint32_t*, uint32_t*, int32_t)>
void AddClippedBlock(const uint32_t* src, int32_t srcWidth, int32_t srcHeight, int32_t srcStride,
                     uint32_t* dst, int32_t dstWidth, int32_t dstHeight, int32_t dstStride,
                     int32_t x, int32_t y) {
    ClippedBlock block{};
    if (!ClipBlock(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride, x, y,
                   block)) {
        return;
    }
    for (int32_t row = 0; row < block.height; ++row) {
        Row(block.src + int64_t{row} * srcStride, block.dst + int64_t{row} * dstStride,
            block.width);
    }
}

}  // namespace

void PixmapAddSaturatedClipped(const uint32_t* src, int32_t srcWidth, int32_t srcHeight,
                               int32_t srcStride, uint32_t* dst, int32_t dstWidth,
                               int32_t dstHeight, int32_t dstStride, int32_t x, int32_t y) {
    AddClippedBlock<AddRow>(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight,
                            dstStride, x, y);
}

void PixmapAddSaturatedPlain(const uint32_t* src, int32_t srcWidth, int32_t srcHeight,
                             int32_t srcStride, uint32_t* dst, int32_t dstWidth, int32_t dstHeight,
                             int32_t dstStride, int32_t x, int32_t y) {
    AddClippedBlock<AddRowPlain>(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight,
                                 dstStride, x, y);
}

void AddWidePixelBlock(const uint32_t* src, int32_t width, int32_t height, int32_t srcStride,
                       uint32_t* corner, int32_t dstStride) {
    for (int32_t row = 0; row < height; ++row) {
        AddRow(src + int64_t{row} * srcStride, corner + int64_t{row} * dstStride, width);
    }
}

void CopyPixelRect(const uint32_t* src, uint32_t* dst, int32_t srcStride, int32_t dstStride,
                   int32_t srcX, int32_t srcY, int32_t dstX, int32_t dstY, int32_t w, int32_t h) {
    if (w <= 0 || h <= 0) return;
    for (int32_t row = 0; row < h; ++row) {
        std::memcpy(dst + (int64_t{dstY} + row) * dstStride + dstX,
                    src + (int64_t{srcY} + row) * srcStride + srcX,
                    static_cast<size_t>(w) * sizeof(uint32_t));
    }
}

void CopyPixelBlock(const uint32_t* src, uint32_t* dst, int32_t srcStride, int32_t dstStride,
                    int32_t w, int32_t h) {
    CopyPixelRect(src, dst, srcStride, dstStride, 0, 0, 0, 0, w, h);
}
