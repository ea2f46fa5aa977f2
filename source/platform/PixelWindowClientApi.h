// PixelWindowClientApi: what a window calls back: drawing, input and the cursor.
#pragma once

#include <cstdint>

#include "platform/UiEvent.h"

struct Pixmap;

class PixelWindowClientApi {
public:
    // Draws the whole client area into the pixmap.
    virtual void render(const Pixmap& pixmap) = 0;
    virtual void onUiEvent(const UiEvent&) {}
    virtual int32_t cursorShape(int32_t /*modifiers*/, int32_t /*buttons*/, WindowPoint) {
        return CursorArrow;
    }
    virtual ~PixelWindowClientApi() = default;
};
