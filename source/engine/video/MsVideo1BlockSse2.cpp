// MsVideo1BlockSse2: the vector kernel of the block fit, which answers each of the fit's sums
// over 16 pixels with a few SSE2 instructions on 16-bit lanes (a level is 5 bits, a squared
// distance at most 2,883) and gives exactly the reference kernel's numbers. Its pixels are held
// twice: in their own order, and in the quadrants' order (each quadrant four lanes, so the
// shuffles within 64-bit halves move pixels within a quadrant).
#include "engine/video/MsVideo1Block.h"

#if defined(__SSE2__)

#include <emmintrin.h>

#include <cstring>

#include "engine/video/MsVideo1BlockFit.h"

namespace {

using msvideo1::Colour;
using msvideo1::TwoColours;

// Lanes 0 to 3 of v as numbers.
std::array<int32_t, 4> Lanes(__m128i v) {
    alignas(16) std::array<int32_t, 4> lanes;
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes.data()), v);
    return lanes;
}

// The sums of the 32-bit lanes of a, b, c and d, as the four lanes of one vector.
__m128i SumLanes(__m128i a, __m128i b, __m128i c, __m128i d) {
    const __m128i ab = _mm_add_epi32(_mm_unpacklo_epi32(a, b), _mm_unpackhi_epi32(a, b));
    const __m128i cd = _mm_add_epi32(_mm_unpacklo_epi32(c, d), _mm_unpackhi_epi32(c, d));
    return _mm_add_epi32(_mm_unpacklo_epi64(ab, cd), _mm_unpackhi_epi64(ab, cd));
}

// The sums of four 16-bit lanes at a time of two vectors: lanes 0 to 3 of low, 4 to 7 of low,
// 0 to 3 of high and 4 to 7 of high, as the four lanes of one vector.
__m128i SumQuarters(__m128i low, __m128i high) {
    const __m128i ones = _mm_set1_epi16(1);
    const __m128 pairsLow = _mm_castsi128_ps(_mm_madd_epi16(low, ones));
    const __m128 pairsHigh = _mm_castsi128_ps(_mm_madd_epi16(high, ones));
    return _mm_add_epi32(
        _mm_castps_si128(_mm_shuffle_ps(pairsLow, pairsHigh, _MM_SHUFFLE(2, 0, 2, 0))),
        _mm_castps_si128(_mm_shuffle_ps(pairsLow, pairsHigh, _MM_SHUFFLE(3, 1, 3, 1))));
}

// The sum of the 16-bit lanes of two vectors in each 32-bit lane of one (to be summed again).
__m128i PairSums(__m128i low, __m128i high) {
    const __m128i ones = _mm_set1_epi16(1);
    return _mm_add_epi32(_mm_madd_epi16(low, ones), _mm_madd_epi16(high, ones));
}

// All ones in lane k where bit k of bits is set, for 8 lanes.
__m128i LaneMask(uint32_t bits) {
    const __m128i each = _mm_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128);
    return _mm_cmpeq_epi16(_mm_and_si128(_mm_set1_epi16(static_cast<int16_t>(bits & 0xFF)), each),
                           each);
}

// Bit k set where lane k of the 16 lanes of low and high is all ones.
uint32_t BitsOf(__m128i low, __m128i high) {
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
}

__m128i Square(__m128i v) {
    return _mm_mullo_epi16(v, v);
}

// Three channels of 8 pixels.
struct Lanes8 {
    __m128i r;
    __m128i g;
    __m128i b;
};

// The squared distances of 8 pixels from 8 colours.
__m128i Distances(const Lanes8& p, __m128i r, __m128i g, __m128i b) {
    return _mm_add_epi16(
        _mm_add_epi16(Square(_mm_sub_epi16(p.r, r)), Square(_mm_sub_epi16(p.g, g))),
        Square(_mm_sub_epi16(p.b, b)));
}

// Each quadrant's four lanes moved by the shuffle within each 64-bit half.
template <int Shuffle>
__m128i WithinQuadrants(__m128i v) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, Shuffle), Shuffle);
}

