// SampleKernel: a square grid of sample offsets with Blackman-windowed sinc weights. Star shapes
// are sampled through one, so that their edges come out soft and band-limited at every sub-pixel
// position instead of stepping from pixel to pixel.
#pragma once

#include <array>
#include <cstdint>

#include "maths/Common.h"

// One sample: the offset from the point being shaded and its weight.
struct SampleKernelEntry {
    float x = 0.0f;
    float y = 0.0f;
    float weight = 0.0f;
};

// The windowed sinc at i of a window of M samples with cut-off fc, in single precision.
float WindowedSinc(int32_t M, float fc, float i);

class SampleKernel {
public:
    // Room for the largest kernel, 7 x 7.
    static constexpr int32_t kCapacity = 49;

    constexpr SampleKernel() = default;
    ~SampleKernel() { valid_ = 0; }

    // setup(1 + 3 x spread, n); 1 and nothing built for a spread outside [0, 1].
    Result setSpread(float spread, int32_t n);
    // 1 and nothing built when n is above 7; else an n x n kernel spanning -radius..radius.
    Result setup(float radius, int32_t n);

    [[nodiscard]] bool isValid() const { return valid_ != 0; }
    [[nodiscard]] float radius() const { return radius_; }
    [[nodiscard]] uint32_t count() const { return count_; }
    [[nodiscard]] const SampleKernelEntry& entry(uint32_t i) const { return entries_[i]; }

private:
    // Fills the first n x n entries, row-major (row i the y offset); 1 and nothing changed when
    // they do not fit, n is even, or n is 1 (whose single entry has no spacing to scale by).
    Result build(float radius, int32_t n);

    uint8_t valid_ = 0;
    float radius_ = 0.0f;
    uint32_t count_ = 0;
    std::array<SampleKernelEntry, kCapacity> entries_{};
};
