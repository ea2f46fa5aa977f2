// Text forms and their conversions. A wide text holds UTF-16 code units in wchar_t (never a unit
// above 0xFFFF); a Utf8Wcs or ByteWcs holds one byte of UTF-8 or of a code page per wchar_t; chars
// are bytes. Code pages are named by wide texts (CodePage.h); an unknown name fails every
// conversion but that of an empty input.
//
// Every New... function allocates its result for the caller, who frees it with FreeWcs or
// FreeChars. Results are 0 (Ok) or 1; an out argument is written only on success, so a failed
// conversion leaves no partial text. Counts are of the input's characters (or bytes).
#pragma once

#include <cstddef>
#include <cstdint>

#include "maths/Common.h"

// The name of UTF-8, for the conversions that always work in it and for their callers.
inline constexpr wchar_t CodePageUtf8[] = L"##utf8";

// The two primitives. Decoding fails (1) on bytes that are not valid in the code page; encoding
// writes the page's default character ('?') for what it cannot hold and fails only on an unknown
// page. A count of 0 gives a new empty text, whatever the name.
Result NewUtf16WcsFromMultiByte(const char* bytes, int32_t count, wchar_t** out,
                                const wchar_t* codePageName);
Result NewMultiByteFromUtf16Wcs(const wchar_t* text, int32_t count, char** out,
                                const wchar_t* codePageName);

// Conversions built on them.
Result NewMultiByteFromWcs(const wchar_t* text, char** out, const wchar_t* codePageName);
Result NewMultiByteFromMultiByte(const char* bytes, int32_t count, char** out,
                                 const wchar_t* sourceName, const wchar_t* targetName);
Result NewByteWcsFromUtf16Wcs(const wchar_t* text, int32_t count, wchar_t** out,
                              const wchar_t* codePageName);
Result NewByteWcsFromMultiByte(const char* bytes, int32_t count, wchar_t** out,
                               const wchar_t* sourceName, const wchar_t* targetName);
Result NewUtf16WcsFromByteWcs(const wchar_t* byteText, int32_t count, wchar_t** out,
                              const wchar_t* codePageName);
// The whole text, up to its NUL, from the source page to the target page.
Result RecodeByteWcs(const wchar_t* byteText, wchar_t** out, const wchar_t* sourceName,
                     const wchar_t* targetName);
Result NewUtf8WcsFromUtf16Wcs(const wchar_t* text, int32_t count, wchar_t** out);
Result NewUtf8CharsFromUtf16Wcs(const wchar_t* text, int32_t count, char** out);
Result NewUtf16WcsFromUtf8Wcs(const wchar_t* utf8Text, int32_t count, wchar_t** out);
Result NewByteWcsFromUtf8Wcs(const wchar_t* utf8Text, int32_t count, wchar_t** out,
                             const wchar_t* codePageName);
Result NewMultiByteFromUtf8Chars(const char* bytes, int32_t count, char** out,
                                 const wchar_t* codePageName);

// Conversions into a caller's buffer of capacity characters; 1, the buffer untouched, when the
// conversion fails or its result and NUL do not fit.
Result CopyUtf16WcsToUtf8WcsBuffer(wchar_t* buffer, int32_t capacity, const wchar_t* text,
                                   int32_t count);
Result CopyUtf8WcsToUtf16Buffer(wchar_t* buffer, int32_t capacity, const wchar_t* utf8Text,
                                int32_t count);

// Plain copies, no code page involved; the New... ones give null only when out of memory or
// given a negative count.
wchar_t* NewByteWcsFromChars(const char* bytes, int32_t n);   // each byte zero-extended
char* NewCharsFromByteWcs(const wchar_t* text, int32_t n);    // the low byte of each character
char* NewCharsFromBinaryData(const void* data, int32_t n);    // the n bytes and a NUL
wchar_t* NewWcsFromWcsRange(const wchar_t* text, int32_t n);  // n characters, NULs included
// The low bytes of n characters and a NUL; 1 (buffer untouched) when n is not below capacity.
Result CopyWcsToChars(char* buffer, int32_t capacity, const wchar_t* text, int32_t n);

// The size in bytes of the text's buffer, its NUL included.
size_t WcsSizeInBytes(const wchar_t* text);
// Non-overlapping occurrences, searching on after each hit; 0 for an empty pattern.
int32_t WcsCountOccurrences(const wchar_t* text, const wchar_t* pattern);

// Text files: a new buffer (no NUL) in which every LF not preceded by a CR gets one. An empty
// input gives a null buffer, length 0 and 1.
Result NewCrLfCharsFromChars(char** out, int32_t* length, const char* data, int32_t n);
Result NewCrLfCharsFromByteWcs(char** out, int32_t* length, const wchar_t* byteText, int32_t n);

// Whether the text is not empty, holds the character at least minimumCount times, and that many
// of its characters are the character by at least the fraction.
bool WcsCharFractionAtLeast(const wchar_t* text, wchar_t character, int32_t minimumCount,
                            double fraction);
// Empties a converted text that is mostly '?' (at least two, at least a quarter of it), which is
// what a code page that cannot hold the text leaves of it; true when it did.
bool discardFailedConversion(wchar_t* text);

// Free the owned text the pointer points at (nothing for null) and clear the pointer.
void FreeWcs(wchar_t** text);
void FreeChars(char** text);
