// Tests of text drawing: glyphs in their colour, widths as the sum of advances, numbers, two-digit
// fields and time codes as laid out, unit marks, and clipping that never writes outside a pixmap.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "pixmaps/Pixel.h"
#include "pixmaps/PixmapTestHelpers.h"
#include "rendering/BitmapFont.h"
#include "rendering/BitmapText.h"

namespace {

constexpr uint32_t kBackground = 0x00123456;
constexpr uint32_t kInk = 0x80E8C020;

struct Canvas : OwnedPixmap {
    Canvas(int32_t width, int32_t height, uint32_t background = kBackground) {
        pixmap = Pixmap::create(width, height);
        pixmap.fill(background);
    }
};

bool SamePixels(const Pixmap& a, const Pixmap& b) {
    if (a.width != b.width || a.height != b.height) return false;
    for (int32_t y = 0; y < a.height; ++y) {
        for (int32_t x = 0; x < a.width; ++x) {
            if (a.pixelAtPosition(x, y) != b.pixelAtPosition(x, y)) return false;
        }
    }
    return true;
}

// The sum of advance + 1 over the characters, from the metrics table.
int32_t SumOfAdvances(const std::wstring& text) {
    int32_t sum = 0;
    for (const wchar_t c : text) sum += BitmapFont::metrics(c).advance + 1;
    return sum;
}

// A character drawn at its own x: the reference for layouts that are not plain strings.
struct Placed {
    int32_t x;
    wchar_t ch;
};
// The characters of the text at the given x, one each.
std::vector<Placed> PlacedAt(const wchar_t* text, const std::vector<int32_t>& xs) {
    std::vector<Placed> glyphs;
    for (size_t i = 0; i < xs.size() && text[i] != 0; ++i) glyphs.push_back({xs[i], text[i]});
    return glyphs;
}

// Checks that draw gives the width and the pixels of the glyphs drawn one by one at their x.
void CheckLayout(const std::function<int32_t(const Pixmap&)>& draw, int32_t width,
                 const std::vector<Placed>& glyphs) {
    Canvas drawn(60, 8);
    Canvas expected(60, 8);
    CHECK_EQUAL(width, draw(drawn.pixmap));
    for (const Placed& g : glyphs) DrawGlyph(expected.pixmap, g.x, 0, g.ch, kInk);
    CHECK(SamePixels(expected.pixmap, drawn.pixmap));
}

}  // namespace

struct BitmapTextFixture : TestFixture {};

// Set pixels take the colour, top byte included; clear ones and everything around stay.
TEST_F(BitmapText, GlyphIsDrawnInItsColour) {
    Canvas canvas(12, 12);
    CHECK_EQUAL(4, DrawGlyph(canvas.pixmap, 3, 2, L'A', kInk));
    const Pixmap glyph = BitmapFont::glyph(L'A');
    for (int32_t y = 0; y < 12; ++y) {
        for (int32_t x = 0; x < 12; ++x) {
            const bool set = glyph.pixelAtPosition(x - 3, y - 2) != 0;
            CHECK_EQUAL_HEX(set ? kInk : kBackground, canvas.pixmap.pixelAtPosition(x, y));
        }
    }
}

// Colour 0 and a pen at or right of the width only measure.
TEST_F(BitmapText, MeasuringDrawsNothing) {
    Canvas canvas(12, 12);
    const Canvas untouched(12, 12);
    CHECK_EQUAL(4, DrawGlyph(canvas.pixmap, 3, 2, L'A', 0));
    CHECK_EQUAL(4, DrawGlyph(canvas.pixmap, 12, 2, L'A', kInk));
    CHECK_EQUAL(18, DrawString(canvas.pixmap, 0, 0, L"Wind", 0));
    CHECK(SamePixels(untouched.pixmap, canvas.pixmap));
    CHECK_EQUAL(0, TextWidth(8, L""));
    CHECK_EQUAL(0, TextWidth(8, nullptr));
    CHECK_EQUAL(5, TextWidth(8, L"A"));
}

