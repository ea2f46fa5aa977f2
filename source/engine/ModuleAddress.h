// ModuleAddress: the normal form of a firing module's address, "digits.letter-number": a text
// with a dot holds only digits and that one dot and stands as it is; a text without one is read
// as its first run of digits (at most 9) and its first ASCII letter counted from a = 0 whatever
// its case, so "10a" is "10.0", "10B" "10.1", "10" "10.", "b" ".1" and the empty text ".".
#pragma once

#include <cstdint>

#include "maths/Common.h"

// The normal form in the buffer of the capacity in characters; 1 for a text that has no normal
// form (a second dot, another character beside a dot, more than 9 digits) or whose normal form
// does not fit, the buffer then left empty.
Result normalizeModuleAddress(const wchar_t* text, wchar_t* buffer, int32_t capacity);
