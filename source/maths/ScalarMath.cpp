// ScalarMath: angle, remapping and easing helpers.
#include "maths/ScalarMath.h"

#include <cmath>

#include "maths/Common.h"
#include "maths/Vec3.h"

float WrapAngleTwoPi(float a) {
    const float r =
        static_cast<float>(std::fmod(static_cast<double>(a), static_cast<double>(TwoPi)));
    // fmod keeps the sign of a, so a negative remainder moves up one turn: -0.5 becomes about
    // 5.783.
    return r < 0.0f ? r + TwoPi : r;
}

uint32_t WholeSteps(float steps) {
    // Written as a negation so that NaN, which fails the comparison, also returns before the cast.
    if (!(steps > 0.0f)) return 0;
    return steps < 4294967296.0f ? static_cast<uint32_t>(steps) : 0xFFFFFFFFu;
}

uint32_t ChanceIn256(float chance) {
    const float count = std::floor(chance * 256.0f);
    if (!(count > 0.0f)) return 0;
    return count < 256.0f ? static_cast<uint32_t>(count) : 256u;
}

float RoundAngleToStep(float a, float step) {
    const float wrapped = static_cast<float>(std::fmod(std::fabs(static_cast<double>(a)), 360.0));
    // Rounding works on the magnitude: -367 by 5 gives 7, then 1 step, and the sign returns as -5.
    const float n = static_cast<float>(RoundHalfEven(static_cast<double>(wrapped / step)));
    const float rounded = n * step;
    return a < 0.0f ? -rounded : rounded;
}

float LinearRemap(float a0, float a1, float b0, float b1, float t) {
    return (b1 - b0) * (t - a0) / (a1 - a0) + b0;
}

float PowerRemapPlain(float a0, float a1, float b0, float b1, float e, float t) {
    // Divided in float and then widened, as in PowerRemap, so both raise the same value.
    const double fraction = static_cast<double>((t - a0) / (a1 - a0));
    return (b1 - b0) * static_cast<float>(std::pow(fraction, static_cast<double>(e))) + b0;
}

float QuarterPowerByPow(double x) {
    return static_cast<float>(std::pow(x, 0.25));
}

float HannWindow(float t, float T) {
    // This test also keeps T = 0 from dividing for non-negative t.
    if (t >= T) return 0.0f;
    const float phase = TwoPi * (t - T / 2.0f) / T;
    return 0.5f + 0.5f * static_cast<float>(std::cos(static_cast<double>(phase)));
}

float EaseTowards(float a, float b, float c, float d, int n) {
    const bool rising = a <= b;
    const float fixedStep = (b - a) * d;
    float r = a;
    for (int i = 0; i < n; ++i) {
        const float proportionalStep = (b - r) * c;
        if (FloatAbs(fixedStep) > FloatAbs(proportionalStep)) {
            r += fixedStep;
            // With a = 0, b = 10, c = 0.5 and d = 0.1, r goes 5, 7.5, 8.75, 9.75, then 10.75 is
            // cut back to 10.
            if (rising ? r > b : r < b) r = b;
        } else {
            r += proportionalStep;
        }
    }
    return r;
}
