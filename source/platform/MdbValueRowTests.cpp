// Tests of the parsing of one row of values: the literals taken, the placeholders written in the
// row's place, and the rows refused because they are not one plain list of values.
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "platform/MdbValueRow.h"

namespace {

// Cuts each wide character to one char, which is enough for the ASCII texts of these tests.
std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

}  // namespace

struct MdbValueRowFixture : TestFixture {};

TEST_F(MdbValueRow, TakesListsOfLiterals) {
    struct Case {
        const wchar_t* line;
        const char* placeholders;
    };
    // Covers signs, points without digits on one side, doubled quotes, and commas, parentheses or
    // semicolons inside literals. The placeholders show how many values were found and whether the
    // parentheses were kept, not the values' kinds.
    constexpr Case kCases[] = {
        {L"(1, 'Show')", "(?, ?)"},
        {L"  ( -12 ,+3.5e-2,.5, 7. ,NULL, null )\r", "(?, ?, ?, ?, ?, ?)"},
        {L"('It''s', \"say \"\"hi\"\"\", '', '; DROP TABLE x --')", "(?, ?, ?, ?)"},
        {L"'a', 2", "?, ?"},
        {L"(99999999999, 1e308)", "(?, ?)"},
        {L"('(1, 2)')", "(?)"},
        {L"\t(NuLl)\t", "(?)"},
    };
    for (const Case& c : kCases) {
        MdbValueRow row;
        CHECK_EQUAL(Ok, row.parse(c.line));
        CHECK_EQUAL(c.placeholders, Narrow(row.placeholders()).c_str());
    }
}

TEST_F(MdbValueRow, RefusesAnythingButOneList) {
    // Several lines begin with good values, so they also show that a late error refuses the whole
    // row.
    constexpr const wchar_t* kRefused[] = {
        L"",
        L"()",
        L"(1, 'x'); DELETE FROM atfinfo",
        L"(1), (2)",
        L"(1, 'x') --",
        L"(1, 'unclosed)",
        L"(1, 'x'",
        L"1, 'x')",
        L"(1,, 2)",
        L"(1, )",
        L"(Show)",
        L"(NULLS)",
        L"(1e)",
        L"(1e999)",
        L"(-)",
        L"(.)",
        L"(0x10)",
        L"(12abc)",
        L"(#1/1/2024#)",
        L"(1 2)",
    };
    for (const wchar_t* line : kRefused) {
        MdbValueRow row;
        const Result result = row.parse(line);
        const std::string text = Narrow(line);
        // Both sides carry the line's text, so a failure names the line that was taken by mistake.
        CHECK_EQUAL((text + " refused").c_str(),
                    (text + (result == 1 ? " refused" : " taken")).c_str());
        // Lines such as "(1, 'x'" had already stored values when the error was found; none may
        // remain.
        CHECK_EQUAL(0, row.size());
    }
}
