// RandomGenerator8: the shuffled byte table, the generator's draws and the shared generators.
#include "maths/RandomGenerator8.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "maths/ScalarMath.h"

namespace {

constexpr uint32_t kTableSize = RandomByteTableSize;

// The classic linear congruential C library generator. The table is shuffled with exactly this
// generator, carried here rather than taken from the host's rand(), so that every show looks the
// same on every platform.
class ClassicRand {
public:
    explicit constexpr ClassicRand(uint32_t seed) : state_(seed) {}
    constexpr uint32_t next() {
        state_ = state_ * 214013u + 2531011u;
        return (state_ >> 16) & 0x7FFFu;
    }

private:
    uint32_t state_;
};

// i AND 0xFF for every i, then three passes that swap each entry with one picked by the classic
// generator seeded with 1 (r / 32768 of the table, which is r / 2).
constexpr std::array<uint8_t, kTableSize> BuildByteTable() {
    std::array<uint8_t, kTableSize> table{};
    for (uint32_t i = 0; i < kTableSize; ++i) table[i] = static_cast<uint8_t>(i & 0xFFu);
    ClassicRand rand(1);
    for (int pass = 0; pass < 3; ++pass) {
        for (uint32_t j = 0; j < kTableSize; ++j) {
            const uint32_t k = rand.next() / 2;
            std::swap(table[k], table[j]);
        }
    }
    return table;
}

// mask[i] = the smallest power of two above i, less one: nextBelow(n) masks with mask[n - 1].
constexpr std::array<uint8_t, 256> BuildMaskTable() {
    std::array<uint8_t, 256> mask{};
    for (uint32_t i = 0; i < 256; ++i) mask[i] = static_cast<uint8_t>(nextPowerOfTwoAbove(i) - 1);
    return mask;
}

// Used only by the seeded functions below.
constinit RandomGenerator8 theSeededGenerator;
// Used only by RandomIntBelow.
constinit RandomGenerator8 theUnseededGenerator;

}  // namespace

// Built by the compiler, so the tables exist before any generator is used and are never rebuilt.
extern constexpr std::array<uint8_t, RandomByteTableSize> RandomByteTable = BuildByteTable();
extern constexpr std::array<uint8_t, 256> RandomBelowMaskTable = BuildMaskTable();

float RandomGenerator8::uniform(float lo, float hi) {
    const double b = nextBelow(256);
    const double span = static_cast<double>(hi) - static_cast<double>(lo);
    return static_cast<float>(span * b / 255.0 + static_cast<double>(lo));
}

Vec3 RandomGenerator8::randomPerpendicular(const Vec3& axis) {
    Vec3 s;
    s.perpendicular(axis).normalize();
    Vec3 t;
    t.cross(axis, s).normalize();
    const double theta = uniform(0.0f, TwoPi);
    const float sine = static_cast<float>(std::sin(theta));
    const float cosine = static_cast<float>(std::cos(theta));
    return {s.x * sine + t.x * cosine, s.y * sine + t.y * cosine, s.z * sine + t.z * cosine};
}

uint8_t RandomByteFromSeed(int32_t seed) {
    theSeededGenerator.setPosition(seed);
    return theSeededGenerator.nextByte();
}

float RandomUnitFloatFromSeed(int32_t seed) {
    return static_cast<float>(RandomByteFromSeed(seed)) / 255.0f;
}

float RandomUnitFloatLowBiasedFromSeed(int32_t seed) {
    theSeededGenerator.setPosition(seed);
    return theSeededGenerator.unitFloatLowBiased();
}

float RandomUnitFloatNearHalfFromSeed(int32_t seed) {
    theSeededGenerator.setPosition(seed);
    return theSeededGenerator.unitFloatNearHalf();
}

bool RandomChanceFromSeed(uint32_t k, int32_t seed) {
    theSeededGenerator.setPosition(seed);
    return theSeededGenerator.chance(k);
}

bool RandomChanceFromFraction(float fraction, int32_t seed) {
    // A negative k compared unsigned would always hold, and NaN has no integer at all: clamp
    // first, so out-of-range fractions mean never and always.
    const double scaled = static_cast<double>(fraction) * 256.0;
    const double k = std::isnan(scaled) ? 0.0 : std::clamp(RoundHalfEven(scaled), 0.0, 256.0);
    return RandomChanceFromSeed(static_cast<uint32_t>(k), seed);
}

RandomGenerator8& SharedSeededGenerator() {
    return theSeededGenerator;
}

uint8_t RandomIntBelow(uint32_t n) {
    return theUnseededGenerator.nextBelow(n);
}
