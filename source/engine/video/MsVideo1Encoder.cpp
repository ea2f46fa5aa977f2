// MsVideo1Encoder: the walk over a frame's blocks and the two ways of reading a block's pixels.
#include "engine/video/MsVideo1Encoder.h"

#include "engine/video/MsVideo1Block.h"
#include "engine/video/Rgb555.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The four pixel rows of a block, its bottom row first, each read from the block's column on.
struct BlockRows {
    const uint32_t* row[4];
};

// The reference: every pixel converted, one colour written when they all agree.
size_t CodeBlockScalar(const BlockRows& rows, int32_t x, uint8_t* out) {
    uint16_t pixels[16];
    bool flat = true;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            pixels[4 * r + c] = static_cast<uint16_t>(Rgb555FromPixel(rows.row[r][x + c]));
            flat = flat && pixels[4 * r + c] == pixels[0];
        }
    }
    if (flat) return WriteMsVideo1OneColour(pixels[0], out);
    return WriteMsVideo1Block(pixels, out);
}

#if defined(__SSE2__)
__m128i LoadRow(const uint32_t* row) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
}

// Four pixels' RGB555 values in the 32-bit lanes, as Rgb555FromPixel computes them: each
// channel widened to 16 bits, (31 v + 131) >> 8, and the levels weighted into place by one
// multiply-add (the top byte weighted by 0).
__m128i Rgb555FromPixels(__m128i pixels) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i times = _mm_set1_epi16(31);
    const __m128i half = _mm_set1_epi16(131);
    const __m128i places = _mm_setr_epi16(1, 32, 1024, 0, 1, 32, 1024, 0);
    __m128i low = _mm_unpacklo_epi8(pixels, zero);
    __m128i high = _mm_unpackhi_epi8(pixels, zero);
    low =
        _mm_madd_epi16(_mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(low, times), half), 8), places);
    high = _mm_madd_epi16(_mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(high, times), half), 8),
                          places);
    // Each pixel's two lanes (blue and green, red) added into its first.
    low = _mm_add_epi32(low, _mm_srli_epi64(low, 32));
    high = _mm_add_epi32(high, _mm_srli_epi64(high, 32));
    return _mm_unpacklo_epi64(_mm_shuffle_epi32(low, _MM_SHUFFLE(3, 1, 2, 0)),
                              _mm_shuffle_epi32(high, _MM_SHUFFLE(3, 1, 2, 0)));
}

bool AllSet(__m128i equal) {
    return _mm_movemask_epi8(equal) == 0xFFFF;
}

// The pixels' colour bits compared at once: black sky by one test for zero, another flat block by
// a compare with its first pixel; only the rest are converted, and fitted unless the conversion
// leaves one colour.
size_t CodeBlockSse2(const BlockRows& rows, int32_t x, uint8_t* out) {
    const __m128i colourBits = _mm_set1_epi32(0x00FFFFFF);
    const __m128i row0 = _mm_and_si128(LoadRow(rows.row[0] + x), colourBits);
    const __m128i row1 = _mm_and_si128(LoadRow(rows.row[1] + x), colourBits);
    const __m128i row2 = _mm_and_si128(LoadRow(rows.row[2] + x), colourBits);
    const __m128i row3 = _mm_and_si128(LoadRow(rows.row[3] + x), colourBits);
    const __m128i any = _mm_or_si128(_mm_or_si128(row0, row1), _mm_or_si128(row2, row3));
    if (AllSet(_mm_cmpeq_epi32(any, _mm_setzero_si128()))) return WriteMsVideo1OneColour(0, out);
    const __m128i first = _mm_shuffle_epi32(row0, 0);
    const __m128i same =
        _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi32(row0, first), _mm_cmpeq_epi32(row1, first)),
                      _mm_and_si128(_mm_cmpeq_epi32(row2, first), _mm_cmpeq_epi32(row3, first)));
    if (AllSet(same)) {
        return WriteMsVideo1OneColour(static_cast<uint16_t>(Rgb555FromPixel(rows.row[0][x])), out);
    }
    // The values stay below 0x8000, so the signed packing keeps them as they are.
    const __m128i bottom = _mm_packs_epi32(Rgb555FromPixels(row0), Rgb555FromPixels(row1));
    const __m128i top = _mm_packs_epi32(Rgb555FromPixels(row2), Rgb555FromPixels(row3));
    const __m128i firstValue = _mm_shuffle_epi32(_mm_shufflelo_epi16(bottom, 0), 0);
    if (AllSet(
            _mm_and_si128(_mm_cmpeq_epi16(bottom, firstValue), _mm_cmpeq_epi16(top, firstValue)))) {
        return WriteMsVideo1OneColour(static_cast<uint16_t>(_mm_cvtsi128_si32(bottom) & 0xFFFF),
                                      out);
    }
    alignas(16) uint16_t pixels[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(pixels), bottom);
    _mm_store_si128(reinterpret_cast<__m128i*>(pixels + 8), top);
    return WriteMsVideo1BlockSimd(pixels, out);
}
#endif

using CodeBlock = size_t (*)(const BlockRows&, int32_t, uint8_t*);

// The blocks of the frame, bottom block row first, left to right. Blocks that reach into the
// padding are read from a copy of their pixels with black around them.
template <CodeBlock Code>
size_t CodeFrame(const uint32_t* pixels, int32_t width, int32_t height, int32_t codedWidth,
                 int32_t codedHeight, uint8_t* out) {
    uint8_t* at = out;
    const auto rowAt = [pixels, width](int32_t y) {
        return pixels + static_cast<ptrdiff_t>(y) * width;
    };
    for (int32_t bottom = codedHeight - 1; bottom >= 0; bottom -= 4) {
        int32_t x = 0;
        if (bottom < height) {
            const BlockRows rows{
                {rowAt(bottom), rowAt(bottom - 1), rowAt(bottom - 2), rowAt(bottom - 3)}};
            for (; x + 4 <= width; x += 4) at += Code(rows, x, at);
        }
        for (; x < codedWidth; x += 4) {
            uint32_t padded[16] = {};
            for (int32_t r = 0; r < 4; ++r) {
                if (bottom - r >= height) continue;
                for (int32_t c = 0; c < 4 && x + c < width; ++c) {
                    padded[4 * r + c] = rowAt(bottom - r)[x + c];
                }
            }
            const BlockRows rows{{padded, padded + 4, padded + 8, padded + 12}};
            at += Code(rows, 0, at);
        }
    }
    return static_cast<size_t>(at - out);
}

}  // namespace

int32_t RoundUpTo4(int32_t n) {
    return (n + 3) & ~3;
}

MsVideo1Encoder::MsVideo1Encoder(int32_t width, int32_t height, Path path)
    : width_(width),
      height_(height),
      codedWidth_(RoundUpTo4(width)),
      codedHeight_(RoundUpTo4(height)),
      path_(path) {}

size_t MsVideo1Encoder::maxFrameBytes() const {
    return static_cast<size_t>(codedWidth_ / 4) * static_cast<size_t>(codedHeight_ / 4) *
           kMsVideo1MaxBlockBytes;
}

size_t MsVideo1Encoder::encode(const uint32_t* pixels, uint8_t* out) const {
#if defined(__SSE2__)
    if (path_ == Path::Simd) {
        return CodeFrame<CodeBlockSse2>(pixels, width_, height_, codedWidth_, codedHeight_, out);
    }
#endif
    return CodeFrame<CodeBlockScalar>(pixels, width_, height_, codedWidth_, codedHeight_, out);
}
