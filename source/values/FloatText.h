// FloatText: the text of floats and doubles as the printer writes them: C's "%#.6g" or "%#.15g"
// (formatted without the locale), then normalised by trimFloatText ("1.0e10", "0.5", "12.0").
#pragma once

#include <cstdint>

#include "maths/Common.h"

// The text of printf's "%#.<precision>g" of the value into a buffer of at least 32 bytes;
// gives the length. Non-finite values give "inf", "-inf", "nan" or "-nan". A finite value never
// gives a text above the largest double: where rounding would, the digits are cut instead.
int32_t FormatGeneralWithPoint(char* buffer, double value, int32_t precision);

// The normalising copy of a number so formatted: one leading zero at most before the point, no
// trailing zeros after the first fraction digit, an integer ending at the point rewritten with
// an exponent ("12." gives "1.2e1"), the exponent without '+' or leading zeros. 1 when the
// source is not of that form (the copy then ends where it stopped) or the destination is full
// (the copy is cut); the copy is NUL-terminated either way and length gives its characters.
Result trimFloatText(wchar_t* destination, int32_t capacity, int32_t* length,
                     const wchar_t* source);

// The capacity of the printer's text of a number, its NUL included.
constexpr int32_t kPrintedFloatCapacity = 32;

// The printer's text of a number: formatted at the precision (6 for floats, 15 for doubles),
// then trimmed; gives its length. A text that is no number (an infinity) is kept as far as
// trimFloatText got. Most numbers take a short way, from the shortest digits that read back,
// written in the trimmed form directly; PrintedFloatTextByFormatting is the rule itself, which
// gives the same text for every value (the tests compare the two).
int32_t PrintedFloatText(wchar_t (&text)[kPrintedFloatCapacity], double value, int32_t precision);
int32_t PrintedFloatTextByFormatting(wchar_t (&text)[kPrintedFloatCapacity], double value,
                                     int32_t precision);

// The printer's text of a float; 1 when it and its NUL do not fit the capacity.
Result WcsFromFloat(wchar_t* destination, int32_t capacity, float value);
