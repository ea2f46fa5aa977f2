// StarImageParams: one star image of a trail def, drawn as up to eight shape layers.
#pragma once

#include <cstdint>

#include "maths/ParameterBlock.h"
#include "rendering/StarShapeParams.h"

inline constexpr int32_t StarImageLayersMax = 8;

struct StarImageParams {
    int32_t showDemoWindow;  // truth value
    float gammaCorrectionFactor;
    int32_t numLayers;  // 1..8
    StarShapeParams layers[StarImageLayersMax];

    void clear() { ZeroBlock(*this); }
};

static_assert(sizeof(StarImageParams) == 236, "59 words, no padding");
