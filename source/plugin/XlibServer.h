// XlibServer: the X server through Xlib, on the display of the browser's events.
#pragma once

#include "plugin/XServerApi.h"

class XlibServer : public XServerApi {
public:
    static XlibServer& instance();

    uint32_t keySymbol(void* display, uint32_t keycode, uint32_t state) override;
    // Drawables of a true-colour visual with 8 bits of red, green and blue in the pixel's bits
    // 16, 8 and 0, at depth 24 or 32, take the picture; a depth of 32 holds alpha in the top
    // byte, which is made opaque.
    bool putPicture(const XPaintTarget& target, const Pixmap& picture, WindowPoint at) override;
};
