// SharedTrailDefRec: building the renditions of a trail definition and drawing its star images.
#include "simulation/SharedTrailDefRec.h"

#include <algorithm>
#include <cmath>

#include "maths/Common.h"
#include "pixmaps/Pixel.h"
#include "rendering/StarRenditionSet.h"
#include "rendering/StarShape.h"
#include "simulation/TrailDef.h"
#include "simulation/TrailKernelTable.h"

namespace {

// The trail definition's motion of its stars, as far as the renditions show it: without a
// simulator feeding its wind, the drag does not change over the life.
constexpr float kDragGrowth = 1.0f;

// round(maxIntensity x intensity scale), at least 1 unless the maximum is 0.
int32_t IntensityOf(int32_t maxIntensity, float scale) {
    if (maxIntensity == 0) return 0;
    const int32_t level =
        Int32TruncatedFromDouble(RoundHalfEven(static_cast<double>(maxIntensity) * scale));
    // 200 x 0.001 rounds to 0 and becomes 1; 200 x 2 is cut to 255.
    return std::clamp(level, 1, 255);
}

// A width in metres or any gravity makes the images differ with the scale, so updateRenditions()
// must rebuild them when it changes. Other blocks keep their images at every scale.
bool IsScaleDependent(const TrailDefParams& p) {
    if (p.widthMeters != 0.0f) return true;
    const int32_t variations = std::clamp(p.numVariations, 0, TrailDefVariationsMax);
    for (int32_t v = 0; v < variations; ++v) {
        if (p.variations[v].gravity != 0.0f) return true;
    }
    return false;
}

}  // namespace

SharedTrailDefRec::SharedTrailDefRec(const TrailDefParams& params, int32_t keyHash)
    : keyHash_(keyHash),
      params_(params),
      handle_(TrailDef::create()),
      scaleDependent_(IsScaleDependent(params)) {
    handle_->addReference();
    ++sharedCount_;
    // Scale 0 builds the images at once for a block that does not depend on the scale; a dependent
    // one waits for its first real scale.
    updateRenditions(0.0f);
}

SharedTrailDefRec::~SharedTrailDefRec() {
    --sharedCount_;
}

bool SharedTrailDefRec::matches(const TrailDefParams& params, int32_t keyHash) const {
    // The hash is a cheap first test; the bytes decide, since different blocks can share a hash.
    return keyHash == keyHash_ && BlockBytesEqual(params, params_);
}

int32_t SharedTrailDefRec::widthPixels(float scale) {
    if (params_.widthMeters == 0.0f) return params_.widthPixels;
    const float side = std::floor(params_.widthMeters * scale);
    // The cap is applied before the conversion so that a huge width still fits an integer. A width
    // of 0.5 at scale 5 gives 2 pixels, and one that rounds down to 0 gives 1.
    return std::max(1, Int32TruncatedFromDouble(std::min(side, 65536.0f)));
}

// The drawing methods call this first, so the usual case, frozen images at an unchanged scale,
// must return early.
void SharedTrailDefRec::updateRenditions(float scale) {
    // NaN differs from every number, itself included, so it would look like a new scale on each
    // call and force a rebuild each time.
    if (!std::isfinite(scale)) return;
    const bool newScale = scaleDependent_ && scale != lastScale_;
    if (handle_->imagesFrozen() && !newScale) return;
    // A block whose renditions cannot be built is not tried again for every star it draws.
    if (buildFailed_ && !newScale) return;
    if (handle_->imagesFrozen()) handle_->unfreezeImages();
    // Recorded before the build, so that a failure counts for this scale only and another scale
    // gets a fresh try.
    lastScale_ = scale;
    if (scaleDependent_ && scale == 0.0f) return;
    buildFailed_ = !buildRenditions(scale);
}

void SharedTrailDefRec::unfreeze() {
    // lastScale_ is kept, yet the next updateRenditions() rebuilds even at the same scale, because
    // the images are no longer frozen.
    handle_->unfreezeImages();
}

