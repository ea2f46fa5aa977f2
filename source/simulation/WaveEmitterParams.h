// WaveEmitterParams: one gerb of a shell def, emitting a lower-numbered shell def in waves and
// cycles; part of the shell-def block. Angles are stored in radians.
#pragma once

#include <cstdint>

#include "maths/ParameterBlock.h"
#include "maths/Vec3.h"
#include "simulation/SoundDefRef.h"

struct WaveEmitterParams {
    int32_t shellDef;  // index of a lower-numbered shell def, -1 for none
    float emissionsPerSecond;
    float randomEmissionsPerSecond;
    Vec3 up;  // unit vector
    uint32_t delaySteps;
    uint32_t randomDelaySteps;
    uint32_t durationSteps;
    float speed;
    float waveConeAngleMin;
    float waveConeAngleMax;
    float waveDutyCycleMin;
    float waveDutyCycleMax;
    float waveAxisPerturbationMax;
    float waveSkipChance;
    uint32_t wavePeriodSteps;
    float randomSpeedReduction;
    float waveRandomSpeedReduction;
    // The cycle part.
    int32_t cyclePattern;  // code of CyclePatternFromSymbol
    float cycleFanAngle;
    uint32_t wavesPerCycle;
    uint32_t tubesPerCycle;
    float carriedVelocity;
    uint32_t numCycles;
    uint32_t cycleDelaySteps;
    float waveDutyCyclePhase;
    uint32_t rampDownSteps;
    SoundDefRef waveSoundDef;

    // All zero but one cycle of the first pattern, without sound.
    void clear() {
        ZeroBlock(*this);
        cyclePattern = 1;
        numCycles = 1;
        waveSoundDef.clear();
    }
    // The values a gerb section gets for every attribute it leaves out, without a child.
    void setDefaults();
};

static_assert(sizeof(WaveEmitterParams) == 140, "35 words, no padding");
