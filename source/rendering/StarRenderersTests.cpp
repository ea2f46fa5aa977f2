// Tests of the built-in star renderers and of the brightness operations behind them.
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "pixmaps/Pixel.h"
#include "pixmaps/PixmapTestHelpers.h"
#include "rendering/StarRenderers.h"
#include "rendering/StarShape.h"

namespace {

struct RendererRow {
    StarRendererApi* renderer;
    bool gamma;
};

// The gamma flags repeat those in the renderers' constructors and must change with them, because
// the tests below choose their expectations by them.
const RendererRow kRenderers[] = {
    {&TheWhite2x2StarRenderer, true},  {&TheWarmGray2x2StarRenderer, false},
    {&TheWhite1x1StarRenderer, false}, {&TheWhite3x3StarRenderer, false},
    {&TheWhite4x4StarRenderer, false}, {&TheRed6x6StarRenderer, false},
    {&TheLineStarRenderer, true},
};

}  // namespace

struct StarRenderersFixture : TestFixture {};

TEST_F(StarRenderers, LevelSetsTheBrightnessSumExactly) {
    struct Size {
        int32_t side;
        float x;
        float y;
    };
    constexpr Size kSizes[] = {{2, 0.5f, 0.5f}, {3, 1.0f, 1.25f}, {4, 1.5f, 1.0f}, {6, 2.5f, 2.5f}};
    constexpr int32_t kLevels[] = {1, 17, 64, 200, 255};
    for (const RendererRow& row : kRenderers) {
        // Gamma is applied after the normalisation and shifts the sum, so the exact sum holds only
        // for renderers without it.
        if (row.gamma) continue;
        for (const Size& size : kSizes) {
            for (int32_t level : kLevels) {
                OwnedPixmap image;
                image.pixmap = Pixmap::create(size.side, size.side);
                row.renderer->render(image.pixmap, {size.x, size.y}, level, 1.0f, 0.0f);
                // The level is the mean brightness per pixel: level 17 on a 3 x 3 image must give
                // 17 x 9 = 153.
                CHECK_EQUAL(image.pixmap.brightnessSum(), int64_t{level} * size.side * size.side);
            }
        }
    }
}

TEST_F(StarRenderers, LevelZeroLeavesTheDiscAsDrawn) {
    OwnedPixmap drawn;
    drawn.pixmap = Pixmap::create(4, 4);
    TheWhite3x3StarRenderer.render(drawn.pixmap, {1.5f, 1.5f}, 0, 1.0f, 0.0f);
    OwnedPixmap disc;
    disc.pixmap = Pixmap::create(4, 4);
    // The same call that the renderer makes at scale 1, with the kernel, radius and colour of
    // TheWhite3x3StarRenderer, so the two images should agree when level 0 skips the later steps.
    StarShape::build(StarKernel3, disc.pixmap, {1.5f, 1.5f}, 0.0f, 0.9f, 0, 0.0f, StarShapeRing,
                     0xFFFFFF);
    // Guards against two blank images passing the comparison.
    CHECK(disc.pixmap.brightnessSum() > 0);
    std::vector<uint32_t> expected(16);
    for (int32_t i = 0; i < 16; ++i) expected[static_cast<size_t>(i)] = disc.pixmap.pixels[i];
    CHECK_EQUAL(drawn.pixmap.comparePattern(0, 0, 4, 4, expected.data(), 1), 0);
}

TEST_F(StarRenderers, DiscOutsideTheTargetBecomesGreyOfTheLevel) {
    for (const RendererRow& row : kRenderers) {
        OwnedPixmap image;
        image.pixmap = Pixmap::create(2, 2);
        // A disc at (40, 40) touches none of the 2 x 2 pixels, so the image is still black when it
        // is normalised. Black has no colour to scale, and the level is spread evenly as grey: 64
        // is 0x40 on each channel.
        row.renderer->render(image.pixmap, {40.0f, 40.0f}, 64, 1.0f, 0.0f);
        uint32_t grey = 0x404040u;
        // The expected grey goes through the same curve as the image, by way of a 1 x 1 pixmap
        // laid over the local variable.
        if (row.gamma) Pixmap{1, 1, &grey, 1}.applyGamma(0.85f);
        for (int32_t i = 0; i < 4; ++i) CHECK_EQUAL_HEX(image.pixmap.pixels[i], grey);
    }
}

