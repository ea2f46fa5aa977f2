// WindowInternalApi: what the code that receives a window's system events needs of the window:
// its cursor, its events, its painting and its native handle.
#pragma once

#include <cstdint>

#include "platform/UiEvent.h"

class WindowApi;

class WindowInternalApi {
public:
    virtual WindowApi* windowApi() = 0;
    // The cursor type for the pointer at point (client coordinates).
    virtual int32_t cursorShape(int32_t modifiers, int32_t buttons, WindowPoint point) = 0;
    virtual void onUiEvent(const UiEvent& event) = 0;
    // Handles a paint request of the window system.
    virtual void paint() = 0;
    virtual WindowHandle hwnd() = 0;
    // Windows that cannot close on request only log "Close request ignored.\n".
    virtual void onCloseRequest();
    // Releases the mouse capture when this window holds it, so no event reaches a dead window.
    virtual ~WindowInternalApi();
};
