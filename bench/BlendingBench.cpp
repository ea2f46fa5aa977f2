// bench-blending: saturated-add blending of 1920 x 1080 frames, by 3 x 3 star renditions and by
// whole-frame blocks, beside memcpy of the same bytes, the per-pixel reference and, for the
// stars, a naive SSE2 blit of exactly their pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include <emmintrin.h>

#include "BenchmarkRatios.h"
#include "pixmaps/Bottlenecks.h"

namespace {

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;
constexpr size_t kFramePixels = size_t{kWidth} * kHeight;
constexpr int kStars = 100000;

uint32_t Noise(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state ^ (state >> 15);
}

std::vector<uint32_t> NoisyPixels(size_t n, uint32_t seed) {
    std::vector<uint32_t> pixels(n);
    uint32_t state = seed;
    // Dim pixels, so that most sums do not saturate and every byte path is exercised.
    for (uint32_t& p : pixels) p = Noise(state) & 0x3F3F3F3Fu;
    return pixels;
}

// Star positions spread over the frame, each block wholly inside it.
struct Stars {
    std::vector<int32_t> x;
    std::vector<int32_t> y;
    Stars() {
        uint32_t state = 7;
        for (int i = 0; i < kStars; ++i) {
            x.push_back(static_cast<int32_t>(Noise(state) % (kWidth - 3)));
            y.push_back(static_cast<int32_t>(Noise(state) % (kHeight - 3)));
        }
    }
    // The top-left pixel of star i's block in a frame.
    [[nodiscard]] uint32_t* cornerIn(std::vector<uint32_t>& frame, int i) const {
        const auto at = static_cast<size_t>(i);
        return frame.data() + size_t{static_cast<uint32_t>(y[at])} * kWidth + x[at];
    }
};

// A 3 x 3 rendition in rows of 4 pixels, the fourth of each row zero padding.
std::vector<uint32_t> Rendition() {
    std::vector<uint32_t> block = NoisyPixels(12, 3);
    for (int row = 0; row < 3; ++row) block[static_cast<size_t>(row * 4 + 3)] = 0;
    return block;
}

using BlockAdd = void (*)(const uint32_t*, int32_t, int32_t, int32_t, uint32_t*, int32_t, int32_t,
                          int32_t, int32_t, int32_t);

void WholeFrame(benchmark::State& state, BlockAdd add) {
    const std::vector<uint32_t> source = NoisyPixels(kFramePixels, 1);
    std::vector<uint32_t> frame = NoisyPixels(kFramePixels, 2);
    for (auto _ : state) {
        add(source.data(), kWidth, kHeight, kWidth, frame.data(), kWidth, kHeight, kWidth, 0, 0);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t{kFramePixels} * 4);
}

void BM_WholeFrameAdd(benchmark::State& state) {
    WholeFrame(state, PixmapAddSaturated);
}
void BM_WholeFrameAddReference(benchmark::State& state) {
    WholeFrame(state, PixmapAddSaturatedPlain);
}
void BM_WholeFrameMemcpy(benchmark::State& state) {
    const std::vector<uint32_t> source = NoisyPixels(kFramePixels, 1);
    std::vector<uint32_t> frame = NoisyPixels(kFramePixels, 2);
    for (auto _ : state) {
        std::memcpy(frame.data(), source.data(), kFramePixels * 4);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t{kFramePixels} * 4);
}

// Every star's 3 x 3 block put into the frame by blit (from the rendition, at the star's top-left
// pixel), in star bytes per second.
template <class Blit>
void StarBlocks(benchmark::State& state, Blit blit) {
    const Stars stars;
    const std::vector<uint32_t> rendition = Rendition();
    std::vector<uint32_t> frame(kFramePixels, 0);
    for (auto _ : state) {
        for (int i = 0; i < kStars; ++i) blit(rendition.data(), frame, stars, i);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t{kStars} * 9 * 4);
}

void StarField(benchmark::State& state, BlockAdd add) {
    StarBlocks(state, [add](const uint32_t* rendition, std::vector<uint32_t>& frame,
                            const Stars& stars, int i) {
        const auto at = static_cast<size_t>(i);
        add(rendition, 3, 3, 4, frame.data(), kWidth, kHeight, kWidth, stars.x[at], stars.y[at]);
    });
}

// Through PixmapAddSaturated called by name, as the renderer calls it for every star.
void BM_Stars3x3Add(benchmark::State& state) {
    StarBlocks(state, [](const uint32_t* rendition, std::vector<uint32_t>& frame,
                         const Stars& stars, int i) {
        const auto at = static_cast<size_t>(i);
        PixmapAddSaturated(rendition, 3, 3, 4, frame.data(), kWidth, kHeight, kWidth, stars.x[at],
                           stars.y[at]);
    });
}
void BM_Stars3x3AddReference(benchmark::State& state) {
    StarField(state, PixmapAddSaturatedPlain);
}
// The accumulation buffer's unclipped 3 x 3 add.
void BM_Stars3x3Block(benchmark::State& state) {
    StarBlocks(state, [](const uint32_t* rendition, std::vector<uint32_t>& frame,
                         const Stars& stars, int i) {
        const auto at = static_cast<size_t>(i);
        AddPixelBlock3x3(rendition, frame.data(), kWidth, stars.x[at], stars.y[at]);
    });
}
// The reference of the 3 x 3 add: a naive SSE2 blit written here, that touches exactly the
// block's pixels, an 8-byte and a 4-byte saturating add a row.
void BM_Stars3x3NaiveSse2(benchmark::State& state) {
    StarBlocks(
        state, [](const uint32_t* src, std::vector<uint32_t>& frame, const Stars& stars, int i) {
            uint32_t* corner = stars.cornerIn(frame, i);
            for (int row = 0; row < 3; ++row, corner += kWidth, src += 4) {
                _mm_storeu_si64(corner, _mm_adds_epu8(_mm_loadu_si64(corner), _mm_loadu_si64(src)));
                _mm_storeu_si32(corner + 2,
                                _mm_adds_epu8(_mm_loadu_si32(corner + 2), _mm_loadu_si32(src + 2)));
            }
        });
}
// The same star bytes copied as the same 3 x 3 blocks.
void BM_Stars3x3Memcpy(benchmark::State& state) {
    StarBlocks(state, [](const uint32_t* rendition, std::vector<uint32_t>& frame,
                         const Stars& stars, int i) {
        uint32_t* corner = stars.cornerIn(frame, i);
        for (int row = 0; row < 3; ++row)
            std::memcpy(corner + row * kWidth, rendition + row * 4, 12);
    });
}

}  // namespace

BENCHMARK(BM_WholeFrameMemcpy);
BENCHMARK(BM_WholeFrameAdd);
BENCHMARK(BM_WholeFrameAddReference);
BENCHMARK(BM_Stars3x3Memcpy);
BENCHMARK(BM_Stars3x3NaiveSse2);
BENCHMARK(BM_Stars3x3Add);
BENCHMARK(BM_Stars3x3Block);
BENCHMARK(BM_Stars3x3AddReference);
int main(int argc, char** argv) {
    RatioReporter reporter({{"BM_WholeFrameAdd", "BM_WholeFrameMemcpy"},
                            {"BM_Stars3x3Block", "BM_Stars3x3NaiveSse2"},
                            {"BM_Stars3x3Add", "BM_Stars3x3NaiveSse2"}});
    return RunBenchmarks(argc, argv, &reporter);
}
