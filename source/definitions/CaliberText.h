// CaliberText: the caliber of a firework as text: its metres, a blank and its name in inches
// (0.076 m gives the text 0.076 3"), or the metres twice for a caliber of no standard size.
#pragma once

#include <cstdint>

#include "maths/Common.h"

// Writes the text with its NUL; 1, and nothing written, when it needs more than the capacity.
Result CaliberText(wchar_t* buffer, int32_t capacity, float meters);
// The text interned in the default table.
const wchar_t* NewCaliberText(float meters);
// The float that the text reads as, or the default when the text is no float.
float FloatFromWcsOr(const wchar_t* text, float fallback);
