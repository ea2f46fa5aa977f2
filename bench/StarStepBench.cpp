// bench-star-step: one simulation step of 1,000,000 stars under gravity, drag and a gusting wind,
// beside the bare physics of the same stars (drag, gravity and the move, without the size curve
// and the life) and a plain loop that only adds each star's velocity to its position (the
// memory-bound floor of touching the same stars).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "simulation/Star.h"
#include "simulation/WindGenerator.h"

namespace {

constexpr int kStars = 1000000;

uint32_t Noise(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state ^ (state >> 15);
}

// Stars of lives 20 to 2,400 steps, a third of the way through them, so every step moves them.
std::vector<Star> Stars() {
    std::vector<Star> stars(kStars);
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

void RefreshLives(std::vector<Star>& stars) {
    for (Star& star : stars) {
        if (star.stepsLeft == 0) star.stepsLeft = star.totalSteps;
    }
}

void BM_StarSteps(benchmark::State& state) {
    std::vector<Star> stars = Stars();
    WindGenerator wind;
    wind.init(1.0f, 3);
    int32_t step = 0;
    for (auto _ : state) {
        const Vec3 air{wind.sample(step++, 0.0f), 0.0f, 0.0f};
        for (Star& star : stars) star.step(-0.2f, 0.2f, air, Vec3{}, false, false);
        benchmark::ClobberMemory();
        state.PauseTiming();
        RefreshLives(stars);
        state.ResumeTiming();
    }
    state.counters["star_steps_per_second"] =
        benchmark::Counter(kStars, benchmark::Counter::kIsIterationInvariantRate);
}

// The floor: the same stars, only position += velocity.
void BM_AddVelocityAlone(benchmark::State& state) {
    std::vector<Star> stars = Stars();
    for (auto _ : state) {
        for (Star& star : stars) {
            star.position.x += star.velocity.x;
            star.position.y += star.velocity.y;
            star.position.z += star.velocity.z;
        }
        benchmark::ClobberMemory();
    }
    state.counters["star_steps_per_second"] =
        benchmark::Counter(kStars, benchmark::Counter::kIsIterationInvariantRate);
}

// The bare physics: drag toward the same wind, gravity and the move, with neither the size curve
// nor the life and stop rules.
void BM_GravityDragWindAlone(benchmark::State& state) {
    std::vector<Star> stars = Stars();
    WindGenerator wind;
    wind.init(1.0f, 3);
    int32_t step = 0;
    for (auto _ : state) {
        const Vec3 air{wind.sample(step++, 0.0f), 0.0f, 0.0f};
        for (Star& star : stars) {
            const float t = star.windResistance;
            star.velocity.x += (air.x - star.velocity.x) * t;
            star.velocity.y += (air.y - star.velocity.y) * t;
            star.velocity.z += (air.z - star.velocity.z) * t;
            star.velocity.y += -0.2f;
            star.position.x += star.velocity.x;
            star.position.y += star.velocity.y;
            star.position.z += star.velocity.z;
        }
        benchmark::ClobberMemory();
    }
    state.counters["star_steps_per_second"] =
        benchmark::Counter(kStars, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_AddVelocityAlone);
BENCHMARK(BM_GravityDragWindAlone);
BENCHMARK(BM_StarSteps);

BENCHMARK_MAIN();
