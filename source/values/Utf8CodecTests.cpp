// Utf8CodecTests: UTF-8 decoding at the limits of every sequence length, the malformed forms it
// refuses, the replacement of lone surrogates when encoding, and long texts.
#include <cstring>
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "values/TextEncoding.h"
#include "values/TextTestHelpers.h"

struct Utf8CodecFixture : TestFixture {};

namespace {

int32_t Length(const char* bytes) {
    return static_cast<int32_t>(std::strlen(bytes));
}

}  // namespace

TEST_F(Utf8Codec, DecodesEveryLengthAtItsLimits) {
    struct Row {
        const char* utf8;
        const wchar_t* utf16;
    };
    const Row rows[] = {
        {"\x7F", L"\x7F"},
        {"\xC2\x80", L"\x80"},
        {"\xDF\xBF", L"\x7FF"},
        {"\xE0\xA0\x80", L"\x800"},
        {"\xED\x9F\xBF", L"\xD7FF"},
        {"\xEE\x80\x80", L"\xE000"},
        {"\xEF\xBF\xBF", L"\xFFFF"},
        {"\xF0\x90\x80\x80", L"\xD800\xDC00"},
        {"\xF4\x8F\xBF\xBF", L"\xDBFF\xDFFF"},
        {"a\xC3\xA9z\xE2\x82\xAC!\xF0\x9F\x98\x80", L"a\xE9z\x20AC!\xD83D\xDE00"},
    };
    for (const Row& row : rows) {
        wchar_t* wide = nullptr;
        CHECK_EQUAL(NewUtf16WcsFromMultiByte(row.utf8, Length(row.utf8), &wide, CodePageUtf8), 0);
        CHECK_EQUAL(CompareWcs(wide, row.utf16), 0);
        char* bytes = nullptr;
        CHECK_EQUAL(NewMultiByteFromWcs(row.utf16, &bytes, CodePageUtf8), 0);
        CHECK_EQUAL(CompareChars(bytes, row.utf8), 0);
        FreeWcs(&wide);
        FreeChars(&bytes);
    }
}

TEST_F(Utf8Codec, DecodesNulBytesAsCharacters) {
    wchar_t* wide = nullptr;
    CHECK_EQUAL(NewUtf16WcsFromMultiByte("a\0b", 3, &wide, CodePageUtf8), 0);
    CHECK(wide != nullptr);
    const wchar_t expected[] = {L'a', 0, L'b', 0};
    CHECK_EQUAL(std::memcmp(wide, expected, sizeof expected), 0);
    FreeWcs(&wide);
}

TEST_F(Utf8Codec, RefusesMalformedSequences) {
    // Overlong forms, encoded surrogates, values above U+10FFFF, bytes that never start a
    // sequence, stray continuation bytes, and sequences broken by another byte or by the end.
    const char* const malformed[] = {
        "\xC0\x80",
        "\xC1\xBF",
        "\xE0\x80\x80",
        "\xE0\x9F\xBF",
        "\xF0\x80\x80\x80",
        "\xF0\x8F\xBF\xBF",
        "\xED\xA0\x80",
        "\xED\xBF\xBF",
        "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80",
        "\xF8\x88\x80\x80",
        "\xFE",
        "\xFF",
        "\x80",
        "\xBF",
        "\xC3\x41",
        "\xE2\x41\x82",
        "\xE2\x82\x41",
        "\xF0\x9F\x41\x80",
        "\xF0\x9F\x98\x41",
        "\xC3",
        "\xE2\x82",
        "\xF0\x9F\x98",
    };
    // Short and long ASCII before the sequence, so that it is met both byte by byte and right
    // after a run of eight ASCII bytes at once; the sequence also ends the input.
    const char* const prefixes[] = {"", "ab", "abcdefghij"};
    for (const char* prefix : prefixes) {
        for (const char* sequence : malformed) {
            const std::string input = std::string(prefix) + sequence;
            const std::vector<char> exact(input.begin(), input.end());
            wchar_t untouched[] = L"untouched";
            wchar_t* wide = untouched;
            CHECK_EQUAL(NewUtf16WcsFromMultiByte(exact.data(), static_cast<int32_t>(exact.size()),
                                                 &wide, CodePageUtf8),
                        1);
            CHECK(wide == untouched);
            const std::string followed = input + "cd";
            CHECK_EQUAL(
                NewUtf16WcsFromMultiByte(followed.data(), static_cast<int32_t>(followed.size()),
                                         &wide, CodePageUtf8),
                1);
            CHECK(wide == untouched);
        }
    }
}

TEST_F(Utf8Codec, EncodesLoneSurrogatesAsReplacementCharacter) {
    struct Row {
        std::wstring utf16;
        const char* utf8;
    };
    const Row rows[] = {
        {L"a\xD800"
         L"b",
         "a\xEF\xBF\xBD"
         "b"},
        {L"\xDC00", "\xEF\xBF\xBD"},
        {L"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {L"x\xD83D", "x\xEF\xBF\xBD"},
        {std::wstring(1, static_cast<wchar_t>(0x110000)), "\xEF\xBF\xBD"},
        {std::wstring(1, static_cast<wchar_t>(-1)), "\xEF\xBF\xBD"},
        {L"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
    };
    for (const Row& row : rows) {
        char* bytes = nullptr;
        CHECK_EQUAL(
            NewMultiByteFromUtf16Wcs(row.utf16.c_str(), static_cast<int32_t>(row.utf16.size()),
                                     &bytes, CodePageUtf8),
            0);
        CHECK_EQUAL(CompareChars(bytes, row.utf8), 0);
        FreeChars(&bytes);
    }
}

TEST_F(Utf8Codec, LongMixedTextRoundTrips) {
    // ASCII, two-, three- and four-byte characters, 200,000 units.
    const std::wstring piece = L"Show \xE9t\xE9 \x7D22\x685C \xD83D\xDE80 end.\n";
    std::wstring text;
    while (text.size() < 200000) text += piece;
    const auto units = static_cast<int32_t>(text.size());

    wchar_t* utf8 = nullptr;
    CHECK_EQUAL(NewUtf8WcsFromUtf16Wcs(text.c_str(), units, &utf8), 0);
    wchar_t* back = nullptr;
    CHECK_EQUAL(NewUtf16WcsFromUtf8Wcs(utf8, WcsLengthOf(utf8), &back), 0);
    CHECK_EQUAL(WcsLengthOf(back), units);
    CHECK_EQUAL(CompareWcs(back, text.c_str()), 0);
    FreeWcs(&utf8);
    FreeWcs(&back);
}
