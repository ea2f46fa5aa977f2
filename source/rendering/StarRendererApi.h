// StarRendererApi: draws the image of one star into a small pixmap, centred at a sub-pixel
// position, at a brightness level. Rendition sets call a renderer once per sub-pixel position and
// frame and keep the images; the simulator then adds those into the frame.
#pragma once

#include <cstdint>

#include "maths/Vec2.h"

struct Pixmap;

class StarRendererApi {
public:
    // Draws one star into target (normally a cleared image-sized pixmap) centred at offset
    // (target pixels). A level of 0 leaves the brightness as drawn; scale is a size factor; extra
    // is the rendition set's pixels-per-unit, which only trail definitions use.
    virtual void render(const Pixmap& target, Vec2 offset, int32_t level, float scale,
                        float extra) = 0;
    virtual ~StarRendererApi() = default;
};
