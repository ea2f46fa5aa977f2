// Utf8Codec: UTF-8 to and from UTF-16 as the platform's code-page conversion does it for the
// "##utf8" code page: decoding refuses every malformed byte sequence, encoding never fails.
#pragma once

#include <cstddef>
#include <cstdint>

// Decodes count UTF-8 bytes into UTF-16 units (characters beyond the BMP as surrogate pairs).
// With out null only measures. Gives the number of units, or 0 when a sequence is malformed
// (overlong, an encoded surrogate, above U+10FFFF, cut short, a stray continuation byte) or the
// units do not fit the capacity.
int64_t Utf16FromUtf8(const unsigned char* bytes, size_t count, wchar_t* out, size_t capacity);

// Encodes count UTF-16 units into UTF-8; a unit that is no character (a lone surrogate, a value
// above 0xFFFF) becomes U+FFFD. With out null only measures. Gives the number of bytes, or 0 when
// they do not fit the capacity.
int64_t Utf8FromUtf16(const wchar_t* text, size_t count, char* out, size_t capacity);
