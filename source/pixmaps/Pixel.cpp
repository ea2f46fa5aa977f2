// Pixel: the Pixmap record's lifecycle, fills, spans, blits, lines, frames and grid.
#include "pixmaps/Pixel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "pixmaps/Bottlenecks.h"
#include "pixmaps/WindowPoint.h"

namespace {

// Blocks of this many pixels or more are refused: their byte size would not fit the 32-bit
// sizes that pixmaps are handed around with.
constexpr int64_t kMaxPixmapPixels = int64_t{1} << 30;

// A run [start, start + n) cut to [0, limit); false when nothing is left. 64-bit, so that
// coordinates far outside cannot overflow.
bool ClipRun(int32_t& start, int32_t& n, int32_t limit) {
    // A negative start shortens the run by the part before 0: start -3, n 5, limit 10 becomes
    // start 0, n 2. On false both arguments keep their old values, so callers must go by the
    // result.
    int64_t first = start;
    int64_t count = n;
    if (first < 0) {
        count += first;
        first = 0;
    }
    if (first >= limit || count < 1) return false;
    count = std::min<int64_t>(count, limit - first);
    start = static_cast<int32_t>(first);
    n = static_cast<int32_t>(count);
    return true;
}

// Both callers check IsKnownOp first, so the default case is reached with PixelOpSet alone.
uint32_t Combine(uint32_t colour, uint32_t pixel, int32_t op) {
    switch (op) {
        case PixelOpBlend:
            return blendPixel(colour, pixel);
        case PixelOpAdd:
            return AddPixelsSaturated(pixel, colour);
        default:
            return colour;
    }
}

// Turns away unknown codes, which Combine would otherwise treat as a plain set.
bool IsKnownOp(int32_t op) {
    return op == PixelOpBlend || op == PixelOpAdd || op == PixelOpSet;
}

// Pattern 2 draws the even steps, 3 the odd ones, and any other value a solid run. The caller
// counts i from the first visible pixel, so clipping at the top restarts the pattern at the edge.
bool DashPatternDraws(int32_t pattern, int32_t i) {
    if (pattern == 2) return i % 2 == 0;
    if (pattern == 3) return i % 2 == 1;
    return true;
}

// Applies rule(source, destination) -> destination to every pixel of the blit rectangle: the
// destination's view of the source's extent at (x, y), read from the source at the same offset.
template <class Rule>
void ForEachBlitPixel(const Pixmap& source, const Pixmap& destination, int32_t x, int32_t y,
                      Rule rule) {
    // Clipping yields a null pointer when nothing is visible, which also covers a destination
    // without pixels. The source pointer is not tested here, so callers must do that.
    const Pixmap target = destination.clipRect(x, y, source.width, source.height);
    if (target.pixels == nullptr) return;
    // Source columns cut off on the left: at x = -3, source column 3 lands on destination column
    // 0. Widening before the negation keeps INT_MIN from overflowing.
    const int64_t offsetX = std::max<int64_t>(0, -int64_t{x});
    const int64_t offsetY = std::max<int64_t>(0, -int64_t{y});
    for (int32_t row = 0; row < target.height; ++row) {
        const uint32_t* from = source.pixels + (offsetY + row) * source.stride + offsetX;
        uint32_t* to = target.pixels + int64_t{row} * target.stride;
        for (int32_t column = 0; column < target.width; ++column) {
            to[column] = rule(from[column], to[column]);
        }
    }
}

// The mask of the top n bits of each channel (n at most 8).
uint32_t TopBitsMask(uint32_t n) {
    // Each pass moves the bits down by one and sets the top bit again: n = 1 gives 0x808080, n = 2
    // gives 0xC0C0C0, and n = 0 gives an empty mask.
    uint32_t mask = 0;
    for (uint32_t i = 0; i < n; ++i) mask = (mask >> 1) | 0x808080u;
    return mask;
}

// Each channel through op, cut to 8 bits, 255 where the cut value fell below the channel (an
// overflow); top byte 0.
template <class ChannelOp>
uint32_t SaturatedChannels(uint32_t s, ChannelOp op) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t c = (s >> shift) & 0xFFu;
        // For a sum c + (c >> n) the cut loses exactly 256 on overflow and the added part is below
        // 256, so the result must fall below c: 200 + 100 = 300 is cut to 44, and 44 < 200 gives
        // 255.
        uint32_t v = op(c) & 0xFFu;
        if (v < c) v = 0xFFu;
        out |= v << shift;
    }
    return out;
}

