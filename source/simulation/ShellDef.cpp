// ShellDef: references, slots, derived extents and the launch draws.
#include "simulation/ShellDef.h"

#include <algorithm>
#include <cmath>

#include "maths/RandomGenerator8.h"
#include "maths/ScalarMath.h"
#include "simulation/TrailDefApi.h"

namespace {

// Used only by ShellDef::randomizedLaunchValues.
constinit RandomGenerator8 theLaunchValuesGenerator;

void AddTrailDefReference(TrailDefApi* def) {
    // An empty slot is a null pointer, so both reference helpers accept null, and Rebind can fill
    // or clear a slot without a test of its own.
    if (def != nullptr) def->addReference();
}

void ReleaseTrailDef(TrailDefApi* def) {
    if (def != nullptr) def->release();
}

// Replaces a counted reference: the new one is taken before the old one goes, so rebinding the
// same object never frees it.
template <class T, class Add, class Drop>
void Rebind(T*& slot, T* value, Add add, Drop drop) {
    add(value);
    drop(slot);
    slot = value;
}

}  // namespace

void AddShellDefReference(ShellDef* def) {
    if (def != nullptr) def->addReference();
}

void ReleaseShellDef(ShellDef* def) {
    if (def != nullptr) def->release();
}

ShellDef* ShellDef::create(uint32_t trailCount, uint32_t gerbCount, uint32_t breakCount,
                           const SoundDefRef& launchSoundDef, uint32_t durationSteps, float gravity,
                           float windResistance, float sizeAtEndOfLife,
                           float randomWindResistanceIncrease, float randomDurationReduction,
                           const LightCycleAndPropulsionParams* lightAndPropulsion) {
    // The slots are fixed arrays, so larger counts are refused with null before anything is
    // allocated.
    if (trailCount > ShellDefTrailEmittersMax || gerbCount > ShellDefGerbsMax ||
        breakCount > ShellDefBreaksMax) {
        return nullptr;
    }
    auto* def = new ShellDef();
    ++liveCount_;
    def->trailCount_ = trailCount;
    def->gerbCount_ = gerbCount;
    def->breakCount_ = breakCount;
    def->launchSoundDef_ = launchSoundDef;
    def->durationSteps_ = durationSteps;
    def->gravity_ = gravity;
    def->windResistance_ = windResistance;
    def->sizeAtEndOfLife_ = sizeAtEndOfLife;
    def->randomWindResistanceIncrease_ = randomWindResistanceIncrease;
    def->randomDurationReduction_ = randomDurationReduction;
    if (lightAndPropulsion != nullptr) {
        def->lightCycle_ = *lightAndPropulsion;
    } else {
        def->lightCycle_.setDefaults();
    }
    // Has to follow the light and propulsion block, whose push magnitude helps decide whether
    // shells track their orientation.
    def->recomputeDerived();
    return def;
}

void ShellDef::release() {
    if (--references_ > 0) return;
    // Goes through whole arrays, not just the counted slots; unused ones are null and are passed
    // over. Releasing a child may free it in turn, so a tree of definitions goes down with its
    // last owner.
    for (TrailDefSlot& slot : trails_) ReleaseTrailDef(slot.trailDef);
    for (WaveEmitterRec& gerb : gerbs_) ReleaseShellDef(gerb.child);
    for (BreakRec& burst : breaks_) {
        for (ShellDef* child : burst.children) ReleaseShellDef(child);
        for (TrailDefApi* trail : burst.trailDefs) ReleaseTrailDef(trail);
    }
    ReleaseTrailDef(lightTrailDef_);
    liveMarker_ = 0;
    --liveCount_;
    delete this;
}

Result ShellDef::setTrailSlot(uint32_t i, TrailDefApi* trailDef, const TrailSlotParams& values) {
    // A bad index returns before the reference counts are touched, so the caller's definition
    // isn't retained.
    if (i >= trailCount_) return 1;
    TrailDefSlot& slot = trails_[i];
    Rebind(slot.trailDef, trailDef, AddTrailDefReference, ReleaseTrailDef);
    slot.spread = values.spread;
    slot.spacing = values.spacing;
    slot.offsetSteps = values.offsetSteps;
    slot.randomOffsetSteps = values.randomOffsetSteps;
    slot.delaySteps = values.delaySteps;
    slot.randomDelaySteps = values.randomDelaySteps;
    slot.rampUpSteps = values.rampUpSteps;
    slot.rampDownSteps = values.rampDownSteps;
    slot.durationSteps = values.durationSteps;
    slot.randomDurationReduction = values.randomDurationReduction;
    slot.nose = values.nose;
    // The tail depends on the frame count and offset just set, so each setter that changes a slot
    // recomputes.
    recomputeDerived();
    return Ok;
}

Result ShellDef::setGerb(uint32_t i, ShellDef* child, const WaveEmitterParams& values) {
    if (i >= gerbCount_) return 1;
    WaveEmitterRec& gerb = gerbs_[i];
    Rebind(gerb.child, child, AddShellDefReference, ReleaseShellDef);
    gerb.setFrom(values);
    recomputeDerived();
    return Ok;
}

