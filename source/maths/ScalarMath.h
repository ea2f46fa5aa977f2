// ScalarMath: the angle, remapping and easing helpers of the simulation, in 32-bit floats.
#pragma once

#include <bit>
#include <cstdint>

// 2π as the float the simulation uses for whole turns.
inline constexpr float TwoPi = 6.2831855f;

// a wrapped into [0, 2π).
float WrapAngleTwoPi(float a);
// |a| taken modulo 360 and rounded to a whole number of steps (halves to even), with a's sign.
float RoundAngleToStep(float a, float step);
// t mapped from [a0, a1] onto [b0, b1], linearly; no clamping.
float LinearRemap(float a0, float a1, float b0, float b1, float t);
// The same through the curve pow(fraction, e); no clamping.
float PowerRemap(float a0, float a1, float b0, float b1, float e, float t);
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