uint32_t ShiftLeftSaturated(uint32_t s, uint32_t n) {
    // With the top n bits of each channel clear, one shift of the whole word carries nothing into
    // a neighbour: 0x102030 by 2 gives 0x4080C0. The source's top byte is shifted along here,
    // while the channel path returns it as 0.
    if ((s & TopBitsMask(n)) == 0) return s << n;
    return SaturatedChannels(s, [n](uint32_t c) { return c << n; });
}

uint32_t AddShiftedRightSaturated(uint32_t s, uint32_t n) {
    // With bit 7 clear a channel is at most 127, so even n = 0 adds up to no more than 254 and the
    // word can be summed at once. A set bit 7 needs the channel by channel path.
    if ((s & 0x808080u) != 0) {
        return SaturatedChannels(s, [n](uint32_t c) { return c + (c >> n); });
    }
    // Builds the mask of the low 8 - n bits of each channel, 0x7F7F7F for n = 1 and 0x3F3F3F for n
    // = 2. It drops the bits that the word shift brings down from the channel above.
    uint32_t mask = 0xFFFFFFu;
    for (uint32_t i = 0; i < n; ++i) mask = (mask >> 1) & 0xFF7F7F7Fu;
    return s + ((s >> n) & mask);
}

// floor(k * c / d), in 64 bits.
int64_t ScaledIndex(int64_t k, int32_t c, int32_t d) {
    // The division truncates, which equals the floor only while k is not negative and c and d are
    // positive. The callers turn a negative origin round before passing it.
    return k * c / d;
}

// Both c and d must be positive because the scaling divides by d to find positions and by c to go
// back from them.
bool CanScale(const Pixmap& source, const Pixmap& destination, int32_t c, int32_t d) {
    return c > 0 && d > 0 && source.pixels != nullptr && destination.pixels != nullptr;
}

// Where a scaled axis of the source ends in the destination, cut to the destination's size.
int64_t ScaledEnd(int32_t origin, int32_t sourceSize, int32_t c, int32_t d,
                  int32_t destinationSize) {
    // A source 5 wide at 3/2 from origin 10 ends at 10 + floor(15 / 2) = 17. An image wholly
    // before 0 gives an end of 0 or less, and the drawing loops then write nothing.
    return std::min<int64_t>(origin + ScaledIndex(sourceSize, c, d), destinationSize);
}

// The first block k of a magnified axis whose end lies past 0: blocks before it are skipped
// directly rather than stepped through.
int64_t MagnifyStart(int32_t origin, int32_t c, int32_t d) {
    if (origin >= 0) return 0;
    // The estimate is taken one block low so that rounding cannot skip a visible block, and the
    // loop steps up from there. Origin -10 at 3/1 starts from 2 and stops at 3, whose block covers
    // -1 to 1.
    int64_t k = std::max<int64_t>(0, ScaledIndex(-int64_t{origin}, d, c) - 1);
    while (origin + ScaledIndex(k + 1, c, d) <= 0) ++k;
    return k;
}

// The first index k of lines at origin + floor(k c / d) that lies at or after 0.
int64_t FirstGridLine(int32_t origin, int32_t c, int32_t d) {
    if (origin >= 0) return 0;
    // As in MagnifyStart the guess is one low, but here the line's own position counts and not the
    // end of a block. Origin -10 at 5/2 starts from 3 (position -3) and stops at 4, exactly on 0.
    int64_t k = std::max<int64_t>(0, ScaledIndex(-int64_t{origin}, d, c) - 1);
    while (origin + ScaledIndex(k, c, d) < 0) ++k;
    return k;
}

