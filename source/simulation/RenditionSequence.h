// RenditionSequence: the frames of one sub-pixel position and row of a trail definition's
// renditions, each with its whole-pixel offset along the path, stored so that the accumulation
// buffer can add the frames into a picture with the block-add paths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "rendering/PathDelta.h"
#include "simulation/AccSpanRuns.h"

struct Pixmap;

// Each frame's pixels start on a 16-byte boundary, in rows of stride pixels (an even count)
// padded with zero pixels.
class RenditionSequence {
public:
    // frames frames, of which the first imageCount are the images (side x side pixels each) and
    // the rest show the last image in place; imageCount - 1 deltas, or none for a still path.
    RenditionSequence(int32_t frames, int32_t side, int32_t imageCount, const uint32_t* images,
                      const PathDelta* deltas);

    [[nodiscard]] int32_t frameCount() const { return frameCount_; }
    // The side as stored: one more than the image's when that is odd and at least 5, so the
    // even-width block paths apply.
    [[nodiscard]] int32_t storedSide() const { return storedSide_; }
    [[nodiscard]] int32_t stride() const { return stride_; }
    [[nodiscard]] const uint32_t* framePixels(int32_t frame) const {
        return pixels_.get() + frameOffsets_[static_cast<size_t>(frame)];
    }
    // The frame's offset along the path from frame 0, in whole pixels.
    [[nodiscard]] PathDelta pathOffset(int32_t frame) const {
        return pathOffsets_[static_cast<size_t>(frame)];
    }
    // The bounds of every frame's offset, for telling whether a whole path stays inside.
    [[nodiscard]] PathDelta minOffset() const { return minOffset_; }
    [[nodiscard]] PathDelta maxOffset() const { return maxOffset_; }
    // The pixels every frame of the path covers, with frame 0's top-left pixel at (x, y).
    [[nodiscard]] AccBox pathBox(int32_t x, int32_t y) const {
        return {int64_t{x} + minOffset_.dx, int64_t{y} + minOffset_.dy,
                int64_t{x} + maxOffset_.dx + storedSide_, int64_t{y} + maxOffset_.dy + storedSide_};
    }
    // Adds the frame's image into the pixmap with its top-left pixel at (x, y), clipped.
    void addFrameInto(const Pixmap& target, int32_t frame, int32_t x, int32_t y) const;

private:
    int32_t frameCount_;
    int32_t storedSide_;
    int32_t stride_;
    PathDelta minOffset_{0, 0};
    PathDelta maxOffset_{0, 0};
    std::vector<PathDelta> pathOffsets_;
    std::vector<size_t> frameOffsets_;
    std::unique_ptr<uint32_t[]> pixels_;
};
