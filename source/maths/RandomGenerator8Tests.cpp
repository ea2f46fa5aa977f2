// Tests of RandomGenerator8: the stand-alone Random8UnitTest and the table, cursor and seeded
// behaviour every replay of a show depends on.
#include <array>
#include <cmath>
#include <limits>

#include "CppUnitLite/TestHarness.h"
#include "maths/MathsUnitTests.h"
#include "maths/RandomGenerator8.h"
#include "maths/ScalarMath.h"

namespace {

// For every n, one pass over the table accepts n * 16384 / p draws (p the power of two at or
// above n), each value equally often.
bool NextBelowIsUniform(RandomGenerator8& random) {
    for (uint32_t n = 1; n <= 256; ++n) {
        const uint32_t p = nextPowerOfTwoAbove(n - 1);
        std::array<int32_t, 256> counts{};
        for (uint32_t i = 0; i < n * 16384 / p; ++i) ++counts[random.nextBelow(n)];
        for (uint32_t v = 1; v < n; ++v) {
            if (counts[v] != counts[0]) return false;
        }
    }
    return true;
}

}  // namespace

Result Random8UnitTest() {
    RandomGenerator8 random;
    if (!NextBelowIsUniform(random)) return 1;
    bool passed = true;
    for (int i = 0; i < 100; ++i) {
        Vec3 v;
        v.x = random.unitFloat() + 0.1f;
        v.y = random.unitFloat() - 0.5f;
        v.z = random.unitFloat() - 0.5f;
        const Vec3 w = random.randomPerpendicular(v);
        if (FloatAbs(w.length() - 1.0f) > 0.0001f) passed = false;
        if (FloatAbs(Vec3::dot(v, w)) > 0.0001f) passed = false;
    }
    return passed ? Ok : 1;
}

struct Random8Fixture : TestFixture {};

// The shuffled table must be the same on every platform: its first bytes and a hash of one whole
// pass, computed once by an independent implementation of the shuffle.
TEST_F(Random8, TableIsTheClassicShuffle) {
    RandomGenerator8 random;
    constexpr uint8_t kFirst[] = {0x86, 0xD9, 0x28, 0x94, 0x57, 0x36, 0x12, 0xD2};
    for (uint8_t expected : kFirst) CHECK_EQUAL_HEX(expected, random.nextByte());
    random.setPosition(0);
    uint32_t hash = 2166136261u;
    std::array<int32_t, 256> counts{};
    for (int i = 0; i < 16384; ++i) {
        const uint8_t b = random.nextByte();
        hash = (hash ^ b) * 16777619u;
        ++counts[b];
    }
    CHECK_EQUAL_HEX(0x50E939BD, hash);
    for (int32_t count : counts) CHECK_EQUAL(64, count);
}

TEST_F(Random8, PositionWrapsAfterTheTable) {
    RandomGenerator8 fresh;
    RandomGenerator8 wrapped;
    wrapped.setPosition(16384);
    RandomGenerator8 negative;
    negative.setPosition(-16384);
    for (int i = 0; i < 32; ++i) {
        const uint8_t expected = fresh.nextByte();
        CHECK_EQUAL(expected, wrapped.nextByte());
        CHECK_EQUAL(expected, negative.nextByte());
    }
    RandomGenerator8 last;
    last.setPosition(16383);
    last.nextByte();
    RandomGenerator8 first;
    CHECK_EQUAL(first.nextByte(), last.nextByte());
}

