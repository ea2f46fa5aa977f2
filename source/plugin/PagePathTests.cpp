// PagePathTests: the names a page gives for the documents it saves and the fonts it loads stay
// inside their folder of the data directory; everything else is refused with the message the
// script method raises.
#include "plugin/PagePath.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "CppUnitLite/TestHarness.h"
#include "platform/DataDirectory.h"
#include "platform/PlatformTestHelpers.h"

namespace {

// Runs tables of page-given names through PagePathInFolder and PageFontPath and compares one text
// per name. Outcome folds result, path and message into that text, so a row expects either a path
// relative to the data directory or the whole refusal. The tests need a data directory to be set,
// since both functions refuse earlier with another message when there is none.
constexpr wchar_t kTestFolder[] = L"unitTest/pagePath";

// The path below the data directory that the call gave, or "refused: <message>".
template <class Call>
std::string Outcome(Call&& call) {
    // A marker no call produces: if it is gone after a refusal, the path was written, and the text
    // returned then matches no row.
    std::wstring path = L"untouched";
    std::string message;
    if (call(path, message) != Ok) {
        return path == L"untouched" ? "refused: " + message : "refused, path written";
    }
    // The closing slash matters: without it a sibling such as "/data2/x" would pass as lying
    // inside "/data".
    const std::wstring directory = std::wstring(DataDirectory()) + L"/";
    if (!path.starts_with(directory)) return "outside: " + BytesFromUtf8Wcs(path);
    return BytesFromUtf8Wcs(path.substr(directory.size()));
}

std::string InFolder(std::string_view name) {
    return Outcome([&](std::wstring& path, std::string& message) {
        return PagePathInFolder(kTestFolder, name, path, message);
    });
}

std::string FontPath(std::string_view name) {
    return Outcome([&](std::wstring& path, std::string& message) {
        return PageFontPath(name, path, message);
    });
}

}  // namespace

struct PagePathFixture : TestFixture {
    // Each test starts without the folder, so finding it later proves that a call made it. With
    // the error code, a folder that was never made, as in the font test, does no harm.
    void tearDown() override {
        std::error_code error;
        std::filesystem::remove_all(
            BytesFromUtf8Wcs(std::wstring(DataDirectory()) + L"/" + kTestFolder), error);
    }
};

TEST_F(PagePath, SavedDocumentsStayInTheirFolder) {
    const std::string refused =
        "refused: path refused: a page names only files inside unitTest/pagePath/ of the data "
        "directory";
    // The row only views these characters, so the string must outlive the table.
    const std::string tooLong(5000, 'a');
    struct Row {
        std::string_view name;
        std::string expected;
    };
    // "..pdf" passes because only a whole ".." part climbs. The explicit length 9 carries the NUL
    // into the call, where a plain literal would end at "test".
    const Row rows[] = {
        {"testpdf.pdf", "unitTest/pagePath/testpdf.pdf"},
        {"reports\\cues.pdf", "unitTest/pagePath/reports/cues.pdf"},
        {"caf\xC3\xA9.pdf", "unitTest/pagePath/caf\xC3\xA9.pdf"},
        {"..pdf", "unitTest/pagePath/..pdf"},
        {"../testpdf.pdf", refused},
        {"..\\testpdf.pdf", refused},
        {"reports/../../testpdf.pdf", refused},
        {"reports\\..", refused},
        {"..", refused},
        {"/etc/passwd", refused},
        {"\\testpdf.pdf", refused},
        {"C:\\Users\\someone\\Downloads\\testpdf.pdf", refused},
        {"C:testpdf.pdf", refused},
        {"", refused},
        {std::string_view("test\0.pdf", 9), refused},
        {"caf\xC3(.pdf", refused},
        {tooLong, refused},
    };
    for (const Row& row : rows) CHECK_EQUAL(row.expected.c_str(), InFolder(row.name).c_str());

    // The folder is made for the first document a page saves into it.
    std::error_code error;
    CHECK(std::filesystem::is_directory(
        BytesFromUtf8Wcs(std::wstring(DataDirectory()) + L"/" + kTestFolder), error));
}

TEST_F(PagePath, FontsAreFoundFromTheDataDirectory) {
    const std::string refused =
        "refused: path refused: a page loads fonts only from inside the data directory";
    struct Row {
        std::string_view name;
        std::string expected;
    };
    // One leading separator is dropped before the check: "\" becomes the empty name, and
    // "//etc/font.ttf" becomes "/etc/font.ttf", still rooted and so refused.
    const Row rows[] = {
        {"\\fonts\\FreeSans.ttf", "fonts/FreeSans.ttf"},
        {"/fonts/FreeSansBold.ttf", "fonts/FreeSansBold.ttf"},
        {"fonts\\FreeSansOblique.ttf", "fonts/FreeSansOblique.ttf"},
        {"\\fonts\\..\\..\\secret.ttf", refused},
        {"\\..\\secret.ttf", refused},
        {"\\\\server\\share\\font.ttf", refused},
        {"//etc/font.ttf", refused},
        {"\\C:\\Windows\\Fonts\\arial.ttf", refused},
        {"C:\\Windows\\Fonts\\arial.ttf", refused},
        {"\\", refused},
        {"", refused},
        {std::string_view("\\fonts\\Free\0Sans.ttf", 19), refused},
    };
    for (const Row& row : rows) CHECK_EQUAL(row.expected.c_str(), FontPath(row.name).c_str());
}

TEST_F(PagePath, NoFolderNoPath) {
    std::wstring path = L"untouched";
    std::string message;
    // The name is a good one, so the refusal can come only from the empty folder.
    CHECK_EQUAL(1, PagePathInFolder(L"", "testpdf.pdf", path, message));
    CHECK_EQUAL("path refused: no folder of the data directory is named", message.c_str());
    CHECK(path == L"untouched");
}
