// MozillaPixelWindow: the window of a plug-in instance, which draws into the page without a
// window of its own. Its client renders into the plug-in's offscreen buffer when the browser asks
// for a paint, and the buffer is copied to the page's surface at the instance's place; a change
// of the picture asks the browser to repaint the instance's rectangle. The browser's input
// events arrive as window messages in the page's coordinates and go to the client as UiEvent
// records in the instance's own; key presses and clicks also tell the page to hide its menus.
// The page sizes the instance and owns the menus, so the window has no menu bar and ignores
// being moved or resized.
#pragma once

#include <cstdint>

#include "platform/DummyPixelWindow.h"
#include "platform/WindowInternalApi.h"
#include "plugin/Npapi.h"

struct Pixmap;

// The window messages the event entry handles.
enum PluginMessage : uint16_t {
    PluginMessagePaint = 0x000F,
    PluginMessageKeyDown = 0x0100,
    PluginMessageKeyUp = 0x0101,
    PluginMessageChar = 0x0102,
    PluginMessageSysKeyDown = 0x0104,
    PluginMessageSysKeyUp = 0x0105,
    PluginMessageMouseMove = 0x0200,
    PluginMessageLeftButtonDown = 0x0201,
    PluginMessageLeftButtonUp = 0x0202,
    PluginMessageLeftButtonDoubleClick = 0x0203,
    PluginMessageRightButtonDown = 0x0204,
    PluginMessageRightButtonUp = 0x0205,
    PluginMessageRightButtonDoubleClick = 0x0206,
    PluginMessageMiddleButtonDown = 0x0207,
    PluginMessageMiddleButtonUp = 0x0208,
    PluginMessageMiddleButtonDoubleClick = 0x0209,
    PluginMessageMouseWheel = 0x020A,
};

class MozillaPixelWindow : public DummyPixelWindow, public WindowInternalApi {
public:
    explicit MozillaPixelWindow(NPP instance) : instance_(instance) {}
    MozillaPixelWindow(const MozillaPixelWindow&) = delete;
    MozillaPixelWindow& operator=(const MozillaPixelWindow&) = delete;

    // PixelWindowApi.
    void setClient(PixelWindowClientApi* client) override { client_ = client; }
    void clearClient() override { client_ = nullptr; }
    // Asks the browser to repaint the instance's rectangle.
    void invalidate() override;
    WindowApi* windowApi() override { return this; }
    WindowInternalApi* windowInternalApi() override { return this; }

    // WindowApi: the size is the instance's; screen points are the page's.
    void destroy() override { delete this; }
    void update() override { invalidate(); }
    [[nodiscard]] WindowSize clientSize() const override;
    [[nodiscard]] WindowPoint screenToClient(WindowPoint point) const override;
    [[nodiscard]] WindowPoint clientToScreen(WindowPoint point) const override;

    // WindowInternalApi.
    int32_t cursorShape(int32_t modifiers, int32_t buttons, WindowPoint point) override;
    void onUiEvent(const UiEvent& event) override;
    // Renders the client into the offscreen buffer, made at the instance's size.
    void paint() override;
    WindowHandle hwnd() override { return nullptr; }

    // The browser's event entry: true when the message was handled.
    bool handleEvent(const NPEvent& event);
    // Renders, then copies the buffer into the page's surface at the instance's place; a paint
    // longer than a quarter of a second is logged as "Slow frame".
    void paintTo(const Pixmap& surface);

private:
    void handleMouseMove(const NPEvent& event);
    void handleMouseButton(int32_t button, int32_t action, const NPEvent& event);
    void handleMouseWheel(const NPEvent& event);
    void handleKey(const NPEvent& event, bool down, bool systemKey);
    void handleCharacter(const NPEvent& event);
    void deliver(UiEvent& event);

    NPP instance_;
    PixelWindowClientApi* client_ = nullptr;
};