TEST_F(StarRenderers, GammaBrightensTheDimPixels) {
    OwnedPixmap plain;
    plain.pixmap = Pixmap::create(3, 3);
    // This renderer and TheWhite2x2StarRenderer share kernel, radius and colour and differ only in
    // gamma, so applying the curve by hand to this image must reproduce the other.
    TheWarmGray2x2StarRenderer.render(plain.pixmap, {1.0f, 1.0f}, 40, 1.0f, 0.0f);
    OwnedPixmap withGamma;
    withGamma.pixmap = Pixmap::create(3, 3);
    TheWhite2x2StarRenderer.render(withGamma.pixmap, {1.0f, 1.0f}, 40, 1.0f, 0.0f);
    plain.pixmap.applyGamma(0.85f);
    std::vector<uint32_t> expected(plain.pixmap.pixels, plain.pixmap.pixels + 9);
    CHECK_EQUAL(withGamma.pixmap.comparePattern(0, 0, 3, 3, expected.data(), 1), 0);
    // Normalisation alone would leave 40 x 9 = 360; an exponent below 1 raises the pixels between
    // black and full brightness.
    CHECK(withGamma.pixmap.brightnessSum() > 40 * 9);
}

TEST_F(StarRenderers, LineRendererDrawsInTheSoftLineColour) {
    // The colour is a process-wide global that DrawSoftLine also compares with, so the test puts
    // it back for whatever runs next.
    const uint32_t saved = SoftLineColour;
    SoftLineColour = 0x3060FF;
    OwnedPixmap image;
    image.pixmap = Pixmap::create(2, 2);
    // Level 0 keeps normalisation and gamma out, so the channels show the colour as the disc was
    // drawn: blue 0xFF above green 0x60 above red 0x30.
    TheLineStarRenderer.render(image.pixmap, {0.5f, 0.5f}, 0, 1.0f, 0.0f);
    SoftLineColour = saved;
    const uint32_t p = image.pixmap.pixels[0];
    CHECK(BlueFromPixel(p) > GreenFromPixel(p) && GreenFromPixel(p) > RedFromPixel(p));
}

struct PixmapBrightnessFixture : TestFixture {};

