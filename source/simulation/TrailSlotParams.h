// TrailSlotParams: one trail emitter of a shell def, part of the shell-def block.
#pragma once

#include <cstdint>

#include "maths/ParameterBlock.h"

struct TrailSlotParams {
    int32_t trailDef;  // index into the definition's trail defs, -1 for none
    float spread;
    float spacing;
    uint32_t delaySteps;
    uint32_t randomDelaySteps;
    uint32_t durationSteps;
    float randomDurationReduction;
    uint32_t offsetSteps;
    uint32_t randomOffsetSteps;
    uint32_t nose;
    uint32_t rampUpSteps;
    uint32_t rampDownSteps;

    void clear() { ZeroBlock(*this); }
    // No trail def, particles half a width apart, emitting for the whole flight.
    void setDefaults() {
        ZeroBlock(*this);
        trailDef = -1;
        spacing = 0.5f;
        durationSteps = 2400;
    }
};

static_assert(sizeof(TrailSlotParams) == 48, "twelve words, no padding");
