// MsVideo1Block: the one-colour code and the reference kernel, which answers the fit's sums
// pixel by pixel. Every step is integer arithmetic with its ties settled, so a block codes to the
// same bytes on every machine.
#include "engine/video/MsVideo1Block.h"

#include "engine/video/MsVideo1BlockFit.h"

namespace {

using msvideo1::Colour;
using msvideo1::TwoColours;

// Unpacks a block's pixels to channel levels once and answers the fit's questions by plain loops
// over them. WriteMsVideo1Block hands this kernel to WriteBlock, which tries one colour from
// totals, then two from covariance, pixelsAlong, maskedSum and nearer, then eight from the
// quadrant methods. The pixels do not change after construction, so the answers depend only on the
// arguments. quadrantSums reads the masks nearerInQuadrants writes, so that call must come first.
class ScalarBlock {
public:
    // Each channel is five bits with red highest, so levels run from 0 to 31 and bit 15 is
    // dropped: 0x7C00 becomes red 31, green 0, blue 0.
    explicit ScalarBlock(const uint16_t* words) {
        for (size_t k = 0; k < 16; ++k) {
            pixels_[k] = {words[k] >> 10 & 0x1F, words[k] >> 5 & 0x1F, words[k] & 0x1F};
        }
    }

    [[nodiscard]] Colour pixel(size_t k) const { return pixels_[k]; }

    // The squares let WriteBlock work out the error of the mean colour without a second pass over
    // the pixels. A channel's squares reach at most 16 x 961 = 15376.
    [[nodiscard]] msvideo1::Totals totals() const {
        msvideo1::Totals totals;
        for (const Colour& c : pixels_) {
            totals.sum.r += c.r;
            totals.sum.g += c.g;
            totals.sum.b += c.b;
            totals.squares.r += c.r * c.r;
            totals.squares.g += c.g * c.g;
            totals.squares.b += c.b * c.b;
        }
        return totals;
    }

    // A centred level is at most 465 in size (one pixel at 31, the rest 0), so sixteen products
    // stay far within 32 bits.
    [[nodiscard]] msvideo1::Covariance covariance(const Colour& sum) const {
        msvideo1::Covariance c;
        for (const Colour& p : pixels_) {
            const Colour d = centred(p, sum);
            c.rr += d.r * d.r;
            c.gg += d.g * d.g;
            c.bb += d.b * d.b;
            c.rg += d.r * d.g;
            c.rb += d.r * d.b;
            c.gb += d.g * d.b;
        }
        return c;
    }

    // A pixel exactly on the middle projects to zero and leaves its bit clear, so it joins the
    // second set.
    [[nodiscard]] uint32_t pixelsAlong(const Colour& sum, const Colour& direction) const {
        uint32_t mask = 0;
        for (size_t k = 0; k < 16; ++k) {
            const Colour d = centred(pixels_[k], sum);
            const int32_t along = direction.r * d.r + direction.g * d.g + direction.b * d.b;
            mask |= static_cast<uint32_t>(along > 0) << k;
        }
        return mask;
    }

    // Sums only the pixels whose bits are set; TakeMeans gets the other set by subtracting this
    // from the block's total.
    [[nodiscard]] Colour maskedSum(uint32_t mask) const {
        Colour sum;
        for (size_t k = 0; k < 16; ++k) {
            if ((mask >> k & 1u) == 0) continue;
            sum.r += pixels_[k].r;
            sum.g += pixels_[k].g;
            sum.b += pixels_[k].b;
        }
        return sum;
    }

    [[nodiscard]] uint32_t nearer(const Colour& first, const Colour& second, int32_t* error) const {
        return Nearer(pixels_.data(), 16, first, second, error);
    }

    // The order of kPairs matters: FitQuadrants keeps the first of equal distances, so another
    // order could choose other colours and change the bytes.
    [[nodiscard]] msvideo1::QuadrantDistances quadrantDistances() const {
        msvideo1::QuadrantDistances distances{};
        for (size_t q = 0; q < 4; ++q) {
            for (size_t p = 0; p < 6; ++p) {
                distances[q][p] = msvideo1::Distance(quadrantPixel(q, msvideo1::kPairs[p][0]),
                                                     quadrantPixel(q, msvideo1::kPairs[p][1]));
            }
        }
        return distances;
    }

