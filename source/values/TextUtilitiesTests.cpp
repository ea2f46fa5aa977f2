// TextUtilitiesTests: the ASCII character tests and the trimming of trailing blanks.
#include "values/TextUtilities.h"

#include "CppUnitLite/TestHarness.h"

struct TextUtilitiesFixture : TestFixture {};

TEST_F(TextUtilities, CountsLeadingAsciiDigits) {
    struct Row {
        const wchar_t* text;
        int32_t digits;
    };
    // Arabic-Indic and full-width digits are not digits here.
    const Row rows[] = {{L"123abc", 3}, {L"0099", 4},         {L"", 0},
                        {L"a12", 0},    {L"\x0661\x0662", 0}, {L"12\xFF13", 2}};
    for (const Row& row : rows) CHECK_EQUAL(WcsCountLeadingDigits(row.text), row.digits);
}

TEST_F(TextUtilities, TestsAndLowersAsciiLettersOnly) {
    struct Row {
        wchar_t character;
        bool letter;
        wchar_t lower;
    };
    // The neighbours of both letter ranges, and capitals outside ASCII.
    const Row rows[] = {{L'A', true, L'a'},      {L'Z', true, L'z'},     {L'a', true, L'a'},
                        {L'z', true, L'z'},      {L'@', false, L'@'},    {L'[', false, L'['},
                        {L'`', false, L'`'},     {L'{', false, L'{'},    {L'5', false, L'5'},
                        {0x00C1, false, 0x00C1}, {0x0391, false, 0x0391}};
    for (const Row& row : rows) {
        CHECK_EQUAL(isAsciiLetter(row.character), row.letter);
        CHECK_EQUAL_HEX(asciiToLower(row.character), row.lower);
    }
}

TEST_F(TextUtilities, TrimEndStopsAfterTheLastOtherCharacter) {
    struct Row {
        const wchar_t* text;
        int32_t end;
    };
    // A carriage return is no blank and stops the trimming.
    const Row rows[] = {{L"abc  \t\n", 3}, {L"abc\r", 4}, {L"abc \r", 5},
                        {L"   ", 0},       {L"", 0},      {L"a b ", 3}};
    for (const Row& row : rows) {
        CHECK_EQUAL(static_cast<int32_t>(findTrimEnd(row.text) - row.text), row.end);
    }
    const wchar_t* text = L"ab   cd";
    CHECK(findTrimEndInRange(text + 2, text + 5) == text + 2);
    CHECK(findTrimEndInRange(text, text + 5) == text + 2);
    CHECK(findTrimEndInRange(text, text + 7) == text + 7);
}
