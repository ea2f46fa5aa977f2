// SingleByteCodePage: the code pages of one byte per character (1251, 1252 and the console's
// 437), converted by tables of their own with Windows' mapping.
#pragma once

#include <cstddef>
#include <cstdint>

struct SingleByteCodePage;

// The page of that Windows code-page number, or null when it is not a single-byte page here.
const SingleByteCodePage* SingleByteCodePageFor(int32_t codePage);

// Every byte of these pages decodes (bytes a page leaves undefined become the control character
// of the same value, as Windows decodes them), so decoding fails only when out is given and the
// capacity is too small (0). With out null only measures.
int64_t Utf16FromSingleByte(const SingleByteCodePage& page, const unsigned char* bytes,
                            size_t count, wchar_t* out, size_t capacity);

// Each unit becomes one byte; a unit the page cannot hold becomes '?'. With out null only
// measures; 0 when the bytes do not fit the capacity.
int64_t SingleByteFromUtf16(const SingleByteCodePage& page, const wchar_t* text, size_t count,
                            char* out, size_t capacity);
