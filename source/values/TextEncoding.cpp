// Text conversions between UTF-16 wide texts, one-byte-per-character wide texts and byte strings.
// The chained conversions free their intermediate texts on every path through the guards below.
#include "values/TextEncoding.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <limits>

#include "values/CodePage.h"
#include "values/TextAllocation.h"

namespace {

// Frees an intermediate text when the conversion that made it returns.
struct WcsGuard {
    // Passed by address as the output of a conversion. It stays null when that conversion fails,
    // and freeing null does nothing.
    wchar_t* text = nullptr;
    WcsGuard() = default;
    // Copying is ruled out because two guards with one pointer would free the text twice.
    WcsGuard(const WcsGuard&) = delete;
    WcsGuard& operator=(const WcsGuard&) = delete;
    ~WcsGuard() { FreeWcs(&text); }
};

struct CharsGuard {
    char* text = nullptr;
    CharsGuard() = default;
    CharsGuard(const CharsGuard&) = delete;
    CharsGuard& operator=(const CharsGuard&) = delete;
    ~CharsGuard() { FreeChars(&text); }
};

// Needs a non-null text and counts the units before its first NUL.
int32_t WcsLength(const wchar_t* text) {
    return static_cast<int32_t>(std::wcslen(text));
}

int32_t CharsLength(const char* text) {
    return static_cast<int32_t>(std::strlen(text));
}

// A new empty text of either form, for the conversions of empty inputs.
template <class Unit>
Result NewEmptyText(Unit** out) {
    // The text is a single NUL, allocated like any other result, so callers free it the same way.
    // The output is set only on success.
    Unit* text = NewTextBuffer<Unit>(1);
    if (text == nullptr) return 1;
    text[0] = 0;
    *out = text;
    return Ok;
}

// The two passes of a primitive: measure, allocate, convert, terminate. A length that would not
// fit the 32-bit counts of texts fails like any other conversion failure.
template <class Unit, class Converter>
Result NewConvertedText(Converter convert, Unit** out) {
    // Called without a buffer, the converter returns the length it needs, without a NUL. For a
    // length of 5, six units are allocated, the second pass may fill five, and the NUL goes into
    // the last.
    const int64_t length = convert(nullptr, 0);
    // Zero counts as a failure because callers handle empty input before they come here. The upper
    // limit leaves room for the NUL within the 32-bit range.
    if (length <= 0 || length >= std::numeric_limits<int32_t>::max()) return 1;
    std::unique_ptr<Unit[]> text(NewTextBuffer<Unit>(length + 1));
    if (text == nullptr) return 1;
    // A second pass that gives another length is a failure, and the owner frees the buffer.
    if (convert(text.get(), static_cast<size_t>(length)) != length) return 1;
    text[static_cast<size_t>(length)] = 0;
    *out = text.release();
    return Ok;
}

// The two ways one-byte-per-character texts change width.
wchar_t ZeroExtended(char byte) {
    // The step through unsigned char prevents sign extension: the byte 0xE9 becomes 0x00E9, not
    // 0xFFE9, where char is signed.
    return static_cast<unsigned char>(byte);
}
// Drops everything above the low eight bits, so 0x0141 becomes 0x41. Only characters up to 0xFF
// survive a round trip.
char LowByte(wchar_t character) {
    return static_cast<char>(character & 0xFF);
}

// A new text of the n units made from the source's units, and a NUL.
template <class Unit, class Source, class Convert>
Unit* NewCopiedText(const Source* source, int32_t n, Convert convert) {
    // A null source is accepted for n = 0 and gives an empty text. All n units are copied, NULs
    // included, so the source must really have that many.
    if (n < 0 || (source == nullptr && n > 0)) return nullptr;
    // Widened before adding 1, so that the largest n does not overflow.
    Unit* text = NewTextBuffer<Unit>(int64_t{n} + 1);
    if (text == nullptr) return nullptr;
    for (int32_t i = 0; i < n; ++i) text[i] = convert(source[i]);
    text[n] = 0;
    return text;
}

// Copies a finished text with its NUL into a caller's buffer when it fits.
Result CopyWithNulToBuffer(wchar_t* buffer, int32_t capacity, const wchar_t* text) {
    const int32_t length = WcsLength(text);
    // The capacity includes the NUL: a text of 5 units needs 6. The buffer is not touched when the
    // text does not fit.
    if (buffer == nullptr || capacity < length + 1) return 1;
    std::copy(text, text + length + 1, buffer);
    return Ok;
}

}  // namespace

