// SoundDefRef: a sound of a firework definition as launches, gerb waves and breaks carry it,
// copied by value into the shell-def blocks. The all-zero value means no sound.
#pragma once

#include <cstdint>

#include "simulation/ParameterBlock.h"
#include "values/SymbolId.h"

struct SoundDefRef {
    SymbolId filename;  // the sound file's name as a symbol; SymbolIdNull for no sound
    float skipChance;
    float volume;
    float pitchShift;
    float randomPitchShift;
    float randomVolume;
    int32_t preemptive;  // truth value

    void clear() { ZeroBlock(*this); }
};

static_assert(sizeof(SoundDefRef) == 28, "seven words, no padding");
