// SoundDefRef: a sound of a firework definition as launches, gerb waves and breaks carry it,
// copied by value into the shell-def blocks. The all-zero value means no sound.
#pragma once

#include <cstdint>

#include "maths/Common.h"
#include "maths/ParameterBlock.h"
#include "values/SymbolId.h"

class SimulatorApi;
struct Vec3;

struct SoundDefRef {
    SymbolId filename;  // the sound file's name as a symbol; SymbolIdNull for no sound
    float skipChance;
    float volume;
    float pitchShift;
    float randomPitchShift;
    float randomVolume;
    int32_t preemptive;  // truth value

    void clear() { ZeroBlock(*this); }
    [[nodiscard]] bool hasSound() const { return filename != SymbolIdNull; }

    // The shared all-zero reference: no sound.
    static const SoundDefRef& none();

    // Plays the sound for an event at a world position through the simulator's player: volume
    // and pitch varied by the seed, panned by x. 0 when played or skipped by its chance, 1 when
    // there is no player or no sound.
    Result trigger(SimulatorApi* simulator, int32_t eventId, int32_t seed,
                   const Vec3& position) const;
};

static_assert(sizeof(SoundDefRef) == 28, "seven words, no padding");
