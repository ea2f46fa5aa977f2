// bench-simulator: a 30-second show of 200 shells of the built-in test definitions stepped and
// drawn at 1280 x 720, in simulated seconds per wall second, beside the same show stepped without
// drawing. Argument 0: 200 rising stars with trails; 1: every second shell a fountain, whose
// sparks are shells too (thousands in flight at once).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "GlobalObjectsBenchmarkMain.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/Pfd.h"
#include "definitions/SobInstance.h"
#include "pixmaps/Pixel.h"
#include "simulation/Shell.h"
#include "simulation/Simulator.h"

namespace {

constexpr int32_t kStepsPerSecond = 20;
constexpr int32_t kShowSteps = 30 * kStepsPerSecond;
constexpr int32_t kShells = 200;
// Launches stop five seconds before the end, so the last ones are seen in flight.
constexpr int32_t kLaunchSteps = 25 * kStepsPerSecond;

// The two kinds of shell, configured once from their definition texts.
struct Fireworks {
    std::vector<Pfd*> pfds;
    std::vector<SobInstance*> instances;

    Fireworks() {
        const wchar_t* texts[] = {BuiltInFireworkDef0Text(), BuiltInFireworkDef1Text()};
        const wchar_t* pcs[] = {L"(sobInstance (sobDef 0) (randomSeed 9))",
                                L"(sobInstance (sobDef 1) (randomSeed 9))"};
        for (int32_t i = 0; i < 2; ++i) {
            Pfd* pfd = NewPfdFromText(texts[i], 0, nullptr, nullptr);
            pfds.push_back(pfd);
            instances.push_back(pfd->newSobInstanceFromTextWithNewId(pcs[i], 0, nullptr));
        }
    }
    ~Fireworks() {
        for (SobInstance* instance : instances) instance->release();
        for (Pfd* pfd : pfds) pfd->release();
    }
    Fireworks(const Fireworks&) = delete;
    Fireworks& operator=(const Fireworks&) = delete;
};

// One whole show: shells launched evenly over the first 25 seconds across 120 metres, every
// step taken and, when asked, every frame drawn. The most shells in flight at once, sparks
// included.
int32_t PlayShow(const Fireworks& fireworks, bool fountains, Simulator& simulator,
                 const Pixmap* pixmap) {
    int32_t peak = 0;
    simulator.clear();
    int32_t launched = 0;
    for (int32_t frame = 0; frame < kShowSteps; ++frame) {
        while (launched < kShells && launched * kLaunchSteps / kShells <= frame) {
            const SobInstance* instance = fireworks.instances[fountains ? launched % 2 : 0];
            const Vec3 position{-60.0f + 120.0f * static_cast<float>(launched) / kShells, 0.0f,
                                0.0f};
            simulator
                .launchShell(instance->launchShellDef(), frame, launched * 1097 + 9, 9, position,
                             instance->launchVelocity(), 0)
                ->release();
            ++launched;
        }
        simulator.step(frame);
        // As the player does after every step: spans that ended before the frame it shows next
        // leave the buffer.
        simulator.pruneAccBuffer(static_cast<uint32_t>(frame + 1));
        if (pixmap != nullptr) simulator.render(frame + 1, *pixmap);
        peak = std::max(peak, simulator.shellCount());
    }
    return peak;
}

void RunShow(benchmark::State& state, bool draw) {
    Fireworks fireworks;
    Simulator simulator;
    simulator.init(1280, 720, 5, 3, 0, false, 100.0f, 0);
    Pixmap pixmap = Pixmap::create(1280, 720);
    int32_t peak = 0;
    for (auto _ : state) {
        peak = PlayShow(fireworks, state.range(0) != 0, simulator, draw ? &pixmap : nullptr);
        benchmark::DoNotOptimize(pixmap.pixels);
    }
    pixmap.release();
    state.counters["simulated_seconds_per_second"] =
        benchmark::Counter(static_cast<double>(kShowSteps) / kStepsPerSecond,
                           benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_shells"] = peak;
}

void BM_ShowSteppedAndRendered(benchmark::State& state) {
    RunShow(state, true);
}

void BM_ShowSteppedOnly(benchmark::State& state) {
    RunShow(state, false);
}

}  // namespace

BENCHMARK(BM_ShowSteppedOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowSteppedAndRendered)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunBenchmarksWithGlobalObjects(argc, argv);
}
