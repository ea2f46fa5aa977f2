// BitmapFont: the one built-in font that every text inside a pixmap is drawn with (timeline
// labels, time codes, counts, player read-outs, dimension labels), and the small unit marks of
// the timeline's ruler. Glyphs cover the characters 32 to 255 (Latin-1, with the Windows-1252
// punctuation at 128 to 159), 5 pixels wide and up to 8 rows high, one bit a pixel; there is one
// size and no anti-aliasing. The pixels live in tables in the code, so text never depends on a
// file being found.
#pragma once

#include <cstdint>
#include <span>

#include "pixmaps/Pixel.h"

struct GlyphMetrics {
    int32_t rows;     // bitmap rows drawn from the top, 0..8
    int32_t advance;  // pixels the glyph occupies across; the pen moves advance + 1
    int32_t spare;    // kept for the table's layout; nothing reads it
};

class BitmapFont {
public:
    static constexpr int32_t kFirstCharacter = 32;
    static constexpr int32_t kLastCharacter = 255;
    static constexpr int32_t kGlyphCount = kLastCharacter - kFirstCharacter + 1;
    static constexpr int32_t kGlyphWidth = 5;
    static constexpr int32_t kGlyphHeight = 8;
    static constexpr int32_t kGlyphPixels = kGlyphWidth * kGlyphHeight;
    // The empty box, drawn for every character outside 32..255.
    static constexpr int32_t kDefaultGlyph = 127;

    // The character whose glyph is drawn for ch: ch itself within 32..255, else the default.
    static int32_t glyphCharacter(int32_t ch);
    static const GlyphMetrics& metrics(int32_t ch);
    // The glyph of ch (after glyphCharacter) as a 5 x rows pixmap, 0xFFFFFFFF where set and 0
    // where clear. It views the constant table: use it only as a blit source.
    static Pixmap glyph(int32_t ch);

    // The whole tables, glyph g at index g - 32; the bitmaps are 40 pixels a glyph, row-major.
    static std::span<const GlyphMetrics, kGlyphCount> metricsTable();
    static std::span<const uint32_t, kGlyphCount * kGlyphPixels> bitmapTable();

    // The ruler's unit marks, one bit a pixel as the glyphs: the word "sec" in 14 x 5 pixels and
    // the word "min" in 14 x 7, whose letters stand on the same line when sec is drawn 2 lower.
    static Pixmap secondsLabelImage();
    static Pixmap minutesLabelImage();
};
