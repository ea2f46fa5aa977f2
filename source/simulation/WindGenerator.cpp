// WindGenerator: the four octaves and their gusts.
#include "simulation/WindGenerator.h"

#include <cmath>

#include "maths/ScalarMath.h"

namespace {

// Amplitudes in metres per second and periods in seconds, as the table is tuned; a step is
// 1/20 s.
constexpr float kStepsPerSecond = 20.0f;

struct OctaveRow {
    float amplitude;  // metres per second, times the strength unless scaling
    bool byStrength;
    float periodSeconds;
    float widthLo;
    float widthHi;
    float exponent;
    uint32_t skipChance;
    float lagFactor;
    bool scaling;
};

constexpr std::array<OctaveRow, 4> kOctaves = {{
    {5.0f, true, 15.0f, 1.0f, 1.0f, 0.2f, 128, 0.4f, false},
    {1.0f, false, 2.0f, 0.5f, 0.75f, 0.25f, 64, 0.0f, true},
    {3.0f, true, 10.5f, 0.5f, 0.9f, 0.1f, 64, 0.5f, false},
    {2.0f, true, 6.5f, 0.3f, 0.9f, 0.1f, 128, 0.5f, false},
}};

}  // namespace

void WindGenerator::init(float strength, int32_t seed) {
    // Into 0..2047 for negative seeds too: -5 and 2043 are one seed.
    seed_ = seed % kSeeds;
    if (seed_ < 0) seed_ += kSeeds;
    for (size_t i = 0; i < octaves_.size(); ++i) {
        const OctaveRow& row = kOctaves[i];
        Octave& octave = octaves_[i];
        octave.amplitude =
            (row.byStrength ? row.amplitude * strength : row.amplitude) / kStepsPerSecond;
        octave.period = row.periodSeconds * kStepsPerSecond;
        octave.widthLo = row.widthLo;
        octave.widthHi = row.widthHi;
        octave.exponent = row.exponent;
        octave.skipChance = row.skipChance;
        octave.lagFactor = row.lagFactor;
        octave.scaling = row.scaling;
        octave.index = static_cast<int32_t>(i);
        octave.generator.setPosition(0);
    }
}

float WindGenerator::octaveValue(Octave& octave, float t, float x) {
    if (!(octave.amplitude >= 1e-6f)) return 0.0f;
    const float lag = x * octave.lagFactor / octave.amplitude;
    if (lag > t) return 0.0f;
    const float shifted = t - lag;
    const float phase = static_cast<float>(
        std::fmod(static_cast<double>(shifted), static_cast<double>(octave.period)));
    const int32_t cycle =
        Int32TruncatedFromDouble(std::floor(static_cast<double>(shifted / octave.period)));
    octave.generator.setPosition(
        static_cast<int32_t>(static_cast<uint32_t>(cycle + octave.index) * 127u));
    if (octave.generator.chance(octave.skipChance)) return 0.0f;
    const float width = octave.generator.uniform(octave.widthLo, octave.widthHi);
    const double bump = HannWindow(phase / octave.period, width);
    return static_cast<float>(std::pow(bump, static_cast<double>(octave.exponent))) *
           octave.amplitude;
}

float WindGenerator::sample(int32_t step, float x) {
    float sum = 0.0f;
    // Widened first: the step comes from a show's time and may lie near the largest int.
    const auto t = static_cast<float>(int64_t{step} + seed_);
    for (Octave& octave : octaves_) {
        const float value = octaveValue(octave, t, x);
        sum = octave.scaling ? sum * 0.5f + value * sum * 20.0f : sum + value;
    }
    return sum;
}