Result NewUtf16WcsFromMultiByte(const char* bytes, int32_t count, wchar_t** out,
                                const wchar_t* codePageName) {
    if (out == nullptr || count < 0) return 1;
    // Tested before the null check, so a null pointer with count 0 gives an empty text and not a
    // failure.
    if (count == 0) return NewEmptyText(out);
    if (bytes == nullptr) return 1;
    const int32_t codePage = CodePageFromName(codePageName);
    return NewConvertedText<wchar_t>(
        [&](wchar_t* text, size_t capacity) {
            return Utf16FromMultiByte(codePage, bytes, static_cast<size_t>(count), text, capacity);
        },
        out);
}

// The mirror of the conversion above, with the same order of checks. The count is in wide units,
// while the result is measured in bytes.
Result NewMultiByteFromUtf16Wcs(const wchar_t* text, int32_t count, char** out,
                                const wchar_t* codePageName) {
    if (out == nullptr || count < 0) return 1;
    if (count == 0) return NewEmptyText(out);
    if (text == nullptr) return 1;
    const int32_t codePage = CodePageFromName(codePageName);
    return NewConvertedText<char>(
        [&](char* bytes, size_t capacity) {
            return MultiByteFromUtf16(codePage, text, static_cast<size_t>(count), bytes, capacity);
        },
        out);
}

Result NewMultiByteFromWcs(const wchar_t* text, char** out, const wchar_t* codePageName) {
    // Must come first, because the length is measured before the call below could reject a null
    // text.
    if (text == nullptr) return 1;
    return NewMultiByteFromUtf16Wcs(text, WcsLength(text), out, codePageName);
}

Result NewMultiByteFromMultiByte(const char* bytes, int32_t count, char** out,
                                 const wchar_t* sourceName, const wchar_t* targetName) {
    // Goes through UTF-16, as there is no direct way from one code page to another. The second
    // step measures the wide text up to its first NUL, and an empty input passes through both
    // steps as an empty text.
    WcsGuard wide;
    if (NewUtf16WcsFromMultiByte(bytes, count, &wide.text, sourceName) != Ok) return 1;
    return NewMultiByteFromWcs(wide.text, out, targetName);
}

Result NewByteWcsFromUtf16Wcs(const wchar_t* text, int32_t count, wchar_t** out,
                              const wchar_t* codePageName) {
    // The inner conversion writes to the local guard and so cannot notice a null out; it has to be
    // tested here.
    if (out == nullptr) return 1;
    CharsGuard bytes;
    const Result result = NewMultiByteFromUtf16Wcs(text, count, &bytes.text, codePageName);
    if (result != Ok) return result;
    // Each byte gets a wide character of its own. In UTF-8, U+00E9 becomes the two units 0x00C3
    // and 0x00A9.
    wchar_t* byteText = NewByteWcsFromChars(bytes.text, CharsLength(bytes.text));
    if (byteText == nullptr) return 1;
    *out = byteText;
    return Ok;
}

Result NewByteWcsFromMultiByte(const char* bytes, int32_t count, wchar_t** out,
                               const wchar_t* sourceName, const wchar_t* targetName) {
    if (out == nullptr) return 1;
    CharsGuard converted;
    // Recodes the bytes through UTF-16 first and widens the result afterwards. The output is
    // assigned last, so a failure leaves it as it was.
    const Result result =
        NewMultiByteFromMultiByte(bytes, count, &converted.text, sourceName, targetName);
    if (result != Ok) return result;
    wchar_t* byteText = NewByteWcsFromChars(converted.text, CharsLength(converted.text));
    if (byteText == nullptr) return 1;
    *out = byteText;
    return Ok;
}

Result NewUtf16WcsFromByteWcs(const wchar_t* byteText, int32_t count, wchar_t** out,
                              const wchar_t* codePageName) {
    if (count < 0) return 1;
    CharsOwner bytes(NewTextBuffer<char>(int64_t{count} + 1));
    if (bytes == nullptr) return 1;
    if (CopyWcsToChars(bytes.get(), count + 1, byteText, count) != Ok) return 1;
    // The narrowed bytes are measured again, so the text ends at its first NUL even when count
    // reaches further.
    return NewUtf16WcsFromMultiByte(bytes.get(), CharsLength(bytes.get()), out, codePageName);
}

Result RecodeByteWcs(const wchar_t* byteText, wchar_t** out, const wchar_t* sourceName,
                     const wchar_t* targetName) {
    if (byteText == nullptr) return 1;
    const int32_t length = WcsLength(byteText);
    CharsGuard bytes;
    // Narrows each character to its byte, lets the conversion recode the bytes, and gets the
    // result back in the widened form.
    bytes.text = NewCharsFromByteWcs(byteText, length);
    if (bytes.text == nullptr) return 1;
    return NewByteWcsFromMultiByte(bytes.text, length, out, sourceName, targetName);
}