    // Reads each fit's two colours and replaces its mask and error, so it serves both before and
    // after the means are taken.
    void nearerInQuadrants(std::array<TwoColours, 4>& fits) const {
        for (size_t q = 0; q < 4; ++q) {
            const std::array<Colour, 4> pixels = quadrant(q);
            fits[q].mask = Nearer(pixels.data(), 4, fits[q].first, fits[q].second, &fits[q].error);
        }
    }

    // Mask bits count in the quadrant's own order, not the block's: bit 2 of quadrant 3 is pixel
    // 14.
    void quadrantSums(const std::array<TwoColours, 4>& fits, std::array<Colour, 4>& sums) const {
        for (size_t q = 0; q < 4; ++q) {
            sums[q] = {};
            for (size_t k = 0; k < 4; ++k) {
                if ((fits[q].mask >> k & 1u) == 0) continue;
                const Colour c = quadrantPixel(q, k);
                sums[q].r += c.r;
                sums[q].g += c.g;
                sums[q].b += c.b;
            }
        }
    }

    [[nodiscard]] std::array<Colour, 4> quadrantTotals() const {
        std::array<Colour, 4> totals{};
        for (size_t q = 0; q < 4; ++q) {
            for (size_t k = 0; k < 4; ++k) {
                const Colour c = quadrantPixel(q, k);
                totals[q].r += c.r;
                totals[q].g += c.g;
                totals[q].b += c.b;
            }
        }
        return totals;
    }

private:
    // Scaling by 16 keeps the difference from the mean whole: a level of 3 against a sum of 40
    // (mean 2.5) gives 48 - 40 = 8, half a level.
    static Colour centred(const Colour& c, const Colour& sum) {
        return {16 * c.r - sum.r, 16 * c.g - sum.g, 16 * c.b - sum.b};
    }

    // Bit k set where pixel k is nearer first than second (strictly), and the squared error of
    // giving each pixel the nearer.
    static uint32_t Nearer(const Colour* pixels, size_t n, const Colour& first,
                           const Colour& second, int32_t* error) {
        uint32_t mask = 0;
        *error = 0;
        for (size_t k = 0; k < n; ++k) {
            const int32_t toFirst = msvideo1::Distance(pixels[k], first);
            const int32_t toSecond = msvideo1::Distance(pixels[k], second);
            // A tie goes to second, so two equal colours give a mask of 0, which TakeMeans then
            // leaves unchanged.
            mask |= static_cast<uint32_t>(toFirst < toSecond) << k;
            *error += toFirst < toSecond ? toFirst : toSecond;
        }
        return mask;
    }

    [[nodiscard]] Colour quadrantPixel(size_t q, size_t k) const {
        return pixels_[msvideo1::kQuadrantPixels[q][k]];
    }
    [[nodiscard]] std::array<Colour, 4> quadrant(size_t q) const {
        return {quadrantPixel(q, 0), quadrantPixel(q, 1), quadrantPixel(q, 2), quadrantPixel(q, 3)};
    }

    std::array<Colour, 16> pixels_;
};

}  // namespace

size_t WriteMsVideo1OneColour(uint16_t colour, uint8_t* out) {
    // With red at level 1 the word's high byte, marker set, would read as a skip (0x84 to 0x87):
    // that colour goes as two colours of itself instead.
    if ((colour >> 10 & 0x1F) == 1) {
        // The zero mask gives every pixel the second colour, and its clear bit 15 keeps it from
        // reading as one colour or a skip. 0x0400 thus takes six bytes, where 0x8400 would have
        // been a skip.
        uint8_t* at = msvideo1::PutWord(out, 0);
        at = msvideo1::PutWord(at, colour);
        at = msvideo1::PutWord(at, colour);
        return static_cast<size_t>(at - out);
    }
    // Bit 15 marks the single word as one colour; PutWord writes the low byte first, so 0x1234
    // goes out as 0x34, 0x92.
    msvideo1::PutWord(out, 0x8000u | colour);
    return 2;
}

size_t WriteMsVideo1Block(const uint16_t* pixels, uint8_t* out) {
    return msvideo1::WriteBlock<ScalarBlock>(pixels, out);
}