// A text's width is the sum of its glyphs' advances + 1, measured or drawn, and drawing never
// reaches the blank column after the last glyph.
TEST_F(BitmapText, WidthIsTheSumOfAdvances) {
    const std::wstring kTexts[] = {
        L"12 selected (3 hidden)",
        L"00:00.00",
        L"Effect",
        L"Name missing",
        L"mph km/h 25\u00B0",
        L"Gr\u00FC\u00DFe \u00C7a va? \u00C5sa",
        std::wstring(L"\n\x012C\x2014", 3),
        L" ",
    };
    for (const std::wstring& text : kTexts) {
        const int32_t expected = SumOfAdvances(text);
        CHECK_EQUAL(expected, TextWidth(8, text.c_str()));
        Canvas canvas(expected + 10, 10);
        CHECK_EQUAL(expected, DrawText(canvas.pixmap, 2, 1, 8, text.c_str(), kInk));
        for (int32_t y = 0; y < 10; ++y) {
            CHECK_EQUAL_HEX(kBackground, canvas.pixmap.pixelAtPosition(1, y));
            CHECK_EQUAL_HEX(kBackground, canvas.pixmap.pixelAtPosition(2 + expected - 1, y));
        }
    }
}

// Character 10 and character 300 both draw the empty box.
TEST_F(BitmapText, ControlAndWideCharactersDrawTheBox) {
    Canvas box(6, 8);
    Canvas newline(6, 8);
    Canvas wide(6, 8);
    DrawGlyph(box.pixmap, 0, 0, 127, kInk);
    DrawGlyph(newline.pixmap, 0, 0, 10, kInk);
    DrawGlyph(wide.pixmap, 0, 0, 300, kInk);
    CHECK(SamePixels(box.pixmap, newline.pixmap));
    CHECK(SamePixels(box.pixmap, wide.pixmap));
    CHECK(!SamePixels(box.pixmap, Canvas(6, 8).pixmap));
}

// Text across every edge of a view draws exactly the part inside it and nothing around it: the
// view's pixels equal those of the same text drawn whole into a large pixmap.
TEST_F(BitmapText, ClippingNeverWritesOutsideThePixmap) {
    struct Case {
        int32_t x;
        int32_t y;
    };
    constexpr Case kCases[] = {{-3, -4}, {15, 6},  {-100, 0}, {0, 8},  {-7, 9},
                               {19, -7}, {5, -20}, {5, 30},   {40, 2}, {-2147483647, 2}};
    const wchar_t* const text = L"Sq 09:";
    constexpr uint32_t kGuard = 0xDEADBEEF;
    for (const Case& c : kCases) {
        Canvas parent(40, 20, kGuard);
        const Pixmap view = parent.pixmap.clipRect(10, 5, 20, 10);
        view.fill(kBackground);
        DrawText(view, c.x, c.y, 8, text, kInk);
        Canvas whole(300, 60);
        if (c.x > -100) DrawText(whole.pixmap, c.x + 100, c.y + 25, 8, text, kInk);
        for (int32_t y = 0; y < 20; ++y) {
            for (int32_t x = 0; x < 40; ++x) {
                const bool inView = x >= 10 && x < 30 && y >= 5 && y < 15;
                const uint32_t expected =
                    inView ? whole.pixmap.pixelAtPosition(x - 10 + 100, y - 5 + 25) : kGuard;
                CHECK_EQUAL_HEX(expected, parent.pixmap.pixelAtPosition(x, y));
            }
        }
    }
}

// Numbers draw their decimal digits as the text of those digits would, without leading zeros.
TEST_F(BitmapText, NumbersDrawTheirDigits) {
    struct Case {
        uint32_t value;
        const wchar_t* text;
    };
    constexpr Case kCases[] = {{0, L"0"},
                               {7, L"7"},
                               {10, L"10"},
                               {1000, L"1000"},
                               {1234567, L"1234567"},
                               {4294967295u, L"4294967295"}};
    for (const Case& c : kCases) {
        const int32_t width = TextWidth(8, c.text);
        CHECK_EQUAL(width, NumberWidth(8, c.value));
        Canvas number(70, 8);
        Canvas text(70, 8);
        CHECK_EQUAL(width, DrawNumber(number.pixmap, 1, 0, 8, c.value, kInk));
        DrawText(text.pixmap, 1, 0, 8, c.text, kInk);
        CHECK(SamePixels(text.pixmap, number.pixmap));
    }
    CHECK_EQUAL(5, NumberWidth(8, 0));
    CHECK_EQUAL(4 + 3 * 5, NumberWidth(8, 1000));
}

