// SystemWindowApi: what a stand-alone PixelWindow needs of the desktop's window behind it. The
// desktop makes one per window (DesktopApi::newSystemWindow) and reports the window's events
// back through the PixelWindow's handle operations; destroying it closes the system window.
#pragma once

#include <cstdint>

#include "platform/UiEvent.h"

struct Pixmap;

class SystemWindowApi {
public:
    // Whether the system window still exists (the desktop may have closed it).
    [[nodiscard]] virtual bool exists() const = 0;
    // Maps the window; the first time at its normal size and place.
    virtual void show(bool firstTime) = 0;
    // Paints what is pending now.
    virtual void update() = 0;
    // The drawing area below the menu bar.
    [[nodiscard]] virtual WindowSize clientSize() const = 0;
    // False when the conversion is not possible.
    virtual bool screenToClient(WindowPoint* point) const = 0;
    virtual bool clientToScreen(WindowPoint* point) const = 0;
    virtual void setPosition(int32_t x, int32_t y) = 0;
    // Resizes the window so that its drawing area gets the size.
    virtual void setClientSize(int32_t width, int32_t height) = 0;
    // The whole drawing area needs painting.
    virtual void invalidate() = 0;
    // Inside a paint: whether any of the drawing area is to be painted.
    [[nodiscard]] virtual bool hasUpdateRegion() const = 0;
    // Inside a paint: nothing more is to be painted.
    virtual void validate() = 0;
    // Inside a paint: shows the pixmap, which is the drawing area's size, at its top left.
    virtual void copyToScreen(const Pixmap& pixmap) = 0;
    // Draws the menu bar again from the window's MenuBar; false when that failed.
    virtual bool redrawMenuBar() = 0;
    // The modal About dialog, owned by the window.
    virtual void showAboutDialog() = 0;
    [[nodiscard]] virtual WindowHandle handle() const = 0;
    virtual ~SystemWindowApi() = default;
};
