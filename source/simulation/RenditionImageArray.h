// RenditionImageArray: the pre-rendered images of a trail definition. For every sub-pixel
// position and row (variation) it holds one image sequence: a frame per step of the trail's
// life, each with its whole-pixel offset along the path.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "maths/Common.h"
#include "maths/SubpixelPosition.h"
#include "rendering/PathDelta.h"
#include "simulation/AccBuffer.h"
#include "simulation/RenditionSequence.h"

struct Pixmap;

class RenditionImageArray {
public:
    // Frames and rows are each at most 255.
    static constexpr int32_t kMaxFrames = 255;
    static constexpr int32_t kMaxRows = 255;

    // An array that is neither open nor frozen: it holds and draws nothing.
    RenditionImageArray() = default;
    RenditionImageArray(const RenditionImageArray&) = delete;
    RenditionImageArray& operator=(const RenditionImageArray&) = delete;
    // Destroying a frozen array unfreezes it first, so that buffers holding its frames clear.
    ~RenditionImageArray();
    // Frees an array made by one of the New functions below.
    void destroy() { delete this; }

    // Opens a fresh array with every sequence missing: positionCount 1, 4, 16 or 64, rows and
    // frames 1..255, side 1..4096, at most 2^26 pixels in all; images can be stored only when the
    // format is 1. 1 (the array as it was) for anything else or when the array is frozen.
    Result open(int32_t positionCount, int32_t rows, int32_t side, int32_t isPuff, int32_t frames,
                int32_t format, int32_t rebuild);

    // Stores the sequence of a position and row: imageCount images of side x side pixels and
    // imageCount - 1 deltas (or none, for a still path). Frames past the images show the last
    // image in place. 1 unless open, not frozen, format 1, position and row in range and
    // 1 <= imageCount <= frames.
    Result setImage(int32_t position, int32_t row, int32_t imageCount, const uint32_t* images,
                    const PathDelta* deltas);
    // 1 when not open, frozen already or a sequence is still missing.
    Result freeze();
    // 1 when not frozen. Unfreezing an array whose frames were drawn raises the trail-definition
    // update count, which makes every accumulation buffer clear itself before it draws again.
    Result unfreeze();

    // Adds the sequence of the point's sub-pixel position and the row to the buffer from
    // firstFrame up to (not including) limit (-1: all frames), starting at startFrame, with
    // frame firstFrame at the point. 1 when not open and frozen, the row is out of range,
    // firstFrame is not below the frame count, or the point cannot be placed. Every trail
    // particle takes it: it is inline, by force, as the compiler would call it otherwise.
    [[gnu::always_inline]] Result addToAccBuffer(AccBuffer& buffer, uint32_t startFrame, float x,
                                                 float y, int32_t firstFrame, int32_t row,
                                                 int32_t limit) {
        if (!accepts(firstFrame, row)) return 1;
        SubpixelPlacement at{};
        if (PlaceSubpixelImage(&at, x, y, shift_, side_) != Ok) return 1;
        const RenditionSequence* sequence = sequenceAt(at.index, row);
        // The span is kept from frame 0 of the path, so that every frame finds its own offset.
        const PathDelta first = sequence->pathOffset(firstFrame);
        drawn_ = true;
        buffer.addSpan(at.left - first.dx, at.top - first.dy, startFrame, sequence, firstFrame,
                       limit < 0 ? frames_ : limit);
        return Ok;
    }
    // Whether spans from firstFrame of the row can be laid: open, frozen and both in range.
    [[nodiscard]] bool accepts(int32_t firstFrame, int32_t row) const {
        return open_ && frozen_ && row >= 0 && row < rows_ && firstFrame >= 0 &&
               firstFrame < frames_;
    }
    // Marks the array as drawn from without laying a span, for the spans that could not be seen
    // and were left out: when it is rebuilt, the buffers still clear as they would had they
    // been laid.
    void markDrawn() { drawn_ = true; }
    // How far, in whole pixels, any frame of any sequence placed for a point can reach from it.
    [[nodiscard]] int32_t reach() const { return side_ + 4 + pathSpan_; }
    // Adds one frame of the sequence, centred at the point, into the pixmap (clipped).
    Result drawIntoPixmap(const Pixmap& target, float x, float y, int32_t frame, int32_t row);

    [[nodiscard]] bool isOpen() const { return open_; }
    [[nodiscard]] bool isFrozen() const { return frozen_; }
    [[nodiscard]] bool wasDrawn() const { return drawn_; }
    [[nodiscard]] int32_t frameCount() const { return open_ ? frames_ : 0; }
    [[nodiscard]] int32_t rowCount() const { return open_ ? rows_ : 0; }
    [[nodiscard]] int32_t side() const { return side_; }
    [[nodiscard]] int32_t positionCount() const { return positions_; }
    [[nodiscard]] int32_t missingSequences() const { return missing_; }
    [[nodiscard]] int32_t subpixelShift() const { return shift_; }
    [[nodiscard]] int32_t stepsPerAxis() const { return 1 << shift_; }
    [[nodiscard]] int32_t stepMask() const { return (1 << shift_) - 1; }
    // Half a step in 16.16 fixed point.
    [[nodiscard]] int32_t halfStep() const { return 0x8000 >> shift_; }
    [[nodiscard]] bool isPuff() const { return isPuff_ != 0; }
    [[nodiscard]] int32_t rebuildFlag() const { return rebuild_; }

private:
    [[nodiscard]] const RenditionSequence* sequenceAt(int32_t position, int32_t row) const {
        return sequences_[static_cast<size_t>(position * rows_ + row)].get();
    }

    bool open_ = false;
    bool frozen_ = false;
    bool drawn_ = false;
    int32_t positions_ = 0;
    int32_t shift_ = 0;
    int32_t rows_ = 0;
    int32_t side_ = 0;
    int32_t frames_ = 0;
    int32_t format_ = 0;
    int32_t isPuff_ = 0;
    int32_t rebuild_ = 0;
    int32_t missing_ = 0;
    // The longest way, in either axis, between two frames of one sequence.
    int32_t pathSpan_ = 0;
    // position x rows + row -> sequence, null while missing.
    std::vector<std::unique_ptr<RenditionSequence>> sequences_;
};

// A new array that is neither open nor frozen.
RenditionImageArray* NewEmptyRenditionImageArray();
// A new open, unfrozen array with every sequence missing; null when the arguments are refused.
RenditionImageArray* NewRenditionImageArray(int32_t positionCount, int32_t rows, int32_t side,
                                            int32_t isPuff, int32_t frames, int32_t format,
                                            int32_t rebuild);