// Each digit stands in its own 6-pixel cell; values of 100 or more get more cells, not digits
// drawn over each other.
TEST_F(BitmapText, TwoDigitFields) {
    struct Case {
        uint32_t value;
        int32_t width;
        const wchar_t* text;
    };
    constexpr Case kCases[] = {{7, 12, L"07"}, {45, 12, L"45"}, {0, 12, L"00"}, {123, 18, L"123"}};
    for (const Case& c : kCases) {
        CheckLayout([&](const Pixmap& p) { return DrawTwoDigits(p, 0, 0, 8, c.value, kInk); },
                    c.width, PlacedAt(c.text, {0, 6, 12}));
    }
}

// mm:ss.cc: two-digit cells, the colon and the point each followed by two blank columns.
TEST_F(BitmapText, TimeCodes) {
    const std::vector<int32_t> kCells = {0, 6, 12, 15, 21, 27, 30, 36};
    struct Case {
        int32_t centiseconds;
        const wchar_t* text;
    };
    constexpr Case kCases[] = {
        {6543, L"01:05.43"}, {0, L"00:00.00"}, {-250, L"00:00.00"}, {359999, L"59:59.99"}};
    for (const Case& c : kCases) {
        CheckLayout([&](const Pixmap& p) { return DrawTimeCode(p, 0, 0, 8, c.centiseconds, kInk); },
                    42, PlacedAt(c.text, kCells));
        CHECK_EQUAL(42, TimeCodeWidth(8, c.centiseconds));
    }
    // 100 minutes and 1.5 seconds: the minutes take three cells.
    CheckLayout([](const Pixmap& p) { return DrawTimeCode(p, 0, 0, 8, 600150, kInk); }, 48,
                PlacedAt(L"100:01.50", {0, 6, 12, 18, 21, 27, 33, 36, 42}));
}

// The sec mark is drawn two rows lower than the min mark, so their letters share a base line;
// both advance 15.
TEST_F(BitmapText, UnitLabels) {
    struct Case {
        int32_t kind;
        int32_t width;
        int32_t advance;
        int32_t top;
    };
    constexpr Case kCases[] = {
        {UnitLabelSeconds, 14, 15, 4}, {UnitLabelMinutes, 14, 15, 2}, {3, 0, 0, -1}, {0, 0, 0, -1}};
    for (const Case& c : kCases) {
        CHECK_EQUAL(c.width, UnitLabelWidth(c.kind));
        Canvas canvas(20, 12);
        const Canvas untouched(20, 12);
        CHECK_EQUAL(c.advance, DrawUnitLabel(canvas.pixmap, 1, 2, 8, c.kind, 0));
        CHECK(SamePixels(untouched.pixmap, canvas.pixmap));
        CHECK_EQUAL(c.advance, DrawUnitLabel(canvas.pixmap, 1, 2, 8, c.kind, kInk));
        int32_t top = -1;
        int32_t bottom = -1;
        int32_t left = 99;
        int32_t right = -1;
        for (int32_t y = 0; y < 12; ++y) {
            for (int32_t x = 0; x < 20; ++x) {
                if (canvas.pixmap.pixelAtPosition(x, y) != kInk) continue;
                if (top < 0) top = y;
                bottom = y;
                left = x < left ? x : left;
                right = x > right ? x : right;
            }
        }
        CHECK_EQUAL(c.top, top);
        if (c.top < 0) continue;
        CHECK_EQUAL(8, bottom);
        CHECK_EQUAL(1, left);
        CHECK_EQUAL(14, right);
    }
}