// Steps floor(u * d / c) for u = start, start + 1, ... by quotient and carried remainder.
class MinifyStepper {
public:
    // Starting from any u gives the same sequence as stepping there from 0, so a clipped image
    // samples the same source pixels as a whole one. Needs c above 0 and start not negative.
    MinifyStepper(int64_t start, int32_t c, int32_t d)
        : c_(c),
          quotient_(d / c),
          remainderStep_(d % c),
          index_(start * d / c),
          remainder_(start * d % c) {}
    [[nodiscard]] int64_t index() const { return index_; }
    void next() {
        index_ += quotient_;
        remainder_ += remainderStep_;
        // Both the old remainder and its step are below c, so their sum is below 2c and a single
        // carry is enough. With c = 3, d = 7 the index runs 0, 2, 4, 7.
        if (remainder_ >= c_) {
            ++index_;
            remainder_ -= c_;
        }
    }

private:
    int64_t c_;
    int64_t quotient_;
    int64_t remainderStep_;
    // Between steps index_ * c_ + remainder_ equals u * d, with remainder_ in [0, c_).
    int64_t index_;
    int64_t remainder_;
};

}  // namespace

// Every failure returns the empty record, so callers test pixels for null. A block that is made
// belongs to the caller, who frees it with release().
Pixmap Pixmap::create(int32_t w, int32_t h) {
    Pixmap pixmap;
    if (w < 1 || h < 1) return pixmap;
    // The product is formed in 64 bits, so the limit is tested on the true count and not on a
    // wrapped one.
    const int64_t count = int64_t{w} * h;
    if (count >= kMaxPixmapPixels) return pixmap;
    // The trailing parentheses zero the block, so a new pixmap starts out black; nothrow turns a
    // failed allocation into a null pointer.
    auto* block = new (std::nothrow) uint32_t[static_cast<size_t>(count)]();
    if (block == nullptr) return pixmap;
    pixmap.width = w;
    pixmap.height = h;
    pixmap.pixels = block;
    pixmap.stride = w;
    return pixmap;
}

// Only for a block that came from create(): a view made by clipRect points into its parent's
// block. Clearing afterwards makes a second call on the same record do nothing, but other copies
// of the record keep the old pointer.
void Pixmap::release() {
    delete[] pixels;
    clear();
}

// Forgets the block without freeing it, so an owning record must go through release() instead.
void Pixmap::clear() {
    *this = Pixmap{};
}

// Positions outside read as 0, which a caller cannot tell from a black pixel.
uint32_t Pixmap::pixelAtPosition(int32_t x, int32_t y) const {
    if (pixels == nullptr || x < 0 || y < 0 || x >= width || y >= height) return 0;
    return *pixelAddress(x, y);
}

// No bounds check: callers clip first. The stride counts pixels, not bytes, and the row offset is
// formed in 64 bits.
uint32_t* Pixmap::pixelAddress(int32_t x, int32_t y) const {
    return pixels + int64_t{y} * stride + x;
}

Pixmap Pixmap::clipRect(int32_t x, int32_t y, int32_t w, int32_t h) const {
    // An empty view holds no pointer: its corner may lie outside the parent's block.
    Pixmap view;
    // The view shares the parent's pixels, so it must step by the parent's stride whatever its own
    // width.
    view.stride = stride;
    // Each axis is clipped in place and on its own, so a view may keep its width while its height
    // is 0. In a parent 10 wide, x = -2 with w = 5 becomes x = 0 with w = 3.
    const bool columns = ClipRun(x, w, width);
    const bool rows = ClipRun(y, h, height);
    view.width = columns ? w : 0;
    view.height = rows ? h : 0;
    if (pixels != nullptr && columns && rows) view.pixels = pixelAddress(x, y);
    return view;
}

void Pixmap::fill(uint32_t v) const {
    if (pixels == nullptr) return;
    // Goes row by row because a view's stride can exceed its width, and the pixels between its
    // rows belong to the parent.
    for (int32_t row = 0; row < height; ++row) {
        uint32_t* line = pixelAddress(0, row);
        // Black, which clears every frame of a show, is the library's memset, many times faster
        // than a loop of word stores.
        if (v == 0) {
            // A negative width would turn into a huge size_t, hence the floor of 0.
            std::memset(line, 0, static_cast<size_t>(std::max(width, 0)) * sizeof(uint32_t));
        } else {
            std::fill(line, line + width, v);
        }
    }
}

void Pixmap::applyColor(uint32_t colour, int32_t op) const {
    // Setting needs no read of the old pixels, so it takes the quicker fill.
    if (op == PixelOpSet) {
        fill(colour);
        return;
    }
    if (pixels == nullptr || !IsKnownOp(op)) return;
    for (int32_t row = 0; row < height; ++row) {
        uint32_t* line = pixelAddress(0, row);
        for (int32_t column = 0; column < width; ++column) {
            line[column] = op == PixelOpBlend ? blendPixel(colour, line[column])
                                              : AddPixelsSaturated(colour, line[column]);
        }
    }
}

