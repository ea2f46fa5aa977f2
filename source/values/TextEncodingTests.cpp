// TextEncodingTests: what the conversion family does with unknown code pages, invalid input and
// buffers that are too small; the chains through code pages; line ends and the test that
// discards conversions mostly lost to '?'; the plain copies.
#include "values/TextEncoding.h"

#include <cstring>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "values/TextTestHelpers.h"

struct TextEncodingFixture : TestFixture {
    // Out arguments start at these, so a conversion that writes one on failure is caught.
    wchar_t untouchedWide[2] = L"u";
    char untouchedChars[2] = "u";
    wchar_t* wide = untouchedWide;
    char* chars = untouchedChars;

    [[nodiscard]] bool outputsUntouched() const {
        return wide == untouchedWide && chars == untouchedChars;
    }
};

TEST_F(TextEncoding, UnknownCodePageFailsEveryConversionButOfEmptyInput) {
    const wchar_t* unknown = L"##codePage1250";
    CHECK_EQUAL(NewUtf16WcsFromMultiByte("abc", 3, &wide, unknown), 1);
    CHECK_EQUAL(NewMultiByteFromUtf16Wcs(L"abc", 3, &chars, unknown), 1);
    CHECK_EQUAL(NewMultiByteFromWcs(L"abc", &chars, unknown), 1);
    CHECK_EQUAL(NewMultiByteFromMultiByte("abc", 3, &chars, unknown, CodePageUtf8), 1);
    CHECK_EQUAL(NewMultiByteFromMultiByte("abc", 3, &chars, CodePageUtf8, unknown), 1);
    CHECK_EQUAL(NewByteWcsFromUtf16Wcs(L"abc", 3, &wide, unknown), 1);
    CHECK_EQUAL(NewByteWcsFromMultiByte("abc", 3, &wide, CodePageUtf8, unknown), 1);
    CHECK_EQUAL(NewUtf16WcsFromByteWcs(L"abc", 3, &wide, unknown), 1);
    CHECK_EQUAL(RecodeByteWcs(L"abc", &wide, unknown, CodePageUtf8), 1);
    CHECK_EQUAL(NewByteWcsFromUtf8Wcs(L"abc", 3, &wide, unknown), 1);
    CHECK_EQUAL(NewMultiByteFromUtf8Chars("abc", 3, &chars, unknown), 1);
    CHECK_EQUAL(NewMultiByteFromUtf16Wcs(L"abc", 3, &chars, nullptr), 1);
    CHECK(outputsUntouched());

    CHECK_EQUAL(NewUtf16WcsFromMultiByte("", 0, &wide, unknown), 0);
    CHECK_EQUAL(CompareWcs(wide, L""), 0);
    FreeWcs(&wide);
    CHECK_EQUAL(NewMultiByteFromUtf16Wcs(L"", 0, &chars, unknown), 0);
    CHECK_EQUAL(CompareChars(chars, ""), 0);
    FreeChars(&chars);
}

TEST_F(TextEncoding, InvalidInputFailsWithoutOutput) {
    CHECK_EQUAL(NewMultiByteFromUtf8Chars("ab\xC0\xAF", 4, &chars, L"##codePage1252"), 1);
    CHECK_EQUAL(
        NewMultiByteFromMultiByte("\xED\xA0\x80", 3, &chars, CodePageUtf8, L"##codePage1252"), 1);
    CHECK_EQUAL(NewUtf16WcsFromUtf8Wcs(L"ab\xE2\x82", 4, &wide), 1);
    CHECK_EQUAL(NewByteWcsFromUtf8Wcs(L"\xF4\x90\x80\x80", 4, &wide, L"##codePage1252"), 1);
    CHECK_EQUAL(NewByteWcsFromMultiByte("\x81\x20", 2, &wide, L"##codePage932", CodePageUtf8), 1);
    CHECK_EQUAL(RecodeByteWcs(L"\x93", &wide, L"##codePage932", CodePageUtf8), 1);
    // A Utf8Wcs character above 255 is narrowed to its low byte: here a stray continuation.
    CHECK_EQUAL(NewUtf16WcsFromUtf8Wcs(L"\x20AC", 1, &wide), 1);
    // Counts no text can have, and missing texts.
    CHECK_EQUAL(NewUtf16WcsFromMultiByte("abc", -1, &wide, CodePageUtf8), 1);
    CHECK_EQUAL(NewMultiByteFromUtf16Wcs(L"abc", -3, &chars, CodePageUtf8), 1);
    CHECK_EQUAL(NewUtf16WcsFromByteWcs(L"abc", -1, &wide, CodePageUtf8), 1);
    CHECK_EQUAL(NewUtf16WcsFromMultiByte(nullptr, 3, &wide, CodePageUtf8), 1);
    CHECK_EQUAL(NewMultiByteFromWcs(nullptr, &chars, CodePageUtf8), 1);
    CHECK_EQUAL(RecodeByteWcs(nullptr, &wide, CodePageUtf8, CodePageUtf8), 1);
    CHECK(outputsUntouched());
    CHECK_EQUAL(NewUtf16WcsFromMultiByte("abc", 3, nullptr, CodePageUtf8), 1);
}

