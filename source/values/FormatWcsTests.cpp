// Tests of FormatWcs: a text that fits, one exactly the buffer's size, and one that does not.
#include <cwchar>

#include "CppUnitLite/TestHarness.h"
#include "values/FormatWcs.h"

TEST(FormatWcsRefusesWhatDoesNotFit) {
    wchar_t buffer[8];
    CHECK_EQUAL(0, FormatWcs(buffer, 8, L"%ls.%d", L"ab", 12));
    CHECK(std::wcscmp(buffer, L"ab.12") == 0);
    // Seven characters and the NUL fill the buffer.
    CHECK_EQUAL(0, FormatWcs(buffer, 8, L"%ls", L"abcdefg"));
    CHECK(std::wcscmp(buffer, L"abcdefg") == 0);
    CHECK_EQUAL(1, FormatWcs(buffer, 8, L"%ls", L"abcdefgh"));
    CHECK_EQUAL(0, static_cast<int32_t>(buffer[0]));
    CHECK_EQUAL(1, FormatWcs(buffer, 0, L"x"));
    CHECK_EQUAL(1, FormatWcs(nullptr, 8, L"x"));
}
