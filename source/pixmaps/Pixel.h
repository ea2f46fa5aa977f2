// Pixel: the Pixmap record every in-memory image is held in, the per-pixel arithmetic and the
// drawing primitives built on it. Pixels are 32-bit words 0xTTRRGGBB (blue in the low byte, so in
// memory the bytes run blue, green, red, top, the image library's BGRA order); the top byte is
// the alpha of a pixel used as a blend source. Every operation clips silently: nothing outside a
// pixmap is ever read or written.
#pragma once

#include <cstdint>

#include "maths/Common.h"

struct WindowPoint;

// Channels and the per-pixel rules (s source, d destination; channels 0..255).
constexpr uint32_t RedFromPixel(uint32_t p) {
    return (p >> 16) & 0xFFu;
}
constexpr uint32_t GreenFromPixel(uint32_t p) {
    return (p >> 8) & 0xFFu;
}
constexpr uint32_t BlueFromPixel(uint32_t p) {
    return p & 0xFFu;
}
constexpr uint32_t AlphaFromPixel(uint32_t p) {
    return p >> 24;
}

// Each channel (w * s + (256 - w) * d) >> 8 for a weight w in 0..256; the top byte of d is kept.
constexpr uint32_t blendPixelWithAlpha(uint32_t s, uint32_t d, uint32_t w) {
    uint32_t out = d & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t sc = (s >> shift) & 0xFFu;
        const uint32_t dc = (d >> shift) & 0xFFu;
        out |= ((w * sc + (256 - w) * dc) >> 8) << shift;
    }
    return out;
}
// Blends s over d by s's top byte a; a = 255 gives (255 s + d) >> 8, not exactly s.
constexpr uint32_t blendPixel(uint32_t s, uint32_t d) {
    return blendPixelWithAlpha(s, d, AlphaFromPixel(s));
}
// Each channel min(255, a + b); the top byte is b's.
constexpr uint32_t AddPixelsSaturated(uint32_t a, uint32_t b) {
    uint32_t out = b & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t sum = ((a >> shift) & 0xFFu) + ((b >> shift) & 0xFFu);
        out |= (sum > 0xFFu ? 0xFFu : sum) << shift;
    }
    return out;
}
constexpr uint32_t PixelBrightness(uint32_t p) {
    const uint32_t r = RedFromPixel(p);
    const uint32_t g = GreenFromPixel(p);
    const uint32_t b = BlueFromPixel(p);
    const uint32_t rg = r > g ? r : g;
    return rg > b ? rg : b;
}
// The darkenings act on all four bytes, truncate each term per byte and never carry between
// bytes (3/4 of 255 is 127 + 63 = 190).
constexpr uint32_t DarkenPixelHalf(uint32_t p) {
    return (p >> 1) & 0x7F7F7F7Fu;
}
constexpr uint32_t DarkenPixel5of8(uint32_t p) {
    return DarkenPixelHalf(p) + ((p >> 3) & 0x1F1F1F1Fu);
}
constexpr uint32_t DarkenPixel3of4(uint32_t p) {
    return DarkenPixelHalf(p) + ((p >> 2) & 0x3F3F3F3Fu);
}
constexpr uint32_t DarkenPixel7of8(uint32_t p) {
    return DarkenPixel3of4(p) + ((p >> 3) & 0x1F1F1F1Fu);
}
constexpr uint32_t DarkenPixel15of16(uint32_t p) {
    return DarkenPixel7of8(p) + ((p >> 4) & 0x0F0F0F0Fu);
}

// The ops of fills and spans; any other op draws nothing.
enum PixelOp : int32_t { PixelOpBlend = 1, PixelOpAdd = 2, PixelOpSet = 3 };

// A plain value record over pixels it may or may not own. Pixel (x, y) is
// pixels[y * stride + x], rows top to bottom. A pixmap made by create owns its block (stride =
// width) and its holder releases it exactly once; a view made by clipRect shares its parent's
// pixels and must not outlive it. Drawing changes the pixels, never the record, so it is const.
struct Pixmap {
    int32_t width = 0;
    int32_t height = 0;
    uint32_t* pixels = nullptr;
    int32_t stride = 0;

    // A new w x h pixmap of zero pixels; empty when w or h is below 1, and empty too when the
    // block cannot be had (2^30 pixels or more, or the allocator refuses), so callers test
    // pixels rather than catch anything.
    static Pixmap create(int32_t w, int32_t h);
    // Frees an owned block, then clear.
    void release();
    // All four fields 0, nothing freed.
    void clear();

    // The pixel, or 0 outside.
    [[nodiscard]] uint32_t pixelAtPosition(int32_t x, int32_t y) const;
    // The address of pixel (x, y), for points inside only.
    [[nodiscard]] uint32_t* pixelAddress(int32_t x, int32_t y) const;
    // A view of the rectangle cut to the pixmap (never below 0 wide or high); nothing is copied.
    [[nodiscard]] Pixmap clipRect(int32_t x, int32_t y, int32_t w, int32_t h) const;

