// bench-star-rendering: 100,000 stars of mixed renditions (four image sizes, 16 sub-pixel
// positions, every frame of their life) laid into the accumulation buffer and drawn into a
// 1920 x 1080 frame, beside the saturated add of the same number of 3 x 3 blocks alone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "GlobalObjectsBenchmarkMain.h"
#include "pixmaps/Bottlenecks.h"
#include "pixmaps/Pixel.h"
#include "simulation/AccBuffer.h"
#include "simulation/TrailDefApi.h"
#include "simulation/TrailDefFactory.h"
#include "simulation/TrailDefParams.h"

namespace {

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;
constexpr int kStars = 100000;
constexpr int32_t kFrames = 7;

// Steps a linear congruential generator whose unsigned arithmetic wraps modulo 2^32. The low bits
// of such a state repeat after short periods, so the high bits are folded into them before the
// callers take remainders.
uint32_t Noise(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state ^ (state >> 15);
}

struct Star {
    Vec2 position;
    // Index into the vector from MixedTrailDefs, so it has to stay within 0 to 3.
    int32_t kind;
    int32_t firstFrame;
};

std::vector<Star> Stars() {
    std::vector<Star> stars;
    uint32_t state = 7;
    for (int i = 0; i < kStars; ++i) {
        // Whole sixteenths of a pixel, which a float holds exactly: the largest remainder, 30719,
        // gives 1919.9375, still inside the frame. Drawing x and y in separate statements fixes
        // their order, and the fixed seed gives both benchmarks the same stars.
        const float x = static_cast<float>(Noise(state) % (kWidth * 16)) / 16.0f;
        const float y = static_cast<float>(Noise(state) % (kHeight * 16)) / 16.0f;
        // 4 and 7 share no factor, so each run of 28 stars pairs every kind with every first frame
        // once.
        stars.push_back({{x, y}, i % 4, i % kFrames});
    }
    return stars;
}

// Star images 1 to 4 pixels wide, fading over 7 frames, each at 16 sub-pixel positions.
std::vector<TrailDefApi*> MixedTrailDefs() {
    std::vector<TrailDefApi*> defs;
    for (int32_t width = 1; width <= 4; ++width) {
        TrailDefParams params;
        params.setBasicPreset();
        params.widthPixels = width;
        params.variations[0].maxIntensity = 40;
        params.starImages[0].layers[0].outsideRadius = 0.45f;
        params.starImages[0].layers[0].color = 0xFFD0A0;
        // Pushed in order of width, so kind 0 finds the image 1 pixel wide and kind 3 the one 4
        // wide.
        defs.push_back(TrailDefFactory::instance()->getSharedTrailDef(params));
    }
    return defs;
}

void BM_MixedStarsThroughAccBuffer(benchmark::State& state) {
    const std::vector<Star> stars = Stars();
    const std::vector<TrailDefApi*> defs = MixedTrailDefs();
    Pixmap frame = Pixmap::create(kWidth, kHeight);
    AccBuffer buffer;
    buffer.resize(kWidth, kHeight);
    for (auto _ : state) {
        // Emptied inside the timed loop, so each round lays the same stars into an empty buffer
        // and the clearing counts towards its time.
        buffer.clear();
        for (const Star& star : stars) {
            defs[static_cast<size_t>(star.kind)]->addFrameToAccBuffer(buffer, 0, star.position,
                                                                      star.firstFrame, 0, 1.0f);
        }
        buffer.render(0, frame, 0, 0);
        benchmark::DoNotOptimize(frame.pixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kStars);
    frame.release();
    // The vector holds plain pointers and releases nothing itself, so each definition is given
    // back here, after its last use.
    for (TrailDefApi* def : defs) def->release();
}

// The reference: the unclipped 3 x 3 block add of the same number of stars, alone.
void BM_Blocks3x3Alone(benchmark::State& state) {
    const std::vector<Star> stars = Stars();
    std::vector<uint32_t> block(12, 0x10203040u);
    Pixmap frame = Pixmap::create(kWidth, kHeight);
    for (auto _ : state) {
        for (const Star& star : stars) {
            // Drops the sub-pixel part and wraps the corner to 0 to 1916, so the block's last
            // column is at most 1918 and no clipping is needed: 1919 becomes 2. Rows wrap at 1077
            // in the same way.
            const int32_t x = static_cast<int32_t>(star.position.x) % (kWidth - 3);
            const int32_t y = static_cast<int32_t>(star.position.y) % (kHeight - 3);
            AddPixelBlock3x3(block.data(), frame.pixels, frame.stride, x, y);
        }
        benchmark::DoNotOptimize(frame.pixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kStars);
    frame.release();
}

}  // namespace

BENCHMARK(BM_Blocks3x3Alone);
BENCHMARK(BM_MixedStarsThroughAccBuffer);

int main(int argc, char** argv) {
    // These strings have to match the names that BENCHMARK takes from the functions, so renaming a
    // function means changing its string too.
    RatioReporter reporter({{"BM_MixedStarsThroughAccBuffer", "BM_Blocks3x3Alone"}});
    return RunBenchmarksWithGlobalObjects(argc, argv, &reporter);
}
