// MozillaPixelWindow: the window of a plug-in instance, which draws into the page without a
// window of its own. Its client renders into the plug-in's offscreen buffer when the browser asks
// for a paint (an X GraphicsExpose event), and the part of the buffer that the event exposes is
// put into the event's drawable at the instance's place; a change of the picture asks the
// browser to repaint the instance's rectangle. The browser's X input events arrive in the
// drawable's coordinates and go to the client as UiEvent records in the instance's own; key
// presses and clicks also tell the page to hide its menus. The page sizes the instance and owns
// the menus, so the window has no menu bar and ignores being moved or resized.
#pragma once

#include <cstdint>

#include "platform/DummyPixelWindow.h"
#include "platform/WindowInternalApi.h"
#include "plugin/Npapi.h"

struct XPaintTarget;

// A rectangle of a drawable, as a paint event exposes it.
struct DrawableArea {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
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

    // The browser's event entry, an XEvent read as its type says: true when the event was
    // used. Events of other types are not.
    bool handleEvent(const void* xevent);

private:
    // Renders, then puts the part of the picture inside the area into the target at the
    // instance's place; a paint longer than a quarter of a second is logged as "Slow frame".
    // False when the target cannot take the picture.
    bool paintInto(const XPaintTarget& target, const DrawableArea& area);
    // Points are in the drawable's coordinates, states X's.
    bool handleButton(uint32_t button, uint32_t state, uint32_t time, WindowPoint point,
                      bool press);
    void handlePointer(WindowPoint point, uint32_t state);
    bool handleKey(void* display, uint32_t keycode, uint32_t state, bool down);
    // A press of the button that began the last, soon and near enough, is a double click.
    int32_t pressAction(int32_t button, uint32_t time, WindowPoint point);
    void deliver(UiEvent& event);

    NPP instance_;
    PixelWindowClientApi* client_ = nullptr;
};
