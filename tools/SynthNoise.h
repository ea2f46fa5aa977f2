// SynthNoise: the noise of the synthesized sounds of the test data (drums, clicks): a linear
// congruential generator, as the standard fixes it, of a fixed seed, so that every run of a
// maker writes the same bytes.
#pragma once

#include <cstdint>

class SynthNoise {
public:
    // The next value, in -1..1.
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / (1u << 23) - 1.0;
    }

private:
    uint32_t state_ = 20261231u;
};
