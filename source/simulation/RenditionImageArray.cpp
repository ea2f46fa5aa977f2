// RenditionImageArray: storing, freezing and placing the image sequences of a trail definition.
#include "simulation/RenditionImageArray.h"

#include <algorithm>

#include "maths/SubpixelPosition.h"
#include "simulation/TrailDef.h"

namespace {

// Larger images are never rendered (a trail is at most a few dozen pixels wide); the bound keeps
// every size computed from the side far inside 32 bits.
constexpr int32_t kMaxSide = 4096;
// The most pixels one array holds (256 MB): an array of a very wide trail at a large scale is
// refused rather than exhausting memory.
constexpr int64_t kMaxPixels = int64_t{1} << 26;

}  // namespace

RenditionImageArray::~RenditionImageArray() {
    if (frozen_) unfreeze();
}

// Every check comes before the first assignment, which is what leaves the array untouched on
// refusal. An array that is open but not frozen may be opened again; its stored sequences are then
// dropped.
Result RenditionImageArray::open(int32_t positionCount, int32_t rows, int32_t side, int32_t isPuff,
                                 int32_t frames, int32_t format, int32_t rebuild) {
    const int32_t shift = SubpixelShiftForCount(positionCount);
    if (frozen_ || shift < 0) return 1;
    if (rows < 1 || rows > kMaxRows || frames < 1 || frames > kMaxFrames) return 1;
    if (side < 1 || side > kMaxSide) return 1;
    // The product is formed in 64 bits because the limits above still allow about 7 x 10^13
    // pixels. With 16 positions, 100 frames and side 64, 10 rows (65,536,000 pixels) pass and 11
    // rows (72,089,600) are refused.
    if (int64_t{positionCount} * rows * frames * side * side > kMaxPixels) return 1;
    open_ = true;
    drawn_ = false;
    positions_ = positionCount;
    shift_ = shift;
    rows_ = rows;
    side_ = side;
    frames_ = frames;
    format_ = format;
    isPuff_ = isPuff;
    rebuild_ = rebuild;
    missing_ = positionCount * rows;
    pathSpan_ = 0;
    // Resizing alone would keep sequences from an earlier opening, and missing_ would then count
    // filled slots as empty.
    sequences_.clear();
    sequences_.resize(static_cast<size_t>(missing_));
    return Ok;
}

Result RenditionImageArray::setImage(int32_t position, int32_t row, int32_t imageCount,
                                     const uint32_t* images, const PathDelta* deltas) {
    if (!open_ || frozen_ || format_ != 1 || images == nullptr) return 1;
    if (position < 0 || position >= positions_ || row < 0 || row >= rows_) return 1;
    if (imageCount < 1 || imageCount > frames_) return 1;
    // The rows of one position lie together: with 3 rows, position 2 and row 1 use slot 7.
    std::unique_ptr<RenditionSequence>& slot =
        sequences_[static_cast<size_t>(position * rows_ + row)];
    // Only the first filling of a slot counts down, so replacing a sequence cannot let freeze()
    // succeed too early.
    if (slot == nullptr) --missing_;
    slot = std::make_unique<RenditionSequence>(frames_, side_, imageCount, images, deltas);
    const PathDelta least = slot->minOffset();
    const PathDelta most = slot->maxOffset();
    // The span only grows until the next open(), so after a replacement reach() may be too large
    // but not too small. Offsets from -2 to 5 in one axis give 7.
    pathSpan_ = std::max({pathSpan_, most.dx - least.dx, most.dy - least.dy});
    return Ok;
}

Result RenditionImageArray::freeze() {
    // The drawing methods use a slot's sequence without a null check, so freezing must wait until
    // no slot is empty.
    if (!open_ || frozen_ || missing_ != 0) return 1;
    frozen_ = true;
    return Ok;
}

Result RenditionImageArray::unfreeze() {
    if (!frozen_) return 1;
    if (drawn_) {
        ++TrailDef::updateCount;
        drawn_ = false;
    }
    // The array stays open and keeps its sequences, so it can be frozen again as it is or after
    // some are replaced.
    frozen_ = false;
    return Ok;
}

Result RenditionImageArray::drawIntoPixmap(const Pixmap& target, float x, float y, int32_t frame,
                                           int32_t row) {
    if (!open_ || !frozen_ || row < 0 || row >= rows_ || frame < 0 || frame >= frames_) return 1;
    SubpixelPlacement at{};
    if (PlaceSubpixelImage(&at, x, y, shift_, side_) != Ok) return 1;
    drawn_ = true;
    sequenceAt(at.index, row)->addFrameInto(target, frame, at.left, at.top);
    return Ok;
}

RenditionImageArray* NewEmptyRenditionImageArray() {
    return new RenditionImageArray();
}

RenditionImageArray* NewRenditionImageArray(int32_t positionCount, int32_t rows, int32_t side,
                                            int32_t isPuff, int32_t frames, int32_t format,
                                            int32_t rebuild) {
    auto array = std::make_unique<RenditionImageArray>();
    if (array->open(positionCount, rows, side, isPuff, frames, format, rebuild) != Ok) {
        return nullptr;
    }
    // Ownership passes to the caller, who frees the array with destroy().
    return array.release();
}
