// TextUtilities: small tests and searches on wide characters and texts. They look at ASCII
// ranges only, never at the platform's locale.
#pragma once

#include <cstdint>

// The number of '0' to '9' characters at the start of the text.
int32_t WcsCountLeadingDigits(const wchar_t* text);
// 'A' to 'Z' and 'a' to 'z' only.
bool isAsciiLetter(wchar_t character);
// 'A' to 'Z' to 'a' to 'z'; every other character unchanged.
wchar_t asciiToLower(wchar_t character);

// The end of the range (exclusive) moved back over trailing tabs, LFs and blanks, never before
// start; a CR or any other character stops it.
const wchar_t* findTrimEndInRange(const wchar_t* start, const wchar_t* end);
// The same over a NUL-terminated text: just after its last character that is no tab, LF or blank.
const wchar_t* findTrimEnd(const wchar_t* text);

// The part of the path after its last '/', '\' or ':' (paths written on other systems use the
// other two); the whole path when it has none.
const wchar_t* FileNameFromPath(const wchar_t* path);
