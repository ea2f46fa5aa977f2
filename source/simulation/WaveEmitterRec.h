// WaveEmitterRec: a gerb of a shell def as it flies: the block's values converted for the step
// (emission counts per step, chances out of 256) and a counted reference to the child def it
// throws. emit is called once per step of the carrying shell and throws that step's sparks into
// the simulator; every decision reseeds the shared seeded generator from the gerb seed and the
// step, so a gerb keeps no state between steps.
#pragma once

#include <array>
#include <cstdint>

#include "maths/Quaternion.h"
#include "maths/Vec3.h"
#include "simulation/SoundDefRef.h"

class ShellDef;
class SimulatorApi;
struct WaveEmitterParams;

// What a gerb throws in one step.
struct WaveStepEmission {
    uint32_t count = 0;  // emissions; each throws one spark from every tube
    std::array<float, 3> coneAngle{};
    std::array<float, 3> speed{};
    std::array<Vec3, 3> tube{};  // directions in the body frame
    uint32_t tubeCount = 0;
    int32_t phase = -1;  // the step within the wave; -1 when nothing is thrown
};

// Where a spark starts and how fast it goes.
struct SparkStart {
    Vec3 position;
    Vec3 velocity;
};

// Waves in one cycle of a pattern for the tubes and waves per cycle asked for.
uint32_t starCountForPattern(uint32_t tubesPerCycle, uint32_t wavesPerCycle, int32_t pattern);

struct WaveEmitterRec {
    Vec3 up;  // the tube axis in the body frame
    uint32_t delaySteps = 0;
    uint32_t randomDelaySteps = 0;
    uint32_t durationSteps = 0;
    ShellDef* child = nullptr;  // counted
    float speed = 0.0f;
    uint32_t emissionRate = 0;         // emissions per step times 1200
    uint32_t emissionFraction256 = 0;  // chance in 256 of one more emission per step
    uint32_t wavePeriodSteps = 0;
    float waveConeAngleMin = 0.0f;
    float waveConeAngleMax = 0.0f;
    float waveDutyCycleMin = 0.0f;
    float waveDutyCycleMax = 0.0f;
    uint32_t skipChance256 = 0;
    float waveAxisPerturbationMax = 0.0f;
    float randomSpeedReduction = 0.0f;
    float waveRandomSpeedReduction = 0.0f;
    int32_t cyclePattern = 0;
    float cycleFanAngle = 0.0f;
    uint32_t wavesPerCycle = 0;
    uint32_t tubesPerCycle = 0;
    float carriedVelocity = 0.0f;
    uint32_t numCycles = 0;
    uint32_t cycleDelaySteps = 0;
    float waveDutyCyclePhase = 0.0f;
    uint32_t rampDownSteps = 0;
    SoundDefRef waveSoundDef{};

    // The block's values with the emission conversions; the child is not touched.
    void setFrom(const WaveEmitterParams& params);
    // Steps from the delay to the end of the child's life.
    [[nodiscard]] uint32_t spanSteps() const;
    [[nodiscard]] bool isActive() const { return delaySteps < 2400 && durationSteps != 0; }

    // The sparks of one step of the carrying shell (see Shell::step).
    void emit(SimulatorApi* simulator, int32_t n, const Vec3& velocity, uint32_t idx,
              uint32_t stepsLeft, const Quaternion& q0, float spin, const Vec3& p0,
              const Vec3& delta, int32_t s, int32_t variation, float windResistance) const;
    // What emission step k (steps since the gerb started) throws.
    [[nodiscard]] WaveStepEmission waveForStep(int32_t s, uint32_t k, const Vec3& axis) const;
    // The tubes of a wave in the body frame; their number (1 to 3).
    static uint32_t tubeDirections(std::array<Vec3, 3>& out, const Vec3& axis, uint32_t wave,
                                   int32_t pattern, float fanAngle, uint32_t wavesPerCycle,
                                   uint32_t tubesPerCycle, uint32_t cycle);
    // The spark set where it would be at the end of the step had it left at moment u of it.
    static SparkStart sparkStart(const Vec3& p0, const Vec3& delta, const Quaternion& q0,
                                 float spin, const Vec3& carried, float sigma, const Vec3& d,
                                 float u, float windResistance, float childWindResistance,
                                 float childGravity);
};
