// ShellDef: the shared, reference-counted description of one shell or star effect: its trail
// emitters, gerbs, breaks, light cycle, propulsion and flight constants. Shells in flight hold a
// reference to one; the ShellDefFactory shares one among all equal parameter blocks. Once made
// and filled it does not change.
#pragma once

#include <array>
#include <cstdint>

#include "maths/Common.h"
#include "simulation/BreakRec.h"
#include "simulation/LightCycleAndPropulsionParams.h"
#include "simulation/ShellDefParams.h"
#include "simulation/SoundDefRef.h"
#include "simulation/TrailDefSlot.h"
#include "simulation/WaveEmitterRec.h"

class TrailDefApi;

// The randomised values a shell draws from its seed at launch.
struct ShellLaunchValues {
    uint32_t durationSteps;
    uint32_t propulsionDelaySteps;
    float windResistance;
    float gravity;
};

class ShellDef {
public:
    static constexpr uint32_t kLiveMarker = 0x12345678u;

    // A def with one reference and empty slots; null for counts above the block's limits. A
    // null light-cycle block takes the defaults.
    static ShellDef* create(uint32_t trailCount, uint32_t gerbCount, uint32_t breakCount,
                            const SoundDefRef& launchSoundDef, uint32_t durationSteps,
                            float gravity, float windResistance, float sizeAtEndOfLife,
                            float randomWindResistanceIncrease, float randomDurationReduction,
                            const LightCycleAndPropulsionParams* lightAndPropulsion);
    // Defs alive.
    static int32_t liveCount() { return liveCount_; }

    ShellDef(const ShellDef&) = delete;
    ShellDef& operator=(const ShellDef&) = delete;

    void addReference() { ++references_; }
    // Drops one reference; the last releases every trail def and child held and frees the def.
    void release();
    [[nodiscard]] int32_t referenceCount() const { return references_; }
    [[nodiscard]] uint32_t liveMarker() const { return liveMarker_; }

    // Each binds new references (releasing those the slot held) and recomputes the extents; 1
    // for an index out of range. The trail-def index of the slot values is not read.
    Result setTrailSlot(uint32_t i, TrailDefApi* trailDef, const TrailSlotParams& values);
    Result setGerb(uint32_t i, ShellDef* child, const WaveEmitterParams& values);
    Result setBreak(uint32_t i, const BreakParams& values, const std::array<ShellDef*, 3>& children,
                    const std::array<TrailDefApi*, 2>& trailDefs);
    void setLightTrailDef(TrailDefApi* trailDef);
    void setHasLastingEffect(bool lasting) { hasLastingEffect_ = lasting; }

    // Life, propulsion delay, wind resistance (at most 0.2) and gravity drawn from the seed.
    [[nodiscard]] ShellLaunchValues randomizedLaunchValues(int32_t seed) const;
    // The delay of break i, shortened by the variation's low two bits (never below 2 when it
    // was above 1); 1 for an index out of range.
    Result breakDelaySteps(uint32_t i, int32_t variation, uint32_t& steps) const;
    // The first break's delay; 1 for a def without breaks.
    [[nodiscard]] uint32_t firstBreakDelaySteps(int32_t variation) const;
    // The life of an item of this def when it gives none.
    [[nodiscard]] uint32_t defaultLengthSteps() const;
    // The flight plus the longest trail tail, gerb or break that follows from it.
    [[nodiscard]] uint32_t lifetimeSteps() const;

    [[nodiscard]] uint32_t trailCount() const { return trailCount_; }
    [[nodiscard]] const TrailDefSlot& trailSlot(uint32_t i) const { return trails_[i]; }
    [[nodiscard]] uint32_t gerbCount() const { return gerbCount_; }
    [[nodiscard]] const WaveEmitterRec& gerb(uint32_t i) const { return gerbs_[i]; }
    [[nodiscard]] uint32_t breakCount() const { return breakCount_; }
    [[nodiscard]] const BreakRec& breakAt(uint32_t i) const { return breaks_[i]; }
    [[nodiscard]] const SoundDefRef& launchSoundDef() const { return launchSoundDef_; }
    [[nodiscard]] TrailDefApi* lightTrailDef() const { return lightTrailDef_; }
    [[nodiscard]] const LightCycleAndPropulsionParams& lightCycle() const { return lightCycle_; }
    [[nodiscard]] uint32_t durationSteps() const { return durationSteps_; }
    [[nodiscard]] float gravity() const { return gravity_; }
    [[nodiscard]] float windResistance() const { return windResistance_; }
    [[nodiscard]] float sizeAtEndOfLife() const { return sizeAtEndOfLife_; }
    [[nodiscard]] bool hasLastingEffect() const { return hasLastingEffect_; }
    // Whether shells of this def steer a body frame: propulsion, active gerbs or breaks whose
    // up is not the world's.
    [[nodiscard]] bool tracksOrientation() const { return tracksOrientation_; }

private:
    static inline int32_t liveCount_ = 0;

    ShellDef() = default;
    ~ShellDef() = default;
    void recomputeDerived();

    int32_t references_ = 1;
    uint32_t liveMarker_ = kLiveMarker;
    uint32_t trailTailSteps_ = 0;
    uint32_t gerbExtentSteps_ = 0;
    uint32_t breakExtentSteps_ = 0;
    uint32_t trailCount_ = 0;
    std::array<TrailDefSlot, ShellDefTrailEmittersMax> trails_{};
    uint32_t gerbCount_ = 0;
    std::array<WaveEmitterRec, ShellDefGerbsMax> gerbs_{};
    uint32_t breakCount_ = 0;
    std::array<BreakRec, ShellDefBreaksMax> breaks_{};
    SoundDefRef launchSoundDef_{};
    uint32_t durationSteps_ = 0;
    TrailDefApi* lightTrailDef_ = nullptr;
    LightCycleAndPropulsionParams lightCycle_{};
    float randomDurationReduction_ = 0.0f;
    float gravity_ = 0.0f;
    float windResistance_ = 0.0f;
    float randomWindResistanceIncrease_ = 0.0f;
    float sizeAtEndOfLife_ = 0.0f;
    bool hasLastingEffect_ = false;
    bool tracksOrientation_ = false;
};

// Counted-reference helpers that take null.
void AddShellDefReference(ShellDef* def);
void ReleaseShellDef(ShellDef* def);