void Pixmap::darken(float factor) const {
    // Stands for every factor that matches none of the values below. They are compared exactly,
    // which works because 0.5, 0.375, 0.25 and 0.125 have exact float values; 0.3 would keep this
    // default.
    uint32_t (*darkening)(uint32_t) = DarkenPixel15of16;
    if (factor == 0.5f) darkening = DarkenPixelHalf;
    if (factor == 0.375f) darkening = DarkenPixel5of8;
    if (factor == 0.25f) darkening = DarkenPixel3of4;
    if (factor == 0.125f) darkening = DarkenPixel7of8;
    if (pixels == nullptr) return;
    for (int32_t row = 0; row < height; ++row) {
        uint32_t* line = pixelAddress(0, row);
        for (int32_t column = 0; column < width; ++column) line[column] = darkening(line[column]);
    }
}

void Pixmap::fillSpan(uint32_t v, int32_t x, int32_t y, int32_t n) const {
    drawHorizontalSpan(v, x, y, n, PixelOpSet);
}

void Pixmap::blendSpan(uint32_t colour, int32_t x, int32_t y, int32_t n) const {
    drawHorizontalSpan(colour, x, y, n, PixelOpBlend);
}

void Pixmap::drawHorizontalSpan(uint32_t colour, int32_t x, int32_t y, int32_t n,
                                int32_t op) const {
    if (pixels == nullptr || !IsKnownOp(op) || y < 0 || y >= height) return;
    // Moves x and n to the visible part, so the address below must be taken after it.
    if (!ClipRun(x, n, width)) return;
    uint32_t* line = pixelAddress(x, y);
    for (int32_t i = 0; i < n; ++i) line[i] = Combine(colour, line[i], op);
}

// Positions outside the pixmap are ignored, so callers need not clip single pixels.
void Pixmap::blendPixelAt(uint32_t colour, int32_t x, int32_t y) const {
    if (pixels == nullptr || x < 0 || y < 0 || x >= width || y >= height) return;
    uint32_t* p = pixelAddress(x, y);
    *p = blendPixel(colour, *p);
}

void Pixmap::drawVerticalRun(uint32_t colour, int32_t x, int32_t y, int32_t n, int32_t op,
                             int32_t pattern) const {
    if (pixels == nullptr || !IsKnownOp(op) || x < 0 || x >= width) return;
    // Clipping the run first moves y, so the dash index below is 0 at the first visible row.
    if (!ClipRun(y, n, height)) return;
    for (int32_t i = 0; i < n; ++i) {
        if (!DashPatternDraws(pattern, i)) continue;
        uint32_t* p = pixelAddress(x, y + i);
        *p = Combine(colour, *p, op);
    }
}

void Pixmap::blit(const Pixmap& destination, int32_t x, int32_t y, int32_t mode) const {
    if (pixels == nullptr || destination.pixels == nullptr) return;
    switch (mode) {
        case 1:
            // A source pixel is transparent only when the whole word is 0, top byte included.
            ForEachBlitPixel(*this, destination, x, y,
                             [](uint32_t s, uint32_t d) { return s == 0 ? d : blendPixel(s, d); });
            return;
        case 2:
            // The block add takes the top byte into the sum; the per-pixel rule takes it from
            // the source. Only strides the block add was laid out for go to it.
            if (destination.stride % 16 == 0) {
                // Zero source pixels need no test on this path, since adding 0 to each byte leaves
                // the destination as it was.
                PixmapAddSaturated(pixels, width, height, stride, destination.pixels,
                                   destination.width, destination.height, destination.stride, x, y);
                return;
            }
            // The zero test matters here: without it a transparent pixel would still replace the
            // destination's top byte.
            ForEachBlitPixel(*this, destination, x, y, [](uint32_t s, uint32_t d) {
                return s == 0 ? d : AddPixelsSaturated(d, s);
            });
            return;
        case 3:
            // Copies zero pixels too, whereas mode 4 leaves the destination showing through them.
            copyInto(destination, x, y);
            return;
        case 4:
            ForEachBlitPixel(*this, destination, x, y,
                             [](uint32_t s, uint32_t d) { return s == 0 ? d : s; });
            return;
        default:
            return;
    }
}

