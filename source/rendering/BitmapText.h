// BitmapText: text, numbers, time codes and unit marks drawn into a pixmap with the built-in
// bitmap font, in one colour, clipped to the pixmap. Set glyph pixels become the colour (its top
// byte included); clear ones leave the pixmap as it was. Colour 0 draws nothing and only
// measures, so every drawing function doubles as its own width: an empty pixmap serves as the
// target of a measurement. The size arguments are kept for the callers' sake: there is one size.
//
// Widths are the pen's travel: each glyph moves the pen its advance + 1, so a text's width
// includes one blank column after its last glyph.
#pragma once

#include <cstdint>

struct Pixmap;

// The glyph of ch (the empty box outside 32..255) with its top-left pixel at (x, y); nothing is
// drawn for colour 0 or x at or right of the pixmap's width. Returns the glyph's advance.
int32_t DrawGlyph(const Pixmap& target, int32_t x, int32_t y, int32_t ch, uint32_t colour);
int32_t DrawChar(const Pixmap& target, int32_t x, int32_t y, int32_t size, int32_t ch,
                 uint32_t colour);

// Each character of the NUL-terminated wide text (null draws nothing) at the pen; returns the
// width.
int32_t DrawString(const Pixmap& target, int32_t x, int32_t y, const wchar_t* text,
                   uint32_t colour);
int32_t DrawText(const Pixmap& target, int32_t x, int32_t y, int32_t size, const wchar_t* text,
                 uint32_t colour);
// The width DrawText gives, drawing nothing: 0 for an empty text, 5 for "A".
int32_t TextWidth(int32_t size, const wchar_t* text);

// The value in decimal without leading zeros (0 draws "0"); returns the width.
int32_t DrawNumber(const Pixmap& target, int32_t x, int32_t y, int32_t size, uint32_t value,
                   uint32_t colour);
int32_t NumberWidth(int32_t size, uint32_t value);

// Two digits, each in its own 6-pixel cell, the tens digit first (0 below 10); returns 12.
// A value of 100 or more gets one more cell for each further digit, so its digits stand in cells
// of their own instead of running into the last one.
int32_t DrawTwoDigits(const Pixmap& target, int32_t x, int32_t y, int32_t size, uint32_t value,
                      uint32_t colour);

// The time code mm:ss.cc of a time in centiseconds (6543 draws 01:05.43; below 0 draws as 0):
// minutes, seconds and centiseconds as two digits each, the colon and the point each followed
// by two blank columns; returns the width. A time of 100 minutes or more has more digits in its
// minutes.
int32_t DrawTimeCode(const Pixmap& target, int32_t x, int32_t y, int32_t size, int32_t centiseconds,
                     uint32_t colour);
int32_t TimeCodeWidth(int32_t size, int32_t centiseconds);

// The ruler's unit marks.
enum UnitLabelKind : int32_t { UnitLabelSeconds = 1, UnitLabelMinutes = 2 };
// The "sec" mark at (x, y + 2) or the "min" mark at (x, y), so that their letters stand on the
// same line; returns 15 (the mark and a blank column), or 0 for another kind, colour 0 included.
int32_t DrawUnitLabel(const Pixmap& target, int32_t x, int32_t y, int32_t size, int32_t kind,
                      uint32_t colour);
// 14 for either mark, else 0.
int32_t UnitLabelWidth(int32_t kind);
