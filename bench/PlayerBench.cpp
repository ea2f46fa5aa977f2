// bench-player: a 10-minute show of 600 shells of the built-in test definitions played through
// the show player (one advance per step, awake, never rendered), in simulated seconds per wall
// second, beside the same shells launched into a Simulator and stepped by it alone; and seeking
// to the end of that show from its start and back to its middle with the rebuilds forced inside
// the timing, beside playing the steps those rebuilds replay straight through. Argument 0: 600
// rising stars with trails; 1: every second shell a fountain, whose sparks are shells too.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "BenchmarkShows.h"
#include "GlobalObjectsBenchmarkMain.h"
#include "definitions/Pob.h"
#include "definitions/SobInstance.h"
#include "engine/ScriptPlayer.h"
#include "simulation/Simulator.h"

namespace {

constexpr int32_t kStepsPerSecond = 20;
constexpr int32_t kShowSteps = 10 * 60 * kStepsPerSecond;
constexpr int32_t kShells = 600;
// Launches stop ten seconds before the end, so the last ones are seen in flight.
constexpr int32_t kLaunchSteps = kShowSteps - 10 * kStepsPerSecond;
constexpr int32_t kViewWidth = 1280;
constexpr int32_t kViewHeight = 720;

BenchmarkShow ShowOf(bool fountains) {
    return {kShells, kLaunchSteps, fountains};
}

// The show in a paused player at 1280 x 720.
ScriptPlayer* NewShowPlayer(bool fountains) {
    return NewBenchmarkShowPlayer(ShowOf(fountains), kViewWidth, kViewHeight);
}

void SetCounters(benchmark::State& state, int32_t steps) {
    state.counters["simulated_seconds_per_second"] =
        benchmark::Counter(static_cast<double>(steps) / kStepsPerSecond,
                           benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ShowPlayedThroughThePlayer(benchmark::State& state) {
    ScriptPlayer* player = NewShowPlayer(state.range(0) != 0);
    for (auto _ : state) {
        player->storeTime(0);
        player->updateSimulator();
        for (int32_t step = 0; step < kShowSteps; ++step) player->advance(1);
        benchmark::DoNotOptimize(player->pobs());
    }
    SetCounters(state, kShowSteps);
    deleteScriptPlayer(player);
}

// The same shells, launched by their instances' Pobs at their steps into a Simulator that steps
// and prunes as the player has it do.
void BM_ShowSteppedByTheSimulatorAlone(benchmark::State& state) {
    ScriptPlayer* holder = NewShowPlayer(state.range(0) != 0);
    std::vector<SobInstance*> instances;
    for (int32_t shell = 0; shell < kShells; ++shell) {
        instances.push_back(holder->script()->sobInstanceById(shell + 1));
    }
    Simulator simulator;
    simulator.init(kViewWidth, kViewHeight, 5, 3, 0, false, 100.0f, 0);
    std::vector<Pob*> pobs;
    for (auto _ : state) {
        simulator.clear();
        int32_t launched = 0;
        for (int32_t step = 0; step < kShowSteps; ++step) {
            while (launched < kShells && ShowOf(false).launchStep(launched) == step) {
                pobs.push_back(instances[static_cast<size_t>(launched)]->newPob(
                    &simulator, static_cast<uint32_t>(step), nullptr, nullptr));
                ++launched;
            }
            simulator.step(step);
            simulator.pruneAccBuffer(static_cast<uint32_t>(step + 1));
        }
        state.PauseTiming();
        for (Pob* pob : pobs) {
            if (pob != nullptr) pob->release();
        }
        pobs.clear();
        state.ResumeTiming();
    }
    SetCounters(state, kShowSteps);
    simulator.clear();
    deleteScriptPlayer(holder);
}

// The steps the two rebuilds of the seeks replay: from the replay start step of the end and of
// the middle.
int32_t ReplayedSteps(const ScriptPlayer& player) {
    return kShowSteps - player.replayStartStep(kShowSteps) + kShowSteps / 2 -
           player.replayStartStep(kShowSteps / 2);
}

void BM_SeekToTheEndAndBackToTheMiddle(benchmark::State& state) {
    ScriptPlayer* player = NewShowPlayer(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        player->storeTime(0);
        player->updateSimulator();
        state.ResumeTiming();
        // A forward seek that replays only marks the sky; the rebuild is forced here.
        player->seek(kShowSteps * StepTu);
        player->updateSimulatorIfNeeded();
        player->seek(kShowSteps / 2 * StepTu);
        player->updateSimulatorIfNeeded();
        benchmark::DoNotOptimize(player->pobs());
    }
    SetCounters(state, ReplayedSteps(*player));
    state.counters["replayed_steps"] = ReplayedSteps(*player);
    deleteScriptPlayer(player);
}

// The same steps played straight through: from each replay start step, one advance per step.
void BM_ReplayedStepsPlayedStraight(benchmark::State& state) {
    ScriptPlayer* player = NewShowPlayer(state.range(0) != 0);
    const int32_t starts[] = {player->replayStartStep(kShowSteps),
                              player->replayStartStep(kShowSteps / 2)};
    const int32_t ends[] = {kShowSteps, kShowSteps / 2};
    for (auto _ : state) {
        for (int32_t i = 0; i < 2; ++i) {
            state.PauseTiming();
            // An empty sky at the replay start step, as a rebuild starts from.
            player->simulator()->clear();
            player->releasePobs();
            player->storeTime(starts[i] * StepTu);
            state.ResumeTiming();
            for (int32_t step = starts[i]; step < ends[i]; ++step) player->advance(1);
        }
        benchmark::DoNotOptimize(player->pobs());
    }
    SetCounters(state, ReplayedSteps(*player));
    deleteScriptPlayer(player);
}

}  // namespace

BENCHMARK(BM_ShowSteppedByTheSimulatorAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowPlayedThroughThePlayer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayedStepsPlayedStraight)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeekToTheEndAndBackToTheMiddle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunBenchmarksWithGlobalObjects(argc, argv);
}
