// Tests of the Pixel file: the pixmap primitives.
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "pixmaps/Pixel.h"
#include "pixmaps/PixmapTestHelpers.h"
#include "pixmaps/WindowPoint.h"

// Exercises the pixmap primitives by drawing into small pixmaps and comparing the resulting pixels
// with values worked out by hand. Most tests draw on a Canvas, whose vector frees the pixels, and
// read the outcome back as a picture of one colour, as a row-by-row pattern or pixel by pixel.
// Pixmaps that come from create, NewPixmapCopy or NewPixmapWithCornerImage own their block
// instead, so the test that made them releases them. Within a test the steps often build on what
// earlier ones left in the pixmap, so their order matters; between tests nothing is shared. The
// empty function gives other code a symbol to refer to.
void RegisterPixelTests() {}

namespace {

// A pixmap over its own vector, every pixel start.
struct Canvas {
    // Declared before pixmap because members are initialised in declaration order and pixmap takes
    // its address from pixels.data(). The vector owns the block, so pixmap must never be released,
    // and a copied Canvas would still point at the pixels of the one it was copied from.
    std::vector<uint32_t> pixels;
    Pixmap pixmap;
    // The cast comes before the multiplication so that the product is formed in size_t, not in 32
    // bits.
    Canvas(int32_t w, int32_t h, uint32_t start = 0)
        : pixels(static_cast<size_t>(w) * h, start), pixmap{w, h, pixels.data(), w} {}
};

// The pixels of a pixmap as rows of '#' (the colour) and '.' (anything else), for pictures
// in the tests.
std::vector<std::string> Picture(const Pixmap& pixmap, uint32_t colour) {
    // Reads through pixelAtPosition, so a view whose stride is larger than its width comes out
    // right too. All 32 bits must match for a '#': a pixel that differs in the top byte alone is a
    // '.'.
    std::vector<std::string> rows;
    for (int32_t y = 0; y < pixmap.height; ++y) {
        std::string row;
        for (int32_t x = 0; x < pixmap.width; ++x) {
            row += pixmap.pixelAtPosition(x, y) == colour ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

void CheckPicture(const Pixmap& pixmap, uint32_t colour, const std::vector<std::string>& rows) {
    const std::vector<std::string> drawn = Picture(pixmap, colour);
    CHECK_EQUAL(static_cast<int32_t>(rows.size()), static_cast<int32_t>(drawn.size()));
    // Bounded by both sizes, so a wrong number of rows is reported by the check above and never
    // read past the end.
    for (size_t i = 0; i < rows.size() && i < drawn.size(); ++i) {
        CHECK_EQUAL(rows[i].c_str(), drawn[i].c_str());
    }
}

}  // namespace

// Holds no set-up: the tests build the pixmaps they need themselves.
struct PixmapFixture : TestFixture {};

TEST_F(Pixmap, CreateGivesZeroedOwnedPixelsOrNothing) {
    Pixmap empty = Pixmap::create(0, 5);
    CHECK_EQUAL(true, empty.pixels == nullptr && empty.width == 0 && empty.height == 0);
    empty = Pixmap::create(5, -1);
    CHECK_EQUAL(true, empty.pixels == nullptr && empty.stride == 0);
    // 2^30 pixels and more are refused, as is a size whose product overflows 32 bits.
    CHECK_EQUAL(true, Pixmap::create(1 << 15, 1 << 15).pixels == nullptr);
    // The product (2^31 - 1)^2 leaves 1 in its low 32 bits, so a size check done in 32 bits would
    // take this for a one-pixel pixmap.
    CHECK_EQUAL(true, Pixmap::create(INT32_MAX, INT32_MAX).pixels == nullptr);
    Pixmap made = Pixmap::create(3, 2);
    CHECK_EQUAL(3, made.stride);
    const uint32_t zeros[6] = {};
    CHECK_EQUAL(0, made.comparePattern(0, 0, 3, 2, zeros, 1));
    made.fill(0x11223344);
    Pixmap copy = NewPixmapCopy(made);
    // Separate blocks, so both pixmaps need their own release below, in either order.
    CHECK_EQUAL(true, copy.pixels != made.pixels);
    CHECK_EQUAL_HEX(0x11223344, copy.pixelAtPosition(2, 1));
    copy.release();
    made.release();
    CHECK_EQUAL(true, made.pixels == nullptr && made.width == 0 && made.stride == 0);
    CHECK_EQUAL(true, NewPixmapCopy(Pixmap{}).pixels == nullptr);
}

// A 2 x 1 image of 7s in a 5 x 4 pixmap of 1s, a margin of 1 in from the edges.
TEST_F(Pixmap, CornerImageGoesToItsCorner) {
    struct Case {
        int32_t corner;
        std::vector<std::string> rows;
    };
    // Bottom right puts the image at x = 5 - 2 - 1 = 2, y = 4 - 1 - 1 = 2. The centre is (5 - 2) /
    // 2 = 1 and (4 - 1) / 2 = 1, rounded down, which at this size is the same place as top left.
    // Codes 0 and 6 still make the filled pixmap, just without the image.
    const Case cases[] = {
        {CornerBottomRight, {".....", ".....", "..##.", "....."}},
        {CornerBottomLeft, {".....", ".....", ".##..", "....."}},
        {CornerTopRight, {".....", "..##.", ".....", "....."}},
        {CornerTopLeft, {".....", ".##..", ".....", "....."}},
        {CornerCentre, {".....", ".##..", ".....", "....."}},
        {0, {".....", ".....", ".....", "....."}},
        {6, {".....", ".....", ".....", "....."}},
    };
    Canvas image(2, 1, 7);
    for (const Case& c : cases) {
        Pixmap made;
        CHECK_EQUAL(0, NewPixmapWithCornerImage(image.pixmap, 5, 4, 1, c.corner, 1, &made));
        CheckPicture(made, 7, c.rows);
        CHECK_EQUAL_HEX(1, made.pixelAtPosition(0, 0));
        // The next round starts from a fresh record, so the block has to be freed here or it would
        // leak.
        made.release();
    }
    // An image larger than the pixmap is cut to it; only sizes below 1 are refused.
    Canvas large(8, 8, 7);
    Pixmap made;
    CHECK_EQUAL(0, NewPixmapWithCornerImage(large.pixmap, 3, 2, 1, CornerBottomRight, 0, &made));
    CheckPicture(made, 7, {"###", "###"});
    // Also clears the record, which the last check needs: after two refused calls, pixels must
    // still be the null left here.
    made.release();
    CHECK_EQUAL(1, NewPixmapWithCornerImage(image.pixmap, 0, 4, 1, CornerTopLeft, 0, &made));
    CHECK_EQUAL(1, NewPixmapWithCornerImage(image.pixmap, 4, -1, 1, CornerTopLeft, 0, &made));
    CHECK(made.pixels == nullptr);
}

TEST_F(Pixmap, ClipRectCutsToThePixmap) {
    Canvas canvas(5, 4);
    const Pixmap& pm = canvas.pixmap;
    // Columns -3 to 6 are cut to 0 to 4 and rows -2 to 7 to 0 to 3, so the view is the whole
    // pixmap and starts at the same address.
    const Pixmap all = pm.clipRect(-3, -2, 10, 10);
    CHECK_EQUAL(true, all.width == 5 && all.height == 4 && all.pixels == pm.pixels);
    CHECK_EQUAL(5, all.stride);
    const Pixmap corner = pm.clipRect(3, 2, 10, 10);
    CHECK_EQUAL(true, corner.width == 2 && corner.height == 2);
    CHECK_EQUAL(true, corner.pixels == pm.pixelAddress(3, 2));
    CHECK_EQUAL(0, pm.clipRect(7, 0, 3, 3).width);
    CHECK_EQUAL(0, pm.clipRect(0, 0, -2, 3).width);
    // x + w does not fit in 32 bits here; the cut must still come out empty rather than wrap round
    // to a rectangle inside.
    CHECK_EQUAL(0, pm.clipRect(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX).width);
    // The right edge is INT32_MIN + INT32_MAX = -1, just left of the pixmap.
    CHECK_EQUAL(0, pm.clipRect(INT32_MIN, 0, INT32_MAX, 2).width);
    CHECK_EQUAL(0, pm.pixelAtPosition(-1, 0));
    CHECK_EQUAL(0, pm.pixelAtPosition(5, 0));
}

TEST_F(Pixmap, PixelRules) {
    // Blue is (255 * 255 + 1 * 0) >> 8 = 254, one short of the source even at full alpha; the top
    // byte 0x12 is the destination's.
    CHECK_EQUAL_HEX(0x120000FE, blendPixel(0xFF0000FF, 0x12000000));
    // Red 0xF0 + 0x20 = 0x110 stops at 0xFF without carrying into the top byte, which stays that
    // of the second argument.
    CHECK_EQUAL_HEX(0x7FFF3030, AddPixelsSaturated(0x00F01010, 0x7F202020));
    CHECK_EQUAL_HEX(0x007F4020, blendPixelWithAlpha(0x00FF8040, 0x00000000, 128));
    CHECK_EQUAL_HEX(0x00000000, blendPixelWithAlpha(0x00FF8040, 0x00000000, 0));
    CHECK_EQUAL(0xC0, PixelBrightness(0x55C01020));
    Canvas canvas(2, 1, 0xFFFFFFFF);
    canvas.pixmap.darken(0.25f);
    CHECK_EQUAL_HEX(0xBEBEBEBE, canvas.pixmap.pixelAtPosition(0, 0));
    struct Darkening {
        float factor;
        uint32_t expected;
    };
    // 0xFF by each rule; 0.3 is no listed factor and keeps 15/16.
    constexpr Darkening kDarkenings[] = {
        {0.5f, 0x7F7F7F7F}, {0.375f, 0x9E9E9E9E}, {0.125f, 0xDDDDDDDD}, {0.3f, 0xECECECEC}};
    // For a byte of 0xFF the sums are 0x7F for a half, 0x7F + 0x1F = 0x9E for 5/8, 0xBE + 0x1F =
    // 0xDD for 7/8 and 0xDD + 0x0F = 0xEC for 15/16. The refill is needed because darken works in
    // place and would otherwise compound.
    for (const Darkening& d : kDarkenings) {
        canvas.pixmap.fill(0xFFFFFFFF);
        canvas.pixmap.darken(d.factor);
        CHECK_EQUAL_HEX(d.expected, canvas.pixmap.pixelAtPosition(1, 0));
    }
}

TEST_F(Pixmap, SpansAndRunsClip) {
    Canvas canvas(6, 5);
    const Pixmap& pm = canvas.pixmap;
    // Columns -2 to 1 leave two visible pixels. The next calls run off the right edge, lie below
    // the last row, have no length and use an unknown op, so of those four only the first draws.
    pm.fillSpan(0xFF, -2, 0, 4);
    pm.fillSpan(0xFF, 4, 1, 100);
    pm.fillSpan(0xFF, 0, 5, 3);
    pm.fillSpan(0xFF, 0, 2, 0);
    pm.drawHorizontalSpan(0xFF, 0, 3, 6, 7);
    // Rows -1 to 5 are cut to 0 to 4 and the count starts at row 0, so rows 0, 2 and 4 are drawn.
    // Counting from row -1 would give rows 1 and 3 instead.
    pm.drawVerticalRun(0xFF, 5, -1, 7, PixelOpSet, 2);
    CheckPicture(pm, 0xFF, {"##...#", "....##", ".....#", "......", ".....#"});
    // Op 2 takes the top byte from the colour, op 1 keeps the pixel's.
    pm.fill(0x01010101);
    pm.drawHorizontalSpan(0x7F020202, 0, 0, 1, PixelOpAdd);
    CHECK_EQUAL_HEX(0x7F030303, pm.pixelAtPosition(0, 0));
    // Blue is (255 * 128 + 1 * 1) >> 8 = 127; red and green are (0 + 1) >> 8 = 0.
    pm.blendSpan(0xFF000080, 0, 1, 1);
    CHECK_EQUAL_HEX(0x0100007F, pm.pixelAtPosition(0, 1));
    pm.blendPixelAt(0xFF0000FF, 7, 7);
    // Odd pixels of the run: row 0 keeps its value and row 1 becomes 1 + 1 = 2 in blue, with the
    // colour's top byte.
    pm.drawVerticalRun(0x7F000001, 1, 0, 5, PixelOpAdd, 3);
    CHECK_EQUAL_HEX(0x01010101, pm.pixelAtPosition(1, 0));
    CHECK_EQUAL_HEX(0x7F010102, pm.pixelAtPosition(1, 1));
}

TEST_F(Pixmap, ApplyColorUsesItsOp) {
    Canvas canvas(2, 2, 0x10203040);
    // Red 0x20 + 0xF0 stops at 0xFF. Here the pixel keeps its own top byte 0x10, unlike op 2 of
    // drawHorizontalSpan.
    canvas.pixmap.applyColor(0x05F00101, PixelOpAdd);
    CHECK_EQUAL_HEX(0x10FF3141, canvas.pixmap.pixelAtPosition(1, 1));
    canvas.pixmap.applyColor(0x00000000, 9);
    CHECK_EQUAL_HEX(0x10FF3141, canvas.pixmap.pixelAtPosition(0, 0));
    // Black at weight 128 halves the channels, rounding down: 0xFF to 0x7F, 0x31 to 0x18, 0x41 to
    // 0x20.
    canvas.pixmap.applyColor(0x80000000, PixelOpBlend);
    CHECK_EQUAL_HEX(0x107F1820, canvas.pixmap.pixelAtPosition(0, 1));
    canvas.pixmap.applyColor(0xAB, PixelOpSet);
    CHECK_EQUAL_HEX(0xAB, canvas.pixmap.pixelAtPosition(1, 0));
}

TEST_F(Pixmap, BlitModesSkipZeroPixelsAndClip) {
    Canvas source(3, 3, 0);
    // The view shares the source's pixels, so this sets the lower right 2 x 2 of the source and
    // leaves its first row and column zero.
    source.pixmap.clipRect(1, 1, 2, 2).fill(0x80FFFFFF);
    Canvas destination(4, 4, 0x00102030);
    for (int32_t mode : {1, 4}) {
        Canvas zero(3, 3, 0);
        zero.pixmap.blit(destination.pixmap, 0, 0, mode);
        CHECK_EQUAL(true,
                    Picture(destination.pixmap, 0x00102030) == std::vector<std::string>(4, "####"));
    }
    // Partly left of and above the destination: only the visible quarter is drawn.
    source.pixmap.blit(destination.pixmap, -1, -1, 4);
    CheckPicture(destination.pixmap, 0x80FFFFFF, {"##..", "##..", "....", "...."});
    // Source pixel (0, 0) is zero and leaves (2, 2) alone. Pixel (1, 1) lands on (3, 3) at weight
    // 128: red is (128 * 255 + 128 * 16) >> 8 = 135 = 0x87. The rest falls outside.
    source.pixmap.blit(destination.pixmap, 2, 2, 1);
    CHECK_EQUAL_HEX(0x00102030, destination.pixmap.pixelAtPosition(2, 2));
    CHECK_EQUAL_HEX(0x00878F97, destination.pixmap.pixelAtPosition(3, 3));
    // Mode 3 copies zero pixels as well, so the white left at (0, 0) by the earlier blit is
    // overwritten.
    source.pixmap.blit(destination.pixmap, 0, 0, 3);
    CHECK_EQUAL_HEX(0, destination.pixmap.pixelAtPosition(0, 0));
    source.pixmap.blit(destination.pixmap, 0, 0, 5);
    CHECK_EQUAL_HEX(0, destination.pixmap.pixelAtPosition(0, 0));
}

// Mode 2 adds every byte on destinations laid out for the block add (stride a multiple of 16)
// and takes the source's top byte elsewhere; the colours are the same.
TEST_F(Pixmap, AddBlitTopByteFollowsTheStride) {
    Canvas source(1, 1, 0x40010203);
    Canvas wide(16, 1, 0x30FFFF00);
    Canvas narrow(4, 1, 0x30FFFF00);
    // Stride 16 adds the top bytes too, 0x40 + 0x30 = 0x70; with stride 4 the result has the
    // source's 0x40. Red and green saturate the same way in both.
    source.pixmap.blit(wide.pixmap, 1, 0, 2);
    source.pixmap.blit(narrow.pixmap, 1, 0, 2);
    CHECK_EQUAL_HEX(0x70FFFF03, wide.pixmap.pixelAtPosition(1, 0));
    CHECK_EQUAL_HEX(0x40FFFF03, narrow.pixmap.pixelAtPosition(1, 0));
    CHECK_EQUAL_HEX(0x30FFFF00, narrow.pixmap.pixelAtPosition(0, 0));
}

TEST_F(Pixmap, AdjustedBlitModes) {
    struct Case {
        uint32_t source, destination, param;
        int32_t mode;
        uint32_t expected;
    };
    constexpr Case kCases[] = {
        {0x00FFFFFF, 0x11111111, 0x00FF0000, 6, 0x00FF0000},
        {0x00000000, 0x11111111, 0x00FF0000, 6, 0x11111111},
        {0x00102030, 0, 2, 7, 0x004080C0},   // no channel reaches its top bits: a plain shift
        {0x00104020, 0, 2, 7, 0x0040FF80},   // green overflows and stops at 255
        {0x00102030, 0, 40, 7, 0x00FFFFFF},  // shifts past 8 act as 8
        {0x12102030, 0, 1, 8, 0x12183048},   // no channel at 128: top byte kept
        {0x12902030, 0, 1, 8, 0x00D83048},   // red at 128 or more: per channel, top byte 0
        {0x00F00000, 0, 1, 8, 0x00FF0000},
        {0x00FF0000, 0x000000FF, 128, 9, 0x007F007F},
        {0x00FF0000, 0x000000FF, 0, 9, 0x000000FF},
        {0x00FF0000, 0x000000FF, 1000, 9, 0x00FF0000},  // weights cap at 256
        {0x00FF0000, 0x000000FF, 5, 5, 0x000000FF},
    };
    // In mode 8 with a shift of 1, 0x10 becomes 0x10 + 0x08 = 0x18 and 0x90 becomes 0x90 + 0x48 =
    // 0xD8. In mode 9 a weight of 256 reproduces the source colour exactly, which an alpha of 255
    // in blendPixel does not. Mode 5 is not one of this call's modes and draws nothing.
    for (const Case& c : kCases) {
        Canvas source(1, 1, c.source);
        Canvas destination(1, 1, c.destination);
        source.pixmap.blitAdjusted(destination.pixmap, 0, 0, c.param, c.mode);
        CHECK_EQUAL_HEX(c.expected, destination.pixmap.pixelAtPosition(0, 0));
    }
}

TEST_F(Pixmap, ScaledBlitsPickNearestPixels) {
    Canvas source(4, 2);
    // Pixel (x, y) holds 10 + x + 4y, so a value in a result tells which source pixel was picked.
    for (int32_t i = 0; i < 8; ++i) source.pixels[static_cast<size_t>(i)] = 10 + i;
    Canvas half(4, 2, 0xEE);
    Pixmap::blitScaled(source.pixmap, half.pixmap, 0, 0, 1, 2);
    // Every second column and row, starting with the first; the rest untouched.
    const uint32_t kHalf[] = {10, 12, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    CHECK_EQUAL(0, half.pixmap.comparePattern(0, 0, 4, 2, kHalf, 0));

    Canvas big(9, 9, 0xEE);
    // The 16 x 8 result covers columns -2 to 13 and rows 1 to 8. Undoing the offset and dividing
    // by 4 gives the source pixel: at x = 8, (8 + 2) / 4 = 2.
    Pixmap::blitScaled(source.pixmap, big.pixmap, -2, 1, 4, 1);
    for (int32_t y = 0; y < 9; ++y) {
        for (int32_t x = 0; x < 9; ++x) {
            const bool covered = y >= 1 && y < 9 && x < 14;
            const uint32_t expected = covered ? 10 + (x + 2) / 4 + 4 * ((y - 1) / 4) : 0xEE;
            CHECK_EQUAL(expected, big.pixmap.pixelAtPosition(x, y));
        }
    }
    // 3 / 2: source pixel i covers columns floor(3i/2) to floor(3(i+1)/2) - 1.
    Canvas threeHalves(7, 1, 0xEE);
    // The two source rows become three, covering rows -1 to 1. Row 0 is the second of them and
    // comes from source row 1, hence values from 14 on.
    Pixmap::blitScaled(source.pixmap, threeHalves.pixmap, 0, -1, 3, 2);
    const uint32_t kThreeHalves[] = {14, 15, 15, 16, 17, 17, 0xEE};
    CHECK_EQUAL(0, threeHalves.pixmap.comparePattern(0, 0, 7, 1, kThreeHalves, 0));
    // 2 / 3 from x = -1 covers columns -1 and 0; column X takes source floor((X + 1) * 3 / 2).
    Canvas twoThirds(3, 1, 0xEE);
    Pixmap::minifyInto(source.pixmap, twoThirds.pixmap, -1, 0, 2, 3);
    const uint32_t kTwoThirds[] = {11, 0xEE, 0xEE};
    CHECK_EQUAL(0, twoThirds.pixmap.comparePattern(0, 0, 3, 1, kTwoThirds, 0));
    Canvas same(4, 2, 0xEE);
    // Equal c and d copy the source unchanged; the checks below then use this copy to show that
    // calls which must draw nothing left it alone.
    Pixmap::blitScaled(source.pixmap, same.pixmap, 0, 0, 5, 5);
    CHECK_EQUAL(0, same.pixmap.comparePattern(0, 0, 4, 2, source.pixels.data(), 1));
    // Zero or negative terms are refused, even -4 / -1, whose quotient is positive.
    for (const auto& [c, d] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{-4, -1}}) {
        Pixmap::blitScaled(source.pixmap, same.pixmap, 0, 0, c, d);
    }
    // Each of the two directions refuses a ratio that belongs to the other.
    Pixmap::magnifyInto(source.pixmap, same.pixmap, 0, 0, 1, 2);
    Pixmap::minifyInto(source.pixmap, same.pixmap, 0, 0, 2, 1);
    Pixmap::blitScaled(source.pixmap, same.pixmap, INT32_MIN, INT32_MAX, 7, 2);
    CHECK_EQUAL(0, same.pixmap.comparePattern(0, 0, 4, 2, source.pixels.data(), 1));
}

TEST_F(Pixmap, GridLinesEveryRatio) {
    Canvas canvas(10, 6, 0);
    canvas.pixmap.drawGrid(0, 0, 1, 1, 0xFF0000FF);
    CHECK_EQUAL(true, Picture(canvas.pixmap, 0) == std::vector<std::string>(6, "##########"));
    // Lines fall on columns -1 + 4k, here 3 and 7, and on rows 1 and 5. The first blend gives blue
    // (128 * 255) >> 8 = 0x7F; the second, at a crossing, (128 * 255 + 128 * 127) >> 8 = 0xBF.
    canvas.pixmap.drawGrid(-1, 1, 4, 1, 0x800000FF);
    // '#' is a pixel the grid left alone.
    CheckPicture(
        canvas.pixmap, 0,
        {"###.###.##", "..........", "###.###.##", "###.###.##", "###.###.##", ".........."});
    // Crossings are blended twice.
    CHECK_EQUAL_HEX(0x0000007F, canvas.pixmap.pixelAtPosition(0, 1));
    CHECK_EQUAL_HEX(0x000000BF, canvas.pixmap.pixelAtPosition(3, 1));
}

TEST_F(Pixmap, LinesAreRunSlices) {
    Canvas canvas(12, 4);
    const Pixmap& pm = canvas.pixmap;
    // Eleven columns over three rows: one pixel in the first row, then runs of 10 / 2 = 5. Both
    // end points are drawn.
    pm.drawLine(0, 0, 10, 2, 1);
    CheckPicture(pm, 1, {"#...........", ".#####......", "......#####.", "............"});
    pm.fill(0);
    pm.drawLine(3, 3, 3, 3, 1);
    CheckPicture(pm, 1, {"............", "............", "............", "...#........"});
    pm.fill(0);
    // Given from the bottom up, yet the single pixel is at the upper end and the run of 3 below
    // it, as in the first line.
    pm.drawLine(1, 3, 2, 0, 1);
    CheckPicture(pm, 1, {"..#.........", ".#..........", ".#..........", ".#.........."});
}

// A line reaching far outside draws exactly the visible part of the same line drawn whole, and
// costs no more than the pixmap's size.
TEST_F(Pixmap, LinesOffThePixmapDrawOnlyTheirVisiblePart) {
    struct Line {
        int32_t x0, y0, x1, y1;
    };
    constexpr Line kLines[] = {{-30, -10, 50, 40},
                               {45, -25, -20, 33},
                               {5, -40, 9, 60},
                               {-50, 7, 70, 8},
                               {12, 12, -30, -31}};
    // The same line is drawn twice: shifted by 60 on a canvas that holds all of it, and directly
    // on a 20 x 15 window. The part of the large canvas starting at (60, 60) must equal the
    // window. New cases have to keep their coordinates within -60 to 99, or the reference would be
    // clipped as well.
    for (const Line& l : kLines) {
        Canvas whole(160, 160);
        whole.pixmap.drawLine(l.x0 + 60, l.y0 + 60, l.x1 + 60, l.y1 + 60, 1);
        Canvas window(20, 15);
        window.pixmap.drawLine(l.x0, l.y0, l.x1, l.y1, 1);
        CHECK(Picture(window.pixmap, 1) == Picture(whole.pixmap.clipRect(60, 60, 20, 15), 1));
    }
    Canvas canvas(8, 8);
    // Stepping pixel by pixel over some 2^32 columns would take far too long, and the coordinate
    // differences do not fit in 32 bits.
    canvas.pixmap.drawLine(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 1);
    canvas.pixmap.drawLine(INT32_MIN, 3, INT32_MAX, 4, 1);
    // Column 0 is next to the middle of the line, where it passes from row 3 to row 4, so either
    // row is accepted. The diagonal above does not touch these two pixels.
    CHECK_EQUAL(1, canvas.pixmap.pixelAtPosition(0, 3) | canvas.pixmap.pixelAtPosition(0, 4));
}

TEST_F(Pixmap, FramesDrawTheirSixPieces) {
    Canvas canvas(4, 3, 7);
    canvas.pixmap.drawFilledFrame(1, 2, 3);
    // The top right and bottom left corners, where light meets dark, are an even mix: (128 * 1 +
    // 128 * 2) >> 8 = 1.
    const uint32_t corner = blendPixel(0x80000001, 2);
    const uint32_t kFrame[] = {1, 1, 1, corner, 1, 3, 3, 2, corner, 2, 2, 2};
    CHECK_EQUAL(0, canvas.pixmap.comparePattern(0, 0, 4, 3, kFrame, 0));
    Canvas bevel(3, 3, 0x00000000);
    // Blue on the upper left edges and red on the lower right ones, both (128 * 255) >> 8 = 0x7F
    // over black; the middle pixel is not part of the frame.
    bevel.pixmap.drawBevelFrame(0x0000FF, 0xFF0000, 0x80);
    CHECK_EQUAL_HEX(0x0000007F, bevel.pixmap.pixelAtPosition(0, 0));
    CHECK_EQUAL_HEX(0x007F0000, bevel.pixmap.pixelAtPosition(2, 2));
    CHECK_EQUAL_HEX(0x00000000, bevel.pixmap.pixelAtPosition(1, 1));
    // An empty pixmap has null pixels, so nothing may be written.
    Pixmap{}.drawFrame(1, 2);
}

TEST_F(Pixmap, ComparePatternChecksOutsideOnlyWhenStrict) {
    Canvas canvas(3, 2, 0);
    canvas.pixmap.fillSpan(5, 1, 1, 1);
    const uint32_t kFive[] = {5};
    CHECK_EQUAL(0, canvas.pixmap.comparePattern(1, 1, 1, 1, kFive, 1));
    canvas.pixmap.fillSpan(9, 0, 0, 1);
    // 0x100 is non-zero but its low byte is 0, so the stray 9 at (0, 0) is ignored; with 1 below
    // it counts.
    CHECK_EQUAL(0, canvas.pixmap.comparePattern(1, 1, 1, 1, kFive, 0x100));
    CHECK_EQUAL(1, canvas.pixmap.comparePattern(1, 1, 1, 1, kFive, 1));
    const uint32_t kFour[] = {4};
    // A mismatch inside the rectangle fails without the strict check too.
    CHECK_EQUAL(1, canvas.pixmap.comparePattern(1, 1, 1, 1, kFour, 0));
}

TEST_F(Pixmap, MouseButtonCodes) {
    constexpr int32_t kCodes[] = {1, 3, 2, 0, 1};
    // Flags 4 sets neither of the two low bits and must give the same code as 0.
    for (uint32_t flags = 0; flags < 5; ++flags) CHECK_EQUAL(kCodes[flags], MouseButtonCode(flags));
}

// Either order gives the same distance, and points at the far ends of the coordinate range do
// not overflow.
TEST_F(Pixmap, IntPointDistances) {
    struct Case {
        WindowPoint p;
        WindowPoint q;
        float distance;
    };
    constexpr Case kCases[] = {
        {{0, 0}, {3, 4}, 5.0f},
        {{1, 1}, {-2, -3}, 5.0f},
        {{7, -7}, {7, -7}, 0.0f},
        {{0, 0}, {0, 1}, 1.0f},
        {{0, 0}, {1, 1}, 1.41421356f},
        {{INT32_MIN, 0}, {INT32_MAX, 0}, 4294967295.0f},
        {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, 6074000999.95f},
    };
    // Exact comparison works because the expected values are rounded to float as well. Floats near
    // 6 * 10^9 are 512 apart, so the last distance means the nearest float, not the decimal
    // written. The coordinate difference there, 2^32 - 1, does not fit in 32 bits.
    for (const Case& c : kCases) {
        CHECK_EQUAL(true, IntPointDistance(c.p, c.q) == c.distance);
        CHECK_EQUAL(true, IntPointDistance(c.q, c.p) == c.distance);
    }
}
