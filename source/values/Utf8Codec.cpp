// Utf8Codec: a strict UTF-8 decoder and a replacing encoder, both in two passes (measure, then
// convert) like the other code pages.
#include "values/Utf8Codec.h"

#include <cstring>

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

constexpr bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The allowed range of the second byte after each lead byte: the narrow ranges are what refuse
// overlong forms (E0, F0), encoded surrogates (ED) and code points above U+10FFFF (F4).
struct LeadRule {
    uint8_t length;  // 0: the byte never starts a sequence
    uint8_t secondMin;
    uint8_t secondMax;
};

constexpr LeadRule RuleOf(unsigned char lead) {
    if (lead < 0xC2) return {0, 0, 0};
    if (lead < 0xE0) return {2, 0x80, 0xBF};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};
    if (lead == 0xED) return {3, 0x80, 0x9F};
    if (lead < 0xF0) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (lead < 0xF4) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// Decodes the multi-byte sequence at bytes[0]; gives its length, or 0 when it is malformed.
size_t DecodeSequence(const unsigned char* bytes, size_t left, char32_t& codePoint) {
    const LeadRule rule = RuleOf(bytes[0]);
    if (rule.length == 0 || left < rule.length) return 0;
    if (bytes[1] < rule.secondMin || bytes[1] > rule.secondMax) return 0;
    char32_t value = bytes[0] & (0x7F >> rule.length);
    for (size_t k = 1; k < rule.length; ++k) {
        if (!IsContinuation(bytes[k])) return 0;
        value = (value << 6) | (bytes[k] & 0x3F);
    }
    codePoint = value;
    return rule.length;
}

// Eight ASCII bytes at once: the common case of show and definition texts.
bool NextEightAreAscii(const unsigned char* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return (word & 0x8080808080808080ull) == 0;
}

}  // namespace

int64_t Utf16FromUtf8(const unsigned char* bytes, size_t count, wchar_t* out, size_t capacity) {
    size_t units = 0;
    size_t i = 0;
    while (i < count) {
        if (count - i >= 8 && NextEightAreAscii(bytes + i)) {
            if (out != nullptr) {
                if (capacity - units < 8) return 0;
                for (size_t k = 0; k < 8; ++k) out[units + k] = bytes[i + k];
            }
            units += 8;
            i += 8;
            continue;
        }
        char32_t codePoint = bytes[i];
        const size_t length =
            codePoint < 0x80 ? 1 : DecodeSequence(bytes + i, count - i, codePoint);
        if (length == 0) return 0;
        const size_t needed = codePoint < 0x10000 ? 1 : 2;
        if (out != nullptr) {
            if (capacity - units < needed) return 0;
            if (needed == 1) {
                out[units] = static_cast<wchar_t>(codePoint);
            } else {
                out[units] = static_cast<wchar_t>(0xD800 + ((codePoint - 0x10000) >> 10));
                out[units + 1] = static_cast<wchar_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
            }
        }
        units += needed;
        i += length;
    }
    return static_cast<int64_t>(units);
}

namespace {

constexpr bool IsHighSurrogate(uint32_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}
constexpr bool IsLowSurrogate(uint32_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

// The code point that starts at text[i], and how many units it takes.
char32_t CodePointAt(const wchar_t* text, size_t count, size_t i, size_t& units) {
    const uint32_t unit = static_cast<uint32_t>(text[i]);
    units = 1;
    if (IsHighSurrogate(unit) && i + 1 < count) {
        const uint32_t low = static_cast<uint32_t>(text[i + 1]);
        if (IsLowSurrogate(low)) {
            units = 2;
            return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
    }
    if (unit > 0xFFFF || IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
        return kReplacementCharacter;
    }
    return unit;
}

size_t EncodedLength(char32_t codePoint) {
    if (codePoint < 0x80) return 1;
    if (codePoint < 0x800) return 2;
    if (codePoint < 0x10000) return 3;
    return 4;
}

void Encode(char32_t codePoint, size_t length, char* out) {
    static constexpr unsigned char kLeadMarks[] = {0, 0, 0xC0, 0xE0, 0xF0};
    for (size_t k = length - 1; k > 0; --k) {
        out[k] = static_cast<char>(0x80 | (codePoint & 0x3F));
        codePoint >>= 6;
    }
    out[0] = static_cast<char>(kLeadMarks[length] | codePoint);
}

}  // namespace

int64_t Utf8FromUtf16(const wchar_t* text, size_t count, char* out, size_t capacity) {
    size_t bytes = 0;
    size_t i = 0;
    while (i < count) {
        const uint32_t unit = static_cast<uint32_t>(text[i]);
        if (unit < 0x80) {
            if (out != nullptr) {
                if (bytes == capacity) return 0;
                out[bytes] = static_cast<char>(unit);
            }
            ++bytes;
            ++i;
            continue;
        }
        size_t units = 0;
        const char32_t codePoint = CodePointAt(text, count, i, units);
        const size_t length = EncodedLength(codePoint);
        if (out != nullptr) {
            if (capacity - bytes < length) return 0;
            Encode(codePoint, length, out + bytes);
        }
        bytes += length;
        i += units;
    }
    return static_cast<int64_t>(bytes);
}
