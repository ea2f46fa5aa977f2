// FormatWcs: a formatted wide text in a caller's buffer of a given capacity in characters. A
// text that does not fit is refused whole, never cut: the buffer is left empty and 1 returned.
// Wide arguments are given with "%ls".
#pragma once

#include <cstdint>

#include "maths/Common.h"

Result FormatWcs(wchar_t* buffer, int32_t capacity, const wchar_t* format, ...);
