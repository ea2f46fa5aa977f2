// Tests of the diagnostic views of star renderers and shapes.
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "pixmaps/Pixel.h"
#include "pixmaps/PixmapTestHelpers.h"
#include "rendering/StarRenderers.h"
#include "rendering/StarRenditionViews.h"

namespace {

// The rectangle is clipped to the pixmap, so parts outside it add nothing.
int64_t BrightnessOf(const Pixmap& pm, int32_t x, int32_t y, int32_t w, int32_t h) {
    return pm.clipRect(x, y, w, h).brightnessSum();
}

}  // namespace

struct StarRenditionViewsFixture : TestFixture {};

TEST_F(StarRenditionViews, RowHasOneNormalisedStarPerPosition) {
    OwnedPixmap target;
    target.pixmap = Pixmap::create(40, 5);
    // A background that is not black tells cleared cells from untouched pixels.
    target.pixmap.fill(0x00010101u);
    // The cells start at x = 0, 5, 10 and 15. Normalised stars have the same total brightness at
    // every sub-pixel position, so one expected sum serves all four.
    RenderStarRow(target.pixmap, 3, 2, 4, 30, TheWhite3x3StarRenderer);
    for (int32_t i = 0; i < 4; ++i)
        CHECK_EQUAL(BrightnessOf(target.pixmap, i * 5, 0, 3, 3), 30 * 9);
    // The gaps and what lies past the last star keep their pixels.
    CHECK_EQUAL_HEX(target.pixmap.pixelAtPosition(3, 0), 0x00010101u);
    // A fifth cell would start at x = 20, and row 3, checked next, is the first below the cells.
    CHECK_EQUAL_HEX(target.pixmap.pixelAtPosition(20, 1), 0x00010101u);
    CHECK_EQUAL_HEX(target.pixmap.pixelAtPosition(2, 3), 0x00010101u);
}

TEST_F(StarRenditionViews, TilesStayInsideTheirSquare) {
    CHECK_EQUAL(RenditionTileSize(2, 2, 16), 5 * 4 - 2 + 3);
    CHECK_EQUAL(RenditionTileSize(3, 1, 1), 2 * 4 - 1 + 3);
    OwnedPixmap target;
    target.pixmap = Pixmap::create(40, 40);
    // Two positions have no square layout, so the call returns before it clears or draws anything.
    CHECK_EQUAL(DrawSubpixelTile(target.pixmap, 2, 2, 2, true, 40, TheWhite2x2StarRenderer), 1);
    CHECK_EQUAL(target.pixmap.brightnessSum(), 0);
    for (bool normalised : {true, false}) {
        target.pixmap.fill(0);
        CHECK_EQUAL(
            DrawSubpixelTile(target.pixmap, 3, 2, 16, normalised, 40, TheWhite3x3StarRenderer), Ok);
        const int32_t size = RenditionTileSize(3, 2, 16);
        CHECK(BrightnessOf(target.pixmap, 0, 0, size, size) > 0);
        // The square's side is 5 * 5 - 2 + 3 = 26 in a target of 40. Equal sums mean that nothing
        // was lit outside it, even by the larger unnormalised cells.
        CHECK_EQUAL(target.pixmap.brightnessSum(), BrightnessOf(target.pixmap, 0, 0, size, size));
    }
}

TEST_F(StarRenditionViews, ComparisonViewShowsRowsTilesAndFans) {
    Pixmap view = CompareStarRenderers({16, 2, 64, &TheWhite2x2StarRenderer},
                                       {4, 3, 50, &TheWhite3x3StarRenderer});
    CHECK_EQUAL(view.width, 500);
    CHECK_EQUAL(view.height, 500);
    CHECK_EQUAL_HEX(view.pixelAtPosition(499, 0), 0x202020u);
    CHECK(BrightnessOf(view, 8, 8, 100, 2) > 0);    // the first row
    CHECK(BrightnessOf(view, 250, 8, 100, 3) > 0);  // the second row further right
    // The panels start at 500 - 136 - 8 = 356. These numbers repeat the layout constants of the
    // view and have to change with them.
    for (int32_t x : {8, 148, 288}) CHECK(BrightnessOf(view, x, 356, 136, 136) > 0);
    view.release();
    // Without a second renderer the middle panel stays black.
    Pixmap single =
        CompareStarRenderers({16, 2, 64, &TheWhite2x2StarRenderer}, {16, 2, 0, nullptr});
    CHECK_EQUAL(BrightnessOf(single, 148, 356, 136, 136), 0);
    // The third panel overlays both fans, so the first renderer still lights it alone.
    CHECK(BrightnessOf(single, 288, 356, 136, 136) > 0);
    single.release();
}

TEST_F(StarRenditionViews, DemosShowTheirViews) {
    std::vector<int32_t> sizes;
    RunStarRendererDemo([&sizes](const Pixmap& view) {
        // Only the sizes are kept, because the view is released once the callback returns.
        sizes.push_back(view.width);
        sizes.push_back(view.height);
    });
    CHECK(sizes == std::vector<int32_t>({500, 500, 500, 500}));
    int64_t lit[3] = {0, 0, 0};
    int32_t shown = 0;
    RunStarRenditionDemo([&](const Pixmap& view) {
        ++shown;
        CHECK_EQUAL(view.width, 640);
        CHECK_EQUAL(view.height, 128);
        for (int32_t i = 0; i < 3; ++i)
            lit[i] = PixelBrightness(view.pixelAtPosition(96 * (i + 1), 64));
        // The rightmost shape ends near 288 + 42 * 1.3 = 342.6, well short of column 400.
        CHECK_EQUAL(BrightnessOf(view, 400, 0, 240, 128), 0);
    });
    CHECK_EQUAL(shown, 1);
    // The sampled pixels are the three demo centres, each covered by a bright ring of inner radius
    // 0, which is a filled disc.
    for (int64_t centre : lit) CHECK(centre > 200);
}
