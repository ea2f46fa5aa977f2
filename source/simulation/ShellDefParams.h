// ShellDefParams: everything a shell def of a firework definition says, in the fixed layout that
// the shell-def factory compares word for word to share one definition among equal blocks.
#pragma once

#include <cstdint>

#include "simulation/BreakParams.h"
#include "simulation/LightCycleAndPropulsionParams.h"
#include "simulation/ParameterBlock.h"
#include "simulation/SoundDefRef.h"
#include "simulation/TrailSlotParams.h"
#include "simulation/WaveEmitterParams.h"

inline constexpr uint32_t ShellDefTrailEmittersMax = 4;
inline constexpr uint32_t ShellDefGerbsMax = 2;
inline constexpr uint32_t ShellDefBreaksMax = 2;

// The kind of a block read from a definition; 0 and 1 name the two built-in shell defs.
inline constexpr int32_t ShellDefKindDefined = -1;

struct ShellDefParams {
    int32_t kind;
    uint32_t numTrailEmitters;
    TrailSlotParams trailEmitters[ShellDefTrailEmittersMax];
    uint32_t numGerbs;
    WaveEmitterParams gerbs[ShellDefGerbsMax];
    uint32_t numBreaks;
    BreakParams breaks[ShellDefBreaksMax];
    SoundDefRef launchSoundDef;
    int32_t lightTrailDef;  // trail-def index, -1 for none
    LightCycleAndPropulsionParams lightCycle;
    uint32_t durationSteps;
    float randomDurationReduction;
    float gravity;
    float windResistance;
    float randomWindResistanceIncrease;
    float sizeAtEndOfLife;

    void clear() { ZeroBlock(*this); }

    // A defined shell of 7 steps under gravity, without trails, gerbs, breaks, sound or light
    // trail, and with the default light cycle.
    void setDefaults() {
        ZeroBlock(*this);
        kind = ShellDefKindDefined;
        durationSteps = 7;
        gravity = -0.2f;
        lightTrailDef = -1;
        lightCycle.setDefaults();
    }

    // The defaults as built-in shell def 0 or 1.
    void setDefaultsWithTrailDef(int32_t which) {
        setDefaults();
        kind = which;
    }
};

static_assert(sizeof(ShellDefParams) == 860, "215 words, no padding");
