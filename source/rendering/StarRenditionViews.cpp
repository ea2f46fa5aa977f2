// StarRenditionViews: drawing the diagnostic views of star renderers and shapes.
#include "rendering/StarRenditionViews.h"

#include <algorithm>
#include <array>
#include <memory>

#include "maths/SubpixelPosition.h"
#include "rendering/SampleKernel.h"
#include "rendering/StarRendererApi.h"
#include "rendering/StarRenderers.h"
#include "rendering/StarRenditionSet.h"
#include "rendering/StarShape.h"

namespace {

constexpr int32_t kViewSide = 500;
constexpr uint32_t kViewBackground = 0x202020;
constexpr int32_t kMargin = 8;
constexpr int32_t kGap = 2;
constexpr int32_t kPanelSide = 136;
// Panels are 140 apart, the side of 136 plus a space of 4, so a change of kPanelSide needs new
// positions here.
constexpr int32_t kPanelX[3] = {8, 148, 288};
constexpr int32_t kFanCount = 8;

// The shapes of the renditions sampler: type, inner and outer radius, points, angle (radians),
// colour, centre, kernel (0 the sharp one, 1 the soft one).
struct DemoShape {
    int32_t type;
    float inner;
    float outer;
    // Zero for shapes without spokes or points. StarShape::build refuses a StarShapeStar that has
    // none.
    uint32_t points;
    // Half a sector turns a second star's points into the spaces of the first: four points are a
    // quarter turn apart, so 0.7853982, an eighth of a turn, puts them midway.
    float angle;
    uint32_t colour;
    // An index into kDemoCentres.
    int32_t centre;
    int32_t kernel;
};
// Shapes are added to the view channel by channel and stop at 255, so the order of the entries
// does not change the picture.
constexpr std::array<DemoShape, 19> kDemoShapes = {{
    {StarShapePowerGradient, 0.0f, 40.0f, 0, 0.0f, 0x402010, 0, 1},
    {StarShapeRing, 0.0f, 6.0f, 0, 0.0f, 0xFFC080, 0, 0},
    {StarShapeStar, 1.0f, 30.0f, 4, 0.0f, 0xFFFFFF, 0, 0},
    {StarShapeStar, 1.0f, 18.0f, 4, 0.7853982f, 0x806040, 0, 0},
    {StarShapeRing, 20.0f, 22.0f, 0, 0.0f, 0x604020, 0, 1},
    {StarShapeGradient, 0.0f, 36.0f, 0, 0.0f, 0x103060, 1, 1},
    {StarShapeGradientSpokes, 1.5f, 34.0f, 6, 0.0f, 0x4080FF, 1, 0},
    {StarShapeRing, 0.0f, 5.0f, 0, 0.0f, 0xC0E0FF, 1, 0},
    {StarShapeStar, 0.8f, 14.0f, 5, 0.3141593f, 0x80A0FF, 1, 0},
    {StarShapeRing, 9.0f, 10.0f, 0, 0.0f, 0x2040A0, 1, 1},
    {StarShapeGradientSpokes, 0.8f, 24.0f, 12, 0.2617994f, 0x204080, 1, 1},
    {StarShapePowerGradient, 0.0f, 42.0f, 0, 0.0f, 0x301040, 2, 1},
    {StarShapeGradient, 0.0f, 16.0f, 0, 0.0f, 0x603080, 2, 0},
    {StarShapeStar, 1.2f, 32.0f, 8, 0.0f, 0xC080FF, 2, 0},
    {StarShapeStar, 1.0f, 20.0f, 8, 0.3926991f, 0x604080, 2, 0},
    {StarShapeRing, 0.0f, 4.0f, 0, 0.0f, 0xFFFFFF, 2, 0},
    {StarShapeRing, 14.0f, 15.0f, 0, 0.0f, 0x402050, 2, 1},
    {StarShapeGradientSpokes, 0.6f, 12.0f, 3, 1.5707964f, 0xFF80C0, 2, 0},
    {StarShapeRing, 28.0f, 29.0f, 0, 0.0f, 0x301828, 2, 1},
}};
// The largest outer radius, 42, becomes 54.6, which fits the 64 pixels between a centre and the
// top or bottom of the view. Raising the scale much further would cut the glows off.
constexpr float kDemoScale = 1.3f;
constexpr Vec2 kDemoCentres[3] = {{96.0f, 64.0f}, {192.0f, 64.0f}, {288.0f, 64.0f}};

// One renderer's group: its row of stars, then the normalised and unnormalised tiles below.
void DrawRendererGroup(const Pixmap& view, int32_t x, const RendererSample& sample) {
    const int32_t tile = RenditionTileSize(sample.side, kGap, sample.positions);
    int32_t y = kMargin;
    // The row may run on to the right edge of the view, while each tile is clipped to its own
    // square. The left group's long rows can therefore reach the right group, which is drawn later
    // and on top.
    RenderStarRow(view.clipRect(x, y, kViewSide - x, sample.side), sample.side, kGap,
                  sample.positions, sample.level, *sample.renderer);
    y += sample.side + kMargin;
    DrawSubpixelTile(view.clipRect(x, y, tile, tile), sample.side, kGap, sample.positions, true,
                     sample.level, *sample.renderer);
    y += tile + kMargin;
    DrawSubpixelTile(view.clipRect(x, y, tile, tile), sample.side, kGap, sample.positions, false,
                     sample.level, *sample.renderer);
}

std::unique_ptr<StarRenditionSet> StillSetOf(const RendererSample& sample) {
    // A sample without a renderer yields no set, and DrawFanOf skips a null set, so callers need
    // no check of their own.
    if (sample.renderer == nullptr) return nullptr;
    return NewStarRenditionSetStill(sample.side, sample.positions, sample.level, sample.renderer);
}

void DrawFanOf(const Pixmap& panel, const StarRenditionSet* set) {
    if (set == nullptr) return;
    // Stamps lie half a star apart, so neighbours overlap and the segment looks continuous: a side
    // of 2 gives a spacing of 1. Frame 0 is the only frame of a still set.
    DrawRenditionFan(panel, kFanCount, static_cast<float>(set->side()) / 2.0f, 0.0f, *set, 0);
}

}  // namespace

