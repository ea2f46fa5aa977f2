// TextUtilities: character tests of firing-module addresses and the trimming of JSON-style texts.
#include "values/TextUtilities.h"

#include <cwchar>

namespace {

constexpr bool IsTrimmedBlank(wchar_t character) {
    return character == L'\t' || character == L'\n' || character == L' ';
}

}  // namespace

int32_t WcsCountLeadingDigits(const wchar_t* text) {
    if (text == nullptr) return 0;
    int32_t count = 0;
    while (text[count] >= L'0' && text[count] <= L'9') ++count;
    return count;
}

bool isAsciiLetter(wchar_t character) {
    return (character >= L'A' && character <= L'Z') || (character >= L'a' && character <= L'z');
}

wchar_t asciiToLower(wchar_t character) {
    return character >= L'A' && character <= L'Z' ? character + (L'a' - L'A') : character;
}

const wchar_t* findTrimEndInRange(const wchar_t* start, const wchar_t* end) {
    while (end > start && IsTrimmedBlank(end[-1])) --end;
    return end;
}

const wchar_t* findTrimEnd(const wchar_t* text) {
    if (text == nullptr) return nullptr;
    return findTrimEndInRange(text, text + std::wcslen(text));
}

const wchar_t* FileNameFromPath(const wchar_t* path) {
    if (path == nullptr) return nullptr;
    const wchar_t* name = path;
    for (const wchar_t* at = path; *at != 0; ++at) {
        if (*at == L'/' || *at == L'\\' || *at == L':') name = at + 1;
    }
    return name;
}
