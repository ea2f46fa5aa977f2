// ScalarMath: the angle, remapping and easing helpers of the simulation, in 32-bit floats.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

// 2π as the float the simulation uses for whole turns.
inline constexpr float TwoPi = 6.2831855f;

// a wrapped into [0, 2π).
float WrapAngleTwoPi(float a);
// |a| taken modulo 360 and rounded to a whole number of steps (halves to even), with a's sign.
float RoundAngleToStep(float a, float step);
// t mapped from [a0, a1] onto [b0, b1], linearly; no clamping.
float LinearRemap(float a0, float a1, float b0, float b1, float t);
// pow(x, 0.25) rounded to float.
float QuarterPowerByPow(double x);
// The same by two square roots where they give the same float, which is nearly everywhere: the
// size curve of every star in every step takes it, where pow would cost most of the step.
inline float QuarterPowerAsFloat(double x) {
    // Positive and finite only: pow and the roots part ways on -0 (pow gives +0), on negatives
    // (NaNs of other signs) and on the infinities.
    if (!(x > 0.0 && x < std::numeric_limits<double>::infinity())) return QuarterPowerByPow(x);
    const double root = std::sqrt(std::sqrt(x));
    // The two roots, each correctly rounded, and pow each stay within two units of the last
    // place of the true power, so they round to the same float unless the roots' value lies
    // right beside a float's rounding boundary, where the 29 bits a double holds beyond a float
    // are 1 followed by zeros. There (a few hundred of the 2^31 positive floats) pow decides.
    constexpr uint64_t kBeyondFloat = (uint64_t{1} << 29) - 1;
    constexpr uint64_t kBoundary = uint64_t{1} << 28;
    constexpr uint64_t kMargin = 16;
    const uint64_t rest = std::bit_cast<uint64_t>(root) & kBeyondFloat;
    if (rest - (kBoundary - kMargin) < 2 * kMargin) return QuarterPowerByPow(x);
    return static_cast<float>(root);
}
// t mapped from [a0, a1] onto [b0, b1] through the curve pow(fraction, e), the power taken in
// double and rounded to float; no clamping. The quarter power, every star's size curve, is
// taken by QuarterPowerAsFloat.
inline float PowerRemap(float a0, float a1, float b0, float b1, float e, float t) {
    const double fraction = static_cast<double>((t - a0) / (a1 - a0));
    const float power = e == 0.25f ? QuarterPowerAsFloat(fraction)
                                   : static_cast<float>(std::pow(fraction, static_cast<double>(e)));
    return (b1 - b0) * power + b0;
}
// The same by pow alone: the reference the quarter power is held to.
float PowerRemapPlain(float a0, float a1, float b0, float b1, float e, float t);
// The smallest power of two strictly greater than n (1 for 0, 256 for 255); 0 from 2^31 upward,
// where the power would not fit.
constexpr uint32_t nextPowerOfTwoAbove(uint32_t n) {
    return n >= 0x80000000u ? 0 : std::bit_ceil(n + 1);
}
// A count of steps as a whole number held to what a uint32_t holds; 0 for NaN or below zero.
uint32_t WholeSteps(float steps);
// A chance 0..1 as a count out of 256, floored and held to 0..256; NaN counts as no chance.
uint32_t ChanceIn256(float chance);
// A raised-cosine bump of width T: 0 at t = 0, 1 at T / 2, 0 again from T on.
float HannWindow(float t, float T);
// From a towards b in n steps, each the larger of the fixed step (b - a) * d and the
// proportional step (b - current) * c; a fixed step never passes b. n = 0 gives a.
float EaseTowards(float a, float b, float c, float d, int n);
