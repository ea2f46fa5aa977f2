// MsVideo1BlockFit: how a block's code is chosen, written once for every way of reading its
// pixels. A kernel holds the block's pixels and answers the sums over them (totals, covariance,
// the pixels on one side of a direction, the nearer of two colours, masked sums, the distances
// within each quadrant); the fit below makes every decision from those answers. The scalar
// kernel is the reference; a vector kernel gives the same answers, so it codes the same bytes.
// Pixel k of a block is at row k / 4 counted from the block's bottom, column k % 4; a quadrant's
// pixels are taken in the order of kQuadrantPixels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/video/MsVideo1Block.h"

namespace msvideo1 {

struct Colour {
    int32_t r = 0;
    int32_t g = 0;
    int32_t b = 0;
};

inline uint16_t WordFromColour(const Colour& c) {
    return static_cast<uint16_t>(c.r << 10 | c.g << 5 | c.b);
}

inline int32_t Distance(const Colour& a, const Colour& b) {
    const int32_t r = a.r - b.r;
    const int32_t g = a.g - b.g;
    const int32_t b2 = a.b - b.b;
    return r * r + g * g + b2 * b2;
}

// x / d rounded down, for 0 <= x < 1024 and 1 <= d <= 32, as a multiply and a shift: a block's
// means divide by pixel counts many times over, and a division costs tens of cycles.
inline constexpr int kReciprocalShift = 16;
inline constexpr std::array<int32_t, 33> kReciprocals = [] {
    std::array<int32_t, 33> reciprocals{};
    for (int32_t d = 1; d <= 32; ++d) reciprocals[d] = (1 << kReciprocalShift) / d + 1;
    return reciprocals;
}();
constexpr int32_t Divide(int32_t x, int32_t d) {
    return (x * kReciprocals[d]) >> kReciprocalShift;
}
static_assert([] {
    for (int32_t d = 1; d <= 32; ++d) {
        for (int32_t x = 0; x < 1024; ++x) {
            if (Divide(x, d) != x / d) return false;
        }
    }
    return true;
}());

// The set bits of a 16-bit mask, without the library call std::popcount makes where the build
// may not assume the processor's instruction.
constexpr int32_t CountBits(uint32_t v) {
    v = v - (v >> 1 & 0x5555u);
    v = (v & 0x3333u) + (v >> 2 & 0x3333u);
    v = (v + (v >> 4)) & 0x0F0Fu;
    return static_cast<int32_t>((v + (v >> 8)) & 0x1Fu);
}
static_assert(CountBits(0) == 0 && CountBits(0xFFFF) == 16 && CountBits(0x8421) == 4);

// The mean of n levels that sum to s, rounded to the nearest level (halves up).
inline int32_t MeanLevel(int32_t s, int32_t n) {
    return Divide(2 * s + n, 2 * n);
}

inline Colour MeanColour(const Colour& sum, int32_t n) {
    return {MeanLevel(sum.r, n), MeanLevel(sum.g, n), MeanLevel(sum.b, n)};
}

// The sums over a block's 16 pixels: of their levels and of their squared levels.
struct Totals {
    Colour sum;
    Colour squares;
};

// The covariance of a block's levels, scaled by 16 x 16 x 16 (so whole numbers): the sums over
// its pixels of the products of their channels' differences from the mean, each difference
// taken as 16 c - sum.
struct Covariance {
    int32_t rr = 0;
    int32_t gg = 0;
    int32_t bb = 0;
    int32_t rg = 0;
    int32_t rb = 0;
    int32_t gb = 0;
};

// Two colours for a set of pixels: bit k of mask set where pixel k takes first, clear where
// second, with the squared error that leaves.
struct TwoColours {
    Colour first;
    Colour second;
    uint32_t mask = 0;
    int32_t error = 0;
};

// The pixels of the quadrants, in the order their colour pairs are written: bottom left, bottom
// right, top left, top right.
inline constexpr size_t kQuadrantPixels[4][4] = {
    {0, 1, 4, 5}, {2, 3, 6, 7}, {8, 9, 12, 13}, {10, 11, 14, 15}};

// The distances between the pixels of each quadrant, in the order the farthest pair is sought:
// (0, 1), (0, 2), (0, 3), (1, 2), (1, 3), (2, 3).
using QuadrantDistances = std::array<std::array<int32_t, 6>, 4>;
inline constexpr int kPairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};

// The direction the pixels spread most along, one step of the power method from the channel
// that varies most: that channel's row of the covariance matrix, halved until each component
// fits 16 bits (the vector kernel multiplies 16-bit lanes).
inline Colour SpreadDirection(const Covariance& c) {
    Colour d{c.rr, c.rg, c.rb};
    if (c.gg >= c.rr && c.gg >= c.bb) {
        d = {c.rg, c.gg, c.gb};
    } else if (c.bb > c.rr) {
        d = {c.rb, c.gb, c.bb};
    }
    const auto fits = [](int32_t v) { return v >= -32768 && v <= 32767; };
    while (!fits(d.r) || !fits(d.g) || !fits(d.b)) d = {d.r >> 1, d.g >> 1, d.b >> 1};
    return d;
}

// The means of the two sets of the fit's mask, where both hold a pixel; else the fit unchanged.
inline void TakeMeans(const Colour& all, const Colour& first, int32_t firstCount, int32_t count,
                      TwoColours& fit) {
    if (firstCount == 0 || firstCount == count) return;
    fit.first = MeanColour(first, firstCount);
    fit.second =
        MeanColour({all.r - first.r, all.g - first.g, all.b - first.b}, count - firstCount);
}

