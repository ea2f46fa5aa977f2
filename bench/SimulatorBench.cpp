// bench-simulator: a 30-second show of 200 shells stepped and drawn at 1280 x 720, in simulated
// seconds per wall second, beside the same show stepped without drawing, which also counts the
// full shell step per shell-step (trails, light cycles, gerbs and breaks as the show has them).
// Argument 0: 200 rising stars with trails of the built-in test definitions; 1: every second
// shell a fountain, whose sparks are shells too (thousands in flight at once); 2: the fountains'
// sparks strobe (a light cycle each), and the rising stars break into strobing stars. Beside them,
// the bare flight of as many points: drag, gravity and the move alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "BareFlight.h"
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

// The images of the light show: a trail and a strobe of the same star.
#define FW_LIGHT_SHOW_IMAGES                                                                     \
    L" (numImageRendererDefs 1)"                                                                 \
    L" (imageRendererDef 0 (gammaCorrectionFactor 0.85) (numLayers 1) (layer 0 (insideRadius 0)" \
    L" (outsideRadius 0.6) (numPoints 0) (sharpness 0.01) (angleOffset 0) (shapeType ring)"      \
    L" (color #(0xff 0xc0 0x80))))"                                                              \
    L" (numTrailDefs 2)"                                                                         \
    L" (trailDef 0 (widthPixels 2) (numRenditions 16) (durationSteps 7) (numVariations 1)"       \
    L" (variation 0 (maxIntensity 0x1c) (firstFrameIntensityScale 0.5)"                          \
    L" (lastFrameIntensityScale 0.25) (imageRendererDef 0)))"                                    \
    L" (trailDef 1 (widthPixels 3) (numRenditions 16) (durationSteps 4) (numVariations 1)"       \
    L" (variation 0 (maxIntensity 0x40) (firstFrameIntensityScale 1.0)"                          \
    L" (lastFrameIntensityScale 0.25) (imageRendererDef 0)))"

// A strobing star: a trail, and a light that holds, rises to its turn, holds and falls again.
#define FW_LIGHT_SHOW_STROBING_STAR(number, life)                                            \
    L" (shellDef " number " (numTrailEmitters 1) (numGerbs 0) (durationSteps " life          \
    ")"                                                                                      \
    L" (gravity -0.2) (windResistance 0.05) (sizeAtEndOfLife 0.2) (lightTrailDef 1)"         \
    L" (lightCycleDelaySteps 2) (lightCycleRandomDelaySteps 6) (lightCycleHighSteps 2)"      \
    L" (lightCycleLowSteps 3) (lightCycleLowRandomSteps 4) (lightCyclePattern backAndForth)" \
    L" (lightCycleTurnaroundFrame 3) (trailEmitter 0 (trailDef 0) (nose 4) (spacing 0.5)))"

// The fountain of the built-in definition, its sparks strobing.
const wchar_t* StrobingFountainText() {
    return L"(fireworkDef 3 (maxVisibleSteps 200) (numLaunches 1)"
           L" (launch 0 (shellDef 1) (position #(0.0 0.0 0.0)) (velocity #(0.0 6.5 0.0)))"
           FW_LIGHT_SHOW_IMAGES L" (numShellDefs 2)" FW_LIGHT_SHOW_STROBING_STAR(L"0", L"40")
           L" (shellDef 1 (numTrailEmitters 0) (numGerbs 1) (durationSteps 150) (gravity 0.0)"
           L" (windResistance 0.0) (sizeAtEndOfLife 1.0) (gerb 0 (shellDef 0) (speed 6.4)"
           L" (waveConeAngleMin 30.0) (waveConeAngleMax 30.0) (emissionsPerSecond 110)"
           L" (delaySteps 0) (durationSteps 150) (up #(0.0 1.0 0.0)))))";
}

// A rising star with a trail that breaks near its top into a sphere of strobing stars.
const wchar_t* StrobeShellText() {
    return L"(fireworkDef 4 (maxVisibleSteps 80) (numLaunches 1)"
           L" (launch 0 (shellDef 1) (position #(0.0 0.0 0.0)) (velocity #(0.0 6.5 0.0)))"
           FW_LIGHT_SHOW_IMAGES L" (numShellDefs 2)" FW_LIGHT_SHOW_STROBING_STAR(L"0", L"30")
           L" (shellDef 1 (numTrailEmitters 1) (numGerbs 0) (numBreaks 1) (durationSteps 40)"
           L" (gravity -0.2) (windResistance 0.05) (sizeAtEndOfLife 0.2)"
           L" (trailEmitter 0 (trailDef 0) (nose 4) (spacing 0.5))"
           L" (break 0 (primaryShellDef 0) (pattern sphere) (numShells 40) (delaySteps 25)"
           L" (speed 2.0))))";
}

#undef FW_LIGHT_SHOW_STROBING_STAR
#undef FW_LIGHT_SHOW_IMAGES

