// Tests of caliber texts: the standard calibers by their inch names, other calibers by their
// metres twice, a buffer too small for the text, and reading the metres back.
#include <cwchar>

#include "CppUnitLite/TestHarness.h"
#include "definitions/CaliberText.h"
#include "values/TextTestHelpers.h"

TEST(CaliberTextNamesTheStandardCalibersInInches) {
    struct Case {
        float meters;
        const wchar_t* expected;
    };
    constexpr Case kCases[] = {
        {0.025f, L"0.025 1\""},     {0.0375f, L"0.0375 1.5\""}, {0.051f, L"0.051 2\""},
        {0.0625f, L"0.0625 2.5\""}, {0.076f, L"0.076 3\""},     {0.102f, L"0.102 4\""},
        {0.127f, L"0.127 5\""},     {0.152f, L"0.152 6\""},     {0.203f, L"0.203 8\""},
        {0.254f, L"0.254 10\""},    {0.305f, L"0.305 12\""},    {0.075f, L"0.075 0.075"},
        {0.5f, L"0.5 0.5"},
    };
    for (const Case& c : kCases) {
        wchar_t text[100];
        CHECK_EQUAL(Ok, CaliberText(text, 100, c.meters));
        CHECK_EQUAL(0, CompareWcs(text, c.expected));
    }
}

TEST(CaliberTextNeedsRoomForItsNul) {
    wchar_t text[9];
    std::wmemset(text, L'x', 9);
    CHECK_EQUAL(1, CaliberText(text, 8, 0.076f));  // eight characters and the NUL
    CHECK_EQUAL(L'x', text[0]);
    CHECK_EQUAL(Ok, CaliberText(text, 9, 0.076f));
    CHECK_EQUAL(0, CompareWcs(text, L"0.076 3\""));
}

TEST(NewCaliberTextIsInterned) {
    const wchar_t* first = NewCaliberText(0.102f);
    CHECK_EQUAL(0, CompareWcs(first, L"0.102 4\""));
    CHECK_EQUAL(first, NewCaliberText(0.102f));
}

TEST(FloatFromWcsOrReadsTheLeadingFloat) {
    CHECK(FloatFromWcsOr(L"0.076 3\"", 1.0f) == 0.076f);
    CHECK(FloatFromWcsOr(L"0.25", 1.0f) == 0.25f);
    CHECK(FloatFromWcsOr(L"inches", 7.0f) == 7.0f);
    CHECK(FloatFromWcsOr(L"", 7.0f) == 7.0f);
}
