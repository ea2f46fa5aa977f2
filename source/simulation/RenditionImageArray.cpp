// RenditionImageArray: storing, freezing and placing the image sequences of a trail definition.
#include "simulation/RenditionImageArray.h"

#include <algorithm>
#include <cstring>

#include "maths/SubpixelPosition.h"
#include "pixmaps/Bottlenecks.h"
#include "pixmaps/Pixel.h"
#include "simulation/AccBuffer.h"
#include "simulation/TrailDef.h"

namespace {

// Larger images are never rendered (a trail is at most a few dozen pixels wide); the bound keeps
// every size computed from the side far inside 32 bits.
constexpr int32_t kMaxSide = 4096;
// The most pixels one array holds (256 MB): an array of a very wide trail at a large scale is
// refused rather than exhausting memory.
constexpr int64_t kMaxPixels = int64_t{1} << 26;

static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= 16, "frames must start on 16-byte boundaries");

int32_t RoundUp(int32_t n, int32_t multiple) {
    return (n + multiple - 1) / multiple * multiple;
}

}  // namespace

RenditionSequence::RenditionSequence(int32_t frames, int32_t side, int32_t imageCount,
                                     const uint32_t* images, const PathDelta* deltas)
    : frameCount_(frames),
      storedSide_(side % 2 == 1 && side >= 5 ? side + 1 : side),
      stride_(RoundUp(storedSide_, 2)),
      pathOffsets_(static_cast<size_t>(frames)),
      frameOffsets_(static_cast<size_t>(frames)) {
    // Whole 16-byte units per frame, so that every frame starts on a boundary.
    const size_t framePixels = static_cast<size_t>(RoundUp(stride_ * storedSide_, 4));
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
        if (f > 0 && f < imageCount && deltas != nullptr) {
            at.dx += deltas[f - 1].dx;
            at.dy += deltas[f - 1].dy;
        }
        pathOffsets_[static_cast<size_t>(f)] = at;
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

RenditionImageArray::~RenditionImageArray() {
    if (frozen_) unfreeze();
}

Result RenditionImageArray::open(int32_t positionCount, int32_t rows, int32_t side, int32_t isPuff,
                                 int32_t frames, int32_t format, int32_t rebuild) {
    const int32_t shift = SubpixelShiftForCount(positionCount);
    if (frozen_ || shift < 0) return 1;
    if (rows < 1 || rows > kMaxRows || frames < 1 || frames > kMaxFrames) return 1;
    if (side < 1 || side > kMaxSide) return 1;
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
    sequences_.clear();
    sequences_.resize(static_cast<size_t>(missing_));
    return Ok;
}

Result RenditionImageArray::setImage(int32_t position, int32_t row, int32_t imageCount,
                                     const uint32_t* images, const PathDelta* deltas) {
    if (!open_ || frozen_ || format_ != 1 || images == nullptr) return 1;
    if (position < 0 || position >= positions_ || row < 0 || row >= rows_) return 1;
    if (imageCount < 1 || imageCount > frames_) return 1;
    std::unique_ptr<RenditionSequence>& slot =
        sequences_[static_cast<size_t>(position * rows_ + row)];
    if (slot == nullptr) --missing_;
    slot = std::make_unique<RenditionSequence>(frames_, side_, imageCount, images, deltas);
    return Ok;
}

Result RenditionImageArray::freeze() {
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
    frozen_ = false;
    return Ok;
}

Result RenditionImageArray::addToAccBuffer(AccBuffer& buffer, uint32_t startFrame, float x, float y,
                                           int32_t firstFrame, int32_t row, int32_t limit) {
    if (!open_ || !frozen_ || row < 0 || row >= rows_) return 1;
    if (firstFrame < 0 || firstFrame >= frames_) return 1;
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
    return array.release();
}
