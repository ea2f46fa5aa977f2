// Tests of the paths of a definition's files from its id and version.
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/DefinitionTestHelpers.h"
#include "definitions/ZebPathname.h"

// Checks the exact text of definition and index paths and the smallest buffer that holds them.
// Each test runs a table of ids, then uses the length of its first expected path to try capacities
// around the limit. Only strings are built, so the folder "/d" need not exist.
struct ZebPathnameFixture : TestFixture {};

TEST_F(ZebPathname, TreeOfIdsAndVersion) {
    struct Case {
        uint32_t id;
        int32_t version;
        const char* expected;
    };
    // Id 1234567 gives the groups 001 and 001234 by whole division. The widths are minimums, so
    // 3000000000, which needs the unsigned type, widens them to 3000 and 3000000.
    const Case kCases[] = {
        {7, 1, "/d/zeb/zeb000xxxxxx/zeb000000xxx/zeb000000007/zeb000000007-0001.txt"},
        {1234567, 12, "/d/zeb/zeb001xxxxxx/zeb001234xxx/zeb001234567/zeb001234567-0012.txt"},
        {3000000000u, 0, "/d/zeb/zeb3000xxxxxx/zeb3000000xxx/zeb3000000000/zeb3000000000-0000.txt"},
    };
    wchar_t path[200];
    for (const Case& c : kCases) {
        CHECK_EQUAL(Ok, ZebPathnameFromIdAndVersion(path, 200, L"/d", c.id, c.version));
        CHECK_EQUAL(c.expected, AsciiFromWcs(path).c_str());
    }
    // The path and its NUL must fit: one character less leaves an empty buffer.
    const int32_t length = static_cast<int32_t>(std::string(kCases[0].expected).size());
    // The length leaves out the NUL, hence the one extra place.
    CHECK_EQUAL(Ok, ZebPathnameFromIdAndVersion(path, length + 1, L"/d", 7, 1));
    CHECK_EQUAL(1, ZebPathnameFromIdAndVersion(path, length, L"/d", 7, 1));
    CHECK_EQUAL(0, static_cast<int32_t>(path[0]));
}

TEST_F(ZebPathname, IndexFileInTheDefinitionsFolder) {
    struct Case {
        uint32_t id;
        const char* expected;
    };
    const Case kCases[] = {
        {1, "/d/zeb/zeb000xxxxxx/zeb000000xxx/zeb000000001/index.txt"},
        {2001, "/d/zeb/zeb000xxxxxx/zeb000002xxx/zeb000002001/index.txt"},
        {3002001, "/d/zeb/zeb003xxxxxx/zeb003002xxx/zeb003002001/index.txt"},
    };
    wchar_t path[200];
    for (const Case& c : kCases) {
        CHECK_EQUAL(Ok, ZebIndexPathnameFromId(path, 200, L"/d", c.id));
        CHECK_EQUAL(c.expected, AsciiFromWcs(path).c_str());
    }
    // Neither a cut folder nor a cut file name is left behind.
    const int32_t length = static_cast<int32_t>(std::string(kCases[0].expected).size());
    CHECK_EQUAL(Ok, ZebIndexPathnameFromId(path, length + 1, L"/d", 1));
    // At the full length only the NUL is missing, at 20 the folder itself is cut, and at 1 there
    // is room for nothing but a NUL.
    for (const int32_t capacity : {length, 20, 1}) {
        // The marker shows that the failing call itself empties the buffer, not an earlier one.
        path[0] = L'x';
        CHECK_EQUAL(1, ZebIndexPathnameFromId(path, capacity, L"/d", 1));
        CHECK_EQUAL(0, static_cast<int32_t>(path[0]));
    }
}
