// TrailDefParams: everything a trail def says, in the fixed layout that the trail-def factory
// compares word for word to share one trail definition among equal blocks.
#pragma once

#include <cstdint>

#include "maths/ParameterBlock.h"
#include "simulation/ImageRendererParams.h"
#include "simulation/StarImageParams.h"

inline constexpr int32_t TrailDefVariationsMax = 4;
inline constexpr int32_t TrailDefStarImagesMax = 10;

struct TrailDefParams {
    int32_t widthPixels;
    int32_t numRenditions;
    int32_t isPuff;  // truth value
    uint32_t durationSteps;
    int32_t imageFormat;  // every writer sets 1
    int32_t rebuild;      // 1 in the built-in presets, 0 from definitions
    float widthMeters;
    int32_t numVariations;  // 1..4
    ImageRendererParams variations[TrailDefVariationsMax];
    int32_t numImageRendererDefs;
    StarImageParams starImages[TrailDefStarImagesMax];

    void clear() { ZeroBlock(*this); }
    // The block every built-in trail def starts from (TrailDefPresets.cpp): cleared, then one
    // variation and one star image of one ring layer, drawn at its own brightness.
    void setPresetBase();
    // The block of the built-in shell definitions' stars: the base, 2 pixels wide, 16 sub-pixel
    // positions and 7 frames.
    void setBasicPreset();
};

static_assert(sizeof(TrailDefParams) == 2556, "639 words, no padding");
