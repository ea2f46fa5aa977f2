// Utf8Checks: one byte test serves byte strings, Utf8Wcs texts and counted binary data, through
// the three ways of reading a byte below.
#include "values/Utf8Checks.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "values/TextAllocation.h"

namespace {

constexpr bool IsContinuation(uint32_t byte) {
    return (byte & 0xC0) == 0x80;
}
constexpr bool IsLeadOfTwo(uint32_t byte) {
    return (byte & 0xE0) == 0xC0;
}
constexpr bool IsLeadOfThree(uint32_t byte) {
    return (byte & 0xF0) == 0xE0;
}
constexpr bool IsLeadOfFour(uint32_t byte) {
    return (byte & 0xF8) == 0xF0;
}

// Bytes that stay in a text whatever surrounds them: printable ASCII, tab and LF.
constexpr bool IsPlainTextByte(uint32_t byte) {
    return (byte >= 32 && byte < 127) || byte == '\t' || byte == '\n';
}

// A NUL-terminated byte string: reading stops at the NUL, which is no continuation byte.
struct CharsReader {
    const char* bytes;
    uint32_t operator()(size_t i) const { return static_cast<unsigned char>(bytes[i]); }
};

// A Utf8Wcs: a character above 255 matches no byte pattern.
struct Utf8WcsReader {
    const wchar_t* text;
    uint32_t operator()(size_t i) const {
        const auto unit = static_cast<uint32_t>(text[i]);
        return unit <= 0xFF ? unit : 0;
    }
};

// Counted data: a position at or past the end reads as no continuation byte.
struct DataReader {
    const unsigned char* bytes;
    size_t count;
    uint32_t operator()(size_t i) const { return i < count ? bytes[i] : 0; }
};

// The byte test at position i, given the byte there; the reader supplies the neighbours.
template <class Reader>
bool IsAcceptableByte(const Reader& at, size_t i, uint32_t byte) {
    if (byte < 128) return IsPlainTextByte(byte);
    if (IsLeadOfTwo(byte)) return IsContinuation(at(i + 1));
    if (IsLeadOfThree(byte)) return IsContinuation(at(i + 1)) && IsContinuation(at(i + 2));
    if ((byte & 0xF0) == 0xF0) {
        return IsContinuation(at(i + 1)) && IsContinuation(at(i + 2)) && IsContinuation(at(i + 3));
    }
    // A continuation byte: it must be the first, second or third of a whole sequence.
    if (i == 0) return false;
    const uint32_t before1 = at(i - 1);
    if (IsLeadOfTwo(before1)) return true;
    if (IsLeadOfThree(before1) && IsContinuation(at(i + 1))) return true;
    if (IsLeadOfFour(before1) && IsContinuation(at(i + 1)) && IsContinuation(at(i + 2))) {
        return true;
    }
    if (i == 1 || !IsContinuation(before1)) return false;
    const uint32_t before2 = at(i - 2);
    if (IsLeadOfThree(before2)) return true;
    if (IsLeadOfFour(before2) && IsContinuation(at(i + 1))) return true;
    if (i == 2 || !IsContinuation(before2)) return false;
    return IsLeadOfFour(at(i - 3));
}

// The length of the UTF-8 sequence at i by its lead byte's pattern, 0 when it is malformed.
size_t SequenceLengthAt(const unsigned char* bytes, size_t count, size_t i) {
    const unsigned char lead = bytes[i];
    size_t length = 4;
    if (lead < 0x80) {
        length = 1;
    } else if (IsContinuation(lead)) {
        return 0;
    } else if (IsLeadOfTwo(lead)) {
        length = 2;
    } else if (IsLeadOfThree(lead)) {
        length = 3;
    }
    if (count - i < length) return 0;
    for (size_t k = 1; k < length; ++k) {
        if (!IsContinuation(bytes[i + k])) return 0;
    }
    return length;
}

const unsigned char* AsBytes(const void* data) {
    return static_cast<const unsigned char*>(data);
}

// Whether the eight bytes are all printable ASCII (32 to 126), which stay whatever surrounds
// them: most of any show or definition file, copied eight at a time.
bool NextEightArePrintableAscii(const unsigned char* bytes) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    const uint64_t belowBlank = (word - kOnes * 32) & ~word & kHighBits;
    const uint64_t deleteOrAbove = (word + kOnes) | word;
    return ((belowBlank | deleteOrAbove) & kHighBits) == 0;
}

