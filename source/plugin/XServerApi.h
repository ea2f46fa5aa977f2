// XServerApi: what the plug-in asks of the X server behind the browser's events: the keyboard's
// mapping, and putting the instance's picture into the drawable of a paint event. Only a display
// has them, so the suite and the fuzz target install their own in the plug-in's seam.
#pragma once

#include <cstdint>

#include "pixmaps/WindowPoint.h"

struct Pixmap;

// The drawable of a paint event, with the visual and depth the window record gave for it.
struct XPaintTarget {
    void* display = nullptr;  // Display*
    unsigned long drawable = 0;
    void* visual = nullptr;  // Visual*; null for the display's default
    uint32_t depth = 0;      // 0 for the display's default
};

class XServerApi {
public:
    // The key symbol the key gives with the state's modifiers, 0 for none.
    virtual uint32_t keySymbol(void* display, uint32_t keycode, uint32_t state) = 0;
    // Puts the picture into the drawable with its top-left pixel at the point; false when the
    // drawable's visual cannot take the picture's pixels.
    virtual bool putPicture(const XPaintTarget& target, const Pixmap& picture, WindowPoint at) = 0;
    virtual ~XServerApi() = default;
};
