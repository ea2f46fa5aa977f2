// bench-timeline: the timeline of a 600-item show drawn at 1920 pixels wide (four rows, 94
// pixels high), in frames per second: with the background kept between frames, as while the show
// plays, and with it rebuilt every frame (the cursor moves by a centisecond, which invalidates
// it), beside copying the frame's pixels alone, the least a frame can cost.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "GlobalObjectsBenchmarkMain.h"
#include "controls/FakeTimelineEngine.h"
#include "controls/Timeline.h"
#include "definitions/SobInstance.h"
#include "pixmaps/Pixel.h"

namespace {

constexpr int32_t kItems = 600;
constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 94;
// Two minutes, all of it visible.
constexpr uint32_t kShowSteps = 2400;

// Items in threes bursting together, every fourth one attached to one of 20 cue markers, spread
// over the show.
struct BenchShow {
    FakeTimelineEngine engine;
    std::vector<TimelineCueMarker> cueMarkers;
    Timeline* timeline;
    Pixmap target = Pixmap::create(kWidth, kHeight);
    int32_t inserted = 0;

    BenchShow() {
        for (int32_t i = 0; i < 20; ++i) cueMarkers.push_back({i + 1, i * 6 * 1800});
        for (int32_t i = 0; i < kItems; ++i) {
            const uint32_t launch = static_cast<uint32_t>(i / 3) * (kShowSteps - 300) / 200 * 90;
            const bool attached = i % 4 == 0;
            const wchar_t* pcs = attached ? L"(sobInstance (cueMarkerId 3))" : L"(sobInstance)";
            if (engine.insert(i + 1, i % 2, launch, pcs) == Ok) ++inserted;
        }
        for (int32_t i = 1; i <= kItems; i += 7) engine.select(i);
        timeline = NewTimeline(&engine, nullptr, FakeTimelineEngine::kShowId, TimelineImages{});
        timeline->setLength(kShowSteps);
        timeline->setVisibleLength(kShowSteps);
    }
    ~BenchShow() {
        DeleteTimeline(timeline);
        target.release();
    }
    BenchShow(const BenchShow&) = delete;
    BenchShow& operator=(const BenchShow&) = delete;

    void render() {
        timeline->render(1, false, TimelineScrollBarNone, true, target, true, cueMarkers, 0, 0,
                         nullptr, 0, false, TimelineEffectBars, nullptr, nullptr, false, false);
    }
};

void BM_TimelineCachedBackground(benchmark::State& state) {
    BenchShow show;
    if (show.inserted != kItems) state.SkipWithError("the show lacks items");
    show.render();
    for (auto _ : state) {
        show.render();
        benchmark::DoNotOptimize(show.target.pixels[0]);
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_TimelineRebuiltBackground(benchmark::State& state) {
    BenchShow show;
    if (show.inserted != kItems) state.SkipWithError("the show lacks items");
    int32_t cursor = 100;
    for (auto _ : state) {
        show.timeline->setCursorTicks(++cursor % 2 == 0 ? 100 : 101);
        show.render();
        benchmark::DoNotOptimize(show.target.pixels[0]);
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The reference: the frame's pixels copied from a kept picture, as the cached frame's background
// copy does before its overlays.
void BM_CopyFramePixels(benchmark::State& state) {
    std::vector<uint32_t> source(static_cast<size_t>(kWidth) * kHeight, 0x363B2D);
    std::vector<uint32_t> frame(source.size());
    for (auto _ : state) {
        std::memcpy(frame.data(), source.data(), source.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_CopyFramePixels);
BENCHMARK(BM_TimelineCachedBackground);
BENCHMARK(BM_TimelineRebuiltBackground);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksWithGlobalObjects(argc, argv);
}
