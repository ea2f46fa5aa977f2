// TrailDef: the handle's lifetime and its image array.
#include "simulation/TrailDef.h"

// Ties an image array to a counted handle: create starts it with one reference, setImageArray
// swaps the array, and releaseTrailDefHandle ends both.
TrailDef::TrailDef() : images_(NewEmptyRenditionImageArray()) {
    ++liveCount_;
}

TrailDef::~TrailDef() {
    liveMarker_ = 0;
    --liveCount_;
}

TrailDef* TrailDef::create() {
    return new TrailDef();
}

Result TrailDef::setImageArray(int32_t positionCount, int32_t rows, int32_t side, int32_t isPuff,
                               int32_t frames, int32_t format, int32_t rebuild) {
    if (images_->isFrozen()) return 1;
    RenditionImageArray* array =
        NewRenditionImageArray(positionCount, rows, side, isPuff, frames, format, rebuild);
    if (array == nullptr) return 1;
    // The old array is freed only now, once its successor exists; references taken from images()
    // end here.
    images_.reset(array);
    return Ok;
}

void releaseTrailDefHandle(TrailDef* def) {
    if (def == nullptr || --def->references_ > 0) return;
    delete def;
}
