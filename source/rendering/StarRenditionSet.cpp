// StarRenditionSet: rendering the sets, stamping their images and soft lines.
#include "rendering/StarRenditionSet.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "maths/Geometry.h"
#include "maths/RandomGenerator8.h"
#include "maths/SubpixelPosition.h"
#include "pixmaps/Bottlenecks.h"
#include "pixmaps/Pixel.h"
#include "platform/TimedSection.h"
#include "rendering/StarRendererApi.h"
#include "rendering/StarRenderers.h"

namespace {

// Stars wider than this are rendered at this size and scaled down, so that a huge image costs
// no more to render than this one.
constexpr int32_t kLargestRenderedSide = 80;
constexpr int32_t kMaxFrames = 255;
constexpr int32_t kMaxStamps = 1 << 20;
// The most pixels one set holds (256 MB), as for the trail definitions' arrays.
constexpr int64_t kMaxPixels = int64_t{1} << 26;

std::unique_ptr<StarRenditionSet> softLineBrush;
int32_t softLineBrushBuilds = 0;

// The level and scale of frame f of F.
struct FrameLook {
    int32_t level;
    float scale;
};

// Frame 0 has its own level and scale. Frames 1 to F - 1 run along from 0 to 1, and sparkle frames
// among them replace the ramp's level and scale.
FrameLook LookOfFrame(const StarRenditionParams& p, int32_t f, int32_t cycle) {
    const int32_t F = p.frames;
    if (f == 0) return {p.firstLevel, p.firstScale};
    // Taken apart because F - 2 below would be a division by zero.
    if (F == 2) return {p.startLevel, 1.0f};
    const float along = static_cast<float>(f - 1) / static_cast<float>(F - 2);
    // With F = 6 and cycle 3, frames 2 and 5 sparkle. For a sparkleLevel of 100, frame 2 has along
    // 0.25 and gets level 75 + 1 = 76; frame 5 is the last, w is 0, and it gets 1. The added 1
    // matters because the renderers treat level 0 as "leave as drawn", not as dark.
    if (cycle != 0 && f % cycle == cycle - 1) {
        const float w = 1.0f - along;
        if (!(w > 0.0f)) return {1, 1.0f};
        const float sparkle = static_cast<float>(p.sparkleLevel) * w;
        return {std::min(255, Int32TruncatedFromDouble(sparkle) + 1), 1.0f};
    }
    // Halfway along, a ramp from 200 to 100 gives level 150, and a lastScale of 0.5 gives scale
    // 0.75.
    const float ramp =
        static_cast<float>(p.startLevel) + static_cast<float>(p.endLevel - p.startLevel) * along;
    const int32_t level = std::clamp(Int32TruncatedFromDouble(ramp), 0, 255);
    const float scale = along * (p.lastScale - 1.0f) + 1.0f;
    return {level, std::max(scale, 0.0f)};
}

bool IsFinite(const StarRenditionParams& p) {
    for (float v : {p.pixelsPerUnit, p.gravity, p.dragGrowth, p.drag, p.firstScale, p.lastScale}) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

int32_t ClampedDifference(int32_t a, int32_t b) {
    // Subtracted in 64 bits and clamped, since the difference of two 32-bit values can overflow.
    const int64_t d = int64_t{a} - b;
    return static_cast<int32_t>(std::clamp<int64_t>(d, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

// images_ is sized from pixelsPerImage_, so that member must stay declared before it. The sizes
// are not checked here; allocate does that first.
StarRenditionSet::StarRenditionSet(int32_t side, int32_t positions, int32_t shift, int32_t frames)
    : side_(side),
      pixelsPerImage_(static_cast<size_t>(side) * static_cast<size_t>(side)),
      positions_(positions),
      frames_(frames),
      shift_(shift),
      pathDeltas_(static_cast<size_t>(positions) * static_cast<size_t>(frames - 1)),
      images_(pixelsPerImage_ * static_cast<size_t>(positions) * static_cast<size_t>(frames)) {}

std::unique_ptr<StarRenditionSet> StarRenditionSet::allocate(int32_t side, int32_t positions,
                                                             int32_t frames) {
    const int32_t shift = SubpixelShiftForCount(positions);
    if (shift < 0 || side < 1 || side > kMaxSide || frames < 1 || frames > kMaxFrames) {
        return nullptr;
    }
    // Multiplied in 64 bits, because the limits above still allow a product beyond 32. One frame
    // of side 1024 at 64 positions is exactly 2^26 pixels and just fits.
    if (int64_t{positions} * frames * side * side > kMaxPixels) return nullptr;
    return std::unique_ptr<StarRenditionSet>(new StarRenditionSet(side, positions, shift, frames));
}

Result StarRenditionSet::setImage(int32_t p, int32_t f, const uint32_t* pixels) {
    if (p < 0 || p >= positions_ || f < 0 || f >= frames_ || pixels == nullptr) return 1;
    // The frames of one position lie next to each other, in the order that image() reads them.
    std::copy(pixels, pixels + pixelsPerImage_,
              images_.begin() + static_cast<ptrdiff_t>(p * frames_ + f) *
                                    static_cast<ptrdiff_t>(pixelsPerImage_));
    return Ok;
}

void StarRenditionSet::drawImage(const Pixmap& target, Vec2 point, int32_t f) const {
    if (f < 0 || f >= frames_) return;
    SubpixelPlacement at{};
    if (PlaceSubpixelImage(&at, point.x, point.y, shift_, side_) != Ok) return;
    PixmapAddSaturated(image(at.index, f), side_, side_, side_, target.pixels, target.width,
                       target.height, target.stride, at.left, at.top);
}

std::unique_ptr<StarRenditionSet> NewStarRenditionSet(const StarRenditionParams& p) {
    if (p.renderer == nullptr || !IsFinite(p)) return nullptr;
    std::unique_ptr<StarRenditionSet> set =
        StarRenditionSet::allocate(p.side, p.positions, p.frames);
    if (set == nullptr) return nullptr;
    const TimedSection timed(L"Slow NewStarRenditionSet", 0.1);
    const int32_t a = p.side;
    const int32_t F = p.frames;
    // A side of 160 gives k = 0.5, which halves the scale of every frame.
    const float k = a > kLargestRenderedSide
                        ? static_cast<float>(kLargestRenderedSide) / static_cast<float>(a)
                        : 1.0f;
    Pixmap work = Pixmap::create(a, a);
    const int32_t period = std::clamp(p.sparklePeriod, 0, F);
    // The spacing of sparkles in frames: F = 6 with a sparklePeriod of 2 gives 3. The clamp to F
    // keeps a non-zero period from yielding a spacing of 0.
    const int32_t cycle = period == 0 ? 0 : F / period;
    for (int32_t position = 0; position < p.positions; ++position) {
        float ox = 0.0f;
        float oy = 0.0f;
        SubpixelOffsetFromIndex(&ox, &oy, position, p.positions, a);
        float y = oy;
        float v = 0.0f;
        float s = 0.0f;
        int32_t prevPixel = 0;
        float rest = 0.0f;
        // Sets prevPixel from the starting height. Frames are drawn at the fractional rest only;
        // whole-pixel movement goes into the path deltas.
        SplitPixelCoordinate(&prevPixel, &rest, oy, a);
        for (int32_t f = 0; f < F; ++f) {
            work.fill(0);
            const FrameLook look = LookOfFrame(p, f, cycle);
            int32_t pixel = 0;
            SplitPixelCoordinate(&pixel, &rest, y, a);
            p.renderer->render(work, {ox, rest}, look.level, look.scale * k, p.pixelsPerUnit);
            // setImage copies the pixels, so work can be cleared and used again for the next
            // frame.
            set->setImage(position, f, work.pixels);
            if (f > 0) set->setPathDelta(position, f, {0, ClampedDifference(pixel, prevPixel)});
            prevPixel = pixel;
            v += p.gravity;
            // Capped at 1, so that positive drag can stop the star but not reverse it. With
            // gravity 1, drag 0.5 and dragGrowth 1, v is 0.5 and then (0.5 + 1) x 0.5 = 0.75, so s
            // goes from 0.5 to 1.25. The new y is used by the next frame.
            const float r =
                std::min(1.0f, p.drag / (1.0f + (p.dragGrowth - 1.0f) * static_cast<float>(f) /
                                                    static_cast<float>(F)));
            v -= v * r;
            s += v;
            y = oy - s * p.pixelsPerUnit;
        }
    }
    work.release();
    timed.logIfSlow();
    return set;
}

std::unique_ptr<StarRenditionSet> NewStarRenditionSetStill(int32_t side, int32_t positions,
                                                           int32_t level,
                                                           StarRendererApi* renderer) {
    // The values follow the field order of StarRenditionParams. With one frame, only firstLevel
    // and firstScale shape the image.
    return NewStarRenditionSet({side, positions, 1, level, level, level, renderer, 0.0f, 0.0f, 0.0f,
                                0.0f, 1.0f, 1.0f, 0, 0});
}

void DrawRenditionSegment(const Pixmap& target, Vec2 a, Vec2 b, float spacing, float jitter,
                          const StarRenditionSet& set, int32_t f) {
    if (!(spacing > 0.0f)) return;
    const Vec2 span{b.x - a.x, b.y - a.y};
    const float length = span.length();
    if (!std::isfinite(length)) return;
    // Length 10 at spacing 3 gives floor(3.83) + 1 = 4 stamps, 3.33 apart, with both ends stamped.
    // The clamp is done in float, before a huge value could overflow the cast, and its minimum of
    // 2 keeps n - 1 from being 0.
    const float stamps = std::floor(length / spacing + 0.5f) + 1.0f;
    const int32_t n =
        static_cast<int32_t>(std::clamp(stamps, 2.0f, static_cast<float>(kMaxStamps)));
    const Vec2 step{span.x / static_cast<float>(n - 1), span.y / static_cast<float>(n - 1)};
    Vec2 across{-step.y, step.x};
    if (jitter != 0.0f) across.normalize();
    for (int32_t i = 0; i < n; ++i) {
        Vec2 point{a.x + static_cast<float>(i) * step.x, a.y + static_cast<float>(i) * step.y};
        if (jitter != 0.0f) {
            // A draw of 0 gives -jitter and 255 gives +jitter.
            const float m = (static_cast<float>(RandomIntBelow(256)) - 127.5f) * jitter / 127.5f;
            point = {point.x + across.x * m, point.y + across.y * m};
        }
        set.drawImage(target, point, f);
    }
}

void DrawSoftLine(const Pixmap& target, Vec2 a, Vec2 b, uint32_t colour) {
    Vec2 from;
    Vec2 to;
    if (!ClipSegmentToHeightBand(a, b, from, to, target.width, target.height)) return;
    // The null test also rebuilds the brush after FreeSoftLineBrush, when the colour may be
    // unchanged.
    if (softLineBrush == nullptr || colour != SoftLineColour) {
        // Must come before the build, because TheLineStarRenderer reads this global while it
        // renders the brush.
        SoftLineColour = colour;
        // A 2 x 2 image at 16 sub-pixel positions, four along each axis.
        softLineBrush = NewStarRenditionSetStill(
            2, 16, static_cast<int32_t>(PixelBrightness(colour) / 3), &TheLineStarRenderer);
        ++softLineBrushBuilds;
    }
    if (softLineBrush != nullptr)
        DrawRenditionSegment(target, from, to, 1.0f, 0.0f, *softLineBrush, 0);
}

int32_t SoftLineBrushBuilds() {
    return softLineBrushBuilds;
}

void FreeSoftLineBrush() {
    softLineBrush.reset();
}