TEST_F(TextEncoding, ConversionsChainThroughCodePages) {
    struct Row {
        const wchar_t* from;
        const wchar_t* sourcePage;
        const wchar_t* targetPage;
        const wchar_t* to;
    };
    // Byte wide texts recoded from page to page.
    const Row rows[] = {
        {L"caf\xC3\xA9", CodePageUtf8, L"##codePage1252", L"caf\xE9"},
        {L"\xC0\xFF", L"##codePage1251", CodePageUtf8, L"\xD0\x90\xD1\x8F"},
        {L"\x80", L"##codePage1252", L"##codePage1251", L"\x88"},
        {L"\x82", L"##platformDefault", L"##codePage1252", L"\xE9"},
        {L"\xB1\xB2", L"##codePage932", L"##codePage1252", L"??"},
        {L"\xD6\xD0", L"##codePage936", L"##codePage950", L"\xA4\xA4"},
    };
    for (const Row& row : rows) {
        wchar_t* out = nullptr;
        CHECK_EQUAL(RecodeByteWcs(row.from, &out, row.sourcePage, row.targetPage), 0);
        CHECK_EQUAL(CompareWcs(out, row.to), 0);
        FreeWcs(&out);
    }

    CHECK_EQUAL(NewByteWcsFromUtf8Wcs(L"caf\xC3\xA9", 5, &wide, L"##codePage1252"), 0);
    CHECK_EQUAL(CompareWcs(wide, L"caf\xE9"), 0);
    FreeWcs(&wide);

    // A text the page cannot hold converts to '?' and is then discarded as lost.
    CHECK_EQUAL(NewByteWcsFromUtf16Wcs(L"\x4E2D\x6587\x5B57", 3, &wide, L"##codePage1252"), 0);
    CHECK_EQUAL(CompareWcs(wide, L"???"), 0);
    if (wide != nullptr) {
        CHECK(discardFailedConversion(wide));
        CHECK_EQUAL(CompareWcs(wide, L""), 0);
    }
    FreeWcs(&wide);
}

TEST_F(TextEncoding, CopiesIntoBuffersFitOrLeaveThemAsTheyWere) {
    wchar_t buffer[8];
    std::wmemset(buffer, L'x', 8);
    CHECK_EQUAL(CopyUtf16WcsToUtf8WcsBuffer(buffer, 3, L"\x20AC", 1), 1);
    CHECK_EQUAL(buffer[0], L'x');
    CHECK_EQUAL(CopyUtf16WcsToUtf8WcsBuffer(buffer, 4, L"\x20AC", 1), 0);
    CHECK_EQUAL(CompareWcs(buffer, L"\xE2\x82\xAC"), 0);

    std::wmemset(buffer, L'x', 8);
    CHECK_EQUAL(CopyUtf8WcsToUtf16Buffer(buffer, 1, L"\xE2\x82\xAC", 3), 1);
    CHECK_EQUAL(buffer[0], L'x');
    CHECK_EQUAL(CopyUtf8WcsToUtf16Buffer(buffer, 8, L"\xC0", 1), 1);
    CHECK_EQUAL(buffer[0], L'x');
    CHECK_EQUAL(CopyUtf8WcsToUtf16Buffer(buffer, 2, L"\xE2\x82\xAC", 3), 0);
    CHECK_EQUAL(CompareWcs(buffer, L"\x20AC"), 0);
}

