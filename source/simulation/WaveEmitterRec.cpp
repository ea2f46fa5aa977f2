// WaveEmitterRec: the gerb's conversions, its waves and cycles, tube layouts and sparks.
#include "simulation/WaveEmitterRec.h"

#include <algorithm>
#include <cmath>

#include "maths/RandomGenerator8.h"
#include "maths/ScalarMath.h"
#include "simulation/Shell.h"
#include "simulation/ShellDef.h"
#include "simulation/SimulationSeeds.h"
#include "simulation/SimulatorApi.h"
#include "simulation/WaveEmitterParams.h"

namespace {

// A cone of exactly this stored angle (90 degrees as the definition reader stores it) throws its
// sparks at right angles to the tube instead of within a cone.
const float kRightAngle = WrapAngleTwoPi(90.0f * 3.1415927f / 180.0f);

Vec3 Scaled(const Vec3& v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}

Vec3 Sum(const Vec3& a, const Vec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// The axis turned by theta radians about the body Z axis (positive turns +Y toward -X).
Vec3 Turned(const Vec3& axis, float theta) {
    Quaternion q;
    q.fromEulerRadians(0.0f, 0.0f, theta);
    Vec3 out;
    Quaternion::rotate(axis, q, out);
    return out;
}

uint32_t WriteOne(std::array<Vec3, 3>& out, const Vec3& a) {
    out[0] = a;
    return 1;
}

// The +theta tube comes first. waveForStep and emit make their draws tube by tube, so swapping the
// two would give each side the other's draws.
uint32_t WritePair(std::array<Vec3, 3>& out, const Vec3& axis, float theta) {
    out[0] = Turned(axis, theta);
    out[1] = Turned(axis, -theta);
    return 2;
}

float Steps(uint32_t n) {
    return static_cast<float>(n);
}

// Emissions due by step x at rate (emissions per step times 1200), rounded up or down.
uint32_t DueRoundedUp(uint32_t x, uint32_t rate) {
    // At rate 600 the totals for x = 1, 2, 3 are 1, 1, 2, so steps 0 and 2 emit. The division by
    // 60 drops its remainder before the rounding: rate 30 gives 0 at x = 1 and 1 at x = 2.
    return (x * rate / 60 + 19) / 20;
}
uint32_t DueRoundedDown(uint32_t x, uint32_t rate) {
    // At rate 600 the totals for x = 1, 2 are 0, 1, so the first emission falls on step 1, not on
    // step 0 as with rounding up.
    return x * rate / 60 / 20;
}

// The zero tubeCount keeps a quiet step quiet even when emit draws an extra emission, and the
// phase of -1 holds back the wave sound.
WaveStepEmission Nothing() {
    return {};
}

}  // namespace

uint32_t starCountForPattern(uint32_t tubesPerCycle, uint32_t wavesPerCycle, int32_t pattern) {
    if (tubesPerCycle == 0) return wavesPerCycle != 0 ? wavesPerCycle : 2400;
    switch (pattern) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 10:
        case 11:
        case 20:
            // These patterns throw pairs, so a wave uses up two tubes: 5 tubes make 3 waves, one
            // of them the single middle tube in patterns that have one.
            return (tubesPerCycle + 1) / 2;
        case 21:
            return (tubesPerCycle + 2) / 3;
        default:
            return tubesPerCycle;
    }
}

