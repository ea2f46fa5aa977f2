// bench-recording: the Simulator benchmark's 30-second fountain show (200 shells launched over
// 25 seconds, every second one a fountain) recorded by the show player at 1280 x 720 to an AVI
// file, in frames per second from the start of the recording to its finished file, the encoder
// threads' coding included; beside the same 600 frames rendered by the player at the
// recording's frame size and stepped, but not written. Both players play no sound, as the
// player program's recordings play it to no device: a recording otherwise opens the machine's
// audio device as it starts and again as it ends, which on a machine without one costs more
// than coding the frames.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "BenchmarkShows.h"
#include "GlobalObjectsBenchmarkMain.h"
#include "engine/FakeSoundPlayerEnv.h"
#include "engine/ScriptPlayer.h"
#include "engine/SoundPlayer.h"
#include "engine/video/RecordingVideo.h"
#include "pixmaps/Pixel.h"

namespace {

constexpr BenchmarkShow kFountainShow{200, 500, true};
constexpr int32_t kFrames = 600;
constexpr int32_t kWidth = 1280;
constexpr int32_t kVideoHeight = 720;

void CountFrames(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void BM_RecordShowToAvi(benchmark::State& state) {
    ScriptPlayer* player = NewBenchmarkShowPlayer(kFountainShow, kWidth, kVideoHeight);
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("bench-recording-" + std::to_string(getpid()) + ".avi"))
                                 .string();
    const std::wstring widePath(path.begin(), path.end());
    for (auto _ : state) {
        if (player->startRecordingVideo(kWidth, kFrames, widePath.c_str(), nullptr, nullptr,
                                        nullptr, nullptr, 0, 0, false) != 1) {
            state.SkipWithError("the recording did not start");
            break;
        }
        while (player->isRecording() && player->recordingProgress() < 1.0) player->onIdle();
        if (player->continueRecording() != Ok) state.SkipWithError("the AVI file was not written");
    }
    CountFrames(state);
    deleteScriptPlayer(player);
    std::filesystem::remove(path);
}

void BM_RenderShowFrames(benchmark::State& state) {
    const int32_t frameHeight = RecordingVideo::frameHeightFor(kWidth);
    ScriptPlayer* player = NewBenchmarkShowPlayer(kFountainShow, kWidth, frameHeight);
    Pixmap frame = Pixmap::create(kWidth, frameHeight);
    for (auto _ : state) {
        player->seek(0);
        for (int32_t i = 0; i < kFrames; ++i) {
            player->render(frame);
            player->advance(1);
        }
        benchmark::DoNotOptimize(frame.pixels);
    }
    CountFrames(state);
    frame.release();
    deleteScriptPlayer(player);
}

}  // namespace

// A recording takes seconds: its time is measured on the wall clock, because the coding runs on
// the encoder threads.
BENCHMARK(BM_RecordShowToAvi)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_RenderShowFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    FakeSoundPlayerEnv silence;
    SetDefaultSoundPlayerEnv(&silence);
    RatioReporter reporter(
        {{"BM_RecordShowToAvi/iterations:1/real_time", "BM_RenderShowFrames/real_time"}});
    const int result = RunBenchmarksWithGlobalObjects(argc, argv, &reporter);
    SetDefaultSoundPlayerEnv(nullptr);
    return result;
}