TEST_F(Random8, DerivedDrawsStayInRange) {
    RandomGenerator8 random;
    float lowest = 1.0f;
    float highest = 0.0f;
    bool sawZero = false;
    bool sawOne = false;
    for (int i = 0; i < 16384; ++i) {
        const float near = random.unitFloatNearHalf();
        lowest = std::min(lowest, near);
        highest = std::max(highest, near);
        const float u = random.uniform(-2.0f, 3.0f);
        CHECK(u >= -2.0f && u <= 3.0f);
        const float low = random.unitFloatLowBiased();
        CHECK(low >= 0.0f && low <= 1.0f);
        const float unit = random.unitFloat();
        sawZero = sawZero || unit == 0.0f;
        sawOne = sawOne || unit == 1.0f;
        CHECK_EQUAL(false, random.chance(0));
        CHECK_EQUAL(true, random.chance(256));
    }
    CHECK_EQUAL(true, lowest >= 0.5f - 127.0f / 254.0f && lowest < 0.1f);
    CHECK_EQUAL(true, highest <= 0.5f + 127.0f / 254.0f && highest > 0.9f);
    CHECK_EQUAL(true, sawZero && sawOne);
}

// nextBelow is defined for 1..256; outside it must neither read past the mask table nor draw
// differently from the nearest defined range.
TEST_F(Random8, NextBelowOutsideItsRangeIsSafe) {
    RandomGenerator8 random;
    RandomGenerator8 reference;
    CHECK_EQUAL(0, random.nextBelow(0));
    // No draw was made for 0: both generators still stand at the same place.
    CHECK_EQUAL(reference.nextByte(), random.nextByte());
    // Above 256 the draw is the full byte range: the same values, in step with a twin.
    for (int i = 0; i < 1000; ++i) CHECK_EQUAL(reference.nextBelow(256), random.nextBelow(300));
    for (int i = 0; i < 1000; ++i) CHECK(RandomIntBelow(7) < 7);
}

// A derived draw takes its bytes through nextBelow, so a subclass that overrides it changes them.
TEST_F(Random8, DerivedDrawsGoThroughTheInterface) {
    class AlwaysTop : public RandomGenerator8 {
    public:
        uint8_t nextBelow(uint32_t n) override { return static_cast<uint8_t>(n - 1); }
    };
    AlwaysTop top;
    CHECK_EQUAL(true, top.unitFloat() == 1.0f);
    CHECK_EQUAL(true, top.uniform(2.0f, 4.0f) == 4.0f);
    CHECK_EQUAL(true, top.unitFloatLowBiased() == 1.0f);
    CHECK_EQUAL(true, top.unitFloatNearHalf() == 1.0f);
}

TEST_F(Random8, SeededFunctionsReadTheSeedsPosition) {
    for (int32_t seed : {0, 1, 977, 16383, 16384 + 5, -3}) {
        RandomGenerator8 at;
        at.setPosition(seed);
        const uint8_t b = at.nextByte();
        CHECK_EQUAL(b, RandomByteFromSeed(seed));
        CHECK_EQUAL(true, RandomUnitFloatFromSeed(seed) == static_cast<float>(b) / 255.0f);
        at.setPosition(seed);
        CHECK_EQUAL(true, RandomUnitFloatLowBiasedFromSeed(seed) == at.unitFloatLowBiased());
        at.setPosition(seed);
        CHECK_EQUAL(true, RandomUnitFloatNearHalfFromSeed(seed) == at.unitFloatNearHalf());
        CHECK_EQUAL(b < 100, RandomChanceFromSeed(100, seed));
    }
}

TEST_F(Random8, ChanceFromFractionRoundsAndClamps) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int32_t seed = 0; seed < 512; ++seed) {
        const uint8_t b = RandomByteFromSeed(seed);
        // 0.5 / 256 rounds to 0 (half to even) and 1.5 / 256 to 2.
        CHECK_EQUAL(false, RandomChanceFromFraction(0.5f / 256.0f, seed));
        CHECK_EQUAL(b < 2, RandomChanceFromFraction(1.5f / 256.0f, seed));
        CHECK_EQUAL(b < 64, RandomChanceFromFraction(0.25f, seed));
        CHECK_EQUAL(false, RandomChanceFromFraction(-0.5f, seed));
        CHECK_EQUAL(false, RandomChanceFromFraction(nan, seed));
        CHECK_EQUAL(true, RandomChanceFromFraction(1.0f, seed));
        CHECK_EQUAL(true, RandomChanceFromFraction(7.0f, seed));
    }
}
