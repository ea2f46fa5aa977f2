// Tests of the font tables: every character's metrics, the pixels of a few glyphs, hashes that
// pin the whole bitmap table and the unit marks, and the default glyph.
#include <cstdint>
#include <string_view>

#include "CppUnitLite/TestHarness.h"
#include "pixmaps/Pixel.h"
#include "pixmaps/PixmapTestHelpers.h"
#include "rendering/BitmapFont.h"

namespace {

// FNV-1a over 32-bit words.
uint32_t WordHash(const uint32_t* words, size_t count) {
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < count; ++i) hash = (hash ^ words[i]) * 16777619u;
    return hash;
}

// Whether the glyph's pixels are the art ('#' set, '.' clear, rows separated by '|').
bool GlyphIs(int32_t ch, std::string_view art) {
    const Pixmap glyph = BitmapFont::glyph(ch);
    int32_t x = 0;
    int32_t y = 0;
    for (const char c : art) {
        if (c == '|') {
            ++y;
            x = 0;
            continue;
        }
        const uint32_t expected = c == '#' ? 0xFFFFFFFFu : 0u;
        if (glyph.pixelAtPosition(x, y) != expected) return false;
        ++x;
    }
    return y + 1 == glyph.height;
}

}  // namespace

struct BitmapFontFixture : TestFixture {};

// Sixteen characters a row: the advances and the rows of every glyph from 32 to 255.
TEST_F(BitmapFont, EveryCharacterHasItsMetrics) {
    struct Row {
        int32_t first;
        const char* advances;
        const char* rows;
    };
    constexpr Row kRows[] = {
        {32, "3135555122552314", "0727777277668477"},
        {48, "4344444444124444", "7777777777687577"},
        {64, "5444444443444544", "7777777777777777"},
        {80, "4444545555424234", "7777777777777727"},
        {96, "2444443441342544", "2777777877877777"},
        {112, "4434345544431344", "8877777778778747"},
        {128, "5424353335425444", "7788877726757777"},
        {144, "4113334545425445", "7222254425757777"},
        {160, "3144551435344354", "0877678717755471"},
        {176, "3533244122345554", "3655287485557777"},
        {192, "4444445444443333", "7777777877777777"},
        {208, "5455555554444544", "7777777677777777"},
        {224, "4444445444443333", "7777777877777777"},
        {240, "4444444544444444", "7777777677777888"},
    };
    for (const Row& row : kRows) {
        for (int32_t i = 0; i < 16; ++i) {
            const GlyphMetrics& metrics = BitmapFont::metrics(row.first + i);
            CHECK_EQUAL(row.advances[i] - '0', metrics.advance);
            CHECK_EQUAL(row.rows[i] - '0', metrics.rows);
        }
    }
    // The table is the glyphs' in order, nothing more.
    CHECK_EQUAL(224, static_cast<int32_t>(BitmapFont::metricsTable().size()));
    CHECK_EQUAL(224 * 40, static_cast<int32_t>(BitmapFont::bitmapTable().size()));
}

// The typical metrics the layouts count on: a 3-pixel space, digits and capitals 4 wide and 7
// rows high with a narrower 1, and the descenders reaching the eighth row.
TEST_F(BitmapFont, TypicalMetrics) {
    CHECK_EQUAL(0, BitmapFont::metrics(L' ').rows);
    CHECK_EQUAL(3, BitmapFont::metrics(L' ').advance);
    for (wchar_t digit = L'0'; digit <= L'9'; ++digit) {
        CHECK_EQUAL(7, BitmapFont::metrics(digit).rows);
        CHECK_EQUAL(digit == L'1' ? 3 : 4, BitmapFont::metrics(digit).advance);
    }
    for (const wchar_t capital : std::wstring_view(L"ABCDEFGHJKLNOPRSUZ")) {
        CHECK_EQUAL(7, BitmapFont::metrics(capital).rows);
        CHECK_EQUAL(4, BitmapFont::metrics(capital).advance);
    }
    for (const wchar_t descender : std::wstring_view(L"gjpqy")) {
        CHECK_EQUAL(8, BitmapFont::metrics(descender).rows);
    }
}

TEST_F(BitmapFont, GlyphPixels) {
    CHECK(GlyphIs(L'A', ".##..|#..#.|#..#.|####.|#..#.|#..#.|#..#."));
    CHECK(GlyphIs(L'g', ".....|.....|.###.|#..#.|#..#.|.###.|...#.|.##.."));
    CHECK(GlyphIs(L'1', ".#...|##...|.#...|.#...|.#...|.#...|###.."));
    // An accented small letter: the acute above the five-row body of the e.
    CHECK(GlyphIs(0xE9, "..#..|.#...|.##..|#..#.|####.|#....|.###."));
    // The default glyph is an empty box.
    CHECK(GlyphIs(127, "####.|#..#.|#..#.|#..#.|#..#.|#..#.|####."));
    CHECK_EQUAL(0, BitmapFont::glyph(L' ').width);
}

// Pins every pixel of the 224 glyphs and of the two unit marks: any change to the art shows.
TEST_F(BitmapFont, TablesArePinnedByHash) {
    const auto bitmaps = BitmapFont::bitmapTable();
    CHECK_EQUAL_HEX(0x60A270D0, WordHash(bitmaps.data(), bitmaps.size()));
    const Pixmap seconds = BitmapFont::secondsLabelImage();
    const Pixmap minutes = BitmapFont::minutesLabelImage();
    CHECK_EQUAL(14, seconds.width);
    CHECK_EQUAL(5, seconds.height);
    CHECK_EQUAL(14, minutes.width);
    CHECK_EQUAL(7, minutes.height);
    CHECK_EQUAL_HEX(0xA53CF160, PixmapHash(seconds));
    CHECK_EQUAL_HEX(0x2BF95800, PixmapHash(minutes));
}

// Outside 32..255 the empty box stands in, in metrics and pixels alike.
TEST_F(BitmapFont, CharactersOutsideTheFontGetTheDefaultGlyph) {
    constexpr int32_t kOutside[] = {0, 10, 31, 256, 300, 0xFFFF, -5};
    const Pixmap box = BitmapFont::glyph(127);
    for (const int32_t ch : kOutside) {
        CHECK_EQUAL(127, BitmapFont::glyphCharacter(ch));
        CHECK_EQUAL(BitmapFont::metrics(127).advance, BitmapFont::metrics(ch).advance);
        CHECK_EQUAL(box.pixels, BitmapFont::glyph(ch).pixels);
    }
    CHECK_EQUAL(32, BitmapFont::glyphCharacter(32));
    CHECK_EQUAL(255, BitmapFont::glyphCharacter(255));
}
