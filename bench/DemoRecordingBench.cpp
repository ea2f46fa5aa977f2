// bench-demo-recording: the demo show (data/shows/Demo.zes, a minute of fireworks) recorded
// whole at 1280 x 720 to an AVI file as fireworks-player --record does it, from opening the show
// file to the finished file, the encoder threads' coding included; beside the same show opened in
// the application, whose engine's show player steps and draws the same frames at the recording's
// frame size without writing them. Rates are in frames a second; the counter show_s_per_s is the
// seconds of show each second of wall time makes: the multiple of real time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "GlobalObjectsBenchmarkMain.h"
#include "engine/FireWindow.h"
#include "engine/ScriptPlayer.h"
#include "engine/video/RecordingVideo.h"
#include "pixmaps/Pixel.h"
#include "platform/DataDirectory.h"
#include "platform/Utf8WcsPath.h"
#include "player/PlayerArguments.h"
#include "player/ShowFileOpening.h"
#include "player/ShowRecorder.h"

namespace {

constexpr int32_t kWidth = 1280;

std::string DemoPath() {
    FindDataDirectory();
    return BytesFromUtf8Wcs(DataDirectory()) + "/shows/Demo.zes";
}

void CountFrames(benchmark::State& state, uint32_t frames) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * frames);
    state.counters["show_s_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * frames / RecordingVideo::kFrameRate,
        benchmark::Counter::kIsRate);
}

// The demo opened in an application without a window, and the show player of its engine; null
// when the demo did not open.
struct OpenedDemo {
    OwnedFireworksApp app;
    ScriptPlayer* player = nullptr;
};

OpenedDemo OpenDemo(WindowSize size) {
    OpenedDemo demo{NewPlayerApp(nullptr, size)};
    if (demo.app == nullptr) return demo;
    const OpenedShowFile opened = OpenShowFile(*demo.app, DemoPath());
    auto* engine = dynamic_cast<FireWindow*>(demo.app->fireworksEngineApi());
    if (opened.message.empty() && engine != nullptr) {
        demo.player = engine->showRecordById(opened.show);
    }
    return demo;
}

// The demo's frames.
uint32_t DemoFrames() {
    const OpenedDemo demo = OpenDemo({kWidth, kWidth});
    return demo.player != nullptr ? demo.player->activeShowDuration() : 0;
}

void BM_RecordDemoToAvi(benchmark::State& state) {
    PlayerArguments arguments;
    arguments.mode = PlayerMode::Record;
    arguments.showPath = DemoPath();
    arguments.videoPath = (std::filesystem::temp_directory_path() /
                           ("bench-demo-recording-" + std::to_string(getpid()) + ".avi"))
                              .string();
    arguments.width = kWidth;
    std::FILE* messages = std::tmpfile();
    const volatile std::sig_atomic_t interrupted = 0;
    for (auto _ : state) {
        if (RecordShow(arguments, messages, interrupted) != 0) {
            state.SkipWithError("the demo was not recorded");
            break;
        }
    }
    CountFrames(state, DemoFrames());
    std::fclose(messages);
    std::filesystem::remove(arguments.videoPath);
}

void BM_StepAndDrawDemo(benchmark::State& state) {
    const int32_t frameHeight = RecordingVideo::frameHeightFor(kWidth);
    const OpenedDemo demo = OpenDemo({kWidth, frameHeight});
    if (demo.player == nullptr) {
        state.SkipWithError("the demo did not open");
        return;
    }
    ScriptPlayer* player = demo.player;
    // A show opened from a file sleeps until it is shown, as the recording wakes it.
    player->setHibernating(false);
    player->setViewSize(kWidth, frameHeight);
    const uint32_t frames = player->activeShowDuration();
    Pixmap frame = Pixmap::create(kWidth, frameHeight);
    for (auto _ : state) {
        player->seek(0);
        for (uint32_t i = 0; i < frames; ++i) {
            player->render(frame);
            player->advance(1);
        }
        benchmark::DoNotOptimize(frame.pixels);
    }
    CountFrames(state, frames);
    frame.release();
}

}  // namespace

// A recording of the whole demo takes up to a minute: one run of each, on the wall clock, since
// the coding runs on the encoder threads.
BENCHMARK(BM_RecordDemoToAvi)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_StepAndDrawDemo)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv) {
    RatioReporter reporter({{"BM_RecordDemoToAvi/iterations:1/real_time",
                             "BM_StepAndDrawDemo/iterations:1/real_time"}});
    return RunBenchmarksWithGlobalObjects(argc, argv, &reporter);
}
