// BareFlight: the reference of the flight benchmarks: a field of stars and the bare physics of
// one step of them (drag toward the air, gravity and the move), without the size curve, the life
// and the stop rules of the Star step, and without anything a shell adds to it.
#pragma once

#include <cstdint>
#include <vector>

#include "simulation/Star.h"

namespace BareFlight {

inline uint32_t Noise(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state ^ (state >> 15);
}

// Stars of lives 20 to 2,400 steps, a third of the way through them, so every step moves them.
inline std::vector<Star> Stars(int32_t count) {
    std::vector<Star> stars(static_cast<size_t>(count));
    uint32_t state = 11;
    for (Star& star : stars) {
        const uint32_t life = 20 + Noise(state) % 2380;
        const Vec3 velocity{static_cast<float>(Noise(state) % 200) / 10.0f - 10.0f,
                            static_cast<float>(Noise(state) % 200) / 10.0f,
                            static_cast<float>(Noise(state) % 200) / 10.0f - 10.0f};
        star.init(velocity, life, 0.05f + static_cast<float>(Noise(state) % 100) / 1000.0f,
                  Vec3{0.0f, 100.0f, 0.0f});
        star.stepsLeft = life - life / 3;
    }
    return stars;
}

// One bare step of every star.
inline void Step(std::vector<Star>& stars, const Vec3& air, float gravity) {
    for (Star& star : stars) {
        const float t = star.windResistance;
        star.velocity.x += (air.x - star.velocity.x) * t;
        star.velocity.y += (air.y - star.velocity.y) * t;
        star.velocity.z += (air.z - star.velocity.z) * t;
        star.velocity.y += gravity;
        star.position.x += star.velocity.x;
        star.position.y += star.velocity.y;
        star.position.z += star.velocity.z;
    }
}

}  // namespace BareFlight
