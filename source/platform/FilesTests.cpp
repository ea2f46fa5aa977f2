// Tests of the file helpers beyond the stand-alone file test: saves that fail keep the old
// file, empty, missing and odd files, text line ends, and the gzip loader on corrupt data.
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "platform/Files.h"
#include "platform/PlatformTestHelpers.h"

namespace {

size_t EntriesIn(const std::string& folder) {
    std::error_code error;
    size_t count = 0;
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        ++count;
    }
    return count;
}

void SetTrailerSize(std::string& packed, uint32_t size) {
    for (int i = 0; i < 4; ++i) {
        packed[packed.size() - 4 + i] = static_cast<char>(size >> (8 * i));
    }
}

}  // namespace

struct FilesFixture : TestFixture {};

TEST_F(Files, AFailedSaveLeavesTheOldFileAndNoTemporaryFile) {
    ScratchFolder scratch(L"save");
    CHECK(scratch.isReady());
    const std::wstring path = scratch.join(L"show.zes");
    CHECK_EQUAL(0, SaveBinaryFile("old show", 8, path.c_str()));
    CHECK_EQUAL(0, chmod(scratch.bytes(L"show.zes").c_str(), 0640));
    const std::string large(64 * 1024, 'n');
    {
        const FileSizeLimit limit(4096);
        CHECK(limit.isActive());
        CHECK_EQUAL(1,
                    SaveBinaryFile(large.data(), static_cast<int32_t>(large.size()), path.c_str()));
    }
    CHECK(FileBytes(scratch.bytes(L"show.zes")) == "old show");
    CHECK_EQUAL(1, EntriesIn(scratch.bytes()));

    // A text the file cannot hold is refused before anything is written.
    CHECK_EQUAL(1, SaveTextFile(L"new \x4E00 show", path.c_str()));
    CHECK(FileBytes(scratch.bytes(L"show.zes")) == "old show");

    // A save that works replaces the file whole and keeps its permissions.
    CHECK_EQUAL(0, SaveBinaryFile(large.data(), static_cast<int32_t>(large.size()), path.c_str()));
    CHECK(FileBytes(scratch.bytes(L"show.zes")) == large);
    struct stat status {};
    CHECK_EQUAL(0, stat(scratch.bytes(L"show.zes").c_str(), &status));
    CHECK_EQUAL_HEX(0640, status.st_mode & 07777);
    CHECK_EQUAL(1, EntriesIn(scratch.bytes()));

    // Over a folder, in a missing folder, or with a size and no bytes: nothing is written.
    CHECK_EQUAL(1, SaveBinaryFile("x", 1, scratch.path()));
    CHECK_EQUAL(1, SaveBinaryFile("x", 1, scratch.join(L"missing/show.zes").c_str()));
    CHECK_EQUAL(1, SaveBinaryFile(nullptr, 1, path.c_str()));
    CHECK_EQUAL(1, SaveBinaryFile("x", -1, path.c_str()));
    CHECK(FileBytes(scratch.bytes(L"show.zes")) == large);
    CHECK_EQUAL(1, EntriesIn(scratch.bytes()));
}

TEST_F(Files, EmptyMissingAndOddFiles) {
    ScratchFolder scratch(L"odd");
    CHECK(scratch.isReady());
    const std::wstring empty = scratch.join(L"empty.txt");
    CHECK_EQUAL(0, SaveBinaryFile(nullptr, 0, empty.c_str()));
    int32_t size = -1;
    CHECK_EQUAL(0, FileSizeFromPath(&size, empty.c_str()));
    CHECK_EQUAL(0, size);
    char* bytes = reinterpret_cast<char*>(&size);
    CHECK_EQUAL(0, LoadBinaryFile(&bytes, &size, empty.c_str()));
    CHECK(bytes == nullptr);
    CHECK_EQUAL(0, size);
    char* chars = nullptr;
    CHECK_EQUAL(0, LoadTextFileWcsOrChars(nullptr, &chars, empty.c_str()));
    CHECK(chars != nullptr && chars[0] == 0);
    FreeCharBuffer(&chars);
    CHECK_EQUAL(1, LoadTextFileWcsOrChars(nullptr, nullptr, empty.c_str()));

    // Missing files, folders and paths that are no UTF-8 fail with the outputs untouched.
    const std::wstring missing = scratch.join(L"missing.txt");
    const std::wstring notUtf8 = scratch.join(L"\xC3(.txt");
    for (const std::wstring& path : {missing, std::wstring(scratch.path()), notUtf8}) {
        size = 77;
        bytes = nullptr;
        CHECK_EQUAL(1, LoadBinaryFile(&bytes, &size, path.c_str()));
        CHECK_EQUAL(1, LoadBinaryFileOptionallyCompressed(&bytes, &size, path.c_str()));
        CHECK_EQUAL(1, FileSizeFromPath(&size, path.c_str()));
        CHECK_EQUAL(77, size);
        CHECK(bytes == nullptr);
        CHECK_EQUAL(nullptr, LoadTextFile(path.c_str()));
    }
    CHECK_EQUAL(1, RemoveFile(missing.c_str()));
    CHECK_EQUAL(1, SaveBinaryFile("x", 1, notUtf8.c_str()));
    CHECK_EQUAL(false, CanAppendToFile(notUtf8.c_str()));

    CHECK_EQUAL(true, CanAppendToFile(missing.c_str()));
    CHECK_EQUAL(0, FileSizeFromPath(&size, missing.c_str()));
    CHECK_EQUAL(0, size);
    CHECK_EQUAL(false, CanAppendToFile(scratch.join(L"missing/file.txt").c_str()));
    CHECK_EQUAL(0, RemoveFile(missing.c_str()));
    CHECK_EQUAL(1, FileSizeFromPath(&size, missing.c_str()));
}

