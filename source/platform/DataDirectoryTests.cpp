// Tests of finding the data directory: from the environment, and the search from a program's
// folder over scratch folder trees.
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <string>
#include <system_error>

#include "CppUnitLite/TestHarness.h"
#include "platform/DataDirectory.h"
#include "platform/Paths.h"
#include "platform/PlatformTestHelpers.h"
#include "values/TextTestHelpers.h"

namespace {

// Missing parents are made as well. Success is judged by the error code, since create_directories
// also returns false when the folder already exists.
bool MakeFolders(const ScratchFolder& scratch, const wchar_t* relative) {
    std::error_code error;
    std::filesystem::create_directories(scratch.bytes(relative), error);
    return !error;
}

// Runs FindDataDirectory under another FIREWORKS_DATA_DIR and puts the old one and the data
// directory found with it back, so later tests see the runner's copy.
class ConfiguredDataDirectory {
public:
    explicit ConfiguredDataDirectory(const std::string& value) {
        const char* old = std::getenv("FIREWORKS_DATA_DIR");
        hadOld_ = old != nullptr;
        // The text is copied, as the pointer from getenv may no longer be valid after setenv.
        if (hadOld_) old_ = old;
        setenv("FIREWORKS_DATA_DIR", value.c_str(), 1);
        // The result and the path are kept as copies, because the stored directory changes with
        // the next FindDataDirectory, at the latest in the destructor.
        result_ = FindDataDirectory();
        found_ = DataDirectory();
    }
    // A copy would restore the environment a second time when it is destroyed, perhaps in the
    // middle of another test.
    ConfiguredDataDirectory(const ConfiguredDataDirectory&) = delete;
    ConfiguredDataDirectory& operator=(const ConfiguredDataDirectory&) = delete;
    ~ConfiguredDataDirectory() {
        // A variable that was not set is removed again and not set to an empty text.
        if (hadOld_) {
            setenv("FIREWORKS_DATA_DIR", old_.c_str(), 1);
        } else {
            unsetenv("FIREWORKS_DATA_DIR");
        }
        // Must follow the restoring of the variable, which this search reads.
        FindDataDirectory();
    }
    [[nodiscard]] Result result() const { return result_; }
    [[nodiscard]] const std::wstring& found() const { return found_; }

private:
    bool hadOld_ = false;
    std::string old_;
    Result result_ = 1;
    std::wstring found_;
};

}  // namespace

struct DataDirectoryFixture : TestFixture {};

TEST_F(DataDirectory, SearchTakesTheNearestDataFolderOrTheParentOfAProgramInZeb) {
    ScratchFolder scratch(L"search");
    CHECK(scratch.isReady());
    CHECK(MakeFolders(scratch, L"one/a/b"));
    CHECK(MakeFolders(scratch, L"one/a/data"));
    CHECK(MakeFolders(scratch, L"one/data"));
    CHECK(MakeFolders(scratch, L"two/a/b"));
    CHECK(MakeFolders(scratch, L"two/a/zeb"));
    CHECK(MakeFolders(scratch, L"two/data"));
    CHECK(MakeFolders(scratch, L"three/data"));
    CHECK(MakeFolders(scratch, L"three/a/b/c"));
    // For three/a/b/c/ neither three/a/b/data nor three/a/data exists and no zeb is near, so the
    // climb goes from three/a to three and finds three/data. For two/a/b/ the folder two/data is
    // found before zeb is looked for.
    struct Case {
        const wchar_t* program;
        const wchar_t* wanted;
    };
    // The grandparent's data folder comes before a parent holding zeb, which comes before data
    // folders higher up.
    const Case cases[] = {{L"one/a/b/", L"one/a/data"},
                          {L"one/a/", L"one/data"},
                          {L"two/a/b/", L"two/data"},
                          {L"two/a/zeb/", L"two/data"},
                          {L"three/a/b/c/", L"three/data"}};
    for (const Case& c : cases) {
        wchar_t found[kDataDirectoryCapacity];
        CHECK_EQUAL(
            0, SearchDataDirectory(scratch.join(c.program).c_str(), found, kDataDirectoryCapacity));
        // The search gives paths with their ".." steps resolved, so the expected path is brought
        // to a plain form before the texts are compared.
        const std::filesystem::path wanted =
            std::filesystem::path(scratch.bytes(c.wanted)).lexically_normal();
        CHECK_EQUAL(wanted.string().c_str(), BytesFromUtf8Wcs(found).c_str());
    }
    std::error_code error;
    // Without two/data the first two places fail for two/a/b/, and the zeb rule gives the parent
    // two/a itself, not a data folder.
    std::filesystem::remove_all(scratch.bytes(L"two/data"), error);
    wchar_t found[kDataDirectoryCapacity];
    CHECK_EQUAL(
        0, SearchDataDirectory(scratch.join(L"two/a/b/").c_str(), found, kDataDirectoryCapacity));
    CHECK_EQUAL(scratch.bytes(L"two/a").c_str(), BytesFromUtf8Wcs(found).c_str());
    // The search succeeds but its path does not fit in 4 units. The old text must survive, as
    // CopyPath checks the length before it writes.
    wchar_t small[4] = L"old";
    CHECK_EQUAL(1, SearchDataDirectory(scratch.join(L"two/a/b/").c_str(), small, 4));
    CHECK_EQUAL(0, CompareWcs(small, L"old"));
}

TEST_F(DataDirectory, TheEnvironmentNamesTheFolderAndIsNotSecondGuessed) {
    ScratchFolder scratch(L"environment");
    CHECK(scratch.isReady());
    {
        // The added slashes must not appear in the stored path, which has no trailing separator.
        // The inner block ends this object's life, so the environment is restored before the next
        // one reads it.
        const ConfiguredDataDirectory configured(scratch.bytes() + "//");
        CHECK_EQUAL(0, configured.result());
        CHECK_EQUAL(scratch.bytes().c_str(), BytesFromUtf8Wcs(configured.found()).c_str());
    }
    {
        // A missing folder is not replaced by one the search would find.
        const ConfiguredDataDirectory configured(scratch.bytes(L"missing"));
        CHECK_EQUAL(1, configured.result());
        // The runner's directory was stored before this call, so an empty text shows that a failed
        // search clears it.
        CHECK_EQUAL(0, configured.found().size());
    }
    // Both objects are gone by now, so this checks that their destructors brought a usable data
    // directory back.
    CHECK(IsDirectory(DataDirectory()));
}

TEST_F(DataDirectory, ModuleDirectoryIsTheProgramsFolder) {
    wchar_t module[kDataDirectoryCapacity];
    CHECK_EQUAL(0, ModuleDirectory(module, kDataDirectoryCapacity));
    const std::string bytes = BytesFromUtf8Wcs(module);
    CHECK_EQUAL_SUFFIX("/", bytes.c_str());
    std::error_code error;
    // The standard library reads the same link independently. Its parent path has no trailing
    // slash, so one is added for the comparison.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    CHECK_EQUAL((program.parent_path().string() + "/").c_str(), bytes.c_str());
    wchar_t small[2] = L"x";
    // Two units hold one character and the terminator, too few for the program's folder; the call
    // must fail and leave the text alone.
    CHECK_EQUAL(1, ModuleDirectory(small, 2));
    CHECK_EQUAL(0, CompareWcs(small, L"x"));
}
