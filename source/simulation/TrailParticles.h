// TrailParticles: leaving out the trail particles that no picture can show. Sparks flown far
// above the picture lay thousands of particles a step; the shell step tells from the box around a
// step's particles whether any image placed there can reach the pixels a render shows, and when
// none can, lays none of them and moves the generator past the draws they would have taken. It is
// all inline: the shell step asks it for every trail and light in every step.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "maths/RandomGenerator8.h"
#include "maths/SubpixelPosition.h"
#include "maths/Vec2.h"
#include "maths/Vec3.h"
#include "simulation/AccBuffer.h"
#include "simulation/RenditionImageArray.h"

// The draws one trail particle takes, in their order: its sideways offset (two bytes), its frame
// jitter (when the range is above 1) and its row (when there are rows).
struct ParticleDraws {
    bool spread;
    uint32_t jitterRange;
    uint32_t rows;
};

// Whether a draw below n always takes one byte: n a power of two, or 256 and more (drawn as 256).
inline bool IsOneByteDraw(uint32_t n) {
    return n >= 256 || (n & (n - 1)) == 0;
}

// Moves the generator on past the draws of count particles, as laying them would.
inline void SkipParticleDraws(RandomGenerator8& generator, const ParticleDraws& draws,
                              uint32_t count) {
    const bool jitter = draws.jitterRange > 1;
    const bool row = draws.rows > 0;
    if ((!jitter || IsOneByteDraw(draws.jitterRange)) && (!row || IsOneByteDraw(draws.rows))) {
        const uint32_t bytes = (draws.spread ? 2u : 0u) + (jitter ? 1u : 0u) + (row ? 1u : 0u);
        generator.skip(count * bytes);
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        if (draws.spread) generator.skip(2);
        if (jitter) generator.nextBelow(draws.jitterRange);
        if (row) generator.nextBelow(draws.rows);
    }
}

// A box of points on screen, its edges included.
struct PointBox {
    float left;
    float top;
    float right;
    float bottom;
};

// The box holding count particles laid from s0 by equal moves towards s0 + d, each pushed up to
// sideways pixels across the segment; the rounding of the sums that advance them and of the push
// is allowed for.
inline PointBox ParticlesBox(Vec2 s0, Vec2 d, float sideways, uint32_t count) {
    // Each of the count sums rounds by at most half a unit in the last place of the largest
    // coordinate; the push goes along a normal of length 1 give or take a few units in the last
    // place, and a pixel more covers its own rounding.
    constexpr float kEpsilon = std::numeric_limits<float>::epsilon();
    const Vec2 s1{s0.x + d.x, s0.y + d.y};
    const float drift = static_cast<float>(count) * kEpsilon *
                            (FloatAbs(s0.x) + FloatAbs(s0.y) + FloatAbs(d.x) + FloatAbs(d.y)) +
                        1.0f;
    const float w = sideways * 1.001f + drift;
    return {std::min(s0.x, s1.x) - w, std::min(s0.y, s1.y) - w, std::max(s0.x, s1.x) + w,
            std::max(s0.y, s1.y) + w};
}

// Where images placed for points of a box can end up: all placeable and some pixel shown; all
// placeable and none shown; none placeable at all. A box across the edge of the placeable plane,
// or with values that are not finite, counts as shown, so that each point is laid and decides
// alone.
enum class ParticleReach { Shown, Hidden, Unplaceable };
inline ParticleReach ReachOfPoints(const AccBuffer& buffer, const RenditionImageArray& images,
                                   const PointBox& box) {
    if (box.left >= kPlaceableLimit || box.right <= -kPlaceableLimit ||
        box.top >= kPlaceableLimit || box.bottom <= -kPlaceableLimit) {
        return ParticleReach::Unplaceable;
    }
    if (!(box.left > -kPlaceableLimit && box.right < kPlaceableLimit &&
          box.top > -kPlaceableLimit && box.bottom < kPlaceableLimit)) {
        return ParticleReach::Shown;
    }
    // Truncated towards zero, the edges move by less than a pixel, which the reach's spare
    // pixel holds.
    const int64_t r = images.reach() + 1;
    const AccBox covered{static_cast<int64_t>(box.left) - r, static_cast<int64_t>(box.top) - r,
                         static_cast<int64_t>(box.right) + r, static_cast<int64_t>(box.bottom) + r};
    return buffer.mayShow(covered) ? ParticleReach::Shown : ParticleReach::Hidden;
}
