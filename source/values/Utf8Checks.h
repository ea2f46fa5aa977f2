// Utf8Checks: whether a byte of UTF-8 text may stay in a text, how many code points a UTF-8 text
// holds, and the cleaning of binary data (files, data from the page) into text on that test.
//
// The byte test looks at bit patterns only: a lead byte needs the continuation bytes its pattern
// asks for right after it, a continuation byte must belong to such a sequence; control bytes
// other than tab and LF, and DEL, never stay. Overlong forms, surrogates and values above
// U+10FFFF are not looked for (the decoder to UTF-16 refuses them).
#pragma once

#include <cstdint>

#include "maths/Common.h"

// The byte at the position of a NUL-terminated byte string (or Utf8Wcs: a character above 255
// never stays). Nothing before the text is read, nothing after the position beyond the first
// byte that is no continuation byte.
bool isValidUtf8CharsByte(const char* bytes, int32_t position);
bool isValidUtf8WcsChar(const wchar_t* utf8Text, int32_t position);
// Valid, and neither tab nor LF.
bool isPrintableUtf8WcsChar(const wchar_t* utf8Text, int32_t position);

// The number of code points of n bytes of UTF-8; 1 (count untouched) when a sequence is
// malformed or cut by the end. A lead byte from 0xF0 up takes three continuation bytes.
Result NumCodePointsInUtf8Chars(int32_t* count, const char* bytes, int32_t n);
// The byte offset at which the code point of that index (from 0) begins; 1 (offset untouched)
// when the text has no such code point or is malformed before it or in it.
Result Utf8CharsOffsetOfCodePoint(int32_t* offset, const char* bytes, int32_t n, int32_t index);

// The low bytes of the first min(length, capacity) characters of a Utf8Wcs (no NUL added) and
// their count; 1, nothing copied, when any of them fails isValidUtf8WcsChar.
Result Utf8CharsFromUtf8Wcs(char* buffer, int32_t capacity, int32_t* count,
                            const wchar_t* utf8Text);

// Cleans n bytes into a new text: bytes that pass the byte test are kept, a CR that does not
// stand before an LF becomes an LF, every other byte is dropped. Into a new Utf8Wcs when wideOut
// is given, else into a new byte string in bytesOut. 1 when neither is given or out of memory.
Result NewTextFromBinaryData(wchar_t** wideOut, char** bytesOut, const void* data, int32_t n);
// The Utf8Wcs form; null only when out of memory or given a negative count.
wchar_t* NewUtf8WcsFromBinaryData(const void* data, int32_t n);