// The shows' two kinds of shell, configured once from their definition texts.
struct Fireworks {
    std::vector<Pfd*> pfds;
    std::vector<SobInstance*> instances;

    explicit Fireworks(bool lightShow) {
        const wchar_t* texts[] = {lightShow ? StrobeShellText() : BuiltInFireworkDef0Text(),
                                  lightShow ? StrobingFountainText() : BuiltInFireworkDef1Text()};
        const int32_t defs[] = {lightShow ? 4 : 0, lightShow ? 3 : 1};
        for (int32_t i = 0; i < 2; ++i) {
            Pfd* pfd = NewPfdFromText(texts[i], 0, nullptr, nullptr);
            pfds.push_back(pfd);
            const std::wstring pcs =
                L"(sobInstance (sobDef " + std::to_wstring(defs[i]) + L") (randomSeed 9))";
            instances.push_back(pfd->newSobInstanceFromTextWithNewId(pcs.c_str(), 0, nullptr));
        }
    }
    ~Fireworks() {
        for (SobInstance* instance : instances) instance->release();
        for (Pfd* pfd : pfds) pfd->release();
    }
    Fireworks(const Fireworks&) = delete;
    Fireworks& operator=(const Fireworks&) = delete;
};

// What playing a show saw: the most shells in flight at once, sparks included, and the shell
// steps taken.
struct ShowCounts {
    int32_t peakShells = 0;
    int64_t shellSteps = 0;
};

// One whole show: shells launched evenly over the first 25 seconds across 120 metres, every
// step taken and, when asked, every frame drawn.
ShowCounts PlayShow(const Fireworks& fireworks, bool mixed, Simulator& simulator,
                    const Pixmap* pixmap) {
    ShowCounts counts;
    simulator.clear();
    int32_t launched = 0;
    for (int32_t frame = 0; frame < kShowSteps; ++frame) {
        while (launched < kShells && launched * kLaunchSteps / kShells <= frame) {
            const SobInstance* instance = fireworks.instances[mixed ? launched % 2 : 0];
            const Vec3 position{-60.0f + 120.0f * static_cast<float>(launched) / kShells, 0.0f,
                                0.0f};
            simulator
                .launchShell(instance->launchShellDef(), frame, launched * 1097 + 9, 9, position,
                             instance->launchVelocity(), 0)
                ->release();
            ++launched;
        }
        counts.shellSteps += simulator.shellCount();
        simulator.step(frame);
        // As the player does after every step: spans that ended before the frame it shows next
        // leave the buffer.
        simulator.pruneAccBuffer(static_cast<uint32_t>(frame + 1));
        if (pixmap != nullptr) simulator.render(frame + 1, *pixmap);
        counts.peakShells = std::max(counts.peakShells, simulator.shellCount());
    }
    return counts;
}

void RunShow(benchmark::State& state, bool draw) {
    const int64_t show = state.range(0);
    Fireworks fireworks(show == 2);
    Simulator simulator;
    simulator.init(1280, 720, 5, 3, 0, false, 100.0f, 0);
    Pixmap pixmap = Pixmap::create(1280, 720);
    ShowCounts counts;
    for (auto _ : state) {
        counts = PlayShow(fireworks, show != 0, simulator, draw ? &pixmap : nullptr);
        benchmark::DoNotOptimize(pixmap.pixels);
    }
    pixmap.release();
    state.counters["simulated_seconds_per_second"] =
        benchmark::Counter(static_cast<double>(kShowSteps) / kStepsPerSecond,
                           benchmark::Counter::kIsIterationInvariantRate);
    state.SetItemsProcessed(state.iterations() * counts.shellSteps);
    state.counters["peak_shells"] = counts.peakShells;
}

void BM_ShowSteppedAndRendered(benchmark::State& state) {
    RunShow(state, true);
}

// The full shell step: its items are the shell steps of the show.
void BM_ShowSteppedOnly(benchmark::State& state) {
    RunShow(state, false);
}

// The reference: the bare flight of a million points, in point steps per second.
void BM_BareFlight(benchmark::State& state) {
    constexpr int32_t kPoints = 1000000;
    std::vector<Star> points = BareFlight::Stars(kPoints);
    for (auto _ : state) {
        BareFlight::Step(points, Vec3{0.05f, 0.0f, 0.0f}, -0.2f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

}  // namespace

BENCHMARK(BM_BareFlight);
BENCHMARK(BM_ShowSteppedOnly)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowSteppedAndRendered)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Shell steps of the full step beside point steps of the bare flight.
    RatioReporter reporter(
        {{"BM_ShowSteppedOnly/1", "BM_BareFlight"}, {"BM_ShowSteppedOnly/2", "BM_BareFlight"}});
    return RunBenchmarksWithGlobalObjects(argc, argv, &reporter);
}
