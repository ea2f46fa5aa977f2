// BreakPatternApi: turns a star number of a break into a direction (about unit length) and the
// index of the child def the star uses. Patterns have no randomness of their own: they are pure
// functions of their position counter, which the break seeds.
#pragma once

#include <cstdint>

#include "maths/Vec3.h"

class BreakPatternApi {
public:
    // The position counter starts at the seed.
    virtual void setSeed(uint32_t seed) { position_ = seed; }
    // The next star's direction and its child index among childCount defs; advances the counter.
    virtual uint32_t nextDirection(uint32_t childCount, Vec3& direction) = 0;
    virtual void setStarCount(uint32_t n) { starCount_ = n; }
    virtual ~BreakPatternApi() = default;

    [[nodiscard]] uint32_t starCount() const { return starCount_; }
    [[nodiscard]] uint32_t position() const { return position_; }

protected:
    explicit BreakPatternApi(int32_t mode) : mode_(mode) {}

    // The star's place in the break, p = position mod N (0 for N = 0), and the counter moved on.
    uint32_t advance() {
        const uint32_t n = starCount_;
        const uint32_t p = n != 0 ? position_ % n : 0;
        position_ = n != 0 ? (position_ + 1) % n : 0;
        return p;
    }
    // The child for star p among m defs (0 without children).
    static uint32_t childFor(uint32_t p, uint32_t m) { return m != 0 ? p % m : 0; }

    uint32_t starCount_ = 0;
    uint32_t position_ = 0;
    int32_t mode_;
};
