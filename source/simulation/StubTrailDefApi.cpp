// StubTrailDefApi: forwarding to the bare definition.
#include "simulation/StubTrailDefApi.h"

#include "simulation/TrailDef.h"

// Forwards drawing and reference calls to the held definition and ignores the scale. The counts
// and the side are copied once here, so a later setImageArray on the definition does not change
// them. The stub has no count of its own and relies on the definition's.
StubTrailDefApi::StubTrailDefApi(TrailDef* def)
    : def_(def), frames_(def->frameCount()), rows_(def->rowCount()), side_(def->side()) {}

StubTrailDefApi* StubTrailDefApi::create(TrailDef* def) {
    return def == nullptr ? nullptr : new StubTrailDefApi(def);
}

void StubTrailDefApi::release() {
    // Read before the release, which may destroy the definition. A count of 1 means this call
    // drops the last reference, so the stub goes with it.
    const int32_t references = def_->referenceCount();
    releaseTrailDefHandle(def_);
    if (references == 1) delete this;
}

void StubTrailDefApi::addReference() {
    def_->addReference();
}

int32_t StubTrailDefApi::referenceCount() {
    return def_->referenceCount();
}

Result StubTrailDefApi::addToAccBuffer(AccBuffer& buffer, uint32_t startFrame, Vec2 position,
                                       int32_t firstFrame, int32_t row, float /*scale*/) {
    return def_->addToAccBuffer(buffer, startFrame, position.x, position.y, firstFrame, row);
}

RenditionImageArray& StubTrailDefApi::renditionsAt(float /*scale*/) {
    // The reference holds only until setImageArray replaces the array.
    return def_->images();
}

Result StubTrailDefApi::addFrameToAccBuffer(AccBuffer& buffer, uint32_t startFrame, Vec2 position,
                                            int32_t frame, int32_t row, float /*scale*/) {
    return def_->addFrameToAccBuffer(buffer, startFrame, position.x, position.y, frame, row);
}

Result StubTrailDefApi::drawIntoPixmap(const Pixmap& /*target*/, Vec2 /*position*/,
                                       int32_t /*frame*/, int32_t /*row*/, float /*scale*/) {
    return Ok;
}