// Cleans the data into out, which has room for n units; gives the number written.
template <class Unit>
size_t CleanBinaryData(const unsigned char* data, size_t n, Unit* out) {
    const DataReader at{data, n};
    size_t written = 0;
    for (size_t i = 0; i < n; ++i) {
        if (n - i >= 8 && NextEightArePrintableAscii(data + i)) {
            for (size_t k = 0; k < 8; ++k) out[written + k] = static_cast<Unit>(data[i + k]);
            written += 8;
            i += 7;
            continue;
        }
        const unsigned char byte = data[i];
        // A whole sequence after a lead byte up to 0xF7 passes the test at every one of its
        // bytes, so it is copied at once. Leads from 0xF8 up pass without their continuations.
        const size_t sequence = byte >= 0xC0 && byte < 0xF8 ? SequenceLengthAt(data, n, i) : 0;
        if (sequence > 0) {
            for (size_t k = 0; k < sequence; ++k) out[written + k] = static_cast<Unit>(data[i + k]);
            written += sequence;
            i += sequence - 1;
            continue;
        }
        if (byte == '\r') {
            if (i + 1 == n || data[i + 1] != '\n') out[written++] = '\n';
        } else if (IsAcceptableByte(at, i, byte)) {
            out[written++] = static_cast<Unit>(byte);
        }
    }
    return written;
}

template <class Unit>
Result NewCleanedText(Unit** out, const void* data, int32_t n) {
    if (n < 0 || (data == nullptr && n > 0)) return 1;
    Unit* text = NewTextBuffer<Unit>(int64_t{n} + 1);
    if (text == nullptr) return 1;
    const size_t length = n == 0 ? 0 : CleanBinaryData(AsBytes(data), static_cast<size_t>(n), text);
    text[length] = 0;
    *out = text;
    return Ok;
}

}  // namespace

bool isValidUtf8CharsByte(const char* bytes, int32_t position) {
    if (bytes == nullptr || position < 0) return false;
    const CharsReader at{bytes};
    const auto i = static_cast<size_t>(position);
    return IsAcceptableByte(at, i, at(i));
}

bool isValidUtf8WcsChar(const wchar_t* utf8Text, int32_t position) {
    if (utf8Text == nullptr || position < 0) return false;
    const auto i = static_cast<size_t>(position);
    const auto unit = static_cast<uint32_t>(utf8Text[i]);
    if (unit > 0xFF) return false;
    return IsAcceptableByte(Utf8WcsReader{utf8Text}, i, unit);
}

bool isPrintableUtf8WcsChar(const wchar_t* utf8Text, int32_t position) {
    if (!isValidUtf8WcsChar(utf8Text, position)) return false;
    const wchar_t character = utf8Text[position];
    return character != '\t' && character != '\n';
}

Result NumCodePointsInUtf8Chars(int32_t* count, const char* bytes, int32_t n) {
    if (count == nullptr || n < 0 || (bytes == nullptr && n > 0)) return 1;
    const auto size = static_cast<size_t>(n);
    int32_t codePoints = 0;
    for (size_t i = 0; i < size; ++codePoints) {
        const size_t length = SequenceLengthAt(AsBytes(bytes), size, i);
        if (length == 0) return 1;
        i += length;
    }
    *count = codePoints;
    return Ok;
}

Result Utf8CharsOffsetOfCodePoint(int32_t* offset, const char* bytes, int32_t n, int32_t index) {
    if (offset == nullptr || n < 0 || index < 0 || (bytes == nullptr && n > 0)) return 1;
    const auto size = static_cast<size_t>(n);
    size_t i = 0;
    for (int32_t k = 0; i < size; ++k) {
        const size_t length = SequenceLengthAt(AsBytes(bytes), size, i);
        if (length == 0) return 1;
        if (k == index) {
            *offset = static_cast<int32_t>(i);
            return Ok;
        }
        i += length;
    }
    return 1;
}

Result Utf8CharsFromUtf8Wcs(char* buffer, int32_t capacity, int32_t* count,
                            const wchar_t* utf8Text) {
    if (buffer == nullptr || count == nullptr || utf8Text == nullptr || capacity < 0) return 1;
    const auto n =
        static_cast<int32_t>(std::min(std::wcslen(utf8Text), static_cast<size_t>(capacity)));
    for (int32_t i = 0; i < n; ++i) {
        if (!isValidUtf8WcsChar(utf8Text, i)) return 1;
    }
    for (int32_t i = 0; i < n; ++i) buffer[i] = static_cast<char>(utf8Text[i]);
    *count = n;
    return Ok;
}

Result NewTextFromBinaryData(wchar_t** wideOut, char** bytesOut, const void* data, int32_t n) {
    if (wideOut != nullptr) return NewCleanedText(wideOut, data, n);
    if (bytesOut != nullptr) return NewCleanedText(bytesOut, data, n);
    return 1;
}

wchar_t* NewUtf8WcsFromBinaryData(const void* data, int32_t n) {
    wchar_t* text = nullptr;
    if (NewTextFromBinaryData(&text, nullptr, data, n) != Ok) return nullptr;
    return text;
}
