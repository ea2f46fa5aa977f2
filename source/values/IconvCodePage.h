// IconvCodePage: the double-byte code pages (932 Japanese, 936 simplified and 950 traditional
// Chinese), converted through the C library's iconv against UTF-16LE, with the few single bytes
// Windows maps and the C library's tables leave out (932's 0x80, 0xA0, 0xFD-0xFF, 936's and
// 950's 0xFF) mapped here, both ways.
#pragma once

#include <cstddef>
#include <cstdint>

// The iconv name of that Windows code-page number, or null when it is not converted by iconv.
const char* IconvCharsetFor(int32_t codePage);

// Decodes count bytes of the charset into UTF-16 units; gives their number, or 0 when a byte
// sequence is invalid or cut short, or the units do not fit the capacity. With out null only
// measures.
int64_t Utf16FromIconv(const char* charset, const char* bytes, size_t count, wchar_t* out,
                       size_t capacity);

// Encodes count UTF-16 units into the charset; a unit it cannot hold becomes '?', one for each
// unit (a surrogate pair gives two). Gives the number of bytes, or 0 when they do not fit the
// capacity or iconv cannot convert at all. With out null only measures.
int64_t IconvFromUtf16(const char* charset, const wchar_t* text, size_t count, char* out,
                       size_t capacity);
