// Tests of the trail-definition demo: only a definition whose star image asks for it is shown,
// as one cell of every frame of every variation.
#include <cstdint>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "pixmaps/Pixel.h"
#include "simulation/TrailDef.h"
#include "simulation/TrailDefFactory.h"
#include "simulation/TrailDefImageDemo.h"
#include "simulation/TrailDefParams.h"

namespace {

// The built-in stars' look, 2 pixels wide, 7 frames, in two variations of different brightness.
TrailDefParams TwoVariations() {
    TrailDefParams params;
    params.setBasicPreset();
    params.numVariations = 2;
    params.variations[1] = params.variations[0];
    params.variations[0].maxIntensity = 28;
    params.variations[1].maxIntensity = 80;
    return params;
}

// The brightness of the picture's cell of the frame and row.
int64_t CellBrightness(const Pixmap& picture, int32_t cell, int32_t frame, int32_t row) {
    return picture.clipRect(frame * cell, row * cell, cell, cell).brightnessSum();
}

}  // namespace

// The demo's definitions go with the factory's next clear-out: none is left behind.
struct TrailDefImageDemoFixture : TestFixture {
    int32_t live = 0;
    void setUp() override {
        TrailDefFactory::instance()->releaseUnused();
        live = TrailDef::liveCount();
    }
    void tearDown() override {
        TrailDefFactory::instance()->releaseUnused();
        CHECK_EQUAL(live, TrailDef::liveCount());
    }
};

TEST_F(TrailDefImageDemo, ShowsEveryFrameOfEveryVariationWhenAsked) {
    TrailDefParams params = TwoVariations();
    int32_t shown = 0;
    std::vector<int64_t> brightness;
    int32_t width = 0;
    int32_t height = 0;
    const auto look = [&](const Pixmap& picture) {
        ++shown;
        width = picture.width;
        height = picture.height;
        // A cell is the image's 2 pixels and 4 of black on each side.
        for (int32_t row = 0; row < 2; ++row) {
            for (int32_t frame = 0; frame < 7; ++frame) {
                brightness.push_back(CellBrightness(picture, 10, frame, row));
            }
        }
    };
    RunTrailDefImageDemo(params, 1.0f, look);
    CHECK_EQUAL(0, shown);
    params.starImages[0].showDemoWindow = 1;
    RunTrailDefImageDemo(params, 1.0f, look);
    CHECK_EQUAL(1, shown);
    CHECK_EQUAL(7 * 10, width);
    CHECK_EQUAL(2 * 10, height);
    CHECK_EQUAL(14, static_cast<int32_t>(brightness.size()));
    if (brightness.size() != 14) return;
    for (int32_t frame = 0; frame < 7; ++frame) {
        const int64_t dim = brightness[static_cast<size_t>(frame)];
        const int64_t bright = brightness[static_cast<size_t>(7 + frame)];
        CHECK(dim > 0 && bright > dim);
    }
    // The frames fade: the first is the brightest.
    CHECK(brightness[0] > brightness[6]);
}
