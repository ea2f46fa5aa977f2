// StubTrailDefApi: a TrailDefApi over a bare TrailDef, for the self-tests that build their own
// images. It draws nothing into pixmaps.
#pragma once

#include <cstdint>

#include "simulation/TrailDefApi.h"

class TrailDef;

class StubTrailDefApi final : public TrailDefApi {
public:
    // Takes over one existing reference of the definition (none is added) and keeps its frame
    // count, row count and image side.
    static StubTrailDefApi* create(TrailDef* def);

    int32_t frameCount() override { return frames_; }
    int32_t rowCount() override { return rows_; }
    int32_t widthPixels(float /*scale*/) override { return side_; }
    // Drops one reference of the definition; the last also destroys the stub.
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

private:
    explicit StubTrailDefApi(TrailDef* def);

    TrailDef* def_;
    int32_t frames_;
    int32_t rows_;
    int32_t side_;
};