void WaveEmitterRec::setFrom(const WaveEmitterParams& p) {
    up = p.up;
    delaySteps = p.delaySteps;
    randomDelaySteps = p.randomDelaySteps;
    durationSteps = p.durationSteps;
    speed = p.speed;
    // The random rate is split into whole twenties, one emission per step each, and a rest that
    // becomes a chance. 30 per second gives 1.5: 1200 goes to emissionRate and 128 to
    // emissionFraction256.
    const float perTwenty = p.randomEmissionsPerSecond / 20.0f;
    const float wholeTwenties = std::floor(perTwenty);
    // Per second times 60 equals per step times 1200 at 20 steps a second. Negative values are
    // raised to 0 first, because casting a negative float to unsigned is undefined.
    emissionRate = static_cast<uint32_t>(std::max(0.0f, p.emissionsPerSecond * 60.0f)) +
                   static_cast<uint32_t>(std::max(0.0f, wholeTwenties)) * 1200u;
    emissionFraction256 =
        static_cast<uint32_t>(std::clamp(256.0f * (perTwenty - wholeTwenties), 0.0f, 255.0f));
    wavePeriodSteps = p.wavePeriodSteps;
    waveConeAngleMin = p.waveConeAngleMin;
    waveConeAngleMax = p.waveConeAngleMax;
    waveDutyCycleMin = p.waveDutyCycleMin;
    waveDutyCycleMax = p.waveDutyCycleMax;
    skipChance256 = ChanceIn256(p.waveSkipChance);
    waveAxisPerturbationMax = p.waveAxisPerturbationMax;
    randomSpeedReduction = p.randomSpeedReduction;
    waveRandomSpeedReduction = p.waveRandomSpeedReduction;
    cyclePattern = p.cyclePattern;
    cycleFanAngle = p.cycleFanAngle;
    wavesPerCycle = p.wavesPerCycle;
    tubesPerCycle = p.tubesPerCycle;
    carriedVelocity = p.carriedVelocity;
    numCycles = p.numCycles;
    cycleDelaySteps = p.cycleDelaySteps;
    waveDutyCyclePhase = p.waveDutyCyclePhase;
    rampDownSteps = p.rampDownSteps;
    waveSoundDef = p.waveSoundDef;
}

uint32_t WaveEmitterRec::spanSteps() const {
    // The delay is part of the sum: delay 5, duration 10 and a child living 10 steps give 25.
    // Without a child its share is 0.
    return delaySteps + durationSteps + (child != nullptr ? child->lifetimeSteps() : 0);
}

