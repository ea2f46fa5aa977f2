// PixmapWindowApi: the owner's handle on a window that shows a copy of a pixmap.
#pragma once

struct Pixmap;
class WindowApi;

class PixmapWindowApi {
public:
    // The same window's geometry, visibility and lifetime.
    virtual WindowApi* windowApi() = 0;
    // Copies the pixmap over the picture from its top left; the picture keeps its size, so a
    // larger pixmap shows only its top-left part.
    virtual void showPixmap(const Pixmap& pixmap) = 0;
    virtual ~PixmapWindowApi() = default;
};