void Pixmap::blitAdjusted(const Pixmap& destination, int32_t x, int32_t y, uint32_t param,
                          int32_t mode) const {
    if (pixels == nullptr || destination.pixels == nullptr) return;
    // Shifts of 8 or more give the same pixels as 8 and would be undefined from 32 on.
    const uint32_t shift = std::min(param, 8u);
    switch (mode) {
        case 6:
            // Transparency is judged before the mask: with param 0xFF0000 a source of 0x0000FF is
            // not skipped but writes 0.
            ForEachBlitPixel(*this, destination, x, y,
                             [param](uint32_t s, uint32_t d) { return s == 0 ? d : (param & s); });
            return;
        case 7:
            // Modes 7 and 8 ignore the destination's old value, so zero source pixels overwrite it
            // with 0.
            ForEachBlitPixel(*this, destination, x, y, [shift](uint32_t s, uint32_t) {
                return ShiftLeftSaturated(s, shift);
            });
            return;
        case 8:
            ForEachBlitPixel(*this, destination, x, y, [shift](uint32_t s, uint32_t) {
                return AddShiftedRightSaturated(s, shift);
            });
            return;
        case 9: {
            // A weight of 0 is treated as nothing to draw, and the destination is left untouched.
            if (param == 0) return;
            // A weight above 256 would turn the destination's share negative.
            const uint32_t weight = std::min(param, 256u);
            ForEachBlitPixel(*this, destination, x, y, [weight](uint32_t s, uint32_t d) {
                return blendPixelWithAlpha(s, d, weight);
            });
            return;
        }
        default:
            return;
    }
}

void Pixmap::copyInto(const Pixmap& destination, int32_t x, int32_t y) const {
    if (pixels == nullptr) return;
    const Pixmap target = destination.clipRect(x, y, width, height);
    if (target.pixels == nullptr) return;
    // The negation cannot overflow: at INT_MIN no width reaches back to column 0, so clipping has
    // already returned.
    const int32_t offsetX = x < 0 ? -x : 0;
    const int32_t offsetY = y < 0 ? -y : 0;
    // The target view already begins at the clipped corner, so the copy goes to its 0, 0 and only
    // the source needs offsets.
    CopyPixelRect(pixels, target.pixels, stride, target.stride, offsetX, offsetY, 0, 0,
                  target.width, target.height);
}

void Pixmap::blitScaled(const Pixmap& source, const Pixmap& destination, int32_t x, int32_t y,
                        int32_t c, int32_t d) {
    // The scale is c / d. Testing both here keeps a non-positive pair that happens to be equal
    // from being taken as a plain copy.
    if (c <= 0 || d <= 0) return;
    if (c == d) {
        source.copyInto(destination, x, y);
    } else if (c > d) {
        magnifyInto(source, destination, x, y, c, d);
    } else {
        minifyInto(source, destination, x, y, c, d);
    }
}

void Pixmap::magnifyInto(const Pixmap& source, const Pixmap& destination, int32_t x, int32_t y,
                         int32_t c, int32_t d) {
    if (!CanScale(source, destination, c, d) || c < d) return;
    const int64_t endX = ScaledEnd(x, source.width, c, d, destination.width);
    const int64_t endY = ScaledEnd(y, source.height, c, d, destination.height);
    // Found once, since every row of blocks skips the same source columns on the left.
    const int64_t firstColumn = MagnifyStart(x, c, d);
    for (int64_t j = MagnifyStart(y, c, d); j < source.height; ++j) {
        // Block j covers the rows from floor(j c / d) up to, but not including, floor((j + 1) c /
        // d), so blocks meet without gaps. At 5/2 the edges are 0, 2, 5, 7, 10 and the heights
        // alternate 2, 3, 2, 3.
        const int64_t top = std::max<int64_t>(0, y + ScaledIndex(j, c, d));
        const int64_t bottom = std::min(endY, y + ScaledIndex(j + 1, c, d));
        if (top >= endY) break;
        if (top >= bottom) continue;
        // The first row of the block is drawn run by run, the others are copies of it.
        uint32_t* firstRow = destination.pixels + top * destination.stride;
        const uint32_t* from = source.pixels + j * source.stride;
        for (int64_t i = firstColumn; i < source.width; ++i) {
            const int64_t left = std::max<int64_t>(0, x + ScaledIndex(i, c, d));
            const int64_t right = std::min(endX, x + ScaledIndex(i + 1, c, d));
            if (left >= endX) break;
            // The larger of the two ends keeps the range from running backwards when clipping
            // leaves the run empty.
            std::fill(firstRow + left, firstRow + std::max(left, right), from[i]);
        }
        const int64_t start = std::max<int64_t>(0, x + ScaledIndex(firstColumn, c, d));
        // No column is visible, which holds for every row alike. Going on would also turn a
        // negative length into a huge byte count.
        if (start >= endX) return;
        for (int64_t row = top + 1; row < bottom; ++row) {
            std::memcpy(destination.pixels + row * destination.stride + start, firstRow + start,
                        static_cast<size_t>(endX - start) * sizeof(uint32_t));
        }
    }
}