uint32_t WaveEmitterRec::tubeDirections(std::array<Vec3, 3>& out, const Vec3& axis, uint32_t wave,
                                        int32_t pattern, float fanAngle, uint32_t wavesInCycle,
                                        uint32_t tubesInCycle, uint32_t cycle) {
    const float f = fanAngle;
    const uint32_t v = starCountForPattern(tubesInCycle, wavesInCycle, pattern);
    // A wave index past the last is held at the last one, which keeps the mirrored index below
    // from wrapping under zero.
    const uint32_t a = std::min(wave, v - 1);
    const uint32_t aBar = v - 1 - a;
    const bool odd = (cycle & 1u) != 0;
    // One tube swept from `from` by index steps of `step` (no step for a single wave).
    const auto sweep = [&](uint32_t index, float from, float span, uint32_t positions) {
        // n positions have n - 1 gaps, so both ends of the span are reached: span 1 over 3
        // positions steps by 0.5.
        const float step = positions > 1 ? span / Steps(positions - 1) : 0.0f;
        return WriteOne(out, Turned(axis, from + Steps(index) * step));
    };
    switch (pattern) {
        // Pattern 1 opens outward from the axis and 2 closes inward. 10 and 11 alternate by cycle,
        // 10 opening on even cycles and 11 on odd ones.
        case 1:
        case 2:
        case 10:
        case 11: {
            const bool fromOtherEnd =
                pattern == 2 || (pattern == 10 && odd) || (pattern == 11 && !odd);
            const uint32_t index = fromOtherEnd ? aBar : a;
            // Without a tube count each wave is a full pair, so n is even and no tube lies on the
            // axis.
            const uint32_t n = tubesInCycle != 0 ? tubesInCycle : 2 * v;
            const float gap = n > 1 ? f / Steps(n - 1) : 0.0f;
            // An odd count has one tube on the axis and pairs at whole gaps: 5 tubes over a fan of
            // 1 give 0, ±0.25, ±0.5. An even count starts half a gap out: 4 tubes give ±1/6 and
            // ±1/2. The outermost pair is at half the fan either way.
            if (n % 2 == 1) {
                if (index == 0) return WriteOne(out, axis);
                return WritePair(out, axis, Steps(index) * gap);
            }
            return WritePair(out, axis, (Steps(index) + 0.5f) * gap);
        }
        case 3:
        case 4: {
            // The pairs go out and back (3) or in and out (4) over h places. An even v uses the
            // turning place twice, an odd v once: pattern 3 visits 0, 1, 1, 0 for v = 4 and 0, 1,
            // 2, 1, 0 for v = 5.
            const uint32_t h = (v + 1) / 2;
            const uint32_t o = v & 1u;
            uint32_t index = 0;
            if (pattern == 3) {
                index = a < h ? a : 2 * h - 1 - o - a;
            } else {
                index = a < h ? h - 1 - a : a - h + o;
            }
            return WritePair(out, axis, (Steps(index) + 0.5f) * f / Steps(2 * h - 1));
        }
        // Pattern 7 sweeps from -f/2 to f/2 and 5 the other way. 12 and 13 change direction each
        // cycle, 12 starting at +f/2 on even cycles and 13 on odd ones.
        case 5:
        case 7:
        case 12:
        case 13: {
            const bool fromOtherEnd =
                pattern == 5 || (pattern == 12 && !odd) || (pattern == 13 && odd);
            return sweep(fromOtherEnd ? aBar : a, -f / 2.0f, f, v);
        }
        case 6:
        case 8: {
            // The turning place is used once. With v = 4 there are 3 places, and pattern 8 visits
            // 0, 1, 2, 1, so the next cycle goes on from 0 without a repeat.
            const uint32_t g = v / 2 + 1;
            uint32_t index = 0;
            if (pattern == 8) {
                index = a < g ? a : 2 * g - 2 - a;
            } else {
                index = a < g ? g - 1 - a : a - g + 1;
            }
            return sweep(index, -f / 2.0f, f, g);
        }
        case 14:
            return WriteOne(out, Turned(axis, f / 2.0f));
        case 15:
            return WriteOne(out, Turned(axis, -f / 2.0f));
        // 16 to 19 cover half the fan: 16 goes from -f/2 to the axis and 17 from +f/2 to the axis,
        // while 19 and 18 run the same paths backwards.
        case 16:
        case 19:
            return sweep(pattern == 16 ? a : aBar, -f / 2.0f, f / 2.0f, v);
        case 17:
        case 18:
            return sweep(pattern == 17 ? a : aBar, f / 2.0f, -f / 2.0f, v);
        case 20: {
            const uint32_t n = tubesInCycle != 0 ? tubesInCycle : 2 * v;
            if (n < 2) return WriteOne(out, axis);
            return WritePair(out, axis, f / 2.0f);
        }
        case 21: {
            const uint32_t n = tubesInCycle != 0 ? tubesInCycle : 3 * v;
            if (n < 2) return WriteOne(out, axis);
            WritePair(out, axis, f / 2.0f);
            if (n == 2) return 2;
            out[2] = axis;
            return 3;
        }
        default:
            return WriteOne(out, axis);
    }
}

