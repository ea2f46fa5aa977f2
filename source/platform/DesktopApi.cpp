// DesktopApi: the installed desktop.
#include "platform/DesktopApi.h"

#include "platform/Win32Input.h"

namespace {

// Holds the one installed desktop in a function-local static, null until SetDesktop is called, and
// drops loaded cursors on every change.
DesktopApi*& InstalledDesktop() {
    static DesktopApi* desktop = nullptr;
    return desktop;
}

}  // namespace

void SetDesktop(DesktopApi* desktop) {
    InstalledDesktop() = desktop;
    ForgetLoadedCursors();
}

DesktopApi* Desktop() {
    return InstalledDesktop();
}