Result ShellDef::setBreak(uint32_t i, const BreakParams& values,
                          const std::array<ShellDef*, 3>& children,
                          const std::array<TrailDefApi*, 2>& trailDefs) {
    if (i >= breakCount_) return 1;
    BreakRec& burst = breaks_[i];
    for (size_t c = 0; c < children.size(); ++c) {
        // Each child is counted separately, so one definition may fill several of the three places
        // and holds a reference for each.
        Rebind(burst.children[c], children[c], AddShellDefReference, ReleaseShellDef);
    }
    for (size_t t = 0; t < trailDefs.size(); ++t) {
        Rebind(burst.trailDefs[t], trailDefs[t], AddTrailDefReference, ReleaseTrailDef);
    }
    burst.setFrom(values);
    recomputeDerived();
    return Ok;
}

void ShellDef::setLightTrailDef(TrailDefApi* trailDef) {
    // No recompute is needed, as none of the derived values reads the light trail.
    Rebind(lightTrailDef_, trailDef, AddTrailDefReference, ReleaseTrailDef);
}

void ShellDef::recomputeDerived() {
    trailTailSteps_ = 0;
    for (uint32_t i = 0; i < trailCount_; ++i) {
        const TrailDefSlot& slot = trails_[i];
        if (slot.trailDef == nullptr) continue;
        const auto frames = static_cast<uint32_t>(std::max(slot.trailDef->frameCount(), 0));
        // The steps a particle laid at the very end can live on: 60 frames with an offset of 10
        // give 50. The test also keeps the unsigned subtraction from wrapping when the offset is
        // past the last frame.
        if (frames > slot.offsetSteps) {
            trailTailSteps_ = std::max(trailTailSteps_, frames - slot.offsetSteps);
        }
    }
    gerbExtentSteps_ = 0;
    bool activeGerb = false;
    for (uint32_t i = 0; i < gerbCount_; ++i) {
        // The longest span counts, not the sum, since gerbs run side by side; breaks are treated
        // the same way below.
        gerbExtentSteps_ = std::max(gerbExtentSteps_, gerbs_[i].spanSteps());
        activeGerb = activeGerb || gerbs_[i].isActive();
    }
    breakExtentSteps_ = 0;
    bool orientedBreak = false;
    for (uint32_t i = 0; i < breakCount_; ++i) {
        breakExtentSteps_ = std::max(breakExtentSteps_, breaks_[i].spanSteps());
        orientedBreak = orientedBreak || !breaks_[i].up.equals(YAxis);
    }
    // Shell::step steers and spins the body frame only when this is set: for a push, for active
    // gerbs, or for a break whose up direction isn't the world's y axis.
    tracksOrientation_ =
        lightCycle_.propulsionAccPerStepMagnitude != 0.0f || activeGerb || orientedBreak;
}

ShellLaunchValues ShellDef::randomizedLaunchValues(int32_t seed) const {
    RandomGenerator8& generator = theLaunchValuesGenerator;
    // The seed alone fixes the values, and the separate generator leaves the shell's own draws
    // undisturbed while Shell::create is in the middle of them.
    generator.setPosition(static_cast<int32_t>(static_cast<uint32_t>(seed) * 199u));
    ShellLaunchValues values{};
    const float u1 = generator.unitFloat();
    // The draw sets how much of the reduction applies: with 200 steps, a reduction of 0.5 and a
    // draw of 0.5 the life is 150. A result of 0 is raised to 1 below.
    const float life = std::floor((1.0f - (1.0f - u1) * randomDurationReduction_) *
                                  static_cast<float>(durationSteps_));
    values.durationSteps = std::max(WholeSteps(life), 1u);
    const uint32_t baseDelay = lightCycle_.propulsionBaseDelaySteps;
    // A base delay of 0 makes no draw and leaves the delay at 0, so the wind and gravity draws
    // then come one place earlier.
    if (baseDelay != 0) {
        const float u2 = generator.unitFloat();
        const float delay =
            std::floor((1.0f - (1.0f - u2) * lightCycle_.randomPropulsionDelayReduction) *
                       static_cast<float>(baseDelay));
        values.propulsionDelaySteps = WholeSteps(delay);
    }
    const float u3 = generator.unitFloat();
    values.windResistance =
        std::min(0.2f, (u3 * randomWindResistanceIncrease_ + 1.0f) * windResistance_);
    const float u4 = generator.unitFloat();
    values.gravity = u4 * lightCycle_.randomGravity + gravity_;
    return values;
}

// Takes 0 to 3 steps off the delay, by the low two bits of the variation, without bringing a delay
// of 2 or more below 2. With variation 7, 10 becomes 7 and 4 becomes 2; 0 and 1 stay as they are.
Result ShellDef::breakDelaySteps(uint32_t i, int32_t variation, uint32_t& steps) const {
    // steps is left untouched here, so callers set their own fallback first.
    if (i >= breakCount_) return 1;
    const auto r = static_cast<uint32_t>(variation) & 3u;
    const uint32_t d = breaks_[i].delaySteps;
    if (d >= r + 2) {
        steps = d - r;
    } else {
        steps = d > 1 ? 2 : d;
    }
    return Ok;
}

uint32_t ShellDef::firstBreakDelaySteps(int32_t variation) const {
    // The answer for a definition without breaks, as the call below then fails and leaves it
    // alone.
    uint32_t steps = 1;
    breakDelaySteps(0, variation, steps);
    return steps;
}

uint32_t ShellDef::defaultLengthSteps() const {
    return breakCount_ > 0 ? durationSteps_ + 1 : 6;
}

uint32_t ShellDef::lifetimeSteps() const {
    // Trails, gerbs and breaks outlast the shell side by side, so only the longest is added: a
    // duration of 100 with extents of 50, 30 and 200 gives 300.
    return durationSteps_ + std::max({trailTailSteps_, gerbExtentSteps_, breakExtentSteps_});
}
