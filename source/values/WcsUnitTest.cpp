// WcsUnitTest: one pass flag for all checks; the result is its only report.
#include "values/WcsUnitTest.h"

#include <cstring>

#include "values/TextEncoding.h"

Result WcsUnitTest() {
    bool passed = true;

    struct CountCase {
        const wchar_t* text;
        const wchar_t* pattern;
        int32_t count;
    };
    // Occurrences do not overlap ("gg" twice in five g), and a longer pattern never occurs.
    static const CountCase kCounts[] = {
        {L"dog doggggg", L"dog", 2},         {L"dog doggggg", L"gg", 2},
        {L"dog doggggg", L"cat", 0},         {L"", L"cat", 0},
        {L"dog doggggg", L"dog doggggg", 1}, {L"dog doggggg", L"dog dogggggy", 0}};
    for (const CountCase& c : kCounts) {
        if (WcsCountOccurrences(c.text, c.pattern) != c.count) passed = false;
    }

    // A copy needs room for a NUL after the characters; one that does not fit changes nothing.
    // Only the low byte of each character is copied: U+0100 becomes a terminating zero.
    static const wchar_t kLowAndHigh[] = {0x0001, 0x0100, 0};
    char buffer[10];
    buffer[0] = 'a';
    if (CopyWcsToChars(buffer, 10, L"1234567890", 10) != 1 || buffer[0] != 97) passed = false;
    if (CopyWcsToChars(buffer, 10, L"123456789", 9) != Ok ||
        std::strcmp(buffer, "123456789") != 0) {
        passed = false;
    }
    if (CopyWcsToChars(buffer, 10, L"", 0) != Ok || std::strcmp(buffer, "") != 0) passed = false;
    buffer[0] = 'a';
    if (CopyWcsToChars(buffer, 2, kLowAndHigh, 2) != 1 || buffer[0] != 97) passed = false;
    if (CopyWcsToChars(buffer, 10, kLowAndHigh, 2) != Ok || buffer[0] != 1 || buffer[1] != 0) {
        passed = false;
    }

    return passed ? Ok : 1;
}
