// What the rendering tests decode or make: owned here, so that a check that ends a test early
// frees it too.
#pragma once

#include <cstdint>

#include "pixmaps/Pixel.h"

struct OwnedPixmap {
    Pixmap pixmap;
    OwnedPixmap() = default;
    OwnedPixmap(const OwnedPixmap&) = delete;
    OwnedPixmap& operator=(const OwnedPixmap&) = delete;
    ~OwnedPixmap() { pixmap.release(); }
};

// The FNV-1a hash of the pixels, row by row, with which tests pin a picture.
inline uint32_t PixmapHash(const Pixmap& pixmap) {
    uint32_t hash = 2166136261u;
    for (int32_t y = 0; y < pixmap.height; ++y) {
        for (int32_t x = 0; x < pixmap.width; ++x) {
            hash = (hash ^ pixmap.pixelAtPosition(x, y)) * 16777619u;
        }
    }
    return hash;
}