bool SharedTrailDefRec::buildRenditions(float scale) {
    const int32_t rows = std::clamp(params_.numVariations, 0, TrailDefVariationsMax);
    const int32_t side = widthPixels(scale);
    // The minimum is taken while still unsigned, so a huge duration becomes 255 frames and not a
    // negative count.
    const int32_t frames = static_cast<int32_t>(std::min<uint32_t>(params_.durationSteps, 255));
    if (handle_->setImageArray(params_.numRenditions, rows, side, params_.isPuff, frames,
                               params_.imageFormat, params_.rebuild) != Ok) {
        return false;
    }
    // The rendition set is handed this object, and render() reads currentSide_ and currentImage_,
    // so both must be set before the set is made.
    currentSide_ = side;
    const int32_t positions = params_.numRenditions;
    for (int32_t row = 0; row < rows; ++row) {
        const ImageRendererParams& v = params_.variations[row];
        currentImage_ = v.imageRendererDef;
        const int32_t first = IntensityOf(v.maxIntensity, v.firstFrameIntensityScale);
        const int32_t last = IntensityOf(v.maxIntensity, v.lastFrameIntensityScale);
        const std::unique_ptr<StarRenditionSet> set =
            NewStarRenditionSet({side, positions, frames, first, first, last, this, scale,
                                 v.gravity, kDragGrowth, v.windResistance, v.firstFrameImageScale,
                                 v.lastFrameImageScale, v.numSparkles, v.sparkleIntensity});
        if (set == nullptr) return false;
        // One entry more than the frames - 1 deltas in use. Each position overwrites all of those,
        // so nothing carries over from the position before.
        std::vector<PathDelta> deltas(static_cast<size_t>(frames));
        for (int32_t p = 0; p < positions; ++p) {
            for (int32_t f = 1; f < frames; ++f)
                deltas[static_cast<size_t>(f - 1)] = set->pathDelta(p, f);
            // The images of a position are read as one run starting at frame 0. A sequence that
            // was not stored stays missing, and an array with a missing sequence refuses to
            // freeze, so the failure shows in the final result.
            handle_->setImage(p, row, frames, set->image(p, 0), deltas.data());
        }
    }
    return handle_->freezeImages() == Ok;
}

void SharedTrailDefRec::render(const Pixmap& target, Vec2 offset, int32_t level, float scale,
                               float /*extra*/) {
    // The index comes straight from the parameter block; one that is out of range leaves the
    // target as it was.
    if (currentImage_ < 0 || currentImage_ >= TrailDefStarImagesMax) return;
    const StarImageParams& image = params_.starImages[currentImage_];
    const int32_t layers = std::clamp(image.numLayers, 0, StarImageLayersMax);
    // Layer radii are fractions of this size: side 40 at scale 0.5 gives 20, so a radius of 0.25
    // is 5 pixels.
    const float size = static_cast<float>(currentSide_) * scale;
    for (int32_t i = 0; i < layers; ++i) {
        const StarShapeParams& layer = image.layers[i];
        // A negative point count is raised to 0 before the cast, which would turn -1 into over
        // four billion points. The mask drops the colour's top byte.
        StarShape::build(KernelForSpread(layer.sharpness), target, offset,
                         layer.insideRadius * size, layer.outsideRadius * size,
                         static_cast<uint32_t>(std::max(layer.numPoints, 0)), layer.angleOffset,
                         layer.shapeType, static_cast<uint32_t>(layer.color) & 0xFFFFFFu);
    }
    if (level == 0) return;
    // Gamma comes second and so works on pixels already brought to the level; a factor of 0 means
    // no gamma step.
    target.normalizeBrightness(level);
    if (image.gammaCorrectionFactor != 0.0f) target.applyGamma(image.gammaCorrectionFactor);
}

int32_t SharedTrailDefRec::frameCount() {
    return handle_->frameCount();
}

int32_t SharedTrailDefRec::rowCount() {
    return handle_->rowCount();
}

void SharedTrailDefRec::release() {
    // The count is read before the handle is released, as the handle may be gone afterwards. The
    // holder of the last reference deletes this object too, so it must not be used after that.
    const int32_t references = handle_->referenceCount();
    releaseTrailDefHandle(handle_);
    if (references == 1) delete this;
}

void SharedTrailDefRec::addReference() {
    // The record has no count of its own: the handle's count governs the life of both.
    handle_->addReference();
}

int32_t SharedTrailDefRec::referenceCount() {
    return handle_->referenceCount();
}

Result SharedTrailDefRec::addToAccBuffer(AccBuffer& buffer, uint32_t startFrame, Vec2 position,
                                         int32_t firstFrame, int32_t row, float scale) {
    updateRenditions(scale);
    return handle_->addToAccBuffer(buffer, startFrame, position.x, position.y, firstFrame, row);
}

// A later call at another scale can rebuild the images, so callers should ask again for each
// scale. After a failed build the array is not frozen, and its accepts() returns false.
RenditionImageArray& SharedTrailDefRec::renditionsAt(float scale) {
    updateRenditions(scale);
    return handle_->images();
}

// The scale only selects the renditions; the position is passed on unscaled.
Result SharedTrailDefRec::addFrameToAccBuffer(AccBuffer& buffer, uint32_t startFrame, Vec2 position,
                                              int32_t frame, int32_t row, float scale) {
    updateRenditions(scale);
    return handle_->addFrameToAccBuffer(buffer, startFrame, position.x, position.y, frame, row);
}

Result SharedTrailDefRec::drawIntoPixmap(const Pixmap& target, Vec2 position, int32_t frame,
                                         int32_t row, float scale) {
    updateRenditions(scale);
    return handle_->drawIntoPixmap(target, position.x, position.y, frame, row);
}
