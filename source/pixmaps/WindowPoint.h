// WindowPoint: a point and a size in whole pixels, y downwards, as windows and pixmaps share them.
#pragma once

#include <cstdint>

struct WindowPoint {
    int32_t x = 0;
    int32_t y = 0;
};

struct WindowSize {
    int32_t width = 0;
    int32_t height = 0;
};
