// FileUnitTests: the stand-alone file tests over the test data in the data directory.
#include "platform/FileUnitTests.h"

#include <cwchar>

#include "CppUnitLite/TestHarness.h"
#include "platform/DataDirectory.h"
#include "platform/Files.h"
#include "values/TextEncoding.h"
#include "values/Utf8Checks.h"
#include "values/Uval.h"
#include "values/UvalReader.h"

namespace {

constexpr wchar_t kScratchFile[] = L"unitTest/filetest.txt";
constexpr wchar_t kDefinitionFile[] =
    L"zeb/zeb000xxxxxx/zeb000000xxx/zeb000000000/zeb000000000-0001.txt";
constexpr wchar_t kMissingFile[] = L"zeb/zeb000xxxxxx/zeb000000xxx/zeb000000000/ferryboat.txt";

struct DataPath {
    explicit DataPath(const wchar_t* name) {
        JoinPath(text, kDataDirectoryCapacity, DataDirectory(), name);
    }
    wchar_t text[kDataDirectoryCapacity];
};

// Loads the file as text and compares its length and first character, clearing passed on a
// mismatch; false when the file did not load at all. The text is freed.
bool LoadAndCompare(const wchar_t* path, size_t length, wchar_t first, bool& passed) {
    wchar_t* text = LoadTextFile(path);
    if (text == nullptr) return false;
    if (std::wcslen(text) != length || text[0] != first) passed = false;
    FreeWcs(&text);
    return true;
}

// The loader on one test data file: the size, then the first five bytes when there are five.
void CheckLoadedData(const wchar_t* name, int32_t wantedSize, const int32_t (&wantedBytes)[5]) {
    const DataPath path(name);
    char* bytes = nullptr;
    int32_t size = 0;
    LoadBinaryFileOptionallyCompressed(&bytes, &size, path.text);
    CHECK_EQUAL(wantedSize, size);
    if (bytes != nullptr && size >= 5) {
        for (int32_t i = 0; i < 5; ++i) {
            CHECK_EQUAL(wantedBytes[i], static_cast<long>(static_cast<signed char>(bytes[i])));
        }
    }
    FreeCharBuffer(&bytes);
}

}  // namespace

Result FileUnitTest() {
    bool passed = true;
    const DataPath path(kScratchFile);
    if (SaveCharsAsTextFile("strawberry", path.text) != Ok) passed = false;
    if (!LoadAndCompare(path.text, 10, L's', passed)) return 1;
    if (SaveTextFile(L"blueberry", path.text) != Ok) passed = false;
    if (!LoadAndCompare(path.text, 9, L'b', passed)) return 1;
    // A byte file cannot hold U+4E00: the save must fail rather than write another text.
    if (SaveTextFile(L"rasp\x4E00"
                     L"berry",
                     path.text) == Ok)
        passed = false;
    if (SaveTextFile(L"", path.text) != Ok) passed = false;
    if (!LoadAndCompare(path.text, 0, 0, passed)) return 1;
    RemoveFile(path.text);

    const DataPath definition(kDefinitionFile);
    wchar_t* text = LoadTextFile(definition.text);
    if (text == nullptr || std::wcsstr(text, L"zeb") == nullptr) passed = false;
    FreeWcs(&text);
    const DataPath missing(kMissingFile);
    text = LoadTextFile(missing.text);
    if (text != nullptr) passed = false;
    FreeWcs(&text);

    if (SaveTextFile(L"\nb\nl\nu\ne\n\x0001"
                     L"berry",
                     path.text) != Ok)
        passed = false;
    constexpr wchar_t kTabbed[] = L"\nb\nl\nu\ne\nberry\t\t\t\t\t";
    if (SaveTextFile(kTabbed, path.text) != Ok) passed = false;
    int32_t size = 0;
    if (FileSizeFromPath(&size, path.text) != Ok || size != 24) passed = false;
    text = LoadTextFile(path.text);
    if (text == nullptr) return 1;
    if (std::wcslen(text) != 19 || std::wcscmp(text, kTabbed) != 0) passed = false;
    FreeWcs(&text);

    struct RawCase {
        const char* bytes;
        int32_t count;
        size_t length;
        wchar_t first;
    };
    // Control bytes and the NUL are dropped; CR LF and lone CRs become line feeds.
    const RawCase raw[] = {{"\x05\x7F\x01\n\n\n\n\n\n\n\n\n\n", 14, 10, L'\n'},
                           {"\r\r\r\rmelon\r", 11, 10, L'\n'},
                           {"\r\nmelon\r\n", 10, 7, L'\n'}};
    for (const RawCase& c : raw) {
        if (SaveBinaryFile(c.bytes, c.count, path.text) != Ok) passed = false;
        if (!LoadAndCompare(path.text, c.length, c.first, passed)) return 1;
    }
    RemoveFile(path.text);
    return passed ? Ok : 1;
}

Result LoadBinaryFileOptionallyCompressedTestCompressedData() {
    CheckLoadedData(L"unitTest/test_compressed.zes", 11, {72, 69, 76, 76, 79});
    return Ok;
}

Result LoadBinaryFileOptionallyCompressedTestUncompressedData() {
    CheckLoadedData(L"unitTest/TestShow.zes", 535, {40, 115, 99, 114, 105});
    return Ok;
}

Result PerformanceReadTreeTest() {
    const DataPath path(L"unitTest/LargeShow.zes");
    char* bytes = nullptr;
    int32_t size = 0;
    const Result loaded = LoadBinaryFile(&bytes, &size, path.text);
    CHECK_EQUAL(loaded, 0);
    // Checked as a pointer, not as the text it holds.
    const void* zesBinaryData = bytes;
    CHECK_NOT_EQUAL(NULL, zesBinaryData);
    if (loaded != Ok || bytes == nullptr) {
        FreeCharBuffer(&bytes);
        return 1;
    }
    wchar_t* text = NewUtf8WcsFromBinaryData(bytes, size);
    FreeCharBuffer(&bytes);
    const void* zesString = text;
    CHECK_NOT_EQUAL(zesString, NULL);
    if (text == nullptr) return 1;
    Uval* tree = nullptr;
    CHECK_EQUAL(0, readTree(&tree, text));
    FreeUval(&tree);
    FreeWcs(&text);
    return Ok;
}
