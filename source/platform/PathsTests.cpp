// Tests of the path texts: joining, file names, extensions, canonical joins and the directory
// test.
#include <cwchar>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "platform/DataDirectory.h"
#include "platform/Paths.h"
#include "platform/PlatformTestHelpers.h"
#include "values/TextTestHelpers.h"
#include "values/TextUtilities.h"

// Runs the path functions on tables of inputs and wanted texts, then on buffers exactly large
// enough and one unit too small. The results read in two ways: JoinPath returns true when the text
// does not fit, while ReplaceExtension and AppendRelativePath return 0 for success and 1 for
// failure. Only the directory test touches the file system, inside a scratch folder.
struct PathsFixture : TestFixture {};

TEST_F(Paths, JoinPathReportsWhatDoesNotFit) {
    wchar_t buffer[32];
    // 10 characters, the separator and 13 more make 24, well within 32.
    CHECK_EQUAL(false, JoinPath(buffer, 32, L"cantaloupe", L"blueberry.txt"));
    CHECK_EQUAL(0, CompareWcs(buffer, L"cantaloupe/blueberry.txt"));
    // 24 characters and the NUL: 25 fits exactly, 24 does not.
    CHECK_EQUAL(false, JoinPath(buffer, 25, L"cantaloupe", L"blueberry.txt"));
    CHECK_EQUAL(true, JoinPath(buffer, 24, L"cantaloupe", L"blueberry.txt"));
    // A join that does not fit leaves an empty text, not a cut one.
    CHECK_EQUAL(0, std::wcslen(buffer));
    // Joining onto a directory held in the same buffer.
    std::wcscpy(buffer, L"zeb");
    CHECK_EQUAL(false, JoinPath(buffer, 32, buffer, L"zeb000xxxxxx"));
    CHECK_EQUAL(0, CompareWcs(buffer, L"zeb/zeb000xxxxxx"));
}

TEST_F(Paths, FileNameIsThePartAfterTheLastSeparator) {
    struct Case {
        const wchar_t* path;
        const wchar_t* name;
    };
    // Besides '/', both '\' and the colon of a drive end the folder part, and a path that ends in
    // a separator has an empty name.
    const Case cases[] = {{L"c:blueberry.txt", L"blueberry.txt"},
                          {L"blueberry.txt", L"blueberry.txt"},
                          {L"a/b\\c", L"c"},
                          {L"/data/zeb/", L""},
                          {L"", L""}};
    for (const Case& c : cases) CHECK_EQUAL(0, CompareWcs(FileNameFromPath(c.path), c.name));
    const wchar_t* path = L"a/b";
    // The result points into the path that was passed, two characters on; it is no copy.
    CHECK_EQUAL(path + 2, FileNameFromPath(path));
}

TEST_F(Paths, ReplaceExtensionChangesOnlyTheFileNamesExtension) {
    struct Case {
        const wchar_t* path;
        const wchar_t* extension;
        const wchar_t* wanted;
    };
    // The dot in "dir.v2" must survive, with either separator, and of two dots in a name only the
    // last one counts.
    const Case cases[] = {{L"show.zes", L".wav", L"show.wav"},
                          {L"dir.v2\\show", L".wav", L"dir.v2\\show.wav"},
                          {L"/data/dir.v2/show", L".avi", L"/data/dir.v2/show.avi"},
                          {L"/data/show.v2.zes", L".wav", L"/data/show.v2.wav"},
                          {L"show", L"", L"show"}};
    for (const Case& c : cases) {
        wchar_t buffer[64];
        CHECK_EQUAL(0, ReplaceExtension(buffer, 64, c.extension, c.path));
        CHECK_EQUAL(0, CompareWcs(buffer, c.wanted));
    }
    // The room asked for is the whole path and the extension, whatever is cut off.
    wchar_t buffer[13] = L"untouched";
    // "show.zes" and ".wav" ask for 8 + 4 + 1 = 13 units, although "show.wav" would fit in 9.
    CHECK_EQUAL(1, ReplaceExtension(buffer, 12, L".wav", L"show.zes"));
    CHECK_EQUAL(0, CompareWcs(buffer, L"untouched"));
    CHECK_EQUAL(0, ReplaceExtension(buffer, 13, L".wav", L"show.zes"));
    CHECK_EQUAL(0, CompareWcs(buffer, L"show.wav"));
}

TEST_F(Paths, AppendRelativePathGivesTheCanonicalPath) {
    struct Case {
        const wchar_t* directory;
        const wchar_t* relative;
        const wchar_t* wanted;
    };
    // Covers ".." over one and two parts, "." parts, trailing separators, a ".." that cannot climb
    // above the root, and an empty text on either side.
    const Case cases[] = {{L"/a/b/", L"../data", L"/a/data"},
                          {L"/a/b", L"../../data", L"/data"},
                          {L"/a/b/", L"..", L"/a"},
                          {L"/a/b/", L"./c/./d/", L"/a/b/c/d"},
                          {L"/", L"..", L"/"},
                          {L"/a", L"", L"/a"},
                          {L"", L"data/zeb", L"data/zeb"}};
    for (const Case& c : cases) {
        wchar_t buffer[64];
        CHECK_EQUAL(0, AppendRelativePath(c.directory, c.relative, buffer, 64));
        CHECK_EQUAL(0, CompareWcs(buffer, c.wanted));
    }
    wchar_t small[8] = L"kept";
    // The joined text "/a/b/../data" is longer, but only the canonical "/a/data" has to fit: 7
    // characters and the NUL, so 8 units do and 7 do not.
    CHECK_EQUAL(1, AppendRelativePath(L"/a/b/", L"../data", small, 7));
    CHECK_EQUAL(0, CompareWcs(small, L"kept"));
    CHECK_EQUAL(0, AppendRelativePath(L"/a/b/", L"../data", small, 8));
    // A path that is no UTF-8 (a lone continuation byte) or holds a unit above a byte.
    CHECK_EQUAL(1, AppendRelativePath(L"/a/\x80", L"data", small, 8));
    CHECK_EQUAL(1, AppendRelativePath(L"/a", L"\x4E00", small, 8));
}

TEST_F(Paths, IsDirectoryOnlyForExistingDirectories) {
    ScratchFolder scratch(L"paths");
    CHECK(scratch.isReady());
    CHECK(IsDirectory(scratch.path()));
    CHECK(IsDirectory(DataDirectory()));
    CHECK(WriteFileBytes(scratch.bytes(L"file.txt"), "x"));
    // The file exists, so this shows that existing is not enough.
    CHECK_EQUAL(false, IsDirectory(scratch.join(L"file.txt").c_str()));
    CHECK_EQUAL(false, IsDirectory(scratch.join(L"missing").c_str()));
    CHECK_EQUAL(false, IsDirectory(L""));
}