WaveStepEmission WaveEmitterRec::waveForStep(int32_t s, uint32_t k, const Vec3& axis) const {
    const uint32_t period = wavePeriodSteps;
    // A period that fills the duration means one continuous stream without skips, duty cycle or
    // cycles. It draws nothing from the generator, and phase 0 occurs only at k = 0, so a wave
    // sound plays once.
    if (period >= durationSteps) {
        WaveStepEmission e;
        e.count = DueRoundedUp(k + 1, emissionRate) - DueRoundedUp(k, emissionRate);
        e.tubeCount = 1;
        e.tube[0] = axis;
        e.coneAngle[0] = waveConeAngleMin;
        e.speed[0] = (1.0f - waveRandomSpeedReduction) * speed;
        e.phase = static_cast<int32_t>(k);
        return e;
    }
    // A wave of no steps (a valid period of 0) throws nothing.
    if (period == 0) return Nothing();
    const uint32_t v = starCountForPattern(tubesPerCycle, wavesPerCycle, cyclePattern);
    // A cycle is v waves and then the quiet delay. With period 4, v = 3 and delay 5 it lasts 17
    // steps; k = 30 is step 13 of cycle 1, which gives wave 3 and so falls in the delay.
    const uint32_t cycleSteps = period * v + cycleDelaySteps;
    if (cycleSteps == 0) return Nothing();
    const uint32_t cycle = k / cycleSteps;
    const uint32_t r = k % cycleSteps;
    const uint32_t wave = r / period;
    if (wave >= v || cycle >= numCycles) return Nothing();
    RandomGenerator8& generator = SharedSeededGenerator();
    // The seed holds the wave and not the step, so every step of a wave repeats the same draws:
    // skip, duty cycle, tilt, speed and cone stay fixed until the next wave. Reordering the draws
    // below changes what a given seed throws.
    generator.setPosition(SeedFromBits((cycle * v + wave + SeedBits(s)) * 37u));
    if (generator.chance(skipChance256)) return Nothing();
    const uint32_t t = r - wave * period;
    // A phase of exactly 1 selects a shift derived from the gerb seed; other values shift by that
    // part of the period. Period 10 and phase 0.25 round 2.5 to 2, so the wave begins at phase 2.
    const uint32_t shift =
        waveDutyCyclePhase != 1.0f
            ? static_cast<uint32_t>(RoundHalfEven(Steps(period) * waveDutyCyclePhase))
            : SeedBits(s) * 5501u;
    WaveStepEmission e;
    e.phase = static_cast<int32_t>((t + shift) % period);
    if (waveDutyCycleMin < 1.0f && period > 1) {
        const double on =
            RoundHalfEven(generator.uniform(waveDutyCycleMin, waveDutyCycleMax) * Steps(period));
        // A duty cycle of 0.5 with period 10 lets phases 0 to 4 throw; 0 silences the whole wave.
        if (static_cast<double>(e.phase) >= on) return Nothing();
    }
    e.tubeCount = tubeDirections(e.tube, axis, wave, cyclePattern, cycleFanAngle, wavesPerCycle,
                                 tubesPerCycle, cycle);
    if (emissionRate == 0) {
        e.count = e.phase == 0 ? 1 : 0;
    } else {
        // Due emissions are counted over k, not from the start of the wave, so those falling in
        // off-duty or skipped steps are dropped and not made up later.
        e.count = DueRoundedDown(k + 1, emissionRate) - DueRoundedDown(k, emissionRate);
    }
    for (uint32_t j = 0; j < e.tubeCount; ++j) {
        const Vec3 b = generator.randomPerpendicular(e.tube[j]);
        // The axis is passed as a copy because the rotated result is written into the same vector.
        e.tube[j].rotateAboutAxis(Vec3(e.tube[j]), b,
                                  (generator.unitFloatNearHalf() - 0.5f) * waveAxisPerturbationMax);
        e.speed[j] = (1.0f - generator.unitFloatLowBiased() * waveRandomSpeedReduction) * speed;
        e.coneAngle[j] = generator.uniform(waveConeAngleMin, waveConeAngleMax);
    }
    return e;
}

SparkStart WaveEmitterRec::sparkStart(const Vec3& p0, const Vec3& delta, const Quaternion& q0,
                                      float spin, const Vec3& carried, float sigma, const Vec3& d,
                                      float u, float windResistance, float childWindResistance,
                                      float childGravity) {
    Quaternion q;
    // A spark leaving at moment u sees the carrier after that part of its spin, so the spin is
    // applied in the body frame before q0 turns the direction into the world.
    q.fromEulerDegrees(u * spin, 0.0f, 0.0f);
    Vec3 world;
    Quaternion::rotate(d, q, world);
    Quaternion::rotate(world, q0, world);
    // The spark keeps the part of the carrier's move that its lighter drag lets it keep. A
    // spark without drag keeps it all (the limit of the ratio from above); dividing by a stand-
    // in for 0 would leave it far behind its carrier.
    const float wc = childWindResistance;
    const float ratio = FloatAbs(wc) >= 1e-6f ? std::min(windResistance / wc, 1.0f) : 1.0f;
    SparkStart start;
    start.position = Sum(Sum(p0, Scaled(delta, (1.0f - u) * ratio + u)),
                         Scaled(world, (1.0f - u) * sigma * (1.0f - wc)));
    start.position.y += (1.0f - u) * childGravity;
    // Drag acts only for the rest of the step: the factor is 1 - wc at u = 0 and 1 at u = 1. Speed
    // 2 with wc 0.1 gives 1.8 at u = 0.
    start.velocity =
        Scaled(Sum(Scaled(world, sigma), carried), 1.0f - LinearRemap(0.0f, 1.0f, wc, 0.0f, u));
    return start;
}

