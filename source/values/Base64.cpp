// Base64: one encoder writes into the string object and into the caller's array alike.
#include "values/Base64.h"

#include <limits>

#include "values/TextAllocation.h"

namespace {

// Turns bytes into base64 text in groups of three bytes to four characters. Both public functions
// size their buffer with EncodedLength before Encode fills it, because Encode checks no bounds and
// writes no terminator.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';

// Rounds up to whole groups: 4 bytes give (4 + 2) / 3 = 2 groups, so 8 characters. The 64-bit type
// keeps large counts from overflowing.
constexpr int64_t EncodedLength(int64_t count) {
    return (count + 2) / 3 * 4;
}

// Writes the EncodedLength(count) characters of the bytes to out.
void Encode(const unsigned char* bytes, size_t count, char* out) {
    size_t i = 0;
    for (; count - i >= 3; i += 3) {
        const unsigned b0 = bytes[i], b1 = bytes[i + 1], b2 = bytes[i + 2];
        *out++ = kAlphabet[b0 >> 2];
        *out++ = kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
        *out++ = kAlphabet[((b1 & 15) << 2) | (b2 >> 6)];
        *out++ = kAlphabet[b2 & 63];
    }
    if (i == count) return;
    // One or two bytes left: the group is filled with zero bytes and padded.
    const unsigned b0 = bytes[i];
    // For the single byte 0x66, 0x66 >> 2 = 25 gives Z and (2 << 4) | 0 = 32 gives g, then two
    // pads follow: Zg==.
    const unsigned b1 = count - i == 2 ? bytes[i + 1] : 0;
    *out++ = kAlphabet[b0 >> 2];
    *out++ = kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
    *out++ = count - i == 2 ? kAlphabet[(b1 & 15) << 2] : kPad;
    *out = kPad;
}

}  // namespace

std::string Base64StringFromBinaryData(const void* data, int32_t count) {
    if (count <= 0 || data == nullptr) return std::string();
    std::string text(static_cast<size_t>(EncodedLength(count)), kPad);
    Encode(static_cast<const unsigned char*>(data), static_cast<size_t>(count), text.data());
    return text;
}

Result NewBase64CharsFromBinaryData(const void* data, int32_t count, char** chars,
                                    int32_t* length) {
    if (chars == nullptr || length == nullptr || count < 0 || (data == nullptr && count > 0)) {
        return 1;
    }
    const int64_t textLength = EncodedLength(count);
    // Reached from 1610612734 bytes on, whose text would take 2147483648 characters.
    if (textLength > std::numeric_limits<int32_t>::max()) return 1;
    char* text = NewTextBuffer<char>(textLength);
    if (text == nullptr) return 1;
    Encode(static_cast<const unsigned char*>(data), static_cast<size_t>(count), text);
    *chars = text;
    *length = static_cast<int32_t>(textLength);
    return Ok;
}
