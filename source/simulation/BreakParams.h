// BreakParams: one break of a shell def, the burst that releases up to three child shell defs in
// a pattern; part of the shell-def block.
#pragma once

#include <cstdint>

#include "maths/ParameterBlock.h"
#include "maths/Vec3.h"
#include "simulation/SoundDefRef.h"
#include "values/SymbolId.h"

// The pattern word is this bit plus the pattern's number; the custom pattern string has number 5.
inline constexpr uint32_t BreakPatternCodeBase = 0x80000000u;
inline constexpr uint32_t BreakPatternCodeCustom = BreakPatternCodeBase + 5;

struct BreakParams {
    int32_t primaryShellDef;  // the five indexes: -1 for none
    int32_t secondaryShellDef;
    int32_t tertiaryShellDef;
    int32_t primaryTrailDef;
    int32_t secondaryTrailDef;
    uint32_t numShells;
    uint32_t pattern;
    SymbolId customPatternString;  // SymbolIdNull unless pattern is the custom code
    Vec3 up;                       // unit vector
    uint32_t delaySteps;
    float speed;
    float randomSpeedReduction;
    float randomPatternPerturbation;
    float tiltRange;  // degrees
    float spinRange;  // degrees
    uint32_t maxAxialDurationStepsReductionFromBreak;
    uint32_t maxRadialDurationStepsReductionFromBreak;
    float initialPatternRadius;
    float skyLight;
    float skipChance;
    SoundDefRef soundDef;

    void clear() { ZeroBlock(*this); }
};

static_assert(sizeof(BreakParams) == 116, "29 words, no padding");
