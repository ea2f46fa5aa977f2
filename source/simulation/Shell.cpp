// Shell: creation, the step and its parts (propulsion, steering, trails, light cycle, gerbs,
// breaks, sounds), and release.
#include "simulation/Shell.h"

#include <algorithm>
#include <cmath>

#include "maths/RandomGenerator8.h"
#include "maths/ScalarMath.h"
#include "simulation/AccBuffer.h"
#include "simulation/RenditionImageArray.h"
#include "simulation/ShellDef.h"
#include "simulation/SimulationSeeds.h"
#include "simulation/SimulatorApi.h"
#include "simulation/TrailDefApi.h"
#include "simulation/TrailParticles.h"

namespace {

// Used only by Shell::create, Shell::step and the shell helpers.
constinit RandomGenerator8 theShellGenerator;

// Particles one trail lays in one step, at most: a spacing of 0 (a valid setting) would ask for
// infinitely many.
constexpr float kMaxTrailParticles = 4096.0f;

Vec3 Scaled(const Vec3& v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}

Vec3 Sum(const Vec3& a, const Vec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// floor(x) as a count of particles: none for NaN (no spacing and no move) or below zero, at most
// kMaxTrailParticles.
uint32_t WholeParticles(float x) {
    // The comparison is negated so that NaN and infinity both land here: 0 / 0 (no move, no
    // spacing) gives 0 particles, while a positive length over a spacing of 0 gives the cap of
    // 4096.
    if (!(x < kMaxTrailParticles))
        return std::isnan(x) ? 0u : static_cast<uint32_t>(kMaxTrailParticles);
    // Also stops negative values before the cast, as converting a negative float to an unsigned
    // integer is undefined.
    if (!(x >= 1.0f)) return 0;
    // Positive and below 2^12: truncation is the floor.
    return static_cast<uint32_t>(x);
}

// Puts the shared generator at a place fixed by bits alone. Draws that follow are repeatable, but
// they depend on their order: one more or one fewer draw after a reseed shifts all the later ones.
void Reseed(uint32_t bits) {
    theShellGenerator.setPosition(SeedFromBits(bits));
}

// A draw in [0, n) for any n: the byte draw where it is defined (n <= 256, so the light cycles
// of every stored show come out as before), else a rejection draw over two bytes, capped at
// 65,536. Light-cycle ranges come from definitions without an upper bound.
uint32_t DrawBelow(uint32_t n) {
    if (n <= 256) return theShellGenerator.nextBelow(n);
    // For n = 300, highs is 2, so v runs over 0 to 511 and values from 300 on are drawn again,
    // which keeps the result even. The cap holds highs at 256 or less, within the range of the
    // byte draw.
    n = std::min(n, 65536u);
    const uint32_t highs = (n + 255) / 256;
    for (;;) {
        const uint32_t v = theShellGenerator.nextBelow(highs) * 256u + theShellGenerator.nextByte();
        if (v < n) return v;
    }
}

}  // namespace

Shell* Shell::create(ShellDef* def, int32_t frameNumber, int32_t seed, int32_t variation,
                     const Vec3& position, const Vec3& velocity, uint32_t elapsedSteps,
                     Shell* next) {
    if (def == nullptr) return nullptr;
    // The shell owns this reference until destroy gives it back.
    def->addReference();
    auto* shell = new Shell();
    ++liveCount_;
    shell->frameNumber_ = frameNumber;
    shell->seed_ = seed;
    shell->variation_ = variation;
    shell->next_ = next;
    shell->def_ = def;

    const LightCycleAndPropulsionParams& light = def->lightCycle();
    // The light draws come first and the roll further down continues from them, so a definition
    // without random light steps gives the same seed a different roll.
    Reseed(SeedBits(seed) * 4657u);
    // A new shell starts in light state 3, so this counter is the delay before the light cycle
    // first moves.
    shell->lightCounter_ = light.lightCycleDelaySteps;
    if (light.lightCycleRandomDelaySteps != 0) {
        shell->lightCounter_ += DrawBelow(light.lightCycleRandomDelaySteps);
    }
    shell->lightEarlyTermination_ = light.lightCycleEarlyTerminationSteps;
    if (light.lightCycleRandomEarlyTerminationSteps != 0) {
        shell->lightEarlyTermination_ += DrawBelow(light.lightCycleRandomEarlyTerminationSteps);
    }

    const ShellLaunchValues values = def->randomizedLaunchValues(seed);
    const uint64_t life = values.durationSteps;
    // The sum is 64-bit so that it can't wrap. A life of 100 with 98 steps elapsed leaves 2; with
    // 99 or more elapsed it leaves 1, never 0, which step would take as burnt out.
    uint32_t steps =
        life > uint64_t{elapsedSteps} + 1 ? static_cast<uint32_t>(life - elapsedSteps) : 1u;
    // The variation takes 0 to 3 steps off the life, by the same rule as
    // ShellDef::breakDelaySteps, so a break set for the end of the life moves with that end. With
    // v = 3, 100 steps become 97 and 4 become 2.
    if (def->breakCount() > 0 && steps > 2) {
        const uint32_t v = SeedBits(variation) & 3u;
        steps = steps >= v + 2 ? steps - v : 2;
    }
    shell->propulsionDelaySteps_ = values.propulsionDelaySteps;
    shell->gravity_ = values.gravity;

    // The body frame gets its y axis along the velocity, then a random roll. A shell at rest has
    // no direction to build a frame from, so it keeps the default orientation and makes no roll
    // draw.
    if (!velocity.equals(Vec3{})) {
        Vec3 u = velocity;
        u.normalizeOr(YAxis);
        Vec3 s;
        s.perpendicular(u);
        Vec3 t;
        t.cross(s, u);
        Quaternion frame;
        frame.fromRotationMatrix(s, u, t);
        Quaternion roll;
        roll.fromEulerDegrees(theShellGenerator.unitFloat() * 360.0f, 0.0f, 0.0f);
        Quaternion::multiply(roll, frame, shell->orientation_);
    }
    shell->star_.init(velocity, steps, values.windResistance, position);
    // step integrates with a drag worked out one step earlier, so the first one has to be ready
    // here, after the star is initialised.
    shell->drag_ = shell->star_.nextDrag(def->sizeAtEndOfLife());
    return shell;
}

void Shell::destroy() {
    liveMarker_ = 0;
    --liveCount_;
    // May free the definition, if this shell held the last reference to it.
    ReleaseShellDef(def_);
    def_ = nullptr;
}

void Shell::release() {
    if (--referenceCount_ > 0) return;
    destroy();
    delete this;
}

Shell** Shell::unlinkAndRelease(Shell** link) {
    *link = next_;
    // The link must be set before this call: release may delete the shell, and next_ with it.
    release();
    return link;
}

// Inline, as every step asks for it and most shells have none.
inline Vec3 Shell::propulsion() const {
    const LightCycleAndPropulsionParams& light = def_->lightCycle();
    const float magnitude = light.propulsionAccPerStepMagnitude;
    if (magnitude == 0.0f) return {};
    // The push acts on flown steps from the delay up to, not including, delay plus duration: a
    // delay of 10 and a duration of 5 give steps 10 to 14. Subtracting the delay, once flown is
    // known to have reached it, avoids a sum that could wrap.
    const uint32_t flown = star_.totalSteps - star_.stepsLeft;
    if (flown < propulsionDelaySteps_ ||
        flown - propulsionDelaySteps_ >= light.propulsionDurationSteps) {
        return {};
    }
    Vec3 x;
    Vec3 y;
    Vec3 z;
    orientation_.toRotationMatrix(x, y, z);
    // Tilts the push in the body's x-y plane: 0 pushes along y, 45 halfway between y and x, 90
    // along x and 180 backwards along y. The mix is normalised afterwards, so the tilt never
    // changes the strength.
    const float t = light.propulsionTortuosity;
    Vec3 push = Sum(Scaled(y, (90.0f - t) / 90.0f), Scaled(x, 1.0f - FloatAbs(t - 90.0f) / 90.0f));
    push.normalizeOr(YAxis);
    return Scaled(push, magnitude);
}

// Turns the body's y axis towards the velocity and, with uprightness, towards world up, keeping
// the old z axis as nearly as it can so that the frame doesn't twist. A degenerate or NaN axis
// returns early and leaves the orientation as it was.
void Shell::steer() {
    Vec3 x0;
    Vec3 y0;
    Vec3 z0;
    orientation_.toRotationMatrix(x0, y0, z0);
    const float upright = def_->lightCycle().uprightness;
    Vec3 y = Sum(y0, Scaled(star_.velocity, 100.0f));
    // The fourth power keeps small settings weak: an uprightness of 0.5 adds 625, as much as a
    // velocity of 6.25 does, while 1 adds 10000.
    y.y += upright * upright * upright * upright * 10000.0f;
    if (!(y.length() > 1e-6f)) return;
    y.normalize();
    Vec3 x;
    x.cross(y, z0);
    if (!(x.length() > 1e-6f)) return;
    x.normalize();
    Vec3 z;
    z.cross(x, y);
    if (!(z.length() > 1e-6f)) return;
    z.normalize();
    orientation_.fromRotationMatrix(x, y, z);
}

Vec2 Shell::screenOf(const Vec3& p, float pixelsPerMetre, Vec2 offset) const {
    return {p.x * pixelsPerMetre + offset.x, -p.y * pixelsPerMetre + offset.y};
}

void Shell::drawTrailWindows() {
    for (uint32_t i = 0; i < def_->trailCount(); ++i) {
        const TrailDefSlot& slot = def_->trailSlot(i);
        // Each emitter has its own starting place, so its window doesn't depend on how many draws
        // the emitters before it made.
        Reseed(SeedBits(seed_) * 3677u + i * 3347u);
        const uint32_t r =
            slot.randomDelaySteps != 0 ? theShellGenerator.nextBelow(slot.randomDelaySteps + 1) : 0;
        const float z = theShellGenerator.unitFloatLowBiased();
        // A duration of 100 with a reduction of 0.5 and a draw of 0.5 gives 75 steps. The
        // reduction only ever shortens the window.
        const float length = std::floor(static_cast<float>(slot.durationSteps) *
                                        (1.0f - z * slot.randomDurationReduction));
        TrailWindow& window = trailWindows_[i];
        // Held in 64 bits so that a large delay plus its random part can't wrap round to an early
        // start.
        window.start = uint64_t{slot.delaySteps} + r;
        window.steps = WholeSteps(length);
        window.emitterSeed = SeedFromBits((i + SeedBits(seed_)) * (SeedBits(seed_) + 7741u));
        window.positionAfter = theShellGenerator.position();
    }
    trailWindowsDrawn_ = true;
}

// Inline: every step of a shell with trails walks its emitters.
inline void Shell::emitTrails(AccBuffer& buffer, const ScreenMove& move, uint32_t idx) {
    for (uint32_t i = 0; i < def_->trailCount(); ++i) {
        const TrailDefSlot& slot = def_->trailSlot(i);
        // A delay of 2400 steps or more switches the emitter off, as do a zero duration and an
        // empty slot. Such an emitter leaves the generator untouched.
        if (slot.delaySteps >= 2400 || slot.durationSteps == 0 || slot.trailDef == nullptr) {
            continue;
        }
        // Done at most once per shell, and only when a usable emitter is stepped with a buffer, so
        // other shells never pay for it.
        if (!trailWindowsDrawn_) drawTrailWindows();
        const TrailWindow& window = trailWindows_[i];
        if (idx >= window.start && idx < window.start + window.steps) {
            emitTrail(buffer, move, slot, idx - static_cast<uint32_t>(window.start),
                      window.emitterSeed, window.steps);
        } else {
            // Where the window's draws leave the generator, as drawing them in this step would.
            theShellGenerator.setPosition(static_cast<int32_t>(window.positionAfter));
        }
    }
}

// Lays one step's particles along the screen move from s0, k steps into the window. The step count
// and emitter seed fix all the draws, so the same step comes out the same again.
void Shell::emitTrail(AccBuffer& buffer, const ScreenMove& move, const TrailDefSlot& emitter,
                      uint32_t k, int32_t emitterSeed, uint32_t length) {
    const auto [n, s0, d, lambda, pixelsPerMetre] = move;
    TrailDefApi& trail = *emitter.trailDef;
    Reseed((k * 887u + SeedBits(emitterSeed)) * 5303u);
    const auto width = static_cast<float>(trail.widthPixels(pixelsPerMetre));
    float ramp = 1.0f;
    // With 4 ramp-up steps the ramp runs 0.2, 0.4, 0.6, 0.8 and then 1. It is never 0, which
    // matters because the spacing is divided by it.
    if (k < emitter.rampUpSteps) {
        ramp = static_cast<float>(k + 1) / static_cast<float>(emitter.rampUpSteps + 1);
    }
    // Steps until the trail stops, by the end of the window or of the shell, whichever is sooner.
    // The ramp down reads it, and so does the choice of first frame below.
    const uint32_t rest = std::min(star_.stepsLeft, length - k);
    if (rest < emitter.rampDownSteps) {
        const float down =
            static_cast<float>(rest + 1) / static_cast<float>(emitter.rampDownSteps + 1);
        ramp = std::min(ramp, down);
    }
    const float spacing = width * emitter.spacing / ramp;
    // Counts points including both ends, but the end point isn't laid, as the next step starts
    // there. A move of 10 with a spacing of 3 gives 4 points and 3 particles; a shell that stands
    // still on screen still lays one.
    const auto count = std::max<uint32_t>(WholeParticles(lambda / spacing + 0.5f) + 1u, 2u);

    const int64_t frames = trail.frameCount();
    int64_t first = emitter.offsetSteps;
    const int64_t tail = int64_t{rest} + emitter.nose;
    // Near the end, particles start later in their life so that they don't outlast the shell by
    // more than the nose. With 60 frames, an offset of 0, 10 steps left and a nose of 5, the tail
    // is 15 and the first frame becomes 45.
    if (tail < frames - first) first += (frames - first) - tail;
    if (first >= frames) return;
    const int32_t rows = trail.rowCount();
    // Limited to the frames that remain, so a jittered frame stays below the frame count: from
    // frame 45 of 60, a random offset of 20 is cut to 15 and reaches frame 59 at most.
    const auto jitterRange =
        static_cast<uint32_t>(std::min<int64_t>(emitter.randomOffsetSteps, frames - first));
    // Describes the draws one particle makes. SkipParticleDraws relies on it, so it must change
    // together with the draws in the loop below.
    const ParticleDraws draws{emitter.spread != 0.0f, jitterRange,
                              rows > 0 ? static_cast<uint32_t>(rows) : 0u};
    const uint32_t particles = count - 1;
    RenditionImageArray& images = trail.renditionsAt(pixelsPerMetre);
    const PointBox box = ParticlesBox(s0, d, 0.5f * FloatAbs(emitter.spread) * width, particles);
    const ParticleReach reach = ReachOfPoints(buffer, images, box);
    if (reach != ParticleReach::Shown) {
        // Particles that no picture can show are not laid; the generator moves on past their
        // draws as if they had been, and the images count as drawn from where they would.
        const auto lastFrame =
            static_cast<int32_t>(first) +
            static_cast<int32_t>(draws.jitterRange > 1 ? draws.jitterRange - 1 : 0);
        const int32_t lastRow = rows > 0 ? rows - 1 : 0;
        const bool accepted = images.accepts(lastFrame, lastRow);
        // Only Hidden counts as drawn; particles that can't be placed at all leave the images
        // unmarked.
        if (reach == ParticleReach::Hidden && accepted) images.markDrawn();
        // Some but not all accepted: lay them one by one, as below.
        if (accepted || !images.accepts(static_cast<int32_t>(first), 0)) {
            SkipParticleDraws(theShellGenerator, draws, particles);
            return;
        }
    }
    // At least 1, since count is at least 2, so the divisions below are sound.
    const float gaps = static_cast<float>(count - 1);
    const float stride = lambda / gaps;
    const Vec2 delta{d.x / gaps, d.y / gaps};
    // A unit vector across the move, used to spread particles sideways. Without a move it is zero
    // and the spread has no effect, though its draw is still made.
    const Vec2 normal = stride > 0.0f ? Vec2{-delta.y / stride, delta.x / stride} : Vec2{};
    Vec2 p = s0;
    for (uint32_t i = 0; i < particles; ++i) {
        Vec2 at = p;
        if (draws.spread) {
            const float side =
                (theShellGenerator.unitFloatNearHalf() - 0.5f) * emitter.spread * width;
            at.x += normal.x * side;
            at.y += normal.y * side;
        }
        int32_t frame = static_cast<int32_t>(first);
        // A range of 0 or 1 leaves no choice, so no draw is made.
        if (draws.jitterRange > 1) frame += theShellGenerator.nextBelow(draws.jitterRange);
        const int32_t row = draws.rows > 0 ? theShellGenerator.nextBelow(draws.rows) : 0;
        images.addToAccBuffer(buffer, SeedBits(n), at.x, at.y, frame, row, -1);
        p.x += delta.x;
        p.y += delta.y;
    }
}

// Inline, as every step asks for it and most shells have no random spin.
inline float Shell::spinAngle() const {
    const LightCycleAndPropulsionParams& light = def_->lightCycle();
    float a = light.spin;
    if (light.randomSpin != 0.0f) {
        // Reseeding from the seed alone gives the same spin on every step of the shell's life. The
        // generator is left just after this draw, although the method is const.
        Reseed(SeedBits(seed_) * 31u);
        // A spin of 170 with a random part of 40 and a draw of 0.5 comes to 190 and is cut to 180.
        a = std::min(a + theShellGenerator.unitFloatLowBiased() * light.randomSpin, 180.0f);
    }
    return a;
}

uint32_t Shell::lightHoldSteps(uint32_t base, uint32_t random) {
    return base + (random != 0 ? DrawBelow(random) : 0u);
}

// Moves the light one step through its cycle. State 1 holds at the start frame, 2 climbs to the
// turnaround or the frame count, 3 holds there, and 4 runs back down to the start. A looping light
// skips state 4 and jumps from the turn to the start. Needs a light trail definition.
void Shell::advanceLightCycle(uint32_t idx) {
    const LightCycleAndPropulsionParams& light = def_->lightCycle();
    const auto frames = static_cast<uint32_t>(std::max(def_->lightTrailDef()->frameCount(), 0));
    const uint32_t start = light.lightCycleStartFrame;
    const uint32_t turn = light.lightCycleTurnaroundFrame;
    const bool looping = light.lightCyclePattern == LightCyclePatternLooping;
    const auto atEnd = [&] { return lightFrame_ == turn || lightFrame_ == frames; };
    // The step index makes each hold's random length differ while staying repeatable for the same
    // shell.
    const auto reseed = [&] { Reseed(SeedBits(seed_) * 5743u + idx * 4657u); };
    const auto fallFromTurn = [&] {
        if (looping) {
            lightState_ = 1;
            lightFrame_ = start;
            return;
        }
        lightState_ = 4;
        // A new shell's light frame is the largest unsigned value, so the first fall from state 3
        // lands here and begins at the last frame.
        if (lightFrame_ > frames) {
            lightFrame_ = frames - 1;
        } else if (lightFrame_ != 0) {
            --lightFrame_;
        }
    };
    switch (lightState_) {
        case 1:
            // A looping light arrives here with the counter at 0 and climbs on the next step, so
            // the high hold lengths serve only the pattern that runs back down.
            if (lightCounter_ > 0) {
                --lightCounter_;
                return;
            }
            lightState_ = 2;
            if (!atEnd()) ++lightFrame_;
            return;
        case 2:
            if (!atEnd()) {
                ++lightFrame_;
                return;
            }
            lightState_ = 3;
            reseed();
            lightCounter_ =
                lightHoldSteps(light.lightCycleLowSteps, light.lightCycleLowRandomSteps);
            // Without a hold the light turns in this same step, so the end frame isn't shown a
            // second time.
            if (lightCounter_ == 0) {
                if (looping) {
                    lightState_ = 1;
                    lightFrame_ = start;
                } else {
                    lightState_ = 4;
                    if (lightFrame_ != 0) --lightFrame_;
                }
                return;
            }
            // This step already counts towards the hold: with 5 low steps, the end frame stays for
            // five steps after the one that reached it.
            --lightCounter_;
            return;
        case 3:
            if (lightCounter_ > 0) {
                --lightCounter_;
                return;
            }
            fallFromTurn();
            return;
        default:
            if (lightFrame_ > start) {
                --lightFrame_;
                return;
            }
            lightState_ = 1;
            reseed();
            lightCounter_ =
                lightHoldSteps(light.lightCycleHighSteps, light.lightCycleHighRandomSteps);
            if (lightCounter_ == 0) {
                lightState_ = 2;
                if (!atEnd()) ++lightFrame_;
                return;
            }
            --lightCounter_;
            return;
    }
}

void Shell::emitLight(AccBuffer& buffer, int32_t n, Vec2 s1, uint32_t idx, float pixelsPerMetre) {
    TrailDefApi& light = *def_->lightTrailDef();
    // Advanced before the skip test, so a skipped flash doesn't delay the cycle.
    advanceLightCycle(idx);
    const float skip = def_->lightCycle().lightSkipChance;
    if (skip != 0.0f &&
        RandomChanceFromFraction(skip, SeedFromBits(SeedBits(seed_) * 17u + star_.stepsLeft))) {
        return;
    }
    const int32_t rows = light.rowCount();
    const int32_t row = rows > 0 ? theShellGenerator.nextBelow(static_cast<uint32_t>(rows)) : 0;
    const auto frames = static_cast<uint32_t>(std::max(light.frameCount(), 0));
    const uint32_t rest =
        star_.stepsLeft > lightEarlyTermination_ ? star_.stepsLeft - lightEarlyTermination_ : 0;
    uint32_t frame = lightFrame_;
    // Forces the light through its last frames as the shell runs out: with 60 frames and 10 steps
    // remaining, frame 20 becomes 50. Testing rest first keeps the subtraction from wrapping.
    if (rest < frames && frame < frames - rest) frame = frames - rest;
    // As addFrameToAccBuffer, but a light no picture can show is not laid.
    RenditionImageArray& images = light.renditionsAt(pixelsPerMetre);
    const auto f = static_cast<int32_t>(frame);
    switch (ReachOfPoints(buffer, images, {s1.x, s1.y, s1.x, s1.y})) {
        case ParticleReach::Shown:
            images.addToAccBuffer(buffer, SeedBits(n), s1.x, s1.y, f, row, f + 1);
            return;
        case ParticleReach::Hidden:
            if (images.accepts(f, row)) images.markDrawn();
            return;
        case ParticleReach::Unplaceable:
            return;
    }
}

void Shell::fireBreaks(SimulatorApi* simulator, AccBuffer* buffer, int32_t n, Vec2 s1,
                       const Vec3& p1, uint32_t idx, float pixelsPerMetre) {
    for (uint32_t b = 0; b < def_->breakCount(); ++b) {
        uint32_t delay = 2400;
        if (def_->breakDelaySteps(b, variation_, delay) != Ok) delay = 2400;
        if (!star_.reachedStep(delay, idx)) continue;
        const BreakRec& burst = def_->breakAt(b);
        const uint32_t seed = SeedBits(seed_);
        const int32_t seedA = SeedFromBits((b + seed) * (seed + idx + 1621u));
        // This seed leaves out the break's index, so breaks of other patterns that fire in the
        // same step share it, while seedA differs from break to break.
        const int32_t seedB =
            burst.pattern == BreakPatternCodeBase ? seedA : SeedFromBits((seed + 11u) * idx);
        // Tested before any effect, so a skipped break gives no sky light, stars, trails or sound.
        if (RandomChanceFromSeed(burst.skipChance256, seedA)) continue;
        if (simulator != nullptr) simulator->addSkyLight(burst.skyLight);
        burst.emit(simulator, n, p1, star_, seedA, variation_, seedB);
        if (buffer != nullptr) burst.addBreakTrails(*buffer, n, s1, seedA, pixelsPerMetre);
        if (burst.soundDef.hasSound()) burst.soundDef.trigger(simulator, n, seedA, p1);
    }
}

Shell** Shell::step(SimulatorApi* simulator, AccBuffer* buffer, float pixelsPerMetre, Vec2 offset,
                    const Vec3& air, Shell** link) {
    // The list is walked in order: the next shell's record is fetched while this one steps.
    if (next_ != nullptr) {
        const char* record = reinterpret_cast<const char*>(next_);
        for (size_t line = 0; line < sizeof(Shell); line += 64) __builtin_prefetch(record + line);
    }
    // A shell whose life ran out, or that was burnt out, goes at the start of its next step. The
    // link returned then already holds its successor.
    if (star_.stepsLeft == 0) return unlinkAndRelease(link);
    const int32_t n = SeedFromBits(SeedBits(frameNumber_) + 1u);
    // Must come before the integration, as propulsion reads the steps left and the orientation
    // from before the move.
    const Vec3 extra = Sum(propulsion(), pendingImpulse_);
    const Vec3 p0 = star_.position;
    // Gerbs emit from the start of the move, so they get this orientation together with p0, not
    // the one steered and spun below.
    const Quaternion q0 = orientation_;
    // Star::step with the ground rule and without the apex rule, written out, with the drag taken
    // a step ahead: the next step's drag is worked out while this step lays its trails.
    const uint32_t idx = star_.integrateWithDrag(drag_, gravity_, air, extra).stepIndex;
    drag_ = star_.nextDrag(def_->sizeAtEndOfLife());
    star_.stopAtGround();
    if (idx == 2 && def_->launchSoundDef().hasSound()) {
        def_->launchSoundDef().trigger(simulator, n, seed_, p0);
    }
    if (def_->tracksOrientation() && !star_.velocity.equals(Vec3{})) steer();
    const Vec3 p1 = star_.position;
    // Cleared before gerbs and breaks run, so an impulse added while they do is kept for the next
    // step.
    pendingImpulse_ = {};

    Vec2 s0;
    Vec2 s1;
    if (simulator != nullptr) {
        // The star has moved by now; if either end can't be projected, the step ends here with
        // nothing laid, emitted or fired.
        if (!simulator->project(p0, s0) || !simulator->project(p1, s1)) return &next_;
    } else {
        s0 = screenOf(p0, pixelsPerMetre, offset);
        s1 = screenOf(p1, pixelsPerMetre, offset);
    }
    const Vec2 d{s1.x - s0.x, s1.y - s0.y};
    const float lambda = d.length();
    const Vec3 moved{p1.x - p0.x, p1.y - p0.y, p1.z - p0.z};

    if (buffer != nullptr) emitTrails(*buffer, {n, s0, d, lambda, pixelsPerMetre}, idx);
    // Asked for even when the turn below isn't made, because a random spin also moves the
    // generator from which the light's row may be drawn.
    const float spin = spinAngle();
    if (def_->tracksOrientation() && spin != 0.0f) {
        Quaternion turn;
        turn.fromEulerDegrees(spin, 0.0f, 0.0f);
        Quaternion::multiply(turn, orientation_, orientation_);
    }
    for (uint32_t j = 0; j < def_->gerbCount(); ++j) {
        const WaveEmitterRec& gerb = def_->gerb(j);
        if (!gerb.isActive()) continue;
        const uint32_t seed = SeedBits(seed_);
        gerb.emit(simulator, n, star_.velocity, idx, star_.stepsLeft, q0, spin, p0, moved,
                  SeedFromBits((j + seed) * (seed + 1861u)), variation_, def_->windResistance());
    }
    if (def_->lightTrailDef() != nullptr) {
        if (buffer != nullptr) {
            emitLight(*buffer, n, s1, idx, pixelsPerMetre);
        } else {
            // Keeps the cycle running while nothing is drawn, so the light is at the right frame
            // once a buffer is given again.
            advanceLightCycle(idx);
        }
    }
    if (def_->breakCount() > 0) fireBreaks(simulator, buffer, n, s1, p1, idx, pixelsPerMetre);
    ++frameNumber_;
    return &next_;
}
