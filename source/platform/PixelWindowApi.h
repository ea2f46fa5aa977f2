// PixelWindowApi: the owner's handle on a window that shows a client's pixels.
#pragma once

class PixelWindowClientApi;
class WindowApi;
class WindowInternalApi;

class PixelWindowApi {
public:
    // The client that draws the window and receives its input; not owned.
    virtual void setClient(PixelWindowClientApi* client) = 0;
    virtual void clearClient() = 0;
    // The client's picture changed: redraw soon.
    virtual void invalidate() = 0;
    virtual WindowApi* windowApi() = 0;
    // Null for windows without a system window.
    virtual WindowInternalApi* windowInternalApi() = 0;
    virtual ~PixelWindowApi() = default;
};
