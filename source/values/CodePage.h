// CodePage: the code pages text is converted through, by the names the system gives them, and
// the two conversions between a code page's bytes and UTF-16 that every text conversion is
// built on. They behave as the platform's code-page conversion on Windows: decoding refuses
// invalid input, encoding writes the page's default character for what the page cannot hold.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int32_t CodePageUnknown = -1;
// "##platformDefault": the console (OEM) code page, 437 here.
inline constexpr int32_t CodePageOem = 1;
inline constexpr int32_t CodePageNumberUtf8 = 65001;

// The code-page number of a name ("##utf8", "##codePage936", "##codePage950", "##codePage932",
// "##codePage1251", "##codePage1252", "##platformDefault"; exact and case-sensitive), or
// CodePageUnknown for any other name and for null.
int32_t CodePageFromName(const wchar_t* name);

// Decodes count bytes into UTF-16 units written to out (at most capacity), or only measures when
// out is null. Gives the number of units, or 0 when the code page is unknown, the bytes are not
// valid in it, or the units do not fit.
int64_t Utf16FromMultiByte(int32_t codePage, const char* bytes, size_t count, wchar_t* out,
                           size_t capacity);

// Encodes count UTF-16 units into bytes written to out (at most capacity), or only measures when
// out is null. Gives the number of bytes, or 0 when the code page is unknown or the bytes do not
// fit.
int64_t MultiByteFromUtf16(int32_t codePage, const wchar_t* text, size_t count, char* out,
                           size_t capacity);
