// WindGenerator: a gusting wind speed in metres per step, the seeded sum of four noise octaves.
// Every octave is a train of raised-cosine gusts whose widths and skips come from a generator
// reseeded per gust, so the wind at a step is the same however the show got there.
#pragma once

#include <array>
#include <cstdint>

#include "maths/RandomGenerator8.h"

class WindGenerator {
public:
    static constexpr int32_t kSeeds = 2048;

    // Octave amplitudes scale with strength; the seed is taken into 0..2047 (modulo 2048).
    void init(float strength, int32_t seed);
    // The wind speed at a step for a point at x metres (gusts reach points downwind later).
    [[nodiscard]] float sample(int32_t step, float x);

private:
    struct Octave {
        float lagFactor = 0.0f;
        float amplitude = 0.0f;  // metres per step
        float period = 1.0f;     // steps
        float widthLo = 1.0f;
        float widthHi = 1.0f;
        float exponent = 1.0f;
        uint32_t skipChance = 0;  // out of 256
        int32_t index = 0;
        bool scaling = false;  // scales the sum of the octaves before it instead of adding
        RandomGenerator8 generator;
    };

    float octaveValue(Octave& octave, float t, float x);

    int32_t seed_ = 0;
    std::array<Octave, 4> octaves_{};
};