Result NewUtf8WcsFromUtf16Wcs(const wchar_t* text, int32_t count, wchar_t** out) {
    // The result has one UTF-8 byte in each wide character, so its length is the number of bytes.
    return NewByteWcsFromUtf16Wcs(text, count, out, CodePageUtf8);
}

Result NewUtf8CharsFromUtf16Wcs(const wchar_t* text, int32_t count, char** out) {
    if (out == nullptr) return 1;
    WcsGuard utf8;
    const Result result = NewUtf8WcsFromUtf16Wcs(text, count, &utf8.text);
    if (result != Ok) return result;
    // Narrowing loses nothing here, since each unit of the intermediate text came from one byte
    // and is at most 0xFF.
    char* bytes = NewCharsFromByteWcs(utf8.text, WcsLength(utf8.text));
    if (bytes == nullptr) return 1;
    *out = bytes;
    return Ok;
}

Result NewUtf16WcsFromUtf8Wcs(const wchar_t* utf8Text, int32_t count, wchar_t** out) {
    CharsGuard bytes;
    // A negative count, or a null text with a positive count, yields null here and ends as a
    // failure.
    bytes.text = NewCharsFromByteWcs(utf8Text, count);
    if (bytes.text == nullptr) return 1;
    return NewUtf16WcsFromMultiByte(bytes.text, CharsLength(bytes.text), out, CodePageUtf8);
}

Result NewByteWcsFromUtf8Wcs(const wchar_t* utf8Text, int32_t count, wchar_t** out,
                             const wchar_t* codePageName) {
    // UTF-16 is the middle step again. The guard frees it whether or not the second conversion
    // succeeds.
    WcsGuard wide;
    const Result result = NewUtf16WcsFromUtf8Wcs(utf8Text, count, &wide.text);
    if (result != Ok) return result;
    return NewByteWcsFromUtf16Wcs(wide.text, WcsLength(wide.text), out, codePageName);
}

Result NewMultiByteFromUtf8Chars(const char* bytes, int32_t count, char** out,
                                 const wchar_t* codePageName) {
    WcsGuard wide;
    if (NewUtf16WcsFromMultiByte(bytes, count, &wide.text, CodePageUtf8) != Ok) return 1;
    return NewMultiByteFromWcs(wide.text, out, codePageName);
}

Result CopyUtf16WcsToUtf8WcsBuffer(wchar_t* buffer, int32_t capacity, const wchar_t* text,
                                   int32_t count) {
    WcsGuard utf8;
    if (NewUtf8WcsFromUtf16Wcs(text, count, &utf8.text) != Ok) return 1;
    // The capacity must cover the converted text, which can be longer than the source: the single
    // unit U+00E9 needs 3, two bytes and the NUL.
    return CopyWithNulToBuffer(buffer, capacity, utf8.text);
}

Result CopyUtf8WcsToUtf16Buffer(wchar_t* buffer, int32_t capacity, const wchar_t* utf8Text,
                                int32_t count) {
    WcsGuard wide;
    if (NewUtf16WcsFromUtf8Wcs(utf8Text, count, &wide.text) != Ok) return 1;
    // The needed capacity is that of the UTF-16 result, which may be smaller than count + 1.
    return CopyWithNulToBuffer(buffer, capacity, wide.text);
}

wchar_t* NewByteWcsFromChars(const char* bytes, int32_t n) {
    return NewCopiedText<wchar_t>(bytes, n, [](char byte) { return ZeroExtended(byte); });
}

char* NewCharsFromByteWcs(const wchar_t* text, int32_t n) {
    return NewCopiedText<char>(text, n, [](wchar_t character) { return LowByte(character); });
}

char* NewCharsFromBinaryData(const void* data, int32_t n) {
    // Copies the bytes unchanged, zeros included. The added NUL is not part of the data, so the
    // caller must keep n to know where the data ends.
    return NewCopiedText<char>(static_cast<const char*>(data), n, [](char byte) { return byte; });
}

wchar_t* NewWcsFromWcsRange(const wchar_t* text, int32_t n) {
    return NewCopiedText<wchar_t>(text, n, [](wchar_t character) { return character; });
}