void RenderStarRow(const Pixmap& target, int32_t side, int32_t gap, int32_t count, int32_t level,
                   StarRendererApi& renderer) {
    if (side < 1) return;
    int32_t x = 0;
    for (int32_t i = 0; i < count; ++i) {
        Vec2 offset;
        // A count that has no sub-pixel layout ends the row here.
        if (SubpixelOffsetFromIndex(&offset.x, &offset.y, i, count, side) != Ok) return;
        const Pixmap cell = target.clipRect(x, 0, side, side);
        // A cell cut by the edge of the target is left out whole, because the renderer is meant to
        // get a full side x side image. The position still advances below.
        if (cell.width == side && cell.height == side) {
            cell.fill(0);
            renderer.render(cell, offset, level, 1.0f, 0.0f);
        }
        x += side + gap;
    }
}

int32_t RenditionTileSize(int32_t side, int32_t gap, int32_t positions) {
    const int32_t shift = SubpixelShiftForCount(positions);
    // An unsupported count is laid out as if it were 1, so the caller's layout stays defined
    // although DrawSubpixelTile then draws nothing.
    const int32_t perAxis = shift < 0 ? 1 : 1 << shift;
    // The last cell has no gap after it, hence the - gap. The 3 covers the two extra pixels of an
    // unnormalised cell and the one pixel the last star may move. Side 2, gap 2 and 16 positions
    // give 5 * 4 - 2 + 3 = 21: the last cell starts at 16, moves by 1 and is 4 wide.
    return (perAxis + 1) * (side + gap) - gap + 3;
}

Result DrawSubpixelTile(const Pixmap& target, int32_t side, int32_t gap, int32_t positions,
                        bool normalised, int32_t level, StarRendererApi& renderer) {
    const int32_t shift = SubpixelShiftForCount(positions);
    if (shift < 0 || side < 1) return 1;
    const int32_t perAxis = 1 << shift;
    const int32_t size = RenditionTileSize(side, gap, positions);
    // The square is cleared once here, as the cells are not cleared one by one.
    target.clipRect(0, 0, size, size).fill(0);
    float baseX = 0.0f;
    float baseY = 0.0f;
    SubpixelOffsetFromIndex(&baseX, &baseY, 0, positions, side);
    // The larger cell leaves a pixel free on each side, and moving the star by one keeps it in the
    // middle. At the gap of 2 used by the comparison view these cells still do not overlap.
    const int32_t cellSide = normalised ? side : side + 2;
    const float moved = normalised ? 0.0f : 1.0f;
    // The bound is inclusive: the last row and column lie a whole pixel beyond the first, so they
    // repeat its sub-pixel position one pixel further on.
    for (int32_t row = 0; row <= perAxis; ++row) {
        for (int32_t column = 0; column <= perAxis; ++column) {
            Vec2 offset;
            int32_t pixelX = 0;
            int32_t pixelY = 0;
            const float step = 1.0f / static_cast<float>(perAxis);
            // The whole pixel goes into the place of the cell and the rest into the offset, which
            // keeps the star inside its image.
            SplitSubpixelCoordinate(&pixelX, &offset.x, baseX + step * static_cast<float>(column),
                                    positions, side);
            SplitSubpixelCoordinate(&pixelY, &offset.y, baseY + step * static_cast<float>(row),
                                    positions, side);
            const Pixmap cell = target.clipRect(column * (side + gap) + pixelX,
                                                row * (side + gap) + pixelY, cellSide, cellSide);
            if (cell.width != cellSide || cell.height != cellSide) continue;
            // Level 0 is how the renderer is asked for an unnormalised star.
            renderer.render(cell, {offset.x + moved, offset.y + moved}, normalised ? level : 0,
                            1.0f, 0.0f);
        }
    }
    return Ok;
}