    // Fills and spans.
    void fill(uint32_t v) const;
    // op 1 blendPixel(colour, p), 2 AddPixelsSaturated(colour, p), 3 fill(colour).
    void applyColor(uint32_t colour, int32_t op) const;
    // 0.5 halves, 0.375 keeps 5/8, 0.25 keeps 3/4, 0.125 keeps 7/8, anything else 15/16.
    void darken(float factor) const;
    void fillSpan(uint32_t v, int32_t x, int32_t y, int32_t n) const;
    void blendSpan(uint32_t colour, int32_t x, int32_t y, int32_t n) const;
    // Op 2 takes the top byte from the colour.
    void drawHorizontalSpan(uint32_t colour, int32_t x, int32_t y, int32_t n, int32_t op) const;
    void blendPixelAt(uint32_t colour, int32_t x, int32_t y) const;
    // Pattern 2 draws the even pixels of the run, 3 the odd ones, others all; the count starts at
    // the run's first pixel inside the pixmap.
    void drawVerticalRun(uint32_t colour, int32_t x, int32_t y, int32_t n, int32_t op,
                         int32_t pattern) const;

    // Blits of this pixmap into destination with its top-left pixel at (x, y). Modes: 1 blend
    // non-zero pixels, 2 add with saturation, 3 copy, 4 copy non-zero pixels.
    void blit(const Pixmap& destination, int32_t x, int32_t y, int32_t mode) const;
    // Modes: 6 non-zero pixels ANDed with param (one-bit images in a colour), 7 shift left by
    // param with saturation, 8 add the pixel shifted right by param with saturation, 9 blend with
    // the fixed alpha param (0 draws nothing).
    void blitAdjusted(const Pixmap& destination, int32_t x, int32_t y, uint32_t param,
                      int32_t mode) const;
    void copyInto(const Pixmap& destination, int32_t x, int32_t y) const;

    // Nearest-pixel scaling of source by c / d into destination at (x, y), in integers.
    static void blitScaled(const Pixmap& source, const Pixmap& destination, int32_t x, int32_t y,
                           int32_t c, int32_t d);
    static void magnifyInto(const Pixmap& source, const Pixmap& destination, int32_t x, int32_t y,
                            int32_t c, int32_t d);
    static void minifyInto(const Pixmap& source, const Pixmap& destination, int32_t x, int32_t y,
                           int32_t c, int32_t d);

    // Lines, frames and the zoom grid.
    void drawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) const;
    void drawFrame(uint32_t light, uint32_t dark) const;
    void drawFilledFrame(uint32_t light, uint32_t dark, uint32_t inside) const;
    void drawBevelFrame(uint32_t light, uint32_t dark, uint32_t alpha) const;
    // Lines blended every c / d pixels from (x, y) on, across the whole pixmap; nothing below a
    // ratio of 2.
    void drawGrid(int32_t x, int32_t y, int32_t c, int32_t d, uint32_t colour) const;

    // Brightness of the star images (PixmapBrightness.cpp). The sum of PixelBrightness over all
    // pixels.
    [[nodiscard]] int64_t brightnessSum() const;
    // Makes the brightness sum exactly level x width x height (level cut to 0..255): a black
    // pixmap becomes grey of the level, others are scaled, then evened out by whole steps and
    // single pixels. The top bytes are kept.
    void normalizeBrightness(int32_t level) const;
    // Every pixel of brightness b > 0 scaled by (b / 255)^gamma / (b / 255), rounded to nearest,
    // at most 255; black pixels and the top bytes are kept.
    void applyGamma(float gamma) const;

    // 0 when the rectangle holds expected (row by row, w wide) and, when the low byte of
    // strictOutside is set, every other pixel is 0; else 1.
    [[nodiscard]] int32_t comparePattern(int32_t x, int32_t y, int32_t w, int32_t h,
                                         const uint32_t* expected, int32_t strictOutside) const;
};

// A copy that owns its pixels; empty for an empty source.
Pixmap NewPixmapCopy(const Pixmap& src);

// Where NewPixmapWithCornerImage puts the image.
enum CornerCode : int32_t {
    CornerBottomRight = 1,
    CornerBottomLeft = 2,
    CornerTopRight = 3,
    CornerTopLeft = 4,
    CornerCentre = 5
};
// A new w x h pixmap filled with colour, the image copied into it at the corner, margin pixels
// in from its edges (centred for CornerCentre; any other code copies nothing). 1, out untouched,
// when w or h is below 1 or the pixels cannot be had.
Result NewPixmapWithCornerImage(const Pixmap& image, int32_t w, int32_t h, uint32_t colour,
                                int32_t corner, int32_t margin, Pixmap* out);

// The distance between two integer points, as a float; exact for any two points a window can
// hold (the squares are summed in double precision, so far-apart points do not overflow).
float IntPointDistance(const WindowPoint& p, const WindowPoint& q);

// The button code of a pointer event's two low flag bits: none 1, bit 1 only 2, bit 0 only 3,
// both 0.
int32_t MouseButtonCode(uint32_t flags);

// The link anchor of the pixmap and JPEG tests; the suite runner calls it.
void RegisterPixelTests();
