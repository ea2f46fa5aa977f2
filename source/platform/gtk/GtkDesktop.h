// GtkDesktop: the Linux desktop behind the stand-alone host, on GTK 3: top-level windows with a
// menu bar and a drawing area, cursors by name, the desktop's file chooser, and the event loop,
// GLib's default main context, on which the timers of DefaultWin32Api run too. One per process,
// on the GTK thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/DesktopApi.h"
#include "platform/MenuBar.h"

typedef struct _GdkCursor GdkCursor;
typedef struct _GdkWindow GdkWindow;

class GtkDesktop : public DesktopApi {
public:
    // Opens the display; false when there is none (then no GtkDesktop may be made).
    static bool initialize();

    // Every window gets a copy of the host's menu bar, the title and the About dialog's text.
    GtkDesktop(MenuBar menuBar, std::wstring title, std::wstring aboutText);
    GtkDesktop(const GtkDesktop&) = delete;
    GtkDesktop& operator=(const GtkDesktop&) = delete;
    ~GtkDesktop() override;

    std::unique_ptr<SystemWindowApi> newSystemWindow(PixelWindow& window,
                                                     MenuBar* menuBar) override;
    CursorHandle loadCursor(int32_t type) override;
    // Sets the cursor of the window the pointer was last seen in.
    void setCursor(CursorHandle cursor) override;
    bool runFileDialog(const FileDialogRequest& request, std::wstring* path) override;
    void requestQuit() override;

    // Runs the event loop, timers included, until requestQuit.
    void runEventLoop();
    // Handles the events that are pending now, and the timers that are due.
    void handlePendingEvents();
    // The window under the pointer, reported by the system windows.
    void setPointerWindow(GdkWindow* window) { pointerWindow_ = window; }
    void forgetPointerWindow(GdkWindow* window);
    [[nodiscard]] int32_t systemWindowCount() const { return systemWindowCount_; }
    void countSystemWindow(int32_t change) { systemWindowCount_ += change; }
    [[nodiscard]] const std::wstring& aboutText() const { return aboutText_; }

private:
    MenuBar menuBar_;
    std::wstring title_;
    std::wstring aboutText_;
    std::vector<GdkCursor*> cursors_;
    GdkWindow* pointerWindow_ = nullptr;
    int32_t systemWindowCount_ = 0;
    bool quit_ = false;
};

// A UTF-16 text as UTF-8 bytes for GTK; a text that does not convert (a lone surrogate) keeps
// only its ASCII characters.
std::string GtkTextFromWcs(const std::wstring& text);
