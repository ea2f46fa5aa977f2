// DesktopApi: what a stand-alone host's desktop offers the platform layer: system windows,
// cursors and file dialogs. The host installs one (the stand-alone player installs the GTK
// desktop); without one, as in the plug-in and the tests, NewPixelWindow makes dummy windows,
// file dialogs are cancelled and the cursor is left alone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/UiEvent.h"

class MenuBar;
class PixelWindow;
class SystemWindowApi;

using CursorHandle = void*;

// One file type of a dialog: its description and its pattern (such as "*.zes").
struct FileDialogFilter {
    std::wstring description;
    std::wstring pattern;
};

// An open or save dialog; texts are UTF-16.
struct FileDialogRequest {
    bool save = false;
    WindowHandle owner = nullptr;
    std::vector<FileDialogFilter> filters;
    std::wstring initialDirectory;  // empty: the desktop's choice
    std::wstring title;
    std::wstring defaultExtension;  // without its dot; empty: none
    std::wstring initialFileName;   // save dialogs only
};

class DesktopApi {
public:
    // The system window behind window, or null when none can be made. Its menu bar starts as
    // menuBar, which the window keeps.
    virtual std::unique_ptr<SystemWindowApi> newSystemWindow(PixelWindow& window,
                                                             MenuBar* menuBar) = 0;
    // The system cursor of a cursor type, or null when the desktop has none for it.
    virtual CursorHandle loadCursor(int32_t type) = 0;
    virtual void setCursor(CursorHandle cursor) = 0;
    // Runs the dialog; true with the chosen UTF-16 path when the user chose a file.
    virtual bool runFileDialog(const FileDialogRequest& request, std::wstring* path) = 0;
    // Ends the host's event loop once the current event is handled.
    virtual void requestQuit() = 0;
    virtual ~DesktopApi() = default;
};

// The installed desktop (not owned), or null. Installing another forgets the cursors loaded from
// the one before.
void SetDesktop(DesktopApi* desktop);
DesktopApi* Desktop();