// Lanes 0 to 3 one value and 4 to 7 another.
__m128i Halves(int32_t low, int32_t high) {
    return _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<int16_t>(low)),
                              _mm_set1_epi16(static_cast<int16_t>(high)));
}

class Sse2Block {
public:
    explicit Sse2Block(const uint16_t* words) {
        std::memcpy(words_, words, sizeof words_);
        const __m128i five = _mm_set1_epi16(0x1F);
        for (int half = 0; half < 2; ++half) {
            const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + 8 * half));
            Lanes8& p = pixels_[half];
            p.r = _mm_and_si128(_mm_srli_epi16(w, 10), five);
            p.g = _mm_and_si128(_mm_srli_epi16(w, 5), five);
            p.b = _mm_and_si128(w, five);
            // Pixels 0 1 2 3 4 5 6 7 (two rows) as 0 1 4 5 2 3 6 7 (two quadrants).
            constexpr int kQuadrantOrder = _MM_SHUFFLE(3, 1, 2, 0);
            quadrants_[half] = {_mm_shuffle_epi32(p.r, kQuadrantOrder),
                                _mm_shuffle_epi32(p.g, kQuadrantOrder),
                                _mm_shuffle_epi32(p.b, kQuadrantOrder)};
        }
    }

    [[nodiscard]] Colour pixel(size_t k) const {
        return {words_[k] >> 10 & 0x1F, words_[k] >> 5 & 0x1F, words_[k] & 0x1F};
    }

    [[nodiscard]] msvideo1::Totals totals() const {
        const Lanes8& l = pixels_[0];
        const Lanes8& h = pixels_[1];
        const std::array<int32_t, 4> sums = Lanes(SumLanes(
            PairSums(l.r, h.r), PairSums(l.g, h.g), PairSums(l.b, h.b), _mm_setzero_si128()));
        const std::array<int32_t, 4> squares =
            Lanes(SumLanes(_mm_add_epi32(_mm_madd_epi16(l.r, l.r), _mm_madd_epi16(h.r, h.r)),
                           _mm_add_epi32(_mm_madd_epi16(l.g, l.g), _mm_madd_epi16(h.g, h.g)),
                           _mm_add_epi32(_mm_madd_epi16(l.b, l.b), _mm_madd_epi16(h.b, h.b)),
                           _mm_setzero_si128()));
        return {{sums[0], sums[1], sums[2]}, {squares[0], squares[1], squares[2]}};
    }

    [[nodiscard]] msvideo1::Covariance covariance(const Colour& sum) const {
        const Lanes8 l = centred(pixels_[0], sum);
        const Lanes8 h = centred(pixels_[1], sum);
        const auto products = [&l, &h](__m128i Lanes8::*a, __m128i Lanes8::*b) {
            return _mm_add_epi32(_mm_madd_epi16(l.*a, l.*b), _mm_madd_epi16(h.*a, h.*b));
        };
        const std::array<int32_t, 4> first =
            Lanes(SumLanes(products(&Lanes8::r, &Lanes8::r), products(&Lanes8::g, &Lanes8::g),
                           products(&Lanes8::b, &Lanes8::b), products(&Lanes8::r, &Lanes8::g)));
        const std::array<int32_t, 4> second =
            Lanes(SumLanes(products(&Lanes8::r, &Lanes8::b), products(&Lanes8::g, &Lanes8::b),
                           _mm_setzero_si128(), _mm_setzero_si128()));
        return {first[0], first[1], first[2], first[3], second[0], second[1]};
    }

    [[nodiscard]] uint32_t pixelsAlong(const Colour& sum, const Colour& direction) const {
        // (r, g) lane pairs and (b, 0) pairs, so one multiply-add gives d.r r + d.g g, another
        // d.b b, in 32 bits per pixel.
        const __m128i redGreen =
            _mm_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(direction.g) << 16 |
                                                (static_cast<uint32_t>(direction.r) & 0xFFFF)));
        const __m128i blue = _mm_set1_epi32(direction.b & 0xFFFF);
        const __m128i zero = _mm_setzero_si128();
        __m128i positive[4];
        for (int half = 0; half < 2; ++half) {
            const Lanes8 c = centred(pixels_[half], sum);
            const __m128i low =
                _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(c.r, c.g), redGreen),
                              _mm_madd_epi16(_mm_unpacklo_epi16(c.b, zero), blue));
            const __m128i high =
                _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(c.r, c.g), redGreen),
                              _mm_madd_epi16(_mm_unpackhi_epi16(c.b, zero), blue));
            positive[2 * half] = _mm_cmpgt_epi32(low, zero);
            positive[2 * half + 1] = _mm_cmpgt_epi32(high, zero);
        }
        return BitsOf(_mm_packs_epi32(positive[0], positive[1]),
                      _mm_packs_epi32(positive[2], positive[3]));
    }

    [[nodiscard]] Colour maskedSum(uint32_t mask) const {
        const __m128i low = LaneMask(mask);
        const __m128i high = LaneMask(mask >> 8);
        const Lanes8& l = pixels_[0];
        const Lanes8& h = pixels_[1];
        const std::array<int32_t, 4> sums = Lanes(SumLanes(
            PairSums(_mm_and_si128(l.r, low), _mm_and_si128(h.r, high)),
            PairSums(_mm_and_si128(l.g, low), _mm_and_si128(h.g, high)),
            PairSums(_mm_and_si128(l.b, low), _mm_and_si128(h.b, high)), _mm_setzero_si128()));
        return {sums[0], sums[1], sums[2]};
    }

    [[nodiscard]] uint32_t nearer(const Colour& first, const Colour& second, int32_t* error) const {
        __m128i closer[2];
        __m128i least[2];
        for (int half = 0; half < 2; ++half) {
            const __m128i toFirst =
                Distances(pixels_[half], _mm_set1_epi16(static_cast<int16_t>(first.r)),
                          _mm_set1_epi16(static_cast<int16_t>(first.g)),
                          _mm_set1_epi16(static_cast<int16_t>(first.b)));
            const __m128i toSecond =
                Distances(pixels_[half], _mm_set1_epi16(static_cast<int16_t>(second.r)),
                          _mm_set1_epi16(static_cast<int16_t>(second.g)),
                          _mm_set1_epi16(static_cast<int16_t>(second.b)));
            closer[half] = _mm_cmplt_epi16(toFirst, toSecond);
            least[half] = _mm_min_epi16(toFirst, toSecond);
        }
        const std::array<int32_t, 4> sum =
            Lanes(SumLanes(PairSums(least[0], least[1]), _mm_setzero_si128(), _mm_setzero_si128(),
                           _mm_setzero_si128()));
        *error = sum[0];
        return BitsOf(closer[0], closer[1]);
    }

    [[nodiscard]] msvideo1::QuadrantDistances quadrantDistances() const {
        // Each pixel against the next of its quadrant gives (0, 1), (1, 2), (2, 3), (3, 0);
        // against the one after, (0, 2), (1, 3) and the same again.
        alignas(16) int16_t next[2][8];
        alignas(16) int16_t after[2][8];
        for (int half = 0; half < 2; ++half) {
            const Lanes8& q = quadrants_[half];
            constexpr int kNext = _MM_SHUFFLE(0, 3, 2, 1);
            constexpr int kAfter = _MM_SHUFFLE(1, 0, 3, 2);
            _mm_store_si128(reinterpret_cast<__m128i*>(next[half]),
                            Distances(q, WithinQuadrants<kNext>(q.r), WithinQuadrants<kNext>(q.g),
                                      WithinQuadrants<kNext>(q.b)));
            _mm_store_si128(reinterpret_cast<__m128i*>(after[half]),
                            Distances(q, WithinQuadrants<kAfter>(q.r), WithinQuadrants<kAfter>(q.g),
                                      WithinQuadrants<kAfter>(q.b)));
        }
        msvideo1::QuadrantDistances distances{};
        for (size_t q = 0; q < 4; ++q) {
            const int16_t* n = next[q / 2] + 4 * (q % 2);
            const int16_t* a = after[q / 2] + 4 * (q % 2);
            distances[q] = {n[0], a[0], n[3], n[1], a[1], n[2]};
        }
        return distances;
    }

    void nearerInQuadrants(std::array<TwoColours, 4>& fits) const {
        __m128i closer[2];
        __m128i least[2];
        for (int half = 0; half < 2; ++half) {
            const TwoColours& a = fits[2 * half];
            const TwoColours& b = fits[2 * half + 1];
            const Lanes8& q = quadrants_[half];
            const __m128i toFirst =
                Distances(q, Halves(a.first.r, b.first.r), Halves(a.first.g, b.first.g),
                          Halves(a.first.b, b.first.b));
            const __m128i toSecond =
                Distances(q, Halves(a.second.r, b.second.r), Halves(a.second.g, b.second.g),
                          Halves(a.second.b, b.second.b));
            closer[half] = _mm_cmplt_epi16(toFirst, toSecond);
            least[half] = _mm_min_epi16(toFirst, toSecond);
        }
        const uint32_t bits = BitsOf(closer[0], closer[1]);
        const std::array<int32_t, 4> errors = Lanes(SumQuarters(least[0], least[1]));
        for (size_t q = 0; q < 4; ++q) {
            fits[q].mask = bits >> (4 * q) & 0xF;
            fits[q].error = errors[q];
        }
    }

    void quadrantSums(const std::array<TwoColours, 4>& fits, std::array<Colour, 4>& sums) const {
        const __m128i low = LaneMask(fits[0].mask | fits[1].mask << 4);
        const __m128i high = LaneMask(fits[2].mask | fits[3].mask << 4);
        sums = sumsOfQuadrants(low, high);
    }

    [[nodiscard]] std::array<Colour, 4> quadrantTotals() const {
        const __m128i all = _mm_set1_epi16(-1);
        return sumsOfQuadrants(all, all);
    }