TEST_F(PixmapBrightness, NormalisationLandsOnTheTargetSum) {
    struct Case {
        uint32_t pixels[4];
        int32_t level;
    };
    constexpr Case kCases[] = {
        {{0xAA100804u, 0x00000000u, 0x00200000u, 0x00000010u}, 32},   // scaled by 2
        {{0x00FF0000u, 0x00000001u, 0x00000001u, 0x00000001u}, 255},  // cut at 255, raised evenly
        {{0x00FF0000u, 0x00000003u, 0x00000001u, 0x00000001u}, 100},  // rounding, then single steps
        {{0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu, 0x00000001u}, 10},   // lowered
        {{0x11000000u, 0, 0, 0}, 9},                                  // black
        {{0x00050000u, 0x00000005u, 0x00000500u, 0x00050505u}, 5},    // already there
    };
    for (const Case& c : kCases) {
        uint32_t pixels[4] = {c.pixels[0], c.pixels[1], c.pixels[2], c.pixels[3]};
        const Pixmap pm{2, 2, pixels, 2};
        pm.normalizeBrightness(c.level);
        // Four pixels, so the sum must be exactly four times the level, whichever way the case
        // reaches it.
        CHECK_EQUAL(pm.brightnessSum(), int64_t{c.level} * 4);
        // The top byte is no part of the brightness and must come through unchanged, as 0xAA does
        // in the first case.
        CHECK_EQUAL_HEX(pixels[0] & 0xFF000000u, c.pixels[0] & 0xFF000000u);
    }
    // A pixel counts by its largest channel: 16 + 0 + 32 + 16 = 64. Level 32 asks for 32 x 4 =
    // 128, so every channel doubles and 0x100804 becomes 0x201008.
    uint32_t scaled[4] = {0xAA100804u, 0x00000000u, 0x00200000u, 0x00000010u};
    const uint32_t kScaled[4] = {0xAA201008u, 0x00000000u, 0x00400000u, 0x00000020u};
    const Pixmap pm{2, 2, scaled, 2};
    pm.normalizeBrightness(32);
    CHECK_EQUAL(pm.comparePattern(0, 0, 2, 2, kScaled, 0), 0);
    uint32_t black[4] = {0x11000000u, 0, 0, 0};
    const uint32_t kGrey[4] = {0x11090909u, 0x090909u, 0x090909u, 0x090909u};
    const Pixmap grey{2, 2, black, 2};
    grey.normalizeBrightness(9);
    CHECK_EQUAL(grey.comparePattern(0, 0, 2, 2, kGrey, 0), 0);
    // The remainder goes one level onto the first pixels in row order, on all three channels.
    uint32_t uneven[4] = {0x00000003u, 0x00000001u, 0x00000001u, 0x00000001u};
    // The sum is 3 + 1 + 1 + 1 = 6 and the target 2 x 4 = 8. Scaling by 1.33 and rounding gives 4
    // + 1 + 1 + 1 = 7; the missing step goes to the first pixel, whose blue becomes 5 and whose
    // red and green become 1.
    const uint32_t kUneven[4] = {0x00010105u, 0x00000001u, 0x00000001u, 0x00000001u};
    const Pixmap steps{2, 2, uneven, 2};
    steps.normalizeBrightness(2);
    CHECK_EQUAL(steps.comparePattern(0, 0, 2, 2, kUneven, 0), 0);
}

TEST_F(PixmapBrightness, OutOfRangeLevelsAndEmptyPixmaps) {
    uint32_t pixels[4] = {0x00800000u, 0, 0, 0};
    const Pixmap pm{2, 2, pixels, 2};
    // Levels are clamped to 0..255: 1000 acts as 255 and turns all four pixels to full brightness,
    // and -7 acts as 0 and blackens them.
    pm.normalizeBrightness(1000);
    CHECK_EQUAL(pm.brightnessSum(), 255 * 4);
    pm.normalizeBrightness(-7);
    CHECK_EQUAL(pm.brightnessSum(), 0);
    // A default-constructed pixmap has no pixels to average over; both operations must leave it
    // alone.
    const Pixmap empty;
    empty.normalizeBrightness(50);
    empty.applyGamma(0.85f);
    CHECK_EQUAL(empty.brightnessSum(), 0);
}

TEST_F(PixmapBrightness, GammaByBrightness) {
    uint32_t pixels[4] = {0xEE000000u, 0x00FF8040u, 0x12404040u, 0x00010000u};
    const Pixmap pm{4, 1, pixels, 4};
    // Each pixel's factor is (brightness / 255) to the power gamma - 1, the same for its three
    // channels, so the hue is kept.
    pm.applyGamma(0.5f);
    CHECK_EQUAL_HEX(pixels[0], 0xEE000000u);  // black stays black
    CHECK_EQUAL_HEX(pixels[1], 0x00FF8040u);  // full brightness: factor 1
    // 0x40 / 255 = 0.251: factor 1 / sqrt(0.251) = 1.996, 64 x 1.996 = 127.75.
    CHECK_EQUAL_HEX(pixels[2], 0x12808080u);
    // 1 / 255: factor 15.97.
    CHECK_EQUAL_HEX(pixels[3], 0x00100000u);
}