// The 16 pixels split across the middle of the direction they spread most along, each set given
// its mean; then each pixel moved to the nearer mean and the means taken again once (more rounds
// gain little), and each pixel given the nearer of the final colours. Pixels lie on both sides of
// the middle: the projections of their differences from the mean sum to zero, and they are not
// all zero, as the direction (halved or not) makes a positive product with the covariance row
// it came from, which is a sum of those differences.
template <class Kernel>
TwoColours FitTwoColours(const Kernel& block, const Colour& sum) {
    const Colour direction = SpreadDirection(block.covariance(sum));
    TwoColours fit;
    fit.mask = block.pixelsAlong(sum, direction);
    for (int round = 0; round < 2; ++round) {
        const uint32_t mask = fit.mask;
        TakeMeans(sum, block.maskedSum(mask), CountBits(mask), 16, fit);
        fit.mask = block.nearer(fit.first, fit.second, &fit.error);
    }
    return fit;
}

// Each quadrant's two pixels that lie farthest apart (the first pair of kPairs on a tie; a
// quadrant of one colour its first pixel twice) as its colours, each pixel given the nearer,
// each set its mean, and each pixel the nearer of those.
template <class Kernel>
std::array<TwoColours, 4> FitQuadrants(const Kernel& block, int32_t* error) {
    const QuadrantDistances distances = block.quadrantDistances();
    std::array<TwoColours, 4> fits;
    for (size_t q = 0; q < 4; ++q) {
        int pair = 0;
        for (int p = 1; p < 6; ++p) {
            if (distances[q][p] > distances[q][pair]) pair = p;
        }
        const bool flat = distances[q][pair] == 0;
        fits[q].first = block.pixel(kQuadrantPixels[q][flat ? 0 : kPairs[pair][0]]);
        fits[q].second = block.pixel(kQuadrantPixels[q][flat ? 0 : kPairs[pair][1]]);
    }
    block.nearerInQuadrants(fits);
    std::array<Colour, 4> sums;
    block.quadrantSums(fits, sums);
    const std::array<Colour, 4> all = block.quadrantTotals();
    for (size_t q = 0; q < 4; ++q) {
        TakeMeans(all[q], sums[q], CountBits(fits[q].mask), 4, fits[q]);
    }
    block.nearerInQuadrants(fits);
    *error = 0;
    for (const TwoColours& fit : fits) *error += fit.error;
    return fits;
}

inline uint8_t* PutWord(uint8_t* out, uint32_t word) {
    out[0] = static_cast<uint8_t>(word & 0xFF);
    out[1] = static_cast<uint8_t>(word >> 8 & 0xFF);
    return out + 2;
}

// A decoder reads a mask word of 0x8000 or more as one colour or a skip: wherever pixel 15 would
// take the first colour, the colours trade places and the mask bits are inverted.
inline size_t WriteTwoColours(TwoColours fit, uint8_t* out) {
    if ((fit.mask & 0x8000u) != 0) {
        fit.mask ^= 0xFFFF;
        std::swap(fit.first, fit.second);
    }
    uint8_t* at = PutWord(out, fit.mask);
    at = PutWord(at, WordFromColour(fit.first));
    at = PutWord(at, WordFromColour(fit.second));
    return static_cast<size_t>(at - out);
}

inline size_t WriteEightColours(std::array<TwoColours, 4> fits, uint8_t* out) {
    // Pixel 15 is the top right quadrant's last.
    if ((fits[3].mask & 0x8u) != 0) {
        fits[3].mask ^= 0xF;
        std::swap(fits[3].first, fits[3].second);
    }
    uint32_t mask = 0;
    std::array<uint16_t, 8> colours{};
    for (size_t q = 0; q < 4; ++q) {
        for (size_t k = 0; k < 4; ++k) mask |= (fits[q].mask >> k & 1u) << kQuadrantPixels[q][k];
        colours[2 * q] = WordFromColour(fits[q].first);
        colours[2 * q + 1] = WordFromColour(fits[q].second);
    }
    // Bit 15 of the first colour marks the block as one of eight colours.
    colours[0] |= 0x8000;
    uint8_t* at = PutWord(out, mask);
    for (const uint16_t colour : colours) at = PutWord(at, colour);
    return static_cast<size_t>(at - out);
}

// The block's code: one colour, its mean, when that keeps within the error limit; else two
// colours when they do; else eight colours where they come closer than two.
template <class Kernel>
size_t WriteBlock(const uint16_t* words, uint8_t* out) {
    const Kernel block(words);
    const Totals totals = block.totals();
    const Colour& s = totals.sum;
    const Colour& q = totals.squares;
    const Colour mean = MeanColour(s, 16);
    // sum (c - m)^2 = sum c^2 - 2 m sum c + 16 m^2, in each channel.
    const int32_t meanError = q.r - 2 * mean.r * s.r + 16 * mean.r * mean.r + q.g -
                              2 * mean.g * s.g + 16 * mean.g * mean.g + q.b - 2 * mean.b * s.b +
                              16 * mean.b * mean.b;
    if (meanError <= kMsVideo1BlockErrorLimit) {
        return WriteMsVideo1OneColour(WordFromColour(mean), out);
    }
    const TwoColours two = FitTwoColours(block, s);
    if (two.error <= kMsVideo1BlockErrorLimit) return WriteTwoColours(two, out);
    int32_t eightError = 0;
    const std::array<TwoColours, 4> eight = FitQuadrants(block, &eightError);
    if (eightError < two.error) return WriteEightColours(eight, out);
    return WriteTwoColours(two, out);
}

}  // namespace msvideo1