void Pixmap::minifyInto(const Pixmap& source, const Pixmap& destination, int32_t x, int32_t y,
                        int32_t c, int32_t d) {
    if (!CanScale(source, destination, c, d) || d < c) return;
    const int64_t endX = ScaledEnd(x, source.width, c, d, destination.width);
    const int64_t endY = ScaledEnd(y, source.height, c, d, destination.height);
    const int64_t startX = std::max<int64_t>(0, x);
    const int64_t startY = std::max<int64_t>(0, y);
    // Steppers count from the image's own origin, so rows cut off above are skipped in the source
    // too. Because the end is floor(size c / d), the last index stays inside the source: 10 rows
    // at 2/5 read 0, 2, 5, 7.
    MinifyStepper rows(startY - y, c, d);
    for (int64_t Y = startY; Y < endY; ++Y, rows.next()) {
        const uint32_t* from = source.pixels + rows.index() * source.stride;
        uint32_t* to = destination.pixels + Y * destination.stride;
        // Restarted for each row, as the column sequence is the same in all of them.
        MinifyStepper columns(startX - x, c, d);
        for (int64_t X = startX; X < endX; ++X, columns.next()) to[X] = from[columns.index()];
    }
}

void Pixmap::drawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) const {
    if (pixels == nullptr) return;
    int64_t ax = x0;
    int64_t ay = y0;
    int64_t bx = x1;
    int64_t by = y1;
    // Equal extents count as not steep, so an exact diagonal runs along x.
    const bool steep = std::llabs(bx - ax) < std::llabs(by - ay);
    // Ordering the ends by the major axis gives the same pixels whichever end the caller names
    // first.
    if (steep ? by < ay : bx < ax) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    // Along the major axis the line runs forward; the minor axis steps by +1 or -1.
    const int64_t majorStart = steep ? ay : ax;
    const int64_t major = steep ? by - ay : bx - ax;
    const int64_t minorStart = steep ? ax : ay;
    const int64_t minorEnd = steep ? bx : by;
    const int64_t minor = std::llabs(minorEnd - minorStart);
    const int64_t minorStep = minorEnd < minorStart ? -1 : 1;
    const int64_t majorLimit = steep ? height : width;
    const int64_t minorLimit = steep ? width : height;
    // Major coordinates [from, from + count) at one minor coordinate, cut to the pixmap.
    auto fillSlice = [&](int64_t minorAt, int64_t from, int64_t count) {
        // Cuts the major axis only. The minor coordinate must already be inside the pixmap, as
        // both callers see to, or the narrowing cast below could change it.
        const int64_t lo = std::max<int64_t>(from, 0);
        const int64_t hi = std::min(from + count, majorLimit);
        if (hi <= lo) return;
        const auto a = static_cast<int32_t>(lo);
        const auto n = static_cast<int32_t>(hi - lo);
        const auto m = static_cast<int32_t>(minorAt);
        (steep ? clipRect(m, a, 1, n) : clipRect(a, m, n, 1)).fill(colour);
    };
    // Handled apart because q divides by minor. The length major + 1 includes both ends, so equal
    // end points draw one pixel.
    if (minor == 0) {
        if (minorStart >= 0 && minorStart < minorLimit)
            fillSlice(minorStart, majorStart, major + 1);
        return;
    }
    // Run slices: slice k lies at minor coordinate minorStart + k * minorStep and covers the major
    // offsets q(k - 1) to q(k) - 1, q(k) = floor((floor(3 minor / 2) + k major) / minor), q(-1) =
    // 0. Only the slices inside the pixmap are visited, so a line reaching far outside costs
    // nothing.
    const int64_t base = 3 * minor / 2;
    // From (0, 0) to (6, 2), base is 3 and q runs 1, 4, 7, so the slices hold 1, 3 and 3 pixels.
    // The last q is always major + 1, which includes the end point. The product can reach about
    // 2^64, hence the 128-bit step.
    auto q = [&](int64_t k) -> int64_t {
        if (k < 0) return 0;
        return static_cast<int64_t>((static_cast<__int128>(k) * major + base) / minor);
    };
    // The first k whose minor coordinate is inside: at or after 0 when stepping up, at or before
    // the last row or column when stepping down. A line that misses the pixmap gets kFirst above
    // kLast and no slices.
    const int64_t kFirst =
        std::max<int64_t>(0, minorStep > 0 ? -minorStart : minorStart - (minorLimit - 1));
    const int64_t kLast =
        std::min<int64_t>(minor, minorStep > 0 ? minorLimit - 1 - minorStart : minorStart);
    for (int64_t k = kFirst; k <= kLast; ++k) {
        const int64_t from = q(k - 1);
        fillSlice(minorStart + k * minorStep, majorStart + from, q(k) - from);
    }
}

