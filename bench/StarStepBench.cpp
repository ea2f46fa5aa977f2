// bench-star-step: one simulation step of 1,000,000 stars under gravity, drag and a gusting wind,
// beside the bare physics of the same stars (drag, gravity and the move, without the size curve
// and the life) and a plain loop that only adds each star's velocity to its position (the
// memory-bound floor of touching the same stars). A fourth loop takes the star step without the
// power of its size curve: what is left of the step when that power costs nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "BareFlight.h"
#include "BenchmarkRatios.h"
#include "simulation/Star.h"
#include "simulation/WindGenerator.h"

namespace {

constexpr int kStars = 1000000;

using BareFlight::Stars;

void RefreshLives(std::vector<Star>& stars) {
    for (Star& star : stars) {
        if (star.stepsLeft == 0) star.stepsLeft = star.totalSteps;
    }
}

constexpr float kGravity = -0.2f;
constexpr float kSizeAtEndOfLife = 0.2f;

// Steps every star once a round under the gusting wind by stepOne(star, air); ended stars fly
// again from the start, off the clock.
template <typename StepOne>
void StepEveryStar(benchmark::State& state, StepOne stepOne) {
    std::vector<Star> stars = Stars(kStars);
    WindGenerator wind;
    wind.init(1.0f, 3);
    int32_t step = 0;
    for (auto _ : state) {
        const Vec3 air{wind.sample(step++, 0.0f), 0.0f, 0.0f};
        for (Star& star : stars) stepOne(star, air);
        benchmark::ClobberMemory();
        state.PauseTiming();
        RefreshLives(stars);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kStars);
}

void BM_StarSteps(benchmark::State& state) {
    StepEveryStar(state, [](Star& star, const Vec3& air) {
        star.step(kGravity, kSizeAtEndOfLife, air, Vec3{}, false, false);
    });
}

// Star::step with the fraction of the life standing in for its quarter power: the life, the
// fraction's division, the drag's division and the move are all still taken, one star at a time.
void BM_StarStepsWithoutThePower(benchmark::State& state) {
    StepEveryStar(state, [](Star& star, const Vec3& air) {
        const float fraction = static_cast<float>(star.totalSteps - star.stepsLeft) /
                               static_cast<float>(star.totalSteps + Star::kSizeHorizonSteps);
        const float size = (kSizeAtEndOfLife - 1.0f) * fraction + 1.0f;
        star.integrateWithDrag(std::min(star.windResistance / size, 1.0f), kGravity, air, Vec3{});
    });
}

// The floor: the same stars, only position += velocity.
void BM_AddVelocityAlone(benchmark::State& state) {
    std::vector<Star> stars = Stars(kStars);
    for (auto _ : state) {
        for (Star& star : stars) {
            star.position.x += star.velocity.x;
            star.position.y += star.velocity.y;
            star.position.z += star.velocity.z;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kStars);
}

// The bare physics of the same stars under the same wind.
void BM_GravityDragWindAlone(benchmark::State& state) {
    std::vector<Star> stars = Stars(kStars);
    WindGenerator wind;
    wind.init(1.0f, 3);
    int32_t step = 0;
    for (auto _ : state) {
        BareFlight::Step(stars, Vec3{wind.sample(step++, 0.0f), 0.0f, 0.0f}, kGravity);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kStars);
}

}  // namespace

BENCHMARK(BM_AddVelocityAlone);
BENCHMARK(BM_GravityDragWindAlone);
BENCHMARK(BM_StarSteps);
BENCHMARK(BM_StarStepsWithoutThePower);

int main(int argc, char** argv) {
    RatioReporter reporter(
        {{"BM_StarSteps", "BM_GravityDragWindAlone"},
         {"BM_StarSteps", "BM_AddVelocityAlone"},
         {"BM_StarStepsWithoutThePower", "BM_GravityDragWindAlone"}});
    return RunBenchmarks(argc, argv, &reporter);
}
