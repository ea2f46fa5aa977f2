// Text conversions between UTF-16 wide texts, one-byte-per-character wide texts and byte strings.
#include "values/TextEncoding.h"

#include <cstddef>

wchar_t* NewByteWcsFromChars(const char* bytes, int32_t n) {
    wchar_t* text = new wchar_t[static_cast<size_t>(n) + 1];
    for (int32_t i = 0; i < n; ++i) text[i] = static_cast<unsigned char>(bytes[i]);
    text[n] = 0;
    return text;
}

void FreeWcs(wchar_t** text) {
    delete[] * text;
    *text = nullptr;
}

void FreeChars(char** text) {
    delete[] * text;
    *text = nullptr;
}
