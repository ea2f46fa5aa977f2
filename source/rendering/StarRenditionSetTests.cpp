// Tests of StarRenditionSet: the frame ramp, sparkles and fall of NewStarRenditionSet, stamping
// images and segments, and the soft-line brush.
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "pixmaps/Pixel.h"
#include "pixmaps/PixmapTestHelpers.h"
#include "rendering/StarRendererApi.h"
#include "rendering/StarRenderers.h"
#include "rendering/StarRenditionSet.h"

namespace {

// Records every call and marks the image with the level in its first pixel.
class FakeStarRenderer : public StarRendererApi {
public:
    struct Call {
        Vec2 offset;
        int32_t level;
        float scale;
        float extra;
    };
    void render(const Pixmap& target, Vec2 offset, int32_t level, float scale,
                float extra) override {
        calls.push_back({offset, level, scale, extra});
        // The mark is the one-based number of the call: the first image rendered starts with 1,
        // the second with 2. A test can then read back from the set which call filled which image.
        target.pixels[0] = static_cast<uint32_t>(calls.size());
    }
    std::vector<Call> calls;
};

StarRenditionParams Ramp(FakeStarRenderer* renderer, int32_t frames) {
    // The values are positional and follow the field order of StarRenditionParams. Neighbours
    // share a type, so reordering those fields would shift values between them without a compile
    // error.
    return {4, 1, frames, 50, 100, 10, renderer, 1.0f, 0.0f, 1.0f, 0.0f, 2.0f, 0.5f, 0, 0};
}

}  // namespace

struct StarRenditionSetFixture : TestFixture {};

TEST_F(StarRenditionSet, LevelAndScaleRampOverTheFrames) {
    FakeStarRenderer renderer;
    std::unique_ptr<StarRenditionSet> set = NewStarRenditionSet(Ramp(&renderer, 6));
    CHECK(set != nullptr);
    CHECK_EQUAL(renderer.calls.size(), 6u);
    // Frame 0 has the first level and scale; frames 1..5 ramp from start to end.
    constexpr int32_t kLevels[] = {50, 100, 77, 55, 32, 10};
    // Four equal steps lead from frame 1 to frame 5. The scale loses 0.125 a step, which a float
    // holds exactly, so == is sound below. The level loses 22.5 a step and its fraction is
    // dropped: 100, 77.5 as 77, 55, 32.5 as 32, 10.
    constexpr float kScales[] = {2.0f, 1.0f, 0.875f, 0.75f, 0.625f, 0.5f};
    for (size_t f = 0; f < 6; ++f) {
        CHECK_EQUAL(renderer.calls[f].level, kLevels[f]);
        CHECK(renderer.calls[f].scale == kScales[f]);
        CHECK(renderer.calls[f].extra == 1.0f);
        // With one position, call f must have landed in image f, whose first pixel then holds f +
        // 1.
        CHECK_EQUAL(set->image(0, static_cast<int32_t>(f))[0], f + 1);
    }
    // Two frames: the second takes the start level at scale 1.
    FakeStarRenderer two;
    // Frame 1 is both the first and the last frame of the ramp here, so there is no interval to
    // divide by. The returned set is dropped at once, as the recorded calls are enough.
    NewStarRenditionSet(Ramp(&two, 2));
    CHECK_EQUAL(two.calls.size(), 2u);
    CHECK_EQUAL(two.calls[1].level, 100);
    CHECK(two.calls[1].scale == 1.0f);
}

TEST_F(StarRenditionSet, SparkleFramesFadeOverTheLife) {
    FakeStarRenderer renderer;
    StarRenditionParams params = Ramp(&renderer, 12);
    params.sparklePeriod = 4;
    params.sparkleLevel = 200;
    NewStarRenditionSet(params);
    CHECK_EQUAL(renderer.calls.size(), 12u);
    // Every third frame from frame 2 is a sparkle and takes its level from the sparkle level, not
    // from the ramp.
    for (int32_t f : {2, 5, 8, 11}) {
        const float w = 1.0f - static_cast<float>(f - 1) / 10.0f;
        // The weight falls with the frame: frame 2 has 0.9 and level 180 + 1 = 181, frame 8 has
        // 0.3 and level 61. The added 1 keeps the last sparkle, at weight 0, on level 1.
        const int32_t level = f == 11 ? 1 : static_cast<int32_t>(200.0f * w) + 1;
        CHECK_EQUAL(renderer.calls[static_cast<size_t>(f)].level, level);
        // Sparkles ignore the scale ramp, which would have reached 0.95 at frame 2.
        CHECK(renderer.calls[static_cast<size_t>(f)].scale == 1.0f);
    }
    // Eleven ramp frames make ten steps of 9 levels, and frame 3 is two steps in: 100 - 18 = 82.
    CHECK_EQUAL(renderer.calls[3].level, 100 - 18);  // a ramp frame between sparkles
}

