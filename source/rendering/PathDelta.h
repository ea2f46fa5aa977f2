// PathDelta: the whole-pixel move of a star image's frame from the one before it, as a rendition
// set computes it and a rendition image array stores it.
#pragma once

#include <cstdint>

struct PathDelta {
    int32_t dx;
    int32_t dy;
};
