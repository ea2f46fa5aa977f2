// LitFrame: finding each row's lit span and copying it in.
#include "engine/video/LitFrame.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "pixmaps/Pixel.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Scans each row from both ends for pixels with colour and copies only the span between them into
// a buffer that is zero elsewhere. For every row, copyFrom gets the new span from LitSpan, clears
// the parts of the earlier span it does not cover, copies, and keeps the new span for the next
// call. The clearing relies on spans_ describing exactly what pixels_ holds, so the two must
// change together.
constexpr uint32_t kColourBits = 0x00FFFFFF;

bool Lit(uint32_t pixel) {
    return (pixel & kColourBits) != 0;
}

// Does nothing when end is at or before begin, which copyFrom relies on where old and new spans
// leave no gap.
void Clear(uint32_t* row, int32_t begin, int32_t end) {
    if (end > begin)
        std::memset(row + begin, 0, static_cast<size_t>(end - begin) * sizeof(uint32_t));
}

#if defined(__SSE2__)
// Bit k set where lane k of the four pixels at p has colour.
uint32_t LitLanes(const uint32_t* p) {
    const __m128i pixels = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                         _mm_set1_epi32(static_cast<int32_t>(kColourBits)));
    const __m128i black = _mm_cmpeq_epi32(pixels, _mm_setzero_si128());
    // The compare marks the black lanes, so the bits are inverted and cut to four: lanes 0 and 2
    // black give 0101, returned as 1010.
    return ~static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(black))) & 0xF;
}

// Sixteen pixels at a time over black sky; true where one of them has colour.
bool AnyLit16(const uint32_t* p) {
    const __m128i any =
        _mm_or_si128(_mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4))),
                     _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8)),
                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 12))));
    const __m128i colour = _mm_and_si128(any, _mm_set1_epi32(static_cast<int32_t>(kColourBits)));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(colour, _mm_setzero_si128())) != 0xFFFF;
}

// The first lit pixel at or after x, or width.
int32_t FirstLit(const uint32_t* row, int32_t x, int32_t width) {
    while (x + 16 <= width && !AnyLit16(row + x)) x += 16;
    for (; x + 4 <= width; x += 4) {
        const uint32_t lanes = LitLanes(row + x);
        // The lowest set bit is the leftmost lit pixel: x = 8 with lanes 0100 gives 10.
        if (lanes != 0) return x + __builtin_ctz(lanes);
    }
    while (x < width && !Lit(row[x])) ++x;
    // The last pixels, fewer than four, go one by one, so no load reads past width.
    return x;
}

// One past the last lit pixel before end, or begin when none is.
int32_t LastLit(const uint32_t* row, int32_t begin, int32_t end) {
    while (end - 16 >= begin && !AnyLit16(row + end - 16)) end -= 16;
    for (; end - 4 >= begin; end -= 4) {
        const uint32_t lanes = LitLanes(row + end - 4);
        // The highest set bit is the rightmost lit pixel: lanes 0100 have 29 leading zeros, giving
        // end - 1, one past lane 2.
        if (lanes != 0) return end - 4 + 32 - __builtin_clz(lanes);
    }
    while (end > begin && !Lit(row[end - 1])) --end;
    return end;
}
#endif

}  // namespace

RowSpan LitSpanScalar(const uint32_t* row, int32_t width) {
    int32_t begin = 0;
    while (begin < width && !Lit(row[begin])) ++begin;
    // A black row must leave here, as the backward scan has no bound of its own and stops only at
    // a lit pixel.
    if (begin == width) return {};
    int32_t end = width;
    while (!Lit(row[end - 1])) --end;
    return {begin, end};
}

RowSpan LitSpan(const uint32_t* row, int32_t width) {
#if defined(__SSE2__)
    const int32_t begin = FirstLit(row, 0, width);
    if (begin == width) return {};
    return {begin, LastLit(row, begin, width)};
#else
    return LitSpanScalar(row, width);
#endif
}

LitFrame::LitFrame(int32_t width, int32_t height)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), 0),
      spans_(static_cast<size_t>(height)) {}

Result LitFrame::copyFrom(const Pixmap& frame) {
    if (frame.width != width_ || frame.height != height_ || frame.pixels == nullptr) return 1;
    for (int32_t y = 0; y < height_; ++y) {
        const uint32_t* from = frame.pixels + static_cast<ptrdiff_t>(y) * frame.stride;
        uint32_t* to = pixels_.data() + static_cast<ptrdiff_t>(y) * width_;
        const RowSpan lit = LitSpan(from, width_);
        RowSpan& kept = spans_[static_cast<size_t>(y)];
        if (lit.end > lit.begin) {
            // What the earlier frame lit left of the new span, then right of it: kept 2 to 10 with
            // lit 5 to 8 clears 2 to 5 and 8 to 10. The min and max keep both within the old span
            // when the two do not overlap.
            Clear(to, kept.begin, std::min(kept.end, lit.begin));
            Clear(to, std::max(kept.begin, lit.end), kept.end);
            std::memcpy(to + lit.begin, from + lit.begin,
                        static_cast<size_t>(lit.end - lit.begin) * sizeof(uint32_t));
        } else {
            Clear(to, kept.begin, kept.end);
        }
        kept = lit;
    }
    return Ok;
}
