// DummyPixelWindow: a window without any system window, for off-screen rendering and wherever no
// system window can be made. It keeps the size it is given and nothing else.
#pragma once

#include <cstdint>

#include "platform/PixelWindowApi.h"
#include "platform/WindowApi.h"

class DummyPixelWindow : public PixelWindowApi, public WindowApi {
public:
    // PixelWindowApi: the client is not kept; there is nothing to draw.
    void setClient(PixelWindowClientApi*) override {}
    void clearClient() override {}
    void invalidate() override {}
    WindowApi* windowApi() override { return this; }
    WindowInternalApi* windowInternalApi() override { return nullptr; }

    // WindowApi. destroy deletes the window, but for the shared TheDummyPixelWindow, which is not
    // the caller's to delete.
    void destroy() override;
    void update() override {}
    [[nodiscard]] WindowSize clientSize() const override { return size_; }
    [[nodiscard]] WindowPoint screenToClient(WindowPoint) const override { return WindowPoint{}; }
    [[nodiscard]] WindowPoint clientToScreen(WindowPoint) const override { return WindowPoint{}; }
    void setVisible(bool) override {}
    void setPosition(int32_t, int32_t) override {}
    void setClientSize(int32_t width, int32_t height) override { size_ = {width, height}; }
    [[nodiscard]] bool isClosed() const override { return false; }
    // No menus: every menu operation succeeds and changes nothing.
    Result removeMenuItem(int32_t, int32_t) override { return Ok; }
    [[nodiscard]] int32_t menuItemCount(int32_t) const override { return 0; }
    [[nodiscard]] int32_t menuCount() const override { return 0; }
    Result insertMenuItem(const wchar_t*, bool, bool, int32_t, int32_t, int32_t) override {
        return Ok;
    }
    Result setMenuItemText(int32_t, int32_t, const wchar_t*) override { return Ok; }
    Result setMenuItemId(int32_t, int32_t, int32_t) override { return Ok; }
    // Id 0 and an empty text (when the buffer holds one).
    Result menuItemInfo(int32_t menu, int32_t position, int32_t* commandId, wchar_t* text,
                        int32_t capacity) const override;
    Result findMenuItem(int32_t menu, int32_t commandId, int32_t* position) const override;
    Result setMenuItemChecked(int32_t, int32_t, bool) override { return Ok; }
    // The output is left as it was.
    Result isMenuItemChecked(int32_t, int32_t, bool*) const override { return Ok; }

private:
    WindowSize size_;
};

// The process's shared dummy window, the window of players that run without a screen.
DummyPixelWindow& TheDummyPixelWindow();
