// Tests of the dimension line: the length it needs, the gap it leaves for its label, its arrow
// heads and ticks, the label's box, and clipping.
#include <cstdint>

#include "CppUnitLite/TestHarness.h"
#include "pixmaps/Pixel.h"
#include "pixmaps/PixmapTestHelpers.h"
#include "pixmaps/WindowPoint.h"
#include "rendering/BitmapText.h"
#include "rendering/DimensionLine.h"

namespace {

constexpr uint32_t kInk = 0xC0980E;
constexpr uint32_t kBox = 0x000080;

struct Canvas : OwnedPixmap {
    Canvas(int32_t width, int32_t height) { pixmap = Pixmap::create(width, height); }
    [[nodiscard]] bool inked(int32_t x, int32_t y) const {
        return pixmap.pixelAtPosition(x, y) == kInk;
    }
    [[nodiscard]] int32_t count(uint32_t colour) const {
        int32_t n = 0;
        for (int32_t y = 0; y < pixmap.height; ++y) {
            for (int32_t x = 0; x < pixmap.width; ++x) n += pixmap.pixelAtPosition(x, y) == colour;
        }
        return n;
    }
};

}  // namespace

struct DimensionLineFixture : TestFixture {};

// A line must be at least the label's width + 16 long: 20 is too short for a 10-pixel label.
TEST_F(DimensionLine, TooShortForItsLabelDrawsNothing) {
    CHECK_EQUAL(10, TextWidth(8, L"AB"));
    Canvas shortLine(60, 30);
    DrawDimensionLine(shortLine.pixmap, {10, 15}, {30, 15}, true, L"AB", true, kInk, kBox);
    CHECK_EQUAL(0, shortLine.count(kInk) + shortLine.count(kBox));
    Canvas longEnough(60, 30);
    DrawDimensionLine(longEnough.pixmap, {10, 15}, {36, 15}, true, L"AB", true, kInk, kBox);
    CHECK(longEnough.count(kInk) > 0);
}

// A vertical line leaves 16 pixels round its middle whatever its label's width; the label sits
// in rows 47..54, so the line's column is clear just above and below it.
TEST_F(DimensionLine, SteepLineLeavesASixteenPixelGap) {
    for (const wchar_t* label : {L"1", L"123456789"}) {
        Canvas canvas(80, 101);
        DrawDimensionLine(canvas.pixmap, {40, 0}, {40, 100}, false, label, false, kInk,
                          kNoLabelBackground);
        for (int32_t y = 0; y <= 42; ++y) CHECK(canvas.inked(40, y));
        for (int32_t y = 58; y <= 100; ++y) CHECK(canvas.inked(40, y));
        for (const int32_t y : {43, 44, 45, 46, 55, 56, 57}) CHECK(!canvas.inked(40, y));
    }
}

// A flat line leaves the label's width + 8 (18 for a 10-pixel label, from x 41 to 59), and the
// label's box spans its width + 4 over 10 rows round the middle.
TEST_F(DimensionLine, FlatLineLeavesTheLabelsWidthAndABox) {
    Canvas canvas(101, 40);
    DrawDimensionLine(canvas.pixmap, {0, 20}, {100, 20}, false, L"AB", false, kInk, kBox);
    for (int32_t x = 0; x <= 41; ++x) CHECK(canvas.inked(x, 20));
    for (int32_t x = 59; x <= 100; ++x) CHECK(canvas.inked(x, 20));
    CHECK(!canvas.inked(42, 20));
    CHECK(!canvas.inked(58, 20));
    // The box: x 43..56, y 16..25, with the label written into it at (45, 17).
    CHECK_EQUAL_HEX(kBox, canvas.pixmap.pixelAtPosition(43, 16));
    CHECK_EQUAL_HEX(kBox, canvas.pixmap.pixelAtPosition(56, 25));
    CHECK_EQUAL_HEX(0, canvas.pixmap.pixelAtPosition(42, 16));
    CHECK_EQUAL_HEX(0, canvas.pixmap.pixelAtPosition(57, 25));
    CHECK_EQUAL_HEX(0, canvas.pixmap.pixelAtPosition(50, 26));
    Canvas text(101, 40);
    DrawText(text.pixmap, 45, 17, 8, L"AB", kInk);
    for (int32_t y = 16; y <= 25; ++y) {
        for (int32_t x = 43; x <= 56; ++x) {
            const uint32_t expected = text.inked(x, y) ? kInk : kBox;
            CHECK_EQUAL_HEX(expected, canvas.pixmap.pixelAtPosition(x, y));
        }
    }
}

// Arrow heads: a tick 4 pixels either side across the end, and two 6-pixel arms at 45 degrees
// from one pixel inside it; without arrows the ends are bare.
TEST_F(DimensionLine, ArrowHeadsAndTicks) {
    Canvas arrows(80, 40);
    DrawDimensionLine(arrows.pixmap, {10, 20}, {60, 20}, true, nullptr, true, kInk,
                      kNoLabelBackground);
    for (int32_t y = 16; y <= 24; ++y) {
        CHECK(arrows.inked(10, y));
        CHECK(arrows.inked(60, y));
    }
    for (const WindowPoint p :
         {WindowPoint{15, 16}, WindowPoint{15, 24}, WindowPoint{13, 18}, WindowPoint{13, 22},
          WindowPoint{55, 16}, WindowPoint{55, 24}, WindowPoint{57, 18}, WindowPoint{57, 22}}) {
        CHECK(arrows.inked(p.x, p.y));
    }
    CHECK(!arrows.inked(16, 15));
    CHECK(!arrows.inked(10, 15));
    for (int32_t x = 10; x <= 60; ++x) CHECK(arrows.inked(x, 20));

    Canvas bare(80, 40);
    DrawDimensionLine(bare.pixmap, {10, 20}, {60, 20}, false, nullptr, false, kInk,
                      kNoLabelBackground);
    CHECK_EQUAL(51, bare.count(kInk));
}

// A line reaching past the pixmap draws only what lies inside the view.
TEST_F(DimensionLine, ClippedToThePixmap) {
    constexpr uint32_t kGuard = 0xDEADBEEF;
    Canvas parent(60, 60);
    parent.pixmap.fill(kGuard);
    const Pixmap view = parent.pixmap.clipRect(20, 20, 20, 20);
    view.fill(0);
    DrawDimensionLine(view, {-30, 10}, {50, 10}, true, L"12.5 mph", true, kInk, kBox);
    DrawDimensionLine(view, {10, -40}, {10, 70}, true, L"30m", true, kInk, kBox);
    int32_t inside = 0;
    for (int32_t y = 0; y < 60; ++y) {
        for (int32_t x = 0; x < 60; ++x) {
            const bool inView = x >= 20 && x < 40 && y >= 20 && y < 40;
            const uint32_t p = parent.pixmap.pixelAtPosition(x, y);
            if (!inView) CHECK_EQUAL_HEX(kGuard, p);
            if (inView && p != 0) ++inside;
        }
    }
    CHECK(inside > 0);
}
