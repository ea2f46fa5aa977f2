// Base64Tests: the standard vectors, every character of the alphabet, and bad arguments.
#include "values/Base64.h"

#include <cstring>
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "values/TextEncoding.h"

// Encodes known byte strings and compares the text with the expected one, then checks what bad
// arguments give. The good cases go through CheckEncodes, which runs both public functions on the
// same bytes, so the string and the array form cannot drift apart unnoticed.
struct Base64Fixture : TestFixture {};

namespace {

void CheckEncodes(const std::string& data, const std::string& text) {
    CHECK_EQUAL(Base64StringFromBinaryData(data.data(), static_cast<int32_t>(data.size())).c_str(),
                text.c_str());
    char* chars = nullptr;
    int32_t length = -1;
    CHECK_EQUAL(NewBase64CharsFromBinaryData(data.data(), static_cast<int32_t>(data.size()), &chars,
                                             &length),
                0);
    CHECK_EQUAL(length, static_cast<int32_t>(text.size()));
    // The array has no terminator, so it is read by length, and only when the reported length is
    // the expected one; otherwise the comparison could read past its end.
    if (chars != nullptr && length == static_cast<int32_t>(text.size())) {
        CHECK_EQUAL(std::string(chars, text.size()).c_str(), text.c_str());
    }
    FreeChars(&chars);
}

}  // namespace

TEST_F(Base64, EncodesTheStandardVectors) {
    struct Row {
        std::string data;
        std::string text;
    };
    // The padding after one and two final bytes; the gzip and JPEG signatures the page reads.
    const Row rows[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\x1F\x8B\x08", "H4sI"},
        {"\xFF\xD8\xFF", "/9j/"},
        {std::string("\0\0", 2), "AAA="},
        {"\xFB\xFF", "+/8="},
    };
    for (const Row& row : rows) CheckEncodes(row.data, row.text);
}

TEST_F(Base64, UsesEveryCharacterOfTheAlphabetInOrder) {
    // The 64 six-bit values 0 to 63 packed into 48 bytes encode to the alphabet itself.
    std::string data;
    uint32_t bits = 0;
    int32_t bitCount = 0;
    for (uint32_t value = 0; value < 64; ++value) {
        bits = (bits << 6) | value;
        bitCount += 6;
        // Takes the top eight waiting bits as a byte: after the values 0 and 1 there are 12 bits,
        // one byte leaves and 4 bits wait. In total 64 x 6 = 384 bits make exactly 48 bytes, so
        // none are left over.
        while (bitCount >= 8) {
            bitCount -= 8;
            data += static_cast<char>((bits >> bitCount) & 0xFF);
        }
    }
    CheckEncodes(data, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
}

TEST_F(Base64, RefusesBadArguments) {
    // Recognisable starting values show that a refused call writes neither output.
    char untouched[] = "u";
    char* chars = untouched;
    int32_t length = -1;
    CHECK_EQUAL(NewBase64CharsFromBinaryData("abc", -1, &chars, &length), 1);
    CHECK_EQUAL(NewBase64CharsFromBinaryData(nullptr, 3, &chars, &length), 1);
    CHECK(chars == untouched);
    CHECK_EQUAL(length, -1);
    CHECK_EQUAL(Base64StringFromBinaryData("abc", -1).c_str(), "");
}
