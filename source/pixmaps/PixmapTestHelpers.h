// What the rendering tests decode or make: owned here, so that a check that ends a test early
// frees it too.
#pragma once

#include "pixmaps/Pixel.h"

struct OwnedPixmap {
    Pixmap pixmap;
    OwnedPixmap() = default;
    OwnedPixmap(const OwnedPixmap&) = delete;
    OwnedPixmap& operator=(const OwnedPixmap&) = delete;
    ~OwnedPixmap() { pixmap.release(); }
};