TEST_F(Files, TextFilesGetCrLfLineEnds) {
    ScratchFolder scratch(L"text");
    CHECK(scratch.isReady());
    const std::wstring path = scratch.join(L"text.txt");
    CHECK_EQUAL(0, SaveCharsAsTextFile("a\nb\r\nc\n", path.c_str()));
    CHECK(FileBytes(scratch.bytes(L"text.txt")) == "a\r\nb\r\nc\r\n");
    CHECK_EQUAL(0, SaveTextFile(L"\xE9t\xE9\n", path.c_str()));
    CHECK(FileBytes(scratch.bytes(L"text.txt")) == "\xE9t\xE9\r\n");
    CHECK_EQUAL(0, SaveCharsAsTextFile("", path.c_str()));
    CHECK(FileBytes(scratch.bytes(L"text.txt")).empty());
    // UTF-8 bytes load as a Utf8Wcs, one byte per character; the NUL and DEL are dropped.
    CHECK(WriteFileBytes(scratch.bytes(L"text.txt"), std::string("caf\xC3\xA9\0\x7F!", 8)));
    wchar_t* text = LoadTextFile(path.c_str());
    CHECK(text != nullptr);
    CHECK(std::wstring(text) == L"caf\xC3\xA9!");
    delete[] text;
}

TEST_F(Files, CompressedLoaderInflatesOnlyWholeGzipDataOfTheStatedSize) {
    ScratchFolder scratch(L"gzip");
    CHECK(scratch.isReady());
    const std::wstring path = scratch.join(L"show.zes");
    const std::string show = "(script " + std::string(5000, ' ') + "(sobInstance 1))";
    const std::string packed = GzippedBytes(show);
    CHECK(!packed.empty());

    CHECK(WriteFileBytes(scratch.bytes(L"show.zes"), packed));
    char* bytes = nullptr;
    int32_t size = 0;
    CHECK_EQUAL(0, LoadBinaryFileOptionallyCompressed(&bytes, &size, path.c_str()));
    CHECK(size == static_cast<int32_t>(show.size()) && std::string(bytes, size) == show);
    FreeCharBuffer(&bytes);

    // Six bytes are too few for gzip data and come back as they were read.
    CHECK(WriteFileBytes(scratch.bytes(L"show.zes"), std::string("\x1F\x8B\x08xyz", 6)));
    CHECK_EQUAL(0, LoadBinaryFileOptionallyCompressed(&bytes, &size, path.c_str()));
    CHECK(size == 6 && std::memcmp(bytes, "\x1F\x8B\x08xyz", 6) == 0);
    FreeCharBuffer(&bytes);

    std::string smaller = packed;
    SetTrailerSize(smaller, static_cast<uint32_t>(show.size() - 1));
    std::string larger = packed;
    SetTrailerSize(larger, static_cast<uint32_t>(show.size() + 1));
    // A size no gzip data of this length can reach must not size an allocation.
    std::string huge = packed;
    SetTrailerSize(huge, 0xFFFFFFF0u);
    std::string garbage = packed + "trailing bytes";
    const std::string corrupt[] = {std::string("\x1F\x8B\x08xyzw", 7),  smaller, larger, huge,
                                   packed.substr(0, packed.size() / 2), garbage};
    for (const std::string& data : corrupt) {
        CHECK(WriteFileBytes(scratch.bytes(L"show.zes"), data));
        bytes = nullptr;
        size = 77;
        CHECK_EQUAL(1, LoadBinaryFileOptionallyCompressed(&bytes, &size, path.c_str()));
        CHECK(bytes == nullptr);
        CHECK_EQUAL(77, size);
    }

    // Gzip data of an empty text loads as an empty file does.
    CHECK(WriteFileBytes(scratch.bytes(L"show.zes"), GzippedBytes("")));
    bytes = reinterpret_cast<char*>(&size);
    CHECK_EQUAL(0, LoadBinaryFileOptionallyCompressed(&bytes, &size, path.c_str()));
    CHECK(bytes == nullptr);
    CHECK_EQUAL(0, size);
}
