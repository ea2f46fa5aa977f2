// Tests of the file dialogs on a fake desktop: the requests they make, the chosen path as a
// Utf8Wcs, and the cases that give 1 with the caller's buffer untouched.
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "platform/FileDialogs.h"
#include "platform/PixelWindow.h"
#include "platform/WindowTestDoubles.h"

namespace {

constexpr wchar_t kFilter[] = L"Shows\\*.zes\\All files\\*.*\\";

std::string Narrow(const std::wstring& text) {
    std::string bytes;
    for (const wchar_t c : text) bytes += static_cast<char>(c);
    return bytes;
}

}  // namespace

TEST(FileDialogFiltersArePairs) {
    struct Case {
        const wchar_t* text;
        const char* described;
    };
    const Case kCases[] = {
        {kFilter, "Shows=*.zes|All files=*.*|"},
        {L"Shows\\*.zes", "Shows=*.zes|"},
        {L"Shows\\", ""},
        {L"", ""},
        {nullptr, ""},
        {L"A\\\\B\\c\\", ""},  // an empty part ends the list
        {L"A\\a\\\\B\\b\\", "A=a|"},
    };
    for (const Case& c : kCases) {
        std::wstring described;
        for (const FileDialogFilter& f : FileDialogFiltersFromText(c.text)) {
            described += f.description + L"=" + f.pattern + L"|";
        }
        CHECK_EQUAL(c.described, Narrow(described).c_str());
    }
}

struct FileDialogsFixture : TestFixture {
    FakeDesktop desktop;
    wchar_t buffer[64] = L"untouched";
};

TEST_F(FileDialogs, TheOpenDialogsRequestAndAnswer) {
    auto* window = static_cast<PixelWindow*>(NewPixelWindow(false));
    // "Öffnen" and a directory as Utf8Wcs texts, one UTF-8 byte per character.
    desktop.chosenPath_ = L"/shows/\x00E9t\x00E9.zes";
    CHECK_EQUAL(Ok, OpenFileDialog(buffer, 64, window, kFilter, L"/shows",
                                   L"\x00C3\x0096"
                                   L"ffnen",
                                   L"zes"));
    CHECK_EQUAL("/shows/\xC3\xA9t\xC3\xA9.zes", Narrow(buffer).c_str());
    CHECK(desktop.dialogs_.size() == 1);
    const FileDialogRequest& request = desktop.dialogs_.front();
    CHECK(!request.save);
    CHECK(request.owner == window->hwnd() && request.owner != nullptr);
    CHECK_EQUAL(2, static_cast<int32_t>(request.filters.size()));
    CHECK_EQUAL("Shows", Narrow(request.filters.front().description).c_str());
    CHECK_EQUAL("/shows", Narrow(request.initialDirectory).c_str());
    CHECK(request.title ==
          L"\x00D6"
          L"ffnen");
    CHECK(request.defaultExtension == L"zes");
    window->destroy();
}

TEST_F(FileDialogs, FailuresLeaveTheBufferUntouched) {
    desktop.chosenPath_ = L"/shows/\x00E9t\x00E9.zes";  // 14 characters, 16 as UTF-8
    // Too small for the dialog: no dialog at all.
    CHECK_EQUAL(1, OpenFileDialog(buffer, 1, nullptr, kFilter, nullptr, L"Open", nullptr));
    CHECK_EQUAL(0, static_cast<int32_t>(desktop.dialogs_.size()));
    // A title that is no UTF-8 converts to nothing: no dialog either.
    CHECK_EQUAL(1, OpenFileDialog(buffer, 64, nullptr, kFilter, nullptr, L"\x00FF", nullptr));
    CHECK_EQUAL(0, static_cast<int32_t>(desktop.dialogs_.size()));
    // The path fits as UTF-16 but not as UTF-8, then not at all.
    CHECK_EQUAL(1, OpenFileDialog(buffer, 16, nullptr, kFilter, nullptr, L"Open", nullptr));
    CHECK_EQUAL(1, OpenFileDialog(buffer, 14, nullptr, kFilter, nullptr, L"Open", nullptr));
    desktop.dialogChooses_ = false;
    CHECK_EQUAL(1, OpenFileDialog(buffer, 64, nullptr, kFilter, nullptr, L"Open", nullptr));
    CHECK_EQUAL(3, static_cast<int32_t>(desktop.dialogs_.size()));
    CHECK_EQUAL("untouched", Narrow(buffer).c_str());
    CHECK(desktop.dialogs_.front().owner == nullptr);
    CHECK(desktop.dialogs_.front().initialDirectory.empty());
}

TEST_F(FileDialogs, TheSaveDialogStartsWithTheFileName) {
    desktop.chosenPath_ = L"/shows/new.zes";
    CHECK_EQUAL(Ok, SaveFileDialog(buffer, 64, nullptr, kFilter, nullptr, L"Save", L"zes",
                                   L"F\x00C3\x00BC"
                                   L"nf.zes"));
    CHECK_EQUAL("/shows/new.zes", Narrow(buffer).c_str());
    CHECK(desktop.dialogs_.size() == 1);
    CHECK(desktop.dialogs_.front().save);
    CHECK(desktop.dialogs_.front().initialFileName == L"F\x00FCnf.zes");
    // A name longer than the buffer is refused before any dialog.
    CHECK_EQUAL(
        1, SaveFileDialog(buffer, 5, nullptr, kFilter, nullptr, L"Save", L"zes", L"Longer.zes"));
    CHECK_EQUAL(1, static_cast<int32_t>(desktop.dialogs_.size()));
}

TEST(FileDialogsWithoutADesktopAreCancelled) {
    wchar_t buffer[16] = L"untouched";
    CHECK_EQUAL(1, OpenFileDialog(buffer, 16, nullptr, kFilter, nullptr, L"Open", nullptr));
    CHECK_EQUAL(1,
                SaveFileDialog(buffer, 16, nullptr, kFilter, nullptr, L"Save", nullptr, L"a.zes"));
    CHECK_EQUAL("untouched", Narrow(buffer).c_str());
}
