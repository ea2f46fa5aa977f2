// SharedTrailDefRec: one shared trail definition of the factory: a copy of its parameter block,
// the handle of its rendition images, and the renderer that draws its star images layer by layer
// when the renditions are (re)built for a scale.
#pragma once

#include <cstdint>

#include "rendering/StarRendererApi.h"
#include "simulation/TrailDefApi.h"
#include "simulation/TrailDefParams.h"

class TrailDef;

class SharedTrailDefRec final : public TrailDefApi, public StarRendererApi {
public:
    // Copies the block; the handle gets one reference for the caller and one for the factory.
    // The renditions are built for scale 0 (nothing for a scale-dependent definition).
    SharedTrailDefRec(const TrailDefParams& params, int32_t keyHash);
    SharedTrailDefRec(const SharedTrailDefRec&) = delete;
    SharedTrailDefRec& operator=(const SharedTrailDefRec&) = delete;
    ~SharedTrailDefRec() override;

    // Records alive.
    static int32_t sharedCount() { return sharedCount_; }

    [[nodiscard]] bool matches(const TrailDefParams& params, int32_t keyHash) const;
    [[nodiscard]] const TrailDefParams& params() const { return params_; }
    [[nodiscard]] bool scaleDependent() const { return scaleDependent_; }
    SharedTrailDefRec* next = nullptr;  // the factory's list

    // Rebuilds the renditions when they are not frozen, or when they depend on the scale and it
    // changed.
    void updateRenditions(float scale);
    // Reopens the renditions, so that the next use rebuilds them.
    void unfreeze();

    // TrailDefApi.
    int32_t frameCount() override;
    int32_t rowCount() override;
    int32_t widthPixels(float scale) override;
    void release() override;
    void addReference() override;
    int32_t referenceCount() override;
    Result addToAccBuffer(AccBuffer& buffer, uint32_t startFrame, Vec2 position, int32_t firstFrame,
                          int32_t row, float scale) override;
    RenditionImageArray& renditionsAt(float scale) override;
    Result addFrameToAccBuffer(AccBuffer& buffer, uint32_t startFrame, Vec2 position, int32_t frame,
                               int32_t row, float scale) override;
    Result drawIntoPixmap(const Pixmap& target, Vec2 position, int32_t frame, int32_t row,
                          float scale) override;

    // StarRendererApi: the current star image, its radii times the image side and the factor.
    void render(const Pixmap& target, Vec2 offset, int32_t level, float scale,
                float extra) override;

private:
    static inline int32_t sharedCount_ = 0;

    // False when the renditions could not be built (the block or the scale is refused).
    bool buildRenditions(float scale);

    int32_t keyHash_;
    TrailDefParams params_;
    TrailDef* handle_;
    bool scaleDependent_;
    bool buildFailed_ = false;
    float lastScale_ = 0.0f;
    int32_t currentImage_ = 0;
    int32_t currentSide_ = 0;
};