TEST_F(StarRenditionSet, StarsFallAlongWholePixelDeltas) {
    FakeStarRenderer renderer;
    StarRenditionParams params = Ramp(&renderer, 8);
    params.positions = 4;
    params.gravity = -0.5f;
    params.pixelsPerUnit = 2.0f;
    std::unique_ptr<StarRenditionSet> set = NewStarRenditionSet(params);
    // One call is made for each position and frame, 4 x 8. All frames of a position come before
    // the next position, so frame f of position p is call p * 8 + f.
    CHECK_EQUAL(renderer.calls.size(), 32u);
    for (int32_t p = 0; p < 4; ++p) {
        const Vec2 start = renderer.calls[static_cast<size_t>(p * 8)].offset;
        int32_t fallen = 0;
        // Frame 0 is the starting point, so the deltas are summed from frame 1. Y grows downwards,
        // which makes the negative gravity give deltas of zero or more.
        for (int32_t f = 1; f < 8; ++f) {
            const PathDelta d = set->pathDelta(p, f);
            CHECK_EQUAL(d.dx, 0);
            CHECK(d.dy >= 0);
            fallen += d.dy;
            // Image offset plus the whole pixels moved is where the star has fallen to.
            const FakeStarRenderer::Call& call = renderer.calls[static_cast<size_t>(p * 8 + f)];
            CHECK(call.offset.x == start.x);
            CHECK(call.offset.y + static_cast<float>(fallen) > start.y);
        }
        CHECK(fallen > 10);
    }
    // Without gravity a single frame has nothing to move.
    FakeStarRenderer still;
    // A still set has one frame, so 16 positions take 16 calls.
    std::unique_ptr<StarRenditionSet> one = NewStarRenditionSetStill(3, 16, 40, &still);
    CHECK_EQUAL(one->frames(), 1);
    CHECK_EQUAL(still.calls.size(), 16u);
}

TEST_F(StarRenditionSet, LargeImagesRenderScaledDown) {
    FakeStarRenderer renderer;
    StarRenditionParams params = Ramp(&renderer, 1);
    params.side = 160;
    params.firstScale = 1.0f;
    NewStarRenditionSet(params);
    // The side of 160 halves the requested scale of 1, whereas the side of 4 in the ramp test
    // passes its first scale of 2 on unchanged.
    CHECK(renderer.calls[0].scale == 0.5f);
}

TEST_F(StarRenditionSet, RefusedSizesAndCounts) {
    FakeStarRenderer renderer;
    struct Case {
        int32_t side, positions, frames;
    };
    // In turn: an empty side, a position count of 2, no frames, too many frames, a negative side,
    // too many positions and an oversized side. The side of -2 matters because its square is
    // positive, so a test of the area alone would let it through.
    constexpr Case kRefused[] = {{0, 1, 1},  {4, 2, 1},   {4, 1, 0},     {4, 1, 256},
                                 {-2, 4, 1}, {4, 128, 1}, {100000, 1, 1}};
    for (const Case& c : kRefused) {
        StarRenditionParams params = Ramp(&renderer, c.frames);
        params.side = c.side;
        params.positions = c.positions;
        CHECK(NewStarRenditionSet(params) == nullptr);
    }
    StarRenditionParams noRenderer = Ramp(nullptr, 3);
    CHECK(NewStarRenditionSet(noRenderer) == nullptr);
    StarRenditionParams nan = Ramp(&renderer, 3);
    // Every ordered comparison with NaN is false, so a plain "too small or too large" test would
    // not catch this value.
    nan.gravity = NAN;
    CHECK(NewStarRenditionSet(nan) == nullptr);
    // The refusals come before any rendering, so a refused set costs no renderer call.
    CHECK(renderer.calls.empty());
    std::unique_ptr<StarRenditionSet> set = StarRenditionSet::allocate(2, 4, 2);
    const uint32_t pixels[4] = {1, 2, 3, 4};
    // Positions run from 0 to 3 and frames from 0 to 1 here. The first two calls are one past each
    // end, and the third is the last valid pair.
    CHECK_EQUAL(set->setImage(4, 0, pixels), 1);
    CHECK_EQUAL(set->setImage(0, 2, pixels), 1);
    CHECK_EQUAL(set->setImage(3, 1, pixels), Ok);
}

