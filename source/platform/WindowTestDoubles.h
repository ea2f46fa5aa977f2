// WindowTestDoubles: what the window tests put in place of the desktop, its windows and a
// window's client, each recording what it was asked, and a capture of what the log printed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/DesktopApi.h"
#include "platform/MenuBar.h"
#include "platform/PixelWindowClientApi.h"
#include "platform/PlatformTestHelpers.h"
#include "platform/SystemWindowApi.h"
#include "platform/WindowInternalApi.h"

class PixelWindow;

// A system window of fixed geometry: its drawing area's screen origin is (100, 200).
class FakeSystemWindow : public SystemWindowApi {
public:
    static constexpr WindowPoint kScreenOrigin{100, 200};

    [[nodiscard]] bool exists() const override { return exists_; }
    void show(bool firstTime) override { shows_.push_back(firstTime); }
    void update() override { ++updates_; }
    [[nodiscard]] WindowSize clientSize() const override { return size_; }
    bool screenToClient(WindowPoint* point) const override;
    bool clientToScreen(WindowPoint* point) const override;
    void setPosition(int32_t x, int32_t y) override { position_ = {x, y}; }
    void setClientSize(int32_t width, int32_t height) override { size_ = {width, height}; }
    void invalidate() override { ++invalidations_; }
    [[nodiscard]] bool hasUpdateRegion() const override { return hasUpdateRegion_; }
    void validate() override { ++validations_; }
    // Keeps a copy of the pixels shown.
    void copyToScreen(const Pixmap& pixmap) override;
    bool redrawMenuBar() override;
    void showAboutDialog() override { ++aboutDialogs_; }
    [[nodiscard]] WindowHandle handle() const override {
        return const_cast<FakeSystemWindow*>(this);
    }

    // The window it was made for, when a desktop made it.
    PixelWindow* owner_ = nullptr;
    bool exists_ = true;
    WindowSize size_{64, 48};
    WindowPoint position_;
    bool hasUpdateRegion_ = true;
    bool menuRedrawSucceeds_ = true;
    std::vector<bool> shows_;
    int32_t updates_ = 0;
    int32_t invalidations_ = 0;
    int32_t validations_ = 0;
    int32_t menuRedraws_ = 0;
    int32_t aboutDialogs_ = 0;
    std::vector<uint32_t> screen_;
    WindowSize screenSize_;
};

// Installs itself as the desktop while it lives. Its windows' menu bar is menuBar_ when one is
// given, else a File menu with the About and Close items followed by four plain entries; the last
// window made is kept in lastWindow_ (null again once that window is gone).
class FakeDesktop : public DesktopApi {
public:
    FakeDesktop();
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;
    ~FakeDesktop() override;

    std::unique_ptr<SystemWindowApi> newSystemWindow(PixelWindow& window,
                                                     MenuBar* menuBar) override;
    CursorHandle loadCursor(int32_t type) override;
    void setCursor(CursorHandle cursor) override;
    bool runFileDialog(const FileDialogRequest& request, std::wstring* path) override;
    void requestQuit() override { ++quitRequests_; }

    // The handle loadCursor gives for a type.
    static CursorHandle cursorOfType(int32_t type);

    bool makesWindows_ = true;
    std::optional<MenuBar> menuBar_;
    FakeSystemWindow* lastWindow_ = nullptr;
    std::set<int32_t> missingCursors_;
    std::vector<int32_t> loadedCursors_;
    std::vector<CursorHandle> setCursors_;
    bool dialogChooses_ = true;
    std::wstring chosenPath_;
    std::vector<FileDialogRequest> dialogs_;
    int32_t quitRequests_ = 0;

private:
    DesktopApi* previous_;
};

// Renders its colour, returns its cursor type and records the events it receives; the hooks run
// inside the callbacks.
class RecordingWindowClient : public PixelWindowClientApi {
public:
    void render(const Pixmap& pixmap) override;
    void onUiEvent(const UiEvent& event) override;
    int32_t cursorShape(int32_t modifiers, int32_t buttons, WindowPoint point) override;

    uint32_t color_ = 0x123456;
    int32_t cursorType_ = CursorHand;
    int32_t renders_ = 0;
    std::vector<UiEvent> events_;
    WindowPoint cursorPoint_;
    std::function<void()> onRender_;
    std::function<void(const UiEvent&)> onEvent_;
};

// The least a window must be; it records the kinds of the events that reach it.
class RecordingInternalWindow : public WindowInternalApi {
public:
    WindowApi* windowApi() override { return nullptr; }
    int32_t cursorShape(int32_t, int32_t, WindowPoint) override { return CursorArrow; }
    void onUiEvent(const UiEvent& event) override { kinds_.push_back(event.kind); }
    void paint() override {}
    WindowHandle hwnd() override { return nullptr; }

    std::vector<int32_t> kinds_;
};

// Everything the log prints while it lives.
class LogCapture {
public:
    LogCapture();
    [[nodiscard]] bool isCapturing() const { return console_.isCapturing(); }
    std::string stop() { return console_.stop(); }

private:
    ScratchFolder folder_;
    ConsoleCapture console_;
};
