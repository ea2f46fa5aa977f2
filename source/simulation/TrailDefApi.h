// TrailDefApi: a shared trail definition as shells, breaks and the engine's markers use it: its
// frame and row counts, its width at a scale, its references, and drawing its renditions into
// the accumulation buffer or straight into a pixmap.
#pragma once

#include <cstdint>

#include "maths/Common.h"
#include "maths/Vec2.h"

class AccBuffer;
class RenditionImageArray;
struct Pixmap;

class TrailDefApi {
public:
    virtual int32_t frameCount() = 0;
    virtual int32_t rowCount() = 0;
    // The image side in pixels at a scale of pixels per metre.
    virtual int32_t widthPixels(float scale) = 0;
    // Drops the caller's reference; the last one frees the definition.
    virtual void release() = 0;
    virtual void addReference() = 0;
    virtual int32_t referenceCount() = 0;
    // The row's frames from firstFrame on, starting at startFrame with frame firstFrame at the
    // position (pixels); 1 when the images cannot be drawn or the row or frame is out of range.
    virtual Result addToAccBuffer(AccBuffer& buffer, uint32_t startFrame, Vec2 position,
                                  int32_t firstFrame, int32_t row, float scale) = 0;
    // The rendition images at the scale, first brought up to date as addToAccBuffer does: the
    // caller that lays many particles places them itself.
    virtual RenditionImageArray& renditionsAt(float scale) = 0;
    // The same for frame alone.
    virtual Result addFrameToAccBuffer(AccBuffer& buffer, uint32_t startFrame, Vec2 position,
                                       int32_t frame, int32_t row, float scale) = 0;
    // Adds one frame centred at the position into the pixmap, clipped.
    virtual Result drawIntoPixmap(const Pixmap& target, Vec2 position, int32_t frame, int32_t row,
                                  float scale) = 0;
    virtual ~TrailDefApi() = default;
};
