// TrailDef: the reference-counted handle of a trail definition's rendition images. Shared trail
// definitions and the self-tests' stubs hold one; stars draw through it into the accumulation
// buffer.
#pragma once

#include <cstdint>
#include <memory>

#include "maths/Common.h"
#include "simulation/RenditionImageArray.h"

class AccBuffer;
struct Pixmap;

class TrailDef {
public:
    // Set while the handle lives, cleared when it is destroyed.
    static constexpr uint32_t kLiveMarker = 0x12345678u;

    // Raised whenever an image array that was drawn from is unfrozen; an accumulation buffer
    // that remembers another value clears itself before drawing.
    static inline uint32_t updateCount = 0;

    // A new handle with one reference and an empty image array.
    static TrailDef* create();
    // Handles alive.
    static int32_t liveCount() { return liveCount_; }

    TrailDef(const TrailDef&) = delete;
    TrailDef& operator=(const TrailDef&) = delete;

    void addReference() { ++references_; }
    [[nodiscard]] int32_t referenceCount() const { return references_; }
    [[nodiscard]] uint32_t liveMarker() const { return liveMarker_; }

    // Replaces the image array by a new open one (NewRenditionImageArray's arguments); 1 and
    // the array kept when it is frozen or the new one is refused.
    Result setImageArray(int32_t positionCount, int32_t rows, int32_t side, int32_t isPuff,
                         int32_t frames, int32_t format, int32_t rebuild);
    Result setImage(int32_t position, int32_t row, int32_t imageCount, const uint32_t* images,
                    const PathDelta* deltas) {
        return images_->setImage(position, row, imageCount, images, deltas);
    }
    Result freezeImages() { return images_->freeze(); }
    Result unfreezeImages() { return images_->unfreeze(); }
    [[nodiscard]] bool imagesOpen() const { return images_->isOpen(); }
    [[nodiscard]] bool imagesFrozen() const { return images_->isFrozen(); }
    [[nodiscard]] int32_t frameCount() const { return images_->frameCount(); }
    [[nodiscard]] int32_t rowCount() const { return images_->rowCount(); }
    [[nodiscard]] int32_t side() const { return images_->side(); }
    [[nodiscard]] RenditionImageArray& images() { return *images_; }

    // The array's sequence from firstFrame on (up to limit, -1 for all), or one frame.
    Result addToAccBuffer(AccBuffer& buffer, uint32_t startFrame, float x, float y,
                          int32_t firstFrame, int32_t row, int32_t limit = -1) {
        return images_->addToAccBuffer(buffer, startFrame, x, y, firstFrame, row, limit);
    }
    Result addFrameToAccBuffer(AccBuffer& buffer, uint32_t startFrame, float x, float y,
                               int32_t frame, int32_t row) {
        return images_->addToAccBuffer(buffer, startFrame, x, y, frame, row, frame + 1);
    }
    Result drawIntoPixmap(const Pixmap& target, float x, float y, int32_t frame, int32_t row) {
        return images_->drawIntoPixmap(target, x, y, frame, row);
    }

private:
    friend void releaseTrailDefHandle(TrailDef* def);
    TrailDef();
    ~TrailDef();

    static inline int32_t liveCount_ = 0;

    int32_t references_ = 1;
    uint32_t liveMarker_ = kLiveMarker;
    std::unique_ptr<RenditionImageArray> images_;
};

// The handle as the reference-counting code names it.
using TrailDefHandle = TrailDef;

// Drops one reference; the last frees the image array and the handle.
void releaseTrailDefHandle(TrailDef* def);
