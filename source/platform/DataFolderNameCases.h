// DataFolderNameCases: the file names that the tests of each place taking in a page's or a show
// file's names (DataFolderName) give it, as UTF-8 text, and their form in a show text.
#pragma once

#include <string>
#include <string_view>

// Plain names inside their folder: below it, ".." only inside a longer part, a colon past the
// first part.
inline constexpr const char* kDataFolderNamesTaken[] = {
    "Evening Sky.jpg", "user/api/sky.jpg", "a..b.jpg", "..jpg", "night/12:00.jpg",
};

// Names that are refused: a ".." part, an absolute path, a drive, a '\'. (The empty name is
// refused too, but a script method takes the empty text as no name.)
inline constexpr const char* kDataFolderNamesRefused[] = {
    "..",         "../sky.jpg", "user/../../sky.jpg", "user/..",     "/etc/passwd",
    "C:/sky.jpg", "C:sky.jpg",  "user\\sky.jpg",      "..\\sky.jpg", "\\sky.jpg",
};

// The name as a string of a show text: quoted, with its '\' escaped.
inline std::wstring ShowTextString(std::wstring_view name) {
    std::wstring text = L"\"";
    for (const wchar_t c : name) {
        if (c == L'\\') text += c;
        text += c;
    }
    return text + L"\"";
}

// The keyed message that the refusal of the name is logged or raised with.
inline std::wstring RefusalOfDataFolderName(std::wstring_view name) {
    return L"{FileNameRefused} File name refused, only a plain name inside its folder of the data "
           L"directory is taken: " +
           std::wstring(name) + L"\n";
}
