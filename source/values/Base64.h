// Base64: the text form of binary data handed to the page (compressed shows, poster images):
// the standard alphabet with '=' padding, no line breaks, 4 x ceil(n / 3) characters.
#pragma once

#include <cstdint>
#include <string>

#include "maths/Common.h"

std::string Base64StringFromBinaryData(const void* data, int32_t count);

// A new character array (no NUL; the caller frees it with FreeChars) holding the base64 text of
// the bytes, and its length. 1, nothing written, for a negative count, a text longer than a
// 32-bit length, or no memory.
Result NewBase64CharsFromBinaryData(const void* data, int32_t count, char** chars, int32_t* length);
