// bench-jpeg: JPEG encoding of a 1920 x 1080 pixmap through the system's encoder, beside
// libjpeg-turbo's own tjCompress2 on the same pixels with the same quality and subsampling.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <cstdint>
#include <vector>

#include "BenchmarkRatios.h"
#include "pixmaps/Pixel.h"
#include "rendering/ImageFile.h"

namespace {

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;
// The image library's default quality, which the system's encoder leaves as it is.
constexpr int kQuality = 99;

// A night sky: a dark gradient with bright sparks, like a rendered show frame.
std::vector<uint32_t> Frame() {
    std::vector<uint32_t> pixels(size_t{kWidth} * kHeight);
    uint32_t state = 11;
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            state = state * 1664525u + 1013904223u;
            const uint32_t sky = static_cast<uint32_t>(y * 40 / kHeight);
            const bool spark = (state >> 24) < 3;
            pixels[size_t{static_cast<uint32_t>(y)} * kWidth + x] =
                0xFF000000u | (spark ? 0xFFE0A0u : (sky << 16) | (sky << 8) | (sky * 2));
        }
    }
    return pixels;
}

void BM_NewJpgFromPixmap(benchmark::State& state) {
    std::vector<uint32_t> pixels = Frame();
    const Pixmap pixmap{kWidth, kHeight, pixels.data(), kWidth};
    int64_t bytes = 0;
    for (auto _ : state) {
        char* jpeg = nullptr;
        int32_t length = 0;
        if (NewJpgFromPixmap(pixmap, &jpeg, &length) != Ok) state.SkipWithError("encoding failed");
        bytes = length;
        DeleteImageData(jpeg);
    }
    state.counters["jpeg_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(state.iterations() * int64_t{kWidth} * kHeight * 4);
}

void BM_TurboJpegCompress2(benchmark::State& state) {
    std::vector<uint32_t> pixels = Frame();
    tjhandle handle = tjInitCompress();
    unsigned long bytes = 0;
    for (auto _ : state) {
        unsigned char* jpeg = nullptr;
        unsigned long length = 0;
        if (tjCompress2(handle, reinterpret_cast<unsigned char*>(pixels.data()), kWidth, kWidth * 4,
                        kHeight, TJPF_BGRA, &jpeg, &length, TJSAMP_420, kQuality, 0) != 0) {
            state.SkipWithError("tjCompress2 failed");
        }
        bytes = length;
        tjFree(jpeg);
    }
    tjDestroy(handle);
    state.counters["jpeg_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(state.iterations() * int64_t{kWidth} * kHeight * 4);
}

}  // namespace

BENCHMARK(BM_TurboJpegCompress2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewJpgFromPixmap)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv) {
    RatioReporter reporter({{"BM_NewJpgFromPixmap", "BM_TurboJpegCompress2"}});
    return RunBenchmarks(argc, argv, &reporter);
}