TEST_F(TextEncoding, LineEndsBecomeCrLf) {
    struct Row {
        std::string text;
        std::string crLf;
    };
    const Row rows[] = {
        {"a\nb\r\n", "a\r\nb\r\n"}, {"\n", "\r\n"},
        {"\r\n\n", "\r\n\r\n"},     {"\n\n", "\r\n\r\n"},
        {"ab\r", "ab\r"},           {std::string("a\0\n", 3), std::string("a\0\r\n", 4)}};
    for (const Row& row : rows) {
        int32_t length = -1;
        CHECK_EQUAL(NewCrLfCharsFromChars(&chars, &length, row.text.data(),
                                          static_cast<int32_t>(row.text.size())),
                    0);
        CHECK_EQUAL(length, static_cast<int32_t>(row.crLf.size()));
        if (length == static_cast<int32_t>(row.crLf.size())) {
            CHECK_EQUAL(std::memcmp(chars, row.crLf.data(), row.crLf.size()), 0);
        }
        FreeChars(&chars);
    }

    int32_t length = -1;
    CHECK_EQUAL(NewCrLfCharsFromByteWcs(&chars, &length, L"\x20AC\n", 2), 0);
    CHECK_EQUAL(length, 3);
    if (length == 3) CHECK_EQUAL(std::memcmp(chars, "\xAC\r\n", 3), 0);
    FreeChars(&chars);

    // Empty texts give no buffer and a failure, which callers take as an empty file.
    chars = untouchedChars;
    CHECK_EQUAL(NewCrLfCharsFromChars(&chars, &length, "", 0), 1);
    CHECK(chars == nullptr);
    CHECK_EQUAL(length, 0);
    chars = untouchedChars;
    length = -1;
    CHECK_EQUAL(NewCrLfCharsFromByteWcs(&chars, &length, L"", 0), 1);
    CHECK(chars == nullptr);
    CHECK_EQUAL(length, 0);
}

TEST_F(TextEncoding, DiscardsConversionsMostlyLostToQuestionMarks) {
    struct Row {
        const wchar_t* text;
        bool discarded;
    };
    const Row rows[] = {
        {L"abc?defg", false},    // one '?' is never enough
        {L"ab?cdefg?h", false},  // two in ten: a fifth
        {L"ab?cdef?", true},     // two in eight: exactly a quarter
        {L"??", true},          {L"?", false}, {L"", false},
    };
    for (const Row& row : rows) {
        std::wstring text = row.text;
        CHECK_EQUAL(discardFailedConversion(text.data()), row.discarded);
        CHECK_EQUAL(text.c_str()[0] == 0, row.discarded || text.empty());
    }
    CHECK(WcsCharFractionAtLeast(L"a-b-", L'-', 2, 0.5));
    CHECK(!WcsCharFractionAtLeast(L"a-b-c", L'-', 2, 0.5));
    CHECK(!WcsCharFractionAtLeast(L"a-b-", L'-', 3, 0.1));
}

TEST_F(TextEncoding, PlainCopiesKeepEveryCharacter) {
    const wchar_t withNul[] = {L'a', 0, L'b'};
    wide = NewWcsFromWcsRange(withNul, 3);
    CHECK(wide != nullptr);
    const wchar_t expectedRange[] = {L'a', 0, L'b', 0};
    CHECK_EQUAL(std::memcmp(wide, expectedRange, sizeof expectedRange), 0);
    FreeWcs(&wide);

    // Bytes above 127 are zero-extended, never sign-extended.
    wide = NewByteWcsFromChars("\xFF\x80", 2);
    CHECK_EQUAL(CompareWcs(wide, L"\xFF\x80"), 0);
    FreeWcs(&wide);

    chars = NewCharsFromByteWcs(L"\x20AC\x0141", 2);
    CHECK_EQUAL(CompareChars(chars, "\xAC\x41"), 0);
    FreeChars(&chars);

    chars = NewCharsFromBinaryData("a\0b", 3);
    CHECK(chars != nullptr);
    CHECK_EQUAL(std::memcmp(chars, "a\0b\0", 4), 0);
    FreeChars(&chars);

    CHECK(NewByteWcsFromChars("ab", -1) == nullptr);
    CHECK(NewWcsFromWcsRange(L"ab", -1) == nullptr);
    CHECK_EQUAL(static_cast<int32_t>(WcsSizeInBytes(L"abc")),
                static_cast<int32_t>(4 * sizeof(wchar_t)));
    CHECK_EQUAL(WcsCountOccurrences(L"aaaa", L"aa"), 2);
    CHECK_EQUAL(WcsCountOccurrences(L"aaaa", L""), 0);
}