void DrawRenditionFan(const Pixmap& target, int32_t count, float spacing, float jitter,
                      const StarRenditionSet& set, int32_t f) {
    if (count < 1) return;
    const float w = static_cast<float>(target.width);
    const float h = static_cast<float>(target.height);
    const Vec2 from{4.0f, 4.0f};
    for (int32_t i = 0; i < count; ++i) {
        // On a panel of 136 the ends are 128 / 8 = 16 apart, so the right edge gets y = 4, 20 and
        // so on up to 116.
        const float along = static_cast<float>(i) * (w - 8.0f) / static_cast<float>(count);
        DrawRenditionSegment(target, from, {w - 4.0f, 4.0f + along}, spacing, jitter, set, f);
    }
    // This loop includes its last step, which draws the diagonal to the far corner of a square
    // target. The loop above stops short of it, so the diagonal is not stamped twice.
    for (int32_t i = 0; i <= count; ++i) {
        const float along = static_cast<float>(i) * (w - 8.0f) / static_cast<float>(count);
        DrawRenditionSegment(target, from, {4.0f + along, h - 4.0f}, spacing, jitter, set, f);
    }
}

Pixmap CompareStarRenderers(const RendererSample& first, const RendererSample& second) {
    Pixmap view = Pixmap::create(kViewSide, kViewSide);
    // A view without pixels goes back as it is, so the caller has to expect one.
    if (view.pixels == nullptr) return view;
    view.fill(kViewBackground);
    if (first.renderer != nullptr) DrawRendererGroup(view, kMargin, first);
    if (second.renderer != nullptr) DrawRendererGroup(view, kViewSide / 2, second);
    const std::unique_ptr<StarRenditionSet> sets[2] = {StillSetOf(first), StillSetOf(second)};
    const int32_t panelY = kViewSide - kPanelSide - kMargin;
    for (int32_t i = 0; i < 3; ++i) {
        const Pixmap panel = view.clipRect(kPanelX[i], panelY, kPanelSide, kPanelSide);
        panel.fill(0);
        // Panel 0 shows the first renderer alone, panel 1 the second alone, and panel 2 both on
        // top of each other.
        if (i != 1) DrawFanOf(panel, sets[0].get());
        if (i != 0) DrawFanOf(panel, sets[1].get());
    }
    return view;
}

void RunStarRendererDemo(const PixmapShower& show) {
    const RendererSample none{16, 2, 0, nullptr};
    for (const RendererSample& sample : {RendererSample{16, 2, 64, &TheWhite2x2StarRenderer},
                                         RendererSample{16, 2, 80, &TheWarmGray2x2StarRenderer}}) {
        Pixmap view = CompareStarRenderers(sample, none);
        // The pixels are released right after this call, so the callback must copy whatever it
        // wants to keep.
        show(view);
        view.release();
    }
}

void RunStarRenditionDemo(const PixmapShower& show) {
    SampleKernel kernels[2];
    kernels[0].setSpread(0.3333f, 7);
    kernels[1].setSpread(0.5f, 7);
    Pixmap view = Pixmap::create(640, 128);
    view.fill(0);
    for (const DemoShape& s : kDemoShapes) {
        // The result is not looked at, so an entry that build refuses, such as an inner radius
        // above the outer one or an angle beyond a full turn, would just be missing from the view.
        StarShape::build(kernels[s.kernel], view, kDemoCentres[s.centre], s.inner * kDemoScale,
                         s.outer * kDemoScale, s.points, s.angle, s.type, s.colour);
    }
    show(view);
    view.release();
}
