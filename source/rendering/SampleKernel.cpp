// SampleKernel: Blackman-windowed sinc weights over a square grid of sample offsets.
#include "rendering/SampleKernel.h"

#include <cmath>

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kFourPi = 12.566371f;
// The cut-off of every kernel: low enough that a disc sampled through it shows no ringing.
constexpr float kCutOff = 0.12f;

}  // namespace

float WindowedSinc(int32_t M, float fc, float i) {
    const float m = static_cast<float>(M);
    const float d = i - m / 2.0f;
    // The limit of sin(2 pi fc d) / d as d nears 0, where the division would fail; the window
    // there is 0.42 + 0.5 + 0.08 = 1.
    if (std::fabs(d) < 1e-6f) return kTwoPi * fc;
    const float window =
        0.42f - 0.5f * std::cos(kTwoPi * i / m) + 0.08f * std::cos(kFourPi * i / m);
    return std::sin(kTwoPi * fc * d) / d * window;
}

Result SampleKernel::setSpread(float spread, int32_t n) {
    // The negated test refuses NaN as well, since any comparison with NaN is false.
    if (!(spread >= 0.0f && spread <= 1.0f)) return 1;
    return setup(1.0f + 3.0f * spread, n);
}

Result SampleKernel::setup(float radius, int32_t n) {
    if (n > 7) return 1;
    if (build(radius, n) != Ok) return 1;
    // Set only after build succeeds, so a refused call keeps an earlier kernel and its count.
    count_ = static_cast<uint32_t>(n * n);
    valid_ = 1;
    return Ok;
}

Result SampleKernel::build(float radius, int32_t n) {
    if (n < 3 || n * n > kCapacity || n % 2 == 0 || !std::isfinite(radius)) return 1;
    radius_ = radius;
    // The window is wider than the grid's diagonal: for n = 7, M is 10 and a corner lies 3 x
    // sqrt(2) = 4.24 from the centre, inside the half width of 5.
    const int32_t M = n + 3;
    const int32_t c = (n - 1) / 2;
    const float spacing = radius / static_cast<float>(c);
    float sum = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = 0; j < n; ++j) {
            const float dj = static_cast<float>(j - c);
            const float di = static_cast<float>(i - c);
            SampleKernelEntry& e = entries_[static_cast<size_t>(i * n + j)];
            e.x = spacing * dj;
            e.y = spacing * di;
            e.weight = WindowedSinc(M, kCutOff,
                                    static_cast<float>(M) / 2.0f + std::sqrt(dj * dj + di * di));
            sum += e.weight;
        }
    }
    // Dividing by the sum makes the weights add up to 1; the test keeps a sum near zero from being
    // divided by.
    if (sum > 1e-6f) {
        for (int32_t k = 0; k < n * n; ++k) entries_[static_cast<size_t>(k)].weight /= sum;
    }
    return Ok;
}
