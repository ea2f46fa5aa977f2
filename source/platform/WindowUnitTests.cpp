// WindowUnitTests: the path and window-menu checks.
#include "platform/WindowUnitTests.h"

#include <cwchar>
#include <string>

#include "platform/DataDirectory.h"
#include "platform/NullPixelWindowClient.h"
#include "platform/Paths.h"
#include "platform/PixelWindow.h"
#include "platform/PixelWindowApi.h"
#include "platform/WindowApi.h"
#include "values/Log.h"
#include "values/TextUtilities.h"

namespace {

constexpr int32_t kJoinCapacity = 2000;
constexpr int32_t kInfoCapacity = 100;

// A null text counts as a mismatch, so a helper that returns null fails the check and never
// reaches wcscmp.
bool SameText(const wchar_t* actual, const wchar_t* expected) {
    return actual != nullptr && std::wcscmp(actual, expected) == 0;
}

// The insert-and-remove round on one menu: the count goes up by one and back.
void CheckInsertRemove(WindowApi& window, int32_t menu, bool& passed) {
    const int32_t count = window.menuItemCount(menu);
    // Position 0 exists even in an empty menu, and removing at 0 afterwards takes out this same
    // item, so the menu's own items end up where they were.
    if (window.insertMenuItem(L"Test menu item", false, false, menu, 0, 1) != Ok) passed = false;
    if (window.menuItemCount(menu) != count + 1) passed = false;
    if (window.removeMenuItem(menu, 0) != Ok) passed = false;
    if (window.menuItemCount(menu) != count) passed = false;
}

// Reads the first item of the first menu. The id and text start as 0 and empty, so a call that
// returns Ok without filling them still fails against the expected values.
void CheckItem(const WindowApi& window, int32_t expectedId, const wchar_t* expectedText,
               bool& passed) {
    int32_t id = 0;
    wchar_t text[kInfoCapacity] = {};
    if (window.menuItemInfo(0, 0, &id, text, kInfoCapacity) != Ok) passed = false;
    if (id != expectedId || !SameText(text, expectedText)) passed = false;
}

// Works on one item throughout and checks id and text together after each step, so a change of
// text that disturbs the id, or the reverse, is caught. The item stays in the menu, so this
// belongs on a window about to be destroyed.
void CheckChangingMenus(WindowApi& window, bool& passed) {
    if (window.insertMenuItem(L"Watermelon", false, false, 0, 0, 37) != Ok) passed = false;
    CheckItem(window, 37, L"Watermelon", passed);
    if (window.setMenuItemText(0, 0, L"Boysenberry") != Ok) passed = false;
    CheckItem(window, 37, L"Boysenberry", passed);
    if (window.setMenuItemId(0, 0, 38) != Ok) passed = false;
    CheckItem(window, 38, L"Boysenberry", passed);
    // Starts at 5 so that the final 0 must have been written by the successful search; the search
    // for id -1 has to return 1.
    int32_t position = 5;
    if (window.findMenuItem(0, -1, &position) != 1) passed = false;
    if (window.findMenuItem(0, 38, &position) != Ok || position != 0) passed = false;
}

// The name brings its own line break, since none is added here.
void LogOutcome(bool passed, const wchar_t* name) {
    const std::wstring line = std::wstring(passed ? L"[Passed] " : L"[FAILED] ") + name;
    LogWcs(line.c_str());
}

}  // namespace

Result Win32WindowUnitTest() {
    bool passed = true;
    constexpr const wchar_t* kPaths[] = {L"cantaloupe/blueberry.txt", L"/blueberry.txt",
                                         L"\\blueberry.txt", L"c:blueberry.txt"};
    // The name must be found after a slash, a backslash or a drive colon, also when no folder
    // stands before the separator.
    for (const wchar_t* path : kPaths) {
        if (!SameText(FileNameFromPath(path), L"blueberry.txt")) passed = false;
    }
    const wchar_t* directory = DataDirectory();
    if (directory == nullptr || std::wcslen(directory) < 2) passed = false;
    wchar_t joined[kJoinCapacity] = {};
    // A null directory has already failed the test; the empty text lets the join run without a
    // null pointer.
    JoinPath(joined, kJoinCapacity, directory != nullptr ? directory : L"", L"boysenberry.txt");
    if (!SameText(FileNameFromPath(joined), L"boysenberry.txt")) passed = false;
    // The name has 15 characters, so the joined path needs at least 17: two or more must come from
    // the directory and separator.
    if (std::wcslen(joined) < std::wcslen(L"boysenberry.txt") + 2) passed = false;
    return passed ? Ok : 1;
}

Result PixelWindowUnitTest() {
    PixelWindowApi* pixelWindow = NewPixelWindow(false);
    if (pixelWindow == nullptr) return 1;
    pixelWindow->setClient(&NullPixelWindowClient::instance());
    WindowApi& window = *pixelWindow->windowApi();
    bool passed = true;
    // Menus are checked only where they exist: index 0 needs one menu and index 3 needs four. With
    // no menus, both rounds are skipped and the first part passes.
    if (window.menuCount() != 0) CheckInsertRemove(window, 0, passed);
    if (window.menuCount() > 3) CheckInsertRemove(window, 3, passed);
    LogOutcome(passed, L"Test 1: Add/remove menus.\n");
    if (window.hasMenuBar()) {
        CheckChangingMenus(window, passed);
        // The flag carries over from the first part, so a failure there makes this line report a
        // failure as well.
        LogOutcome(passed, L"Test 2: Changing menu information.\n");
    }
    // The client is detached while the window still exists. After destroy neither pixelWindow nor
    // window may be used, and the return reads only the local flag.
    pixelWindow->clearClient();
    window.destroy();
    return passed ? Ok : 1;
}
