// bench-video-writer: the MS Video 1 coder and the AVI writer. A real frame of the demo (1280 x
// 720, its busiest for the coder) coded by our coder beside FFmpeg's msvideo1 encoder, one thread
// each, in frames per second. Then 600 frames of 1280 x 720 written to an AVI file through the
// AVI writer, in frames per second (open to close, the encoder threads' coding included), with
// the writer's own number of encoder threads (as many as the machine can spare, up to 4) beside
// one encoder thread, and beside copying the same frames with memcpy. Between them, the caller's
// own share of a written frame: copying its lit pixels into the writer's buffers, which is all
// that writeFrame costs the caller while the encoders keep up. The 600 frames are night skies of
// coloured bursts, drawn once from a fixed seed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchmarkRatios.h"
#include "GlobalObjectsBenchmarkMain.h"
#include "engine/video/AviWriterThreads.h"
#include "engine/video/DemoTestFrame.h"
#include "engine/video/FfmpegMsVideo1.h"
#include "engine/video/LitFrame.h"
#include "engine/video/MsVideo1Encoder.h"
#include "engine/video/Win32VideoWriter.h"
#include "pixmaps/Pixel.h"
#include "platform/DataDirectory.h"

namespace {

constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 720;
constexpr int32_t kFrameCount = 600;
constexpr int32_t kDistinctFrames = 8;
constexpr int32_t kBurstsPerFrame = 24;
constexpr int32_t kSparksPerBurst = 160;

// A linear congruential generator of fixed seed: the same skies on every run.
struct Lcg {
    uint32_t state = 960;
    uint32_t next(uint32_t range) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % range;
    }
};

// The distinct frames, drawn once and shown in turn.
struct Skies {
    std::vector<Pixmap> frames;
    Skies() {
        Lcg random;
        constexpr uint32_t kColours[] = {0xffd040, 0xff4020, 0x40a0ff, 0x60ff60, 0xffffff};
        for (int32_t f = 0; f < kDistinctFrames; ++f) {
            const Pixmap frame = Pixmap::create(kWidth, kHeight);
            for (int32_t b = 0; b < kBurstsPerFrame; ++b) {
                const int32_t cx = static_cast<int32_t>(random.next(kWidth));
                const int32_t cy = static_cast<int32_t>(random.next(kHeight * 2 / 3));
                const uint32_t colour = kColours[random.next(5)];
                for (int32_t s = 0; s < kSparksPerBurst; ++s) {
                    const int32_t x = cx + static_cast<int32_t>(random.next(121)) - 60;
                    const int32_t y = cy + static_cast<int32_t>(random.next(121)) - 60;
                    for (int32_t row = -1; row <= 1; ++row) {
                        frame.drawHorizontalSpan(colour | 0x80000000u, x - 1, y + row, 3,
                                                 PixelOpAdd);
                    }
                }
            }
            frames.push_back(frame);
        }
    }
    ~Skies() {
        for (Pixmap& frame : frames) frame.release();
    }
    Skies(const Skies&) = delete;
    Skies& operator=(const Skies&) = delete;

    [[nodiscard]] const Pixmap& frame(int32_t index) const {
        return frames[static_cast<size_t>(index % kDistinctFrames)];
    }
};

void CountFrames(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kFrameCount);
}

// The demo frame, or null after telling the benchmark why there is none.
std::unique_ptr<DemoTestFrame> ReadDemoFrame(benchmark::State& state) {
    FindDataDirectory();
    auto demo = std::make_unique<DemoTestFrame>();
    if (!demo->pixels.empty()) return demo;
    state.SkipWithError("data/unitTest/DemoFrame.png cannot be read");
    return nullptr;
}

