// DefinitionTestHelpers: what the tests of the definition code share.
#pragma once

#include <string>

// The messages of the definition language are ASCII: their text one byte per character, for the
// framework's byte-string equality checks.
inline std::string AsciiFromWcs(const wchar_t* text) {
    std::string ascii;
    for (; *text != 0; ++text) ascii += static_cast<char>(*text);
    return ascii;
}
inline std::string AsciiFromWcs(const std::wstring& text) {
    return AsciiFromWcs(text.c_str());
}