Result CopyWcsToChars(char* buffer, int32_t capacity, const wchar_t* text, int32_t n) {
    // n must be below the capacity because the NUL takes one more place: 4 characters need a
    // capacity of 5.
    if (buffer == nullptr || n < 0 || n >= capacity || (text == nullptr && n > 0)) return 1;
    for (int32_t i = 0; i < n; ++i) buffer[i] = LowByte(text[i]);
    buffer[n] = 0;
    return Ok;
}

size_t WcsSizeInBytes(const wchar_t* text) {
    // Null counts as 0 bytes, whereas an empty text still counts its NUL.
    if (text == nullptr) return 0;
    return (std::wcslen(text) + 1) * sizeof(wchar_t);
}

int32_t WcsCountOccurrences(const wchar_t* text, const wchar_t* pattern) {
    if (text == nullptr || pattern == nullptr) return 0;
    const size_t patternLength = std::wcslen(pattern);
    // An empty pattern would match at each position without moving forward, and the loop would not
    // end.
    if (patternLength == 0) return 0;
    int32_t count = 0;
    // The search goes on behind each hit, so hits do not overlap: "aa" occurs twice in "aaaa".
    for (const wchar_t* hit = std::wcsstr(text, pattern); hit != nullptr;
         hit = std::wcsstr(hit + patternLength, pattern)) {
        ++count;
    }
    return count;
}

Result NewCrLfCharsFromChars(char** out, int32_t* length, const char* data, int32_t n) {
    if (out == nullptr || length == nullptr) return 1;
    if (n <= 0 || data == nullptr) {
        *out = nullptr;
        *length = 0;
        return 1;
    }
    // The first pass counts the line feeds that lack a carriage return, so the buffer can be
    // allocated at its exact size. "a\nb\r\n" has 5 bytes and one such line feed, which makes 6.
    int64_t added = 0;
    for (int32_t i = 0; i < n; ++i) {
        // The test for i == 0 keeps the look at the previous byte inside the data.
        if (data[i] == '\n' && (i == 0 || data[i - 1] != '\r')) ++added;
    }
    // Added in 64 bits, since a block of line feeds alone doubles in size and may pass the 32-bit
    // range.
    const int64_t total = n + added;
    if (total > std::numeric_limits<int32_t>::max()) return 1;
    // There is no room for a NUL: the result is exactly total bytes, and callers must go by the
    // length.
    char* text = NewTextBuffer<char>(total);
    if (text == nullptr) return 1;
    int64_t at = 0;
    for (int32_t i = 0; i < n; ++i) {
        // This condition must stay the same as in the counting loop, or the writes no longer match
        // the size allocated.
        if (data[i] == '\n' && (i == 0 || data[i - 1] != '\r')) text[at++] = '\r';
        text[at++] = data[i];
    }
    *out = text;
    *length = static_cast<int32_t>(total);
    return Ok;
}

Result NewCrLfCharsFromByteWcs(char** out, int32_t* length, const wchar_t* byteText, int32_t n) {
    if (out == nullptr || length == nullptr) return 1;
    if (byteText == nullptr || byteText[0] == 0 || n <= 0) {
        *out = nullptr;
        *length = 0;
        return 1;
    }
    CharsGuard bytes;
    bytes.text = NewCharsFromByteWcs(byteText, n);
    if (bytes.text == nullptr) return 1;
    // The original n is passed on, so all n characters are converted, even those behind a NUL.
    return NewCrLfCharsFromChars(out, length, bytes.text, n);
}

bool WcsCharFractionAtLeast(const wchar_t* text, wchar_t character, int32_t minimumCount,
                            double fraction) {
    if (text == nullptr) return false;
    const size_t length = std::wcslen(text);
    // Returns before the division, which would otherwise be by zero.
    if (length == 0) return false;
    const auto occurrences = std::count(text, text + length, character);
    if (occurrences < minimumCount) return false;
    return static_cast<double>(occurrences) / static_cast<double>(length) >= fraction;
}

bool discardFailedConversion(wchar_t* text) {
    // Two question marks that make up at least a quarter of the text mark it as failed. "why?
    // what?" has 2 in 10 characters and is kept. A null text gives false here, so the write below
    // is not reached.
    if (!WcsCharFractionAtLeast(text, L'?', 2, 0.25)) return false;
    // The text is emptied in place; its memory still belongs to the caller.
    text[0] = 0;
    return true;
}

void FreeWcs(wchar_t** text) {
    if (text == nullptr) return;
    // Deleting null does nothing, and the caller's pointer is cleared afterwards, so a second call
    // has no effect.
    delete[] * text;
    *text = nullptr;
}

void FreeChars(char** text) {
    if (text == nullptr) return;
    // The byte-text counterpart, for memory that came from new char[].
    delete[] * text;
    *text = nullptr;
}