void BM_CodeDemoFrame(benchmark::State& state) {
    const std::unique_ptr<DemoTestFrame> demo = ReadDemoFrame(state);
    if (demo == nullptr) return;
    const MsVideo1Encoder encoder(DemoTestFrame::kWidth, DemoTestFrame::kHeight);
    std::vector<uint8_t> coded(encoder.maxFrameBytes());
    for (auto _ : state) {
        benchmark::DoNotOptimize(encoder.encode(demo->pixels.data(), coded.data()));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

// FFmpeg's encoder is given the frame already in RGB555, the only pixels it takes; ours
// converts them as it codes.
void BM_CodeDemoFrameFfmpeg(benchmark::State& state) {
    const std::unique_ptr<DemoTestFrame> demo = ReadDemoFrame(state);
    if (demo == nullptr) return;
    std::string error;
    const auto encoder =
        FfmpegMsVideo1Encoder::create(DemoTestFrame::kWidth, DemoTestFrame::kHeight, error);
    if (encoder == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<uint16_t> picture =
        NewRgb555Picture(demo->pixels.data(), DemoTestFrame::kWidth, DemoTestFrame::kHeight);
    std::vector<uint8_t> coded;
    for (auto _ : state) {
        if (encoder->encode(picture.data(), coded, error) != Ok) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(coded.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void WriteAvi(benchmark::State& state, int32_t encoders) {
    const Skies skies;
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("bench-video-writer-" + std::to_string(getpid()) + ".avi"))
                                 .string();
    const std::wstring widePath(path.begin(), path.end());
    for (auto _ : state) {
        Win32VideoWriter writer(encoders);
        if (writer.open(widePath.c_str(), 20, kWidth, kHeight) != Ok) {
            state.SkipWithError("the AVI file cannot be created");
            break;
        }
        for (int32_t i = 0; i < kFrameCount; ++i) writer.writeFrame(i, skies.frame(i));
        if (writer.close() != Ok) state.SkipWithError("the AVI file was not written");
    }
    std::filesystem::remove(path);
    CountFrames(state);
}

void BM_WriteAvi(benchmark::State& state) {
    WriteAvi(state, AviWriterThreads::defaultEncoderCount());
}

void BM_WriteAviOneEncoder(benchmark::State& state) {
    WriteAvi(state, 1);
}

// The frames copied into the writer's buffers in turn, as writeFrame copies them.
void BM_CopyFramesForTheWriter(benchmark::State& state) {
    const Skies skies;
    std::vector<LitFrame> buffers(static_cast<size_t>(AviWriterThreads::defaultEncoderCount() +
                                                      AviWriterThreads::kSpareFrames),
                                  LitFrame(kWidth, kHeight));
    for (auto _ : state) {
        for (int32_t i = 0; i < kFrameCount; ++i) {
            LitFrame& buffer = buffers[static_cast<size_t>(i) % buffers.size()];
            buffer.copyFrom(skies.frame(i));
            benchmark::DoNotOptimize(buffer.pixels());
        }
    }
    CountFrames(state);
}

void BM_CopyFrames(benchmark::State& state) {
    const Skies skies;
    const size_t bytes = static_cast<size_t>(kWidth) * kHeight * sizeof(uint32_t);
    std::vector<uint32_t> copy(static_cast<size_t>(kWidth) * kHeight);
    for (auto _ : state) {
        for (int32_t i = 0; i < kFrameCount; ++i) {
            std::memcpy(copy.data(), skies.frame(i).pixels, bytes);
            benchmark::DoNotOptimize(copy.data());
        }
    }
    CountFrames(state);
}

}  // namespace

BENCHMARK(BM_CodeDemoFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodeDemoFrameFfmpeg)->Unit(benchmark::kMillisecond);
// One pass of the AVI takes seconds: its time is measured on the wall clock, because the coding
// runs on the encoder threads.
BENCHMARK(BM_WriteAvi)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_WriteAviOneEncoder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_CopyFramesForTheWriter)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopyFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    RatioReporter reporter(
        {{"BM_CodeDemoFrame", "BM_CodeDemoFrameFfmpeg"},
         {"BM_WriteAvi/iterations:1/real_time", "BM_WriteAviOneEncoder/iterations:1/real_time"},
         {"BM_WriteAvi/iterations:1/real_time", "BM_CopyFrames/real_time"},
         {"BM_CopyFramesForTheWriter/real_time", "BM_CopyFrames/real_time"}});
    return RunBenchmarksWithGlobalObjects(argc, argv, &reporter);
}