void Pixmap::drawFrame(uint32_t light, uint32_t dark) const {
    // The two corners where light meets dark get the light colour with top byte 0x80 blended over
    // the dark one.
    const uint32_t corner = blendPixel((light & 0xFFFFFFu) | 0x80000000u, dark);
    // The strips leave those corners out. On a 4 x 3 pixmap the top takes columns 0 to 2, the
    // bottom columns 1 to 3, and each side one row. Sizes that fall to 0 or below give empty
    // views.
    clipRect(0, 0, width - 1, 1).fill(light);
    clipRect(0, 1, 1, height - 2).fill(light);
    clipRect(width - 1, 1, 1, height - 2).fill(dark);
    clipRect(1, height - 1, width - 1, 1).fill(dark);
    clipRect(width - 1, 0, 1, 1).fill(corner);
    clipRect(0, height - 1, 1, 1).fill(corner);
}

void Pixmap::drawFilledFrame(uint32_t light, uint32_t dark, uint32_t inside) const {
    drawFrame(light, dark);
    // A pixmap of width or height 2 or less has no inside, and the clipped view is then empty.
    clipRect(1, 1, width - 2, height - 2).fill(inside);
}

void Pixmap::drawBevelFrame(uint32_t light, uint32_t dark, uint32_t alpha) const {
    // Only the low 8 bits of alpha survive the shift; the light and dark colours' own top bytes
    // are replaced by it.
    const uint32_t top = alpha << 24;
    const uint32_t lightA = (light & 0xFFFFFFu) | top;
    const uint32_t darkA = (dark & 0xFFFFFFu) | top;
    const uint32_t corner = blendPixel((light & 0xFFFFFFu) | 0x80000000u, darkA);
    // The strips must not overlap: unlike the plain frame, these are blended, and a pixel covered
    // twice would be tinted twice.
    clipRect(0, 0, width - 1, 1).applyColor(lightA, PixelOpBlend);
    clipRect(0, 1, 1, height - 2).applyColor(lightA, PixelOpBlend);
    clipRect(width - 1, 1, 1, height - 2).applyColor(darkA, PixelOpBlend);
    clipRect(1, height - 1, width - 1, 1).applyColor(darkA, PixelOpBlend);
    clipRect(width - 1, 0, 1, 1).applyColor(corner, PixelOpBlend);
    clipRect(0, height - 1, 1, 1).applyColor(corner, PixelOpBlend);
}

