// Tests of the float text: the short way (from the shortest digits that read back) against the
// rule itself (formatting at the precision, then trimming), over the edges where rounding, the
// style of %g or the type's precision change, and over many values of both types.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <limits>
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "values/FloatText.h"

namespace {

std::string Narrow(const wchar_t* text) {
    std::string narrow;
    for (; *text != 0; ++text) narrow += static_cast<char>(*text);
    return narrow;
}

// Both ways at the precision; reports the first value whose texts differ and gives false.
bool SameTextBothWays(double value, int32_t precision) {
    wchar_t fast[kPrintedFloatCapacity];
    wchar_t rule[kPrintedFloatCapacity];
    const int32_t fastLength = PrintedFloatText(fast, value, precision);
    const int32_t ruleLength = PrintedFloatTextByFormatting(rule, value, precision);
    if (fastLength == ruleLength && std::wcscmp(fast, rule) == 0) return true;
    char label[64];
    std::snprintf(label, sizeof label, "%a at %d: ", value, precision);
    CHECK_EQUAL((label + Narrow(rule)).c_str(), (label + Narrow(fast)).c_str());
    return false;
}

// A deterministic stream of 64-bit patterns.
struct Patterns {
    uint64_t state = 0x2545F4914F6CDD1Dull;
    uint64_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
};

double FloatFromBits(uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double DoubleFromBits(uint64_t bits) {
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

TEST(FloatTextEdgesGiveTheSameTextBothWays) {
    // Plain values, large ones, where %g changes style, rounding up a decade, 15 digits, the
    // float and double limits, near overflow, and no number.
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    // clang-format off
    const double kEdges[] = {
        0.0, -0.0, 1.0, -1.0, 0.1, 0.5, 1.5, 12.0, 0.1 + 0.2, 1.0 / 3.0,
        100000.0, 123456.0, 999999.0, 999999.5, 1000000.0, 1234567.0, 1e10, 1e22, 1e23,
        0.0001, 0.00012345, 0.00001, 0.000099999, 1.5e-7,
        9.999995, 9.9999949, 99999.95, 0.30000001192092896,
        123456789012345.0, 999999999999999.0, 999999999999999.5, 1e15, 1e16,
        3.4028234663852886e38, FLT_MIN, -FLT_MIN, FLT_MIN / 2, FLT_TRUE_MIN,
        DBL_MIN, DBL_MIN / 4, DBL_TRUE_MIN, 1e-308,
        DBL_MAX, -DBL_MAX, 1e308, 1.7976931348623e308,
        kInf, -kInf, kNan};
    // clang-format on
    for (const double edge : kEdges) {
        for (const int32_t precision : {2, 3, 6, 9, 15, 17}) {
            if (!SameTextBothWays(edge, precision)) return;
            if (!SameTextBothWays(static_cast<float>(edge), precision)) return;
        }
    }
}

// Short decimal values, which take the short way, and raw bit patterns, which mostly do not.
TEST(FloatTextOfManyValuesIsTheSameBothWays) {
    Patterns patterns;
    std::vector<double> values;
    for (int32_t i = 0; i < 20000; ++i) {
        const uint64_t bits = patterns.next();
        const auto digits = static_cast<double>(bits % 10000000);
        const int32_t exponent = static_cast<int32_t>((bits >> 32) % 60) - 30;
        const double decimal = digits * std::pow(10.0, exponent);
        values.push_back(decimal);
        values.push_back(static_cast<float>(decimal));
        values.push_back(-static_cast<float>(decimal / 7.0));
        values.push_back(FloatFromBits(static_cast<uint32_t>(bits >> 16)));
        values.push_back(DoubleFromBits(bits));
    }
    for (const double value : values) {
        for (const int32_t precision : {6, 15}) {
            if (!SameTextBothWays(value, precision)) return;
        }
    }
}