TEST_F(StarRenditionSet, ImageNearTheCornerAddsOnlyTheVisiblePart) {
    std::unique_ptr<StarRenditionSet> set = StarRenditionSet::allocate(3, 1, 1);
    const uint32_t image[9] = {0x010101, 0x020202, 0x030303, 0x040404, 0x050505,
                               0x060606, 0x070707, 0x080808, 0x090909};
    set->setImage(0, 0, image);
    OwnedPixmap whole;
    whole.pixmap = Pixmap::create(12, 12);
    const Pixmap view = whole.pixmap.clipRect(2, 2, 8, 8);
    // The top byte is set so that the sums below also show that adding an image leaves it alone.
    view.fill(0x10000000u);
    // Only the lower right 2 x 2 of the image is visible, so its centre value 5 lands on (0, 0)
    // and its last value 9 on (1, 1).
    set->drawImage(view, {0.0f, 0.0f}, 0);  // top-left pixel at (-1, -1)
    CHECK_EQUAL_HEX(view.pixelAtPosition(0, 0), 0x10050505u);
    CHECK_EQUAL_HEX(view.pixelAtPosition(1, 1), 0x10090909u);
    set->drawImage(view, {8.0f, 8.0f}, 0);  // top-left at (7, 7)
    CHECK_EQUAL_HEX(view.pixelAtPosition(7, 7), 0x10010101u);
    // A far position, a NaN position and a frame the set lacks must each draw nothing. The count
    // of lit pixels at the end confirms it.
    set->drawImage(view, {1e9f, 3.0f}, 0);
    set->drawImage(view, {3.0f, NAN}, 0);
    set->drawImage(view, {3.0f, 3.0f}, 1);
    std::vector<uint32_t> inside(64);
    for (int32_t i = 0; i < 64; ++i)
        inside[static_cast<size_t>(i)] = view.pixelAtPosition(i % 8, i / 8);
    CHECK_EQUAL(whole.pixmap.comparePattern(2, 2, 8, 8, inside.data(), 1), 0);
    int32_t lit = 0;
    // The mask drops the top byte, which is set in all 64 pixels. Four pixels come from the first
    // corner and one from the second.
    for (uint32_t p : inside) lit += (p & 0xFFFFFFu) != 0;
    CHECK_EQUAL(lit, 5);
}

TEST_F(StarRenditionSet, ZeroLengthSegmentStampsTwiceInPlace) {
    std::unique_ptr<StarRenditionSet> set = StarRenditionSet::allocate(1, 1, 1);
    const uint32_t dot = 0x000010u;
    set->setImage(0, 0, &dot);
    OwnedPixmap target;
    target.pixmap = Pixmap::create(8, 8);
    DrawRenditionSegment(target.pixmap, {3.0f, 4.0f}, {3.0f, 4.0f}, 1.0f, 0.0f, *set, 0);
    // Both ends are stamped even when they coincide, so the pixel holds 0x10 twice. The sum below
    // shows that no other pixel was touched.
    CHECK_EQUAL_HEX(target.pixmap.pixelAtPosition(3, 4), 0x000020u);
    CHECK_EQUAL(target.pixmap.brightnessSum(), 0x20);
    // A segment of 4 pixels at spacing 1 stamps five times, once a pixel.
    target.pixmap.fill(0);
    DrawRenditionSegment(target.pixmap, {1.0f, 2.0f}, {5.0f, 2.0f}, 1.0f, 0.0f, *set, 0);
    for (int32_t x = 1; x <= 5; ++x) CHECK_EQUAL_HEX(target.pixmap.pixelAtPosition(x, 2), 0x10u);
    CHECK_EQUAL(target.pixmap.brightnessSum(), 5 * 0x10);
    // Bad spacings draw nothing; a huge segment is cut to a bounded number of stamps.
    target.pixmap.fill(0);
    DrawRenditionSegment(target.pixmap, {1.0f, 2.0f}, {5.0f, 2.0f}, 0.0f, 0.0f, *set, 0);
    DrawRenditionSegment(target.pixmap, {1.0f, 2.0f}, {5.0f, 2.0f}, NAN, 0.0f, *set, 0);
    DrawRenditionSegment(target.pixmap, {0.0f, 0.0f}, {1e30f, 0.0f}, 1.0f, 2.0f, *set, 0);
    // The limit of 1024 equals one stamp on each pixel of the 8 x 8 target.
    CHECK(target.pixmap.brightnessSum() <= 0x10 * 64);
}

TEST_F(StarRenditionSet, SoftLineBrushIsBuiltOncePerColour) {
    OwnedPixmap target;
    target.pixmap = Pixmap::create(32, 16);
    DrawSoftLine(target.pixmap, {2.0f, 3.0f}, {30.0f, 12.0f}, 0x3060FF);
    // The counter outlives a single test, so the checks compare with this reading and not with a
    // fixed number. The line drawn before it makes sure the brush already has this colour.
    const int32_t builds = SoftLineBrushBuilds();
    DrawSoftLine(target.pixmap, {2.0f, 8.0f}, {30.0f, 8.0f}, 0x3060FF);
    CHECK_EQUAL(SoftLineBrushBuilds(), builds);
    CHECK_EQUAL(SoftLineColour, 0x3060FFu);
    const uint32_t p = target.pixmap.pixelAtPosition(16, 8);
    // The channels must keep the order of the colour: blue 0xFF, green 0x60, red 0x30.
    CHECK(BlueFromPixel(p) > GreenFromPixel(p) && GreenFromPixel(p) > RedFromPixel(p));
    DrawSoftLine(target.pixmap, {2.0f, 8.0f}, {30.0f, 8.0f}, 0xFFFFFF);
    CHECK_EQUAL(SoftLineBrushBuilds(), builds + 1);
    // Wholly outside the rows: nothing drawn, the brush kept.
    target.pixmap.fill(0);
    // The colour differs from the white brush in place, so the unchanged count shows that the line
    // is rejected before the brush is looked at.
    DrawSoftLine(target.pixmap, {2.0f, -8.0f}, {30.0f, -3.0f}, 0x00FF00);
    CHECK_EQUAL(target.pixmap.brightnessSum(), 0);
    CHECK_EQUAL(SoftLineBrushBuilds(), builds + 1);
}
