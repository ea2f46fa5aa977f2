// TextTestHelpers: comparisons of the texts that conversions return, for the text tests. A null
// result (a conversion that failed) counts as a mismatch and is never read through.
#pragma once

#include <cstdint>
#include <cstring>
#include <cwchar>

// 0 when the texts are equal; the text comparison's result otherwise, 1 for a null result.
inline int32_t CompareWcs(const wchar_t* computed, const wchar_t* wanted) {
    return computed == nullptr ? 1 : std::wcscmp(computed, wanted);
}
inline int32_t CompareChars(const char* computed, const char* wanted) {
    return computed == nullptr ? 1 : std::strcmp(computed, wanted);
}

// The text's length; -1 for a null result.
inline int32_t WcsLengthOf(const wchar_t* text) {
    return text == nullptr ? -1 : static_cast<int32_t>(std::wcslen(text));
}
inline int32_t CharsLengthOf(const char* text) {
    return text == nullptr ? -1 : static_cast<int32_t>(std::strlen(text));
}