void WaveEmitterRec::emit(SimulatorApi* simulator, int32_t n, const Vec3& velocity, uint32_t idx,
                          uint32_t stepsLeft, const Quaternion& q0, float spin, const Vec3& p0,
                          const Vec3& delta, int32_t s, int32_t variation,
                          float windResistance) const {
    RandomGenerator8& generator = SharedSeededGenerator();
    // The seed leaves out the step, so each call draws the same random delay; otherwise the start
    // would move from step to step.
    generator.setPosition(SeedFromBits(SeedBits(s) * 3911u));
    const uint32_t r = randomDelaySteps != 0 ? generator.nextBelow(randomDelaySteps + 1) : 0;
    const uint32_t start = delaySteps + r;
    // This must come before the subtraction, which is unsigned and would wrap.
    if (idx < start) return;
    const uint32_t k = idx - start;
    if (k >= durationSteps) return;
    // 5 steps left of a ramp of 10 give half speed. A ramp of 0 never enters the division, since
    // stepsLeft cannot be below 0.
    const float ramp = stepsLeft < rampDownSteps ? Steps(stepsLeft) / Steps(rampDownSteps) : 1.0f;
    // A continuous gerb draws its extra emission from this position, as waveForStep leaves the
    // generator alone there; a gerb with waves is reseeded inside the call.
    generator.setPosition(SeedFromBits((k + SeedBits(s)) * 3001u));
    const WaveStepEmission e = waveForStep(s, k, up);
    if (e.phase == 0 && waveSoundDef.hasSound()) {
        // The trigger's own draws reseed the shared generator; the extra emission below is
        // drawn where the wave left it, so a sound never changes the sparks.
        const uint32_t left = generator.position();
        waveSoundDef.trigger(simulator, n, SeedFromBits(k + SeedBits(s)), p0);
        generator.setPosition(SeedFromBits(left));
    }
    uint32_t count = e.count;
    if (generator.chance(emissionFraction256)) ++count;
    // This check comes after the sound, so a gerb without a child can still be heard.
    if (child == nullptr || simulator == nullptr) return;
    const Vec3 carried = Scaled(velocity, carriedVelocity);
    for (uint32_t i = 0; i < count; ++i) {
        // Each emission has its own seed, so the number of draws one makes does not shift those of
        // the next.
        generator.setPosition(SeedFromBits((k + SeedBits(s) + 373u * i) * 1741u));
        for (uint32_t j = 0; j < e.tubeCount; ++j) {
            const Vec3 a = generator.randomPerpendicular(e.tube[j]);
            // The exact comparison relies on the cone angle having gone through the same
            // conversion as kRightAngle. Such a cone skips the deviation draw, and the
            // perpendicular alone picks the direction.
            const float deviation = e.coneAngle[j] == kRightAngle
                                        ? kRightAngle
                                        : (generator.unitFloatNearHalf() - 0.5f) * e.coneAngle[j];
            Vec3 d;
            d.rotateAboutAxis(e.tube[j], a, deviation);
            const float u = generator.unitFloat();
            const float sigma =
                (1.0f - generator.unitFloatLowBiased() * randomSpeedReduction) * e.speed[j] * ramp;
            const SparkStart spark =
                sparkStart(p0, delta, q0, spin, carried, sigma, d, u, windResistance,
                           child->windResistance(), child->gravity());
            const int32_t sparkSeed = SeedFromBits((generator.nextByte() + SeedBits(s)) * 71u);
            Shell* shell = simulator->launchShell(child, n, sparkSeed, variation, spark.position,
                                                  spark.velocity, 0);
            // emit keeps no shell, so it gives up the reference it was handed.
            if (shell != nullptr) shell->release();
        }
    }
}
