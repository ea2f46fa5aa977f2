// ShellDefParams: everything a shell def of a firework definition says, in the fixed layout that
// the shell-def factory compares word for word to share one definition among equal blocks.
#pragma once

#include <cstdint>

#include "maths/Common.h"
#include "maths/ParameterBlock.h"
#include "simulation/BreakParams.h"
#include "simulation/LightCycleAndPropulsionParams.h"
#include "simulation/SoundDefRef.h"
#include "simulation/TrailSlotParams.h"
#include "simulation/WaveEmitterParams.h"

inline constexpr uint32_t ShellDefTrailEmittersMax = 4;
inline constexpr uint32_t ShellDefGerbsMax = 2;
inline constexpr uint32_t ShellDefBreaksMax = 2;
// The most trail defs and child shell defs a block may be given to reference.
inline constexpr uint32_t ShellDefTrailDefsMax = 4;
inline constexpr uint32_t ShellDefChildrenMax = 6;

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

    // 1 when a count is above its limit, an index the block uses is not below its count, or a
    // trail def or child passed in is used nowhere in the block; else 0.
    [[nodiscard]] Result checkReferences(uint32_t trailDefCount, uint32_t shellDefCount) const;
    // 1 when an index the block uses is not below its count; else 0.
    [[nodiscard]] Result checkIndexes(uint32_t trailDefCount, uint32_t shellDefCount) const;

    // Calls visit(index) for every trail-def index the block uses (slots within the count,
    // the flash trails of its breaks, the light trail), and likewise for every child shell-def
    // index (gerbs and breaks within their counts). -1 indexes are visited too.
    template <class Visit>
    void forEachTrailDefIndex(Visit visit) {
        for (uint32_t i = 0; i < numTrailEmitters && i < ShellDefTrailEmittersMax; ++i)
            visit(trailEmitters[i].trailDef);
        for (uint32_t i = 0; i < numBreaks && i < ShellDefBreaksMax; ++i) {
            visit(breaks[i].primaryTrailDef);
            visit(breaks[i].secondaryTrailDef);
        }
        visit(lightTrailDef);
    }
    template <class Visit>
    void forEachShellDefIndex(Visit visit) {
        for (uint32_t i = 0; i < numGerbs && i < ShellDefGerbsMax; ++i) visit(gerbs[i].shellDef);
        for (uint32_t i = 0; i < numBreaks && i < ShellDefBreaksMax; ++i) {
            visit(breaks[i].primaryShellDef);
            visit(breaks[i].secondaryShellDef);
            visit(breaks[i].tertiaryShellDef);
        }
    }
};

static_assert(sizeof(ShellDefParams) == 860, "215 words, no padding");
