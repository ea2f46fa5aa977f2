// ImageRendererParams: one variation of a trail def: how its star image fades and shrinks over
// the trail's frames.
#pragma once

#include <cstdint>

#include "maths/ParameterBlock.h"

struct ImageRendererParams {
    int32_t maxIntensity;
    float firstFrameIntensityScale;
    float lastFrameIntensityScale;
    float firstFrameImageScale;
    float lastFrameImageScale;
    int32_t imageRendererDef;  // index of a star image of the same trail def
    float gravity;
    float windResistance;
    int32_t numSparkles;
    int32_t sparkleIntensity;

    void clear() { ZeroBlock(*this); }
};

static_assert(sizeof(ImageRendererParams) == 40, "ten words, no padding");
