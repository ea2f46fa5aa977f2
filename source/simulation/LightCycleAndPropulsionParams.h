// LightCycleAndPropulsionParams: how a shell def's star blinks and how it propels itself; part
// of the shell-def block.
#pragma once

#include <cstdint>

#include "maths/ParameterBlock.h"

// The light-cycle patterns, as LightCycleKindFromSymbol gives them.
inline constexpr int32_t LightCyclePatternBackAndForth = 1;
inline constexpr int32_t LightCyclePatternLooping = 2;

struct LightCycleAndPropulsionParams {
    uint32_t lightCycleEarlyTerminationSteps;
    uint32_t lightCycleRandomEarlyTerminationSteps;
    uint32_t lightCycleDelaySteps;
    uint32_t lightCycleRandomDelaySteps;
    uint32_t lightCycleHighSteps;
    uint32_t lightCycleHighRandomSteps;
    uint32_t lightCycleLowSteps;
    uint32_t lightCycleLowRandomSteps;
    uint32_t lightCycleTurnaroundFrame;
    uint32_t lightCycleStartFrame;
    float lightSkipChance;
    int32_t lightCyclePattern;
    uint32_t propulsionBaseDelaySteps;
    float propulsionAccPerStepMagnitude;
    uint32_t propulsionDurationSteps;
    float propulsionTortuosity;
    float randomPropulsionDelayReduction;
    float spin;
    float randomSpin;
    float uprightness;
    float randomGravity;

    // Steady light from the first frame, no propulsion.
    void setDefaults() {
        ZeroBlock(*this);
        lightCycleStartFrame = 1;
        lightCyclePattern = LightCyclePatternBackAndForth;
    }
};

static_assert(sizeof(LightCycleAndPropulsionParams) == 84, "21 words, no padding");