private:
    static Lanes8 centred(const Lanes8& p, const Colour& sum) {
        return {_mm_sub_epi16(_mm_slli_epi16(p.r, 4), _mm_set1_epi16(static_cast<int16_t>(sum.r))),
                _mm_sub_epi16(_mm_slli_epi16(p.g, 4), _mm_set1_epi16(static_cast<int16_t>(sum.g))),
                _mm_sub_epi16(_mm_slli_epi16(p.b, 4), _mm_set1_epi16(static_cast<int16_t>(sum.b)))};
    }

    // Each quadrant's sums of the pixels in its lanes of the masks.
    [[nodiscard]] std::array<Colour, 4> sumsOfQuadrants(__m128i low, __m128i high) const {
        const Lanes8& l = quadrants_[0];
        const Lanes8& h = quadrants_[1];
        const std::array<int32_t, 4> r =
            Lanes(SumQuarters(_mm_and_si128(l.r, low), _mm_and_si128(h.r, high)));
        const std::array<int32_t, 4> g =
            Lanes(SumQuarters(_mm_and_si128(l.g, low), _mm_and_si128(h.g, high)));
        const std::array<int32_t, 4> b =
            Lanes(SumQuarters(_mm_and_si128(l.b, low), _mm_and_si128(h.b, high)));
        return {Colour{r[0], g[0], b[0]}, Colour{r[1], g[1], b[1]}, Colour{r[2], g[2], b[2]},
                Colour{r[3], g[3], b[3]}};
    }

    uint16_t words_[16];
    Lanes8 pixels_[2];
    Lanes8 quadrants_[2];
};

}  // namespace

size_t WriteMsVideo1BlockSimd(const uint16_t* pixels, uint8_t* out) {
    return msvideo1::WriteBlock<Sse2Block>(pixels, out);
}

#else

size_t WriteMsVideo1BlockSimd(const uint16_t* pixels, uint8_t* out) {
    return WriteMsVideo1Block(pixels, out);
}

#endif
