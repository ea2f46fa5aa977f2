// RandomGenerator8: the random numbers of the simulation. Every random decision must come out the
// same whenever and from wherever a show is played, so nothing draws from a running stream: a
// decision seeds a generator from identifiers it already has and reads a few values. The whole
// state of a generator is a cursor into one process-wide table of 16,384 shuffled bytes (every
// byte value 64 times), so seeding is a single store.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "maths/Common.h"
#include "maths/Vec3.h"

class RandomGenerator8Api {
public:
    virtual ~RandomGenerator8Api() = default;

    virtual uint8_t nextByte() = 0;
    // A value in [0, n) for 1 <= n <= 256; 0, without a draw, for n = 0; n above 256 draws as 256.
    virtual uint8_t nextBelow(uint32_t n) = 0;
    // lo + (hi - lo) * b / 255 for a byte b: both ends are reachable.
    virtual float uniform(float lo, float hi) = 0;
    // A byte / 255: a float in [0, 1].
    virtual float unitFloat() = 0;
    // A float in [0, 1], weighted toward 0.5 (extremes 0.5 ± 127 / 254).
    virtual float unitFloatNearHalf() = 0;
    // A float in [0, 1], weighted toward 0: the smaller of two draws.
    virtual float unitFloatLowBiased() = 0;
    // True with probability k / 256 (never for 0, always from 256 on).
    virtual bool chance(uint32_t k) = 0;
    // A random unit vector perpendicular to a non-zero axis of any length.
    virtual Vec3 randomPerpendicular(const Vec3& axis) = 0;
};

// The shuffled byte table every generator reads (every byte value 64 times), and for each n - 1
// the smallest power of two above it, less one: the mask nextBelow(n) draws through.
inline constexpr uint32_t RandomByteTableSize = 16384;
extern const std::array<uint8_t, RandomByteTableSize> RandomByteTable;
extern const std::array<uint8_t, 256> RandomBelowMaskTable;

// The derived draws go through the interface, so a subclass that overrides nextBelow changes them
// too. The small draws are inline: every particle of every trail takes a few of them.
class RandomGenerator8 : public RandomGenerator8Api {
public:
    constexpr RandomGenerator8() {}

    // The cursor becomes seed's low 14 bits (seed modulo 16,384 for non-negative seeds).
    Result setPosition(int32_t seed) {
        position_ = static_cast<uint32_t>(seed) & kPositionMask;
        return Ok;
    }
    [[nodiscard]] uint32_t position() const { return position_; }

    // Moves the cursor on as that many nextByte draws would.
    void skip(uint32_t bytes) { position_ = (position_ + bytes) & kPositionMask; }

    uint8_t nextByte() override {
        const uint8_t b = RandomByteTable[position_];
        position_ = (position_ + 1) & kPositionMask;
        return b;
    }
    uint8_t nextBelow(uint32_t n) override {
        // Callers skip the draw for n = 0; answering 0 keeps the mask lookup inside the table.
        if (n == 0) return 0;
        n = std::min(n, 256u);
        const uint32_t mask = RandomBelowMaskTable[n - 1];
        for (;;) {
            const uint32_t v = nextByte() & mask;
            if (v < n) return static_cast<uint8_t>(v);
        }
    }
    float uniform(float lo, float hi) override;
    float unitFloat() override { return static_cast<float>(nextBelow(256)) / 255.0f; }
    float unitFloatNearHalf() override {
        const uint32_t a = nextBelow(256);
        const uint32_t b = nextBelow(256);
        const float x = static_cast<float>(std::min(a & 0x7Fu, b & 0x7Fu)) / 254.0f;
        return (a & 0x80u) != 0 ? 0.5f + x : 0.5f - x;
    }
    float unitFloatLowBiased() override {
        const uint32_t a = nextBelow(256);
        const uint32_t b = nextBelow(256);
        return static_cast<float>(std::min(a, b)) / 255.0f;
    }
    bool chance(uint32_t k) override { return nextByte() < k; }
    Vec3 randomPerpendicular(const Vec3& axis) override;

private:
    static constexpr uint32_t kPositionMask = RandomByteTableSize - 1;

    uint32_t position_ = 0;
};

// Draws of the shared seeded generator, each from the table position the seed names.
uint8_t RandomByteFromSeed(int32_t seed);
float RandomUnitFloatFromSeed(int32_t seed);
float RandomUnitFloatLowBiasedFromSeed(int32_t seed);
float RandomUnitFloatNearHalfFromSeed(int32_t seed);
bool RandomChanceFromSeed(uint32_t k, int32_t seed);
// Chance of fraction * 256 out of 256, rounded halves to even; fractions at or below 0 (and NaN)
// never hold, those from 1 on always do.
bool RandomChanceFromFraction(float fraction, int32_t seed);

// The shared seeded generator itself, for the gerbs, which reseed it and read several draws.
RandomGenerator8& SharedSeededGenerator();

// nextBelow(n) of the shared unseeded generator, which advances from wherever it stands.
uint8_t RandomIntBelow(uint32_t n);