void Pixmap::drawGrid(int32_t x, int32_t y, int32_t c, int32_t d, uint32_t colour) const {
    // Lines closer than two pixels on average are not drawn: 4/2 passes, 3/2 does not. This also
    // guarantees that the positions below keep growing, so the open-ended loops finish.
    if (pixels == nullptr || c <= 0 || d <= 0 || c < 2 * int64_t{d}) return;
    for (int64_t k = FirstGridLine(x, c, d);; ++k) {
        const int64_t column = x + ScaledIndex(k, c, d);
        if (column >= width) break;
        clipRect(static_cast<int32_t>(column), 0, 1, height).applyColor(colour, PixelOpBlend);
    }
    // Rows are blended over the finished columns, so a crossing takes the colour twice.
    for (int64_t k = FirstGridLine(y, c, d);; ++k) {
        const int64_t row = y + ScaledIndex(k, c, d);
        if (row >= height) break;
        clipRect(0, static_cast<int32_t>(row), width, 1).applyColor(colour, PixelOpBlend);
    }
}

// Returns 0 when all compared pixels match and 1 at the first difference. Parts of the rectangle
// that lie outside the pixmap are not compared.
int32_t Pixmap::comparePattern(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* expected,
                               int32_t strictOutside) const {
    // Only the low byte counts as the flag: 0x100 is not strict.
    const bool strict = (strictOutside & 0xFF) != 0;
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t column = 0; column < width; ++column) {
            const uint32_t p = *pixelAddress(column, row);
            const bool inside =
                column >= x && column - int64_t{x} < w && row >= y && row - int64_t{y} < h;
            if (inside) {
                // The expected pixels are packed, w to a row with no padding, whatever this
                // pixmap's stride.
                if (p != expected[(int64_t{row} - y) * w + (column - x)]) return 1;
            } else if (strict && p != 0) {
                return 1;
            }
        }
    }
    return 0;
}

Pixmap NewPixmapCopy(const Pixmap& src) {
    if (src.width == 0 || src.height == 0 || src.pixels == nullptr) return Pixmap{};
    // The copy is packed even when src is a view with a wider stride. If the allocation fails, the
    // copy below finds no target and the empty record is returned.
    Pixmap copy = Pixmap::create(src.width, src.height);
    src.copyInto(copy, 0, 0);
    return copy;
}

Result NewPixmapWithCornerImage(const Pixmap& image, int32_t w, int32_t h, uint32_t colour,
                                int32_t corner, int32_t margin, Pixmap* out) {
    // Failures return 1 and leave *out as it was.
    if (out == nullptr || w < 1 || h < 1) return 1;
    Pixmap made = Pixmap::create(w, h);
    if (made.pixels == nullptr) return 1;
    made.fill(colour);
    // 64-bit, so that a margin or image larger than the pixmap cannot overflow.
    const int64_t right = int64_t{w} - margin - image.width;
    const int64_t bottom = int64_t{h} - margin - image.height;
    const auto place = [&](int64_t x, int64_t y) {
        constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
        constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
        // Clamping cannot bring a far image into view: at either limit it still lies wholly
        // outside, and copyInto draws nothing.
        image.copyInto(made, static_cast<int32_t>(std::clamp(x, kLow, kHigh)),
                       static_cast<int32_t>(std::clamp(y, kLow, kHigh)));
    };
    switch (corner) {
        case CornerBottomRight:
            place(right, bottom);
            break;
        case CornerBottomLeft:
            place(margin, bottom);
            break;
        case CornerTopRight:
            place(right, margin);
            break;
        case CornerTopLeft:
            place(margin, margin);
            break;
        case CornerCentre:
            // The margin plays no part here. An odd difference is rounded towards 0: 5 - 2 gives
            // 1, and an image 15 wide on 10 starts at -2 and is cropped on both sides.
            place((int64_t{w} - image.width) / 2, (int64_t{h} - image.height) / 2);
            break;
        default:
            break;
    }
    *out = made;
    // The new block now belongs to the caller through *out. An unknown corner value also ends
    // here, with the plain background and no image.
    return Ok;
}

float IntPointDistance(const WindowPoint& p, const WindowPoint& q) {
    // Widening before the subtraction keeps coordinates at opposite ends of the integer range from
    // overflowing.
    const double dx = static_cast<double>(q.x) - p.x;
    const double dy = static_cast<double>(q.y) - p.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

int32_t MouseButtonCode(uint32_t flags) {
    constexpr int32_t kCodes[4] = {1, 3, 2, 0};
    // Only the two lowest bits of flags choose the code; higher bits are ignored, so the index
    // stays within the table.
    return kCodes[flags & 3u];
}
