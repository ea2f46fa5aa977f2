// Text forms and their conversions. A wide text holds UTF-16 code units in wchar_t (never a unit
// above 0xFFFF); a Utf8Wcs or ByteWcs holds one byte of UTF-8 or of a code page per wchar_t.
#pragma once

#include <cstdint>

// A new wide text of the n bytes, each zero-extended; the caller frees it with FreeWcs.
wchar_t* NewByteWcsFromChars(const char* bytes, int32_t n);

// Free the owned text the pointer points at (nothing for null) and clear the pointer.
void FreeWcs(wchar_t** text);
void FreeChars(char** text);
