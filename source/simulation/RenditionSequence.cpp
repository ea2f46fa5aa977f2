// RenditionSequence: laying out a sequence's frames and adding one into a pixmap.
#include "simulation/RenditionSequence.h"

#include <algorithm>
#include <cstring>

#include "pixmaps/Bottlenecks.h"
#include "pixmaps/Pixel.h"

namespace {

// The pixels come from a plain new[], which promises only this alignment; the constructor then
// keeps each frame a multiple of 16 bytes long.
static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= 16, "frames must start on 16-byte boundaries");

int32_t RoundUp(int32_t n, int32_t multiple) {
    return (n + multiple - 1) / multiple * multiple;
}

}  // namespace

// The stride is computed from storedSide_, which must therefore stay declared before it. Side 5 is
// stored as 6 with stride 6, 36 pixels a frame; side 3 stays 3 with stride 4, 12 pixels a frame.
RenditionSequence::RenditionSequence(int32_t frames, int32_t side, int32_t imageCount,
                                     const uint32_t* images, const PathDelta* deltas)
    : frameCount_(frames),
      storedSide_(side % 2 == 1 && side >= 5 ? side + 1 : side),
      stride_(RoundUp(storedSide_, 2)),
      pathOffsets_(static_cast<size_t>(frames)),
      frameOffsets_(static_cast<size_t>(frames)) {
    // Whole 16-byte units per frame, so that every frame starts on a boundary.
    const size_t framePixels = static_cast<size_t>(RoundUp(stride_ * storedSide_, 4));
    // The trailing parentheses zero the block. The copy below fills only side x side pixels, and
    // the padding must add nothing when a frame is drawn.
    pixels_.reset(new uint32_t[framePixels * static_cast<size_t>(imageCount)]());
    for (int32_t image = 0; image < imageCount; ++image) {
        uint32_t* frame = pixels_.get() + framePixels * static_cast<size_t>(image);
        const uint32_t* source = images + static_cast<size_t>(image) * side * side;
        for (int32_t row = 0; row < side; ++row) {
            std::memcpy(frame + static_cast<size_t>(row) * stride_, source + row * side,
                        sizeof(uint32_t) * static_cast<size_t>(side));
        }
    }
    PathDelta at{0, 0};
    for (int32_t f = 0; f < frames; ++f) {
        // Delta f - 1 leads from frame f - 1 to frame f: deltas (1, 0) and (2, -1) give offsets
        // (0, 0), (1, 0) and (3, -1). Later frames keep the last offset.
        if (f > 0 && f < imageCount && deltas != nullptr) {
            at.dx += deltas[f - 1].dx;
            at.dy += deltas[f - 1].dy;
        }
        pathOffsets_[static_cast<size_t>(f)] = at;
        // Frames past the images share the last image's pixels: with 3 images, frame 5 points at
        // image 2.
        frameOffsets_[static_cast<size_t>(f)] =
            framePixels * static_cast<size_t>(std::min(f, imageCount - 1));
        minOffset_ = {std::min(minOffset_.dx, at.dx), std::min(minOffset_.dy, at.dy)};
        maxOffset_ = {std::max(maxOffset_.dx, at.dx), std::max(maxOffset_.dy, at.dy)};
    }
}

void RenditionSequence::addFrameInto(const Pixmap& target, int32_t frame, int32_t x,
                                     int32_t y) const {
    PixmapAddSaturated(framePixels(frame), storedSide_, storedSide_, stride_, target.pixels,
                       target.width, target.height, target.stride, x, y);
}
