// Utf8ChecksTests: cleaning binary data into text, counting code points and finding their
// offsets, and copying a Utf8Wcs into bytes. Inputs are exact-size copies, so a read past the
// data is caught by the address sanitizer.
#include "values/Utf8Checks.h"

#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "values/TextEncoding.h"
#include "values/TextTestHelpers.h"

struct Utf8ChecksFixture : TestFixture {};

namespace {

std::vector<char> Exact(const std::string& bytes) {
    return std::vector<char>(bytes.begin(), bytes.end());
}

int32_t Size(const std::vector<char>& bytes) {
    return static_cast<int32_t>(bytes.size());
}

}  // namespace

TEST_F(Utf8Checks, CleansBinaryDataIntoText) {
    struct Row {
        std::string data;
        const wchar_t* text;
    };
    const Row rows[] = {
        {"a\r\nb\rc\r", L"a\nb\nc\n"},
        {"\t\n", L"\t\n"},
        {"\x01\x7F", L""},
        {std::string("a\0b", 3), L"ab"},
        {"\xC3\xA9", L"\xC3\xA9"},
        {"\xC3"
         "A",
         L"A"},
        {"A\xA9", L"A"},
        {"x\xC3", L"x"},
        {"a\xE1\x81", L"a"},
        {"\xF0\x9F\x98\x80!", L"\xF0\x9F\x98\x80!"},
        // A lead byte above 0xF7 stays before three continuation bytes, which do not.
        {"\xF8\x81\x81\x81", L"\xF8"},
        {"", L""},
    };
    for (const Row& row : rows) {
        const std::vector<char> data = Exact(row.data);
        wchar_t* text = NewUtf8WcsFromBinaryData(data.data(), Size(data));
        CHECK_EQUAL(CompareWcs(text, row.text), 0);
        FreeWcs(&text);
    }

    const std::vector<char> data = Exact("a\r\xC3\xA9\x02");
    char* bytes = nullptr;
    CHECK_EQUAL(NewTextFromBinaryData(nullptr, &bytes, data.data(), Size(data)), 0);
    CHECK_EQUAL(CompareChars(bytes, "a\n\xC3\xA9"), 0);
    FreeChars(&bytes);
    CHECK_EQUAL(NewTextFromBinaryData(nullptr, nullptr, data.data(), Size(data)), 1);
    CHECK(NewUtf8WcsFromBinaryData(data.data(), -1) == nullptr);
}

TEST_F(Utf8Checks, CountsCodePoints) {
    struct Row {
        std::string bytes;
        int32_t result;
        int32_t count;
    };
    const Row rows[] = {
        {"hello", 0, 5},
        {"", 0, 0},
        {"\xC3\xA9", 0, 1},
        {"\xF0\x9F\x98\x80", 0, 1},
        {"\xF8\x80\x80\x80", 0, 1},
        {"\x01\x7F", 0, 2},
        {"ab\xC3", 1, 99},
        {"\x80", 1, 99},
        {"\xE2\x82\x41", 1, 99},
        {"\xF0\x9F\x98", 1, 99},
    };
    for (const Row& row : rows) {
        const std::vector<char> bytes = Exact(row.bytes);
        int32_t count = 99;
        CHECK_EQUAL(NumCodePointsInUtf8Chars(&count, bytes.data(), Size(bytes)), row.result);
        CHECK_EQUAL(count, row.count);
    }
}

TEST_F(Utf8Checks, FindsTheOffsetOfACodePoint) {
    struct Row {
        std::string bytes;
        int32_t index;
        int32_t result;
        int32_t offset;
    };
    const Row rows[] = {
        {"abcde", 4, 0, 4},
        {"abcde", 5, 1, 99},
        {"\xC3\xA9x", 1, 0, 2},
        {"\xE2\x82\xAC\xC3", 0, 0, 0},
        {"\xE2\x82\xAC\xC3", 1, 1, 99},
        {"\xC3x", 0, 1, 99},
        {"abc", -1, 1, 99},
        {"", 0, 1, 99},
    };
    for (const Row& row : rows) {
        const std::vector<char> bytes = Exact(row.bytes);
        int32_t offset = 99;
        CHECK_EQUAL(Utf8CharsOffsetOfCodePoint(&offset, bytes.data(), Size(bytes), row.index),
                    row.result);
        CHECK_EQUAL(offset, row.offset);
    }
}

TEST_F(Utf8Checks, CopiesValidUtf8WcsUpToTheCapacity) {
    char buffer[8] = "xxxxxxx";
    int32_t count = -1;
    CHECK_EQUAL(Utf8CharsFromUtf8Wcs(buffer, 8, &count, L"h\xC3\xA9!"), 0);
    CHECK_EQUAL(count, 4);
    CHECK_EQUAL(CompareChars(buffer, "h\xC3\xA9!xxx"), 0);
    CHECK_EQUAL(Utf8CharsFromUtf8Wcs(buffer, 2, &count, L"ab\r"), 0);
    CHECK_EQUAL(count, 2);

    // A CR or a character above 255 among the copied ones: nothing is copied.
    std::string before = buffer;
    count = -1;
    CHECK_EQUAL(Utf8CharsFromUtf8Wcs(buffer, 8, &count, L"ab\r"), 1);
    CHECK_EQUAL(Utf8CharsFromUtf8Wcs(buffer, 8, &count, L"a\x20AC"), 1);
    CHECK_EQUAL(count, -1);
    CHECK_EQUAL(CompareChars(buffer, before.c_str()), 0);
}

namespace {

// The cleaning as the byte test defines it, one position at a time over a NUL-terminated copy.
std::wstring CleanedByTheByteTest(const std::string& data) {
    std::wstring text;
    for (size_t i = 0; i < data.size(); ++i) {
        if (data[i] == '\r') {
            if (i + 1 == data.size() || data[i + 1] != '\n') text += L'\n';
        } else if (isValidUtf8CharsByte(data.c_str(), static_cast<int32_t>(i))) {
            text += static_cast<wchar_t>(static_cast<unsigned char>(data[i]));
        }
    }
    return text;
}

}  // namespace

TEST_F(Utf8Checks, CleaningKeepsExactlyWhatTheByteTestAccepts) {
    // Every string of five of these bytes, alone and after seven ASCII letters, so that the
    // runs copied at once start and end everywhere.
    const std::string alphabet = "A\n\r\x01\x7F\x80\xBF\xC3\xE1\xF1\xF9";
    const auto base = static_cast<int32_t>(alphabet.size());
    const std::string prefixes[] = {"", "abcdefg"};
    int32_t mismatches = 0;
    for (const std::string& prefix : prefixes) {
        for (int32_t code = 0; code < base * base * base * base * base; ++code) {
            std::string data = prefix;
            for (int32_t k = 0, rest = code; k < 5; ++k, rest /= base)
                data += alphabet[rest % base];
            const std::vector<char> exact = Exact(data);
            wchar_t* text = NewUtf8WcsFromBinaryData(exact.data(), Size(exact));
            if (CompareWcs(text, CleanedByTheByteTest(data).c_str()) != 0) ++mismatches;
            FreeWcs(&text);
        }
    }
    CHECK_EQUAL(mismatches, 0);
}
