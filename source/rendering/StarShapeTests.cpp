// Tests of StarShape: the shape rules, refused arguments, clipping and the pointed-star cache.
#include <cmath>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "pixmaps/Pixel.h"
#include "pixmaps/PixmapTestHelpers.h"
#include "rendering/SampleKernel.h"
#include "rendering/StarShape.h"
#include "rendering/StarShapeCache.h"

namespace {

// A cache of its own for the test, installed as the process-wide one while it lives.
struct ScopedCache {
    StarShapeCache cache;
    // Must stay declared after cache: members are initialised in this order, and initialising this
    // one installs the address of cache, which has to be built by then.
    StarShapeCache* previous;
    explicit ScopedCache(int32_t poolFloats)
        : cache(poolFloats), previous(SetStarShapeCache(&cache)) {}
    ScopedCache(const ScopedCache&) = delete;
    ScopedCache& operator=(const ScopedCache&) = delete;
    // Runs before cache is destroyed, so the process-wide pointer never outlives it. Nested guards
    // unwind in reverse order, each putting back what it found.
    ~ScopedCache() { SetStarShapeCache(previous); }
};

// Uninstalls the process-wide cache for a scope, so that pointed stars are computed afresh, and
// puts the earlier one back at its end.
struct NoCache {
    StarShapeCache* previous = SetStarShapeCache(nullptr);
    NoCache() = default;
    NoCache(const NoCache&) = delete;
    NoCache& operator=(const NoCache&) = delete;
    ~NoCache() { SetStarShapeCache(previous); }
};

SampleKernel KernelOfSpread(float spread) {
    SampleKernel kernel;
    kernel.setSpread(spread, 7);
    return kernel;
}

// Row by row from the top, so pixel (x, y) is element y * width + x and two images of equal size
// can be compared with ==.
std::vector<uint32_t> PixelsOf(const Pixmap& pm) {
    std::vector<uint32_t> out;
    for (int32_t y = 0; y < pm.height; ++y) {
        for (int32_t x = 0; x < pm.width; ++x) out.push_back(pm.pixelAtPosition(x, y));
    }
    return out;
}

// A pointed star drawn into a fresh 24 x 24 pixmap.
std::vector<uint32_t> StarImage(const SampleKernel& kernel, Vec2 centre,
                                uint32_t colour = 0xFFFFFF) {
    // Whether the weights come from a cache depends on the guard alive in the caller, so the same
    // call yields both the reference image and the cached one.
    OwnedPixmap target;
    target.pixmap = Pixmap::create(24, 24);
    StarShape::build(kernel, target.pixmap, centre, 1.0f, 5.0f, 5, 0.3f, StarShapeStar, colour);
    return PixelsOf(target.pixmap);
}

}  // namespace

struct StarShapeFixture : TestFixture {};

TEST_F(StarShape, RefusedArgumentsDrawNothing) {
    const SampleKernel kernel = KernelOfSpread(0.01f);
    const SampleKernel invalid;
    struct Case {
        const SampleKernel* kernel;
        float inner;
        float outer;
        uint32_t points;
        float angle;
        int32_t type;
    };
    // Each row breaks a single rule and keeps the others, so a missing check shows up as that row.
    // The angle 7.0 lies just above 2 pi (about 6.283). The NAN rows matter because a comparison
    // with NaN is false: a test written as "refuse if below or above the range" would let them
    // through.
    const Case kRefused[] = {
        {&kernel, 0.0f, 3.0f, 5, -0.1f, StarShapeStar},
        {&kernel, 0.0f, 3.0f, 5, 7.0f, StarShapeStar},
        {&kernel, 2.0f, 1.0f, 0, 0.0f, StarShapeRing},
        {&kernel, 1.0f, 3.0f, 0, 0.0f, StarShapeStar},
        {&invalid, 0.0f, 3.0f, 0, 0.0f, StarShapeRing},
        {&kernel, -1.0f, 3.0f, 0, 0.0f, StarShapeRing},
        {&kernel, 0.0f, 3.0f, 0, 0.0f, 0},
        {&kernel, 0.0f, 3.0f, 0, 0.0f, 7},
        {&kernel, 0.0f, INFINITY, 0, 0.0f, StarShapeRing},
        {&kernel, 0.0f, NAN, 0, 0.0f, StarShapeRing},
        {&kernel, 0.0f, 3.0f, 4, NAN, StarShapeStar},
    };
    OwnedPixmap target;
    target.pixmap = Pixmap::create(8, 8);
    for (const Case& c : kRefused) {
        CHECK_EQUAL(StarShape::build(*c.kernel, target.pixmap, {4.0f, 4.0f}, c.inner, c.outer,
                                     c.points, c.angle, c.type, 0xFFFFFF),
                    1);
    }
    // One target serves the whole table, so this single sum shows that no refused call left any
    // light behind.
    CHECK_EQUAL(target.pixmap.brightnessSum(), 0);
}

// The centre is 0.707 from the four pixel centres, more than the radius of 0.6, so a single test
// at the pixel would leave them black. The light comes from kernel samples that fall inside the
// disc, and by symmetry it must be equal.
TEST_F(StarShape, SmallDiscLightsFourPixelsEqually) {
    const SampleKernel kernel = KernelOfSpread(0.01f);
    OwnedPixmap target;
    target.pixmap = Pixmap::create(2, 2);
    CHECK_EQUAL(StarShape::build(kernel, target.pixmap, {0.5f, 0.5f}, 0.0f, 0.6f, 0, 0.0f,
                                 StarShapeRing, 0xFF8050),
                Ok);
    const uint32_t first = target.pixmap.pixelAtPosition(0, 0);
    // Without this, four black pixels would pass the equality checks below.
    CHECK_NOT_EQUAL(first, 0u);
    CHECK_EQUAL_HEX(target.pixmap.pixelAtPosition(1, 0), first);
    CHECK_EQUAL_HEX(target.pixmap.pixelAtPosition(0, 1), first);
    CHECK_EQUAL_HEX(target.pixmap.pixelAtPosition(1, 1), first);
    // The colour's proportions survive: red brightest, blue dimmest.
    CHECK(RedFromPixel(first) > GreenFromPixel(first) &&
          GreenFromPixel(first) > BlueFromPixel(first));
}

// The outer radius of 6 stays under the limit of 8, so the glows go through the kernel here as
// well.
TEST_F(StarShape, ShapeTypesFollowTheirProfiles) {
    const NoCache uncached;
    const SampleKernel kernel = KernelOfSpread(0.01f);
    struct Case {
        int32_t type;
        float inner;
        float outer;
        uint32_t points;
        bool centreLit;        // the kernel's outer samples light even a glow's centre
        bool outwardBrighter;  // a pixel at radius 4 brighter than one at radius 1
    };
    constexpr Case kCases[] = {
        {StarShapeRing, 0.0f, 6.0f, 0, true, false},
        {StarShapeRing, 3.0f, 6.0f, 0, false, true},
        {StarShapeGradient, 0.0f, 6.0f, 0, true, false},
        {StarShapePowerGradient, 0.0f, 6.0f, 0, true, false},
        {StarShapeReverseGradient, 0.0f, 6.0f, 0, false, true},
        {StarShapeGradientSpokes, 0.5f, 6.0f, 4, true, false},
        {StarShapeStar, 0.5f, 6.0f, 4, true, false},
    };
    for (const Case& c : kCases) {
        OwnedPixmap target;
        target.pixmap = Pixmap::create(16, 16);
        CHECK_EQUAL(StarShape::build(kernel, target.pixmap, {8.0f, 8.0f}, c.inner, c.outer,
                                     c.points, 0.0f, c.type, 0xFFFFFF),
                    Ok);
        const uint32_t centre = PixelBrightness(target.pixmap.pixelAtPosition(8, 8));
        // The three pixels read lie at radius 0, 1 and 4 on the row to the right of the centre.
        // The ring from 3 to 6 therefore has its first two in the hole and the third in the band.
        CHECK_EQUAL(c.centreLit, centre > 0);
        const uint32_t near = PixelBrightness(target.pixmap.pixelAtPosition(9, 8));
        const uint32_t far = PixelBrightness(target.pixmap.pixelAtPosition(12, 8));
        // False also covers equal brightness, which is what a plain disc gives at radius 1 and 4.
        CHECK_EQUAL(c.outwardBrighter, far > near);
        // Nothing beyond the outer radius plus the kernel's reach.
        CHECK_EQUAL(target.pixmap.pixelAtPosition(15, 15), 0u);
    }
}

TEST_F(StarShape, PointedStarLightsItsPointsAndNotBetween) {
    const NoCache uncached;
    const SampleKernel kernel = KernelOfSpread(0.01f);
    OwnedPixmap target;
    target.pixmap = Pixmap::create(32, 32);
    // Four points, the first along +x; y runs down, so the second points up.
    StarShape::build(kernel, target.pixmap, {16.0f, 16.0f}, 1.0f, 10.0f, 4, 0.0f, StarShapeStar,
                     0xFFFFFF);
    CHECK(PixelBrightness(target.pixmap.pixelAtPosition(24, 16)) > 0);
    CHECK(PixelBrightness(target.pixmap.pixelAtPosition(16, 8)) > 0);
    CHECK(PixelBrightness(target.pixmap.pixelAtPosition(8, 16)) > 0);
    // This pixel is 5 right and 5 up, 7.07 from the centre and so well within the outer radius of
    // 10. It is dark because of its direction, halfway between two points, not because of its
    // distance.
    CHECK_EQUAL(PixelBrightness(target.pixmap.pixelAtPosition(21, 11)), 0u);
    // Turned by 45 degrees, the diagonals carry the points.
    target.pixmap.fill(0);
    // The target had to be blackened first, since build adds to what is there and the first star's
    // points would still be lit. The angle is pi / 4, half the spacing of four points.
    StarShape::build(kernel, target.pixmap, {16.0f, 16.0f}, 1.0f, 10.0f, 4, 0.7853982f,
                     StarShapeStar, 0xFFFFFF);
    CHECK(PixelBrightness(target.pixmap.pixelAtPosition(21, 11)) > 0);
    CHECK_EQUAL(PixelBrightness(target.pixmap.pixelAtPosition(24, 16)), 0u);
}

TEST_F(StarShape, LargeGlowSkipsTheKernel) {
    // The limit itself belongs to the glows drawn without the kernel: 8.0 skips it and 7.9 still
    // uses it. Rings and pointed stars keep it even at radius 50, as their edges need the
    // smoothing.
    CHECK_EQUAL(StarShape::usesKernel(StarShapeGradient, 8.0f), false);
    CHECK_EQUAL(StarShape::usesKernel(StarShapeReverseGradient, 9.0f), false);
    CHECK_EQUAL(StarShape::usesKernel(StarShapePowerGradient, 7.9f), true);
    CHECK_EQUAL(StarShape::usesKernel(StarShapeRing, 50.0f), true);
    CHECK_EQUAL(StarShape::usesKernel(StarShapeStar, 50.0f), true);
    // Evaluated once at the pixel: the centre of a gradient glow gets the full colour.
    const SampleKernel kernel = KernelOfSpread(0.01f);
    OwnedPixmap target;
    target.pixmap = Pixmap::create(40, 40);
    StarShape::build(kernel, target.pixmap, {20.0f, 20.0f}, 0.0f, 10.0f, 0, 0.0f, StarShapeGradient,
                     0xFFFFFF);
    // Its centre pixel gets the whole colour, not a black hole.
    CHECK_EQUAL_HEX(target.pixmap.pixelAtPosition(20, 20), 0xFFFFFFu);
    // Five pixels out of a radius of 10 gives weight 0.5, and 255 x 0.5 = 127.5 is truncated to
    // 127, which is 0x7F.
    CHECK_EQUAL_HEX(target.pixmap.pixelAtPosition(25, 20), 0x7F7F7Fu);
}

TEST_F(StarShape, ClippedAtEveryEdgeAndNeverOutside) {
    const NoCache uncached;
    const SampleKernel kernel = KernelOfSpread(0.33f);
    // The target is a view inside a larger pixmap whose border must stay untouched.
    OwnedPixmap whole;
    whole.pixmap = Pixmap::create(20, 20);
    const Pixmap view = whole.pixmap.clipRect(4, 4, 12, 12);
    // In the view's coordinates, 0 to 11 both ways. The first four centres lie on or beyond an
    // edge with the radius of 4 still reaching in; (6, 14) is 3 below the last row. The others
    // touch nothing, and -1e30 and NAN have no int32_t value, so they must be dealt with before
    // any conversion to whole pixels.
    const Vec2 kCentres[] = {{0.0f, 0.0f},     {11.5f, 6.0f}, {-2.0f, 5.0f},  {6.0f, 14.0f},
                             {-40.0f, -40.0f}, {1e9f, 3.0f},  {3.0f, -1e30f}, {NAN, 4.0f}};
    for (const Vec2& c : kCentres) {
        // A shape that misses the target, or has a NaN centre, still answers Ok: only the
        // arguments listed for build are refused, and the centre is not among them.
        CHECK_EQUAL(StarShape::build(kernel, view, c, 0.0f, 4.0f, 0, 0.0f, StarShapeRing, 0xFFFFFF),
                    Ok);
        CHECK_EQUAL(StarShape::build(kernel, view, c, 0.5f, 4.0f, 5, 1.0f, StarShapeStar, 0xFFFFFF),
                    Ok);
    }
    // A huge disc covers the view and stops at its edges.
    CHECK_EQUAL(
        StarShape::build(kernel, view, {6.0f, 6.0f}, 0.0f, 1e30f, 0, 0.0f, StarShapeRing, 0x808080),
        Ok);
    // Every pixel of the view is lit, and not one outside it.
    for (int32_t y = 0; y < 20; ++y) {
        for (int32_t x = 0; x < 20; ++x) {
            // The view starts at (4, 4) and is 12 wide and high, so it covers 4 to 15 of the whole
            // pixmap.
            const bool inside = x >= 4 && x < 16 && y >= 4 && y < 16;
            const uint32_t p = whole.pixmap.pixelAtPosition(x, y);
            if (inside) CHECK(PixelBrightness(p) > 0);
            if (!inside) CHECK_EQUAL_HEX(0u, p);
        }
    }
}

// The radius of 1e30 lets the star reach the target from a centre far outside it. Floats near 1e9
// are 64 apart, so such a centre has no sub-pixel part left, and -3e9 does not even fit an
// int32_t.
TEST_F(StarShape, FarCentreOfAHugeStarIsDrawnUncached) {
    const SampleKernel kernel = KernelOfSpread(0.01f);
    for (const Vec2& c : {Vec2{1e9f, 6.0f}, Vec2{6.0f, -3e9f}}) {
        OwnedPixmap uncachedTarget;
        uncachedTarget.pixmap = Pixmap::create(12, 12);
        {
            const NoCache uncached;
            StarShape::build(kernel, uncachedTarget.pixmap, c, 0.5f, 1e30f, 5, 1.0f, StarShapeStar,
                             0xFFFFFF);
        }
        const ScopedCache scoped(1 << 16);
        OwnedPixmap target;
        target.pixmap = Pixmap::create(12, 12);
        CHECK_EQUAL(StarShape::build(kernel, target.pixmap, c, 0.5f, 1e30f, 5, 1.0f, StarShapeStar,
                                     0xFFFFFF),
                    Ok);
        // Room is not the reason: the target has 144 pixels and the pool 65,536 floats. The star
        // must have bypassed the cache, and the next check shows that its image did not suffer.
        CHECK_EQUAL(0, scoped.cache.usedFloats());
        CHECK(PixelsOf(target.pixmap) == PixelsOf(uncachedTarget.pixmap));
    }
}

TEST_F(StarShape, CachedPointedStarAddsTheSameWeightsAgain) {
    const ScopedCache scoped(1 << 16);
    const SampleKernel kernel = KernelOfSpread(0.01f);
    OwnedPixmap target;
    target.pixmap = Pixmap::create(24, 24);
    StarShape::build(kernel, target.pixmap, {12.0f, 12.0f}, 1.0f, 5.0f, 5, 0.3f, StarShapeStar,
                     0x402010);
    // Taken after the first drawing, which reserves the weights. The second must find them under
    // the same key, so the count may not grow.
    const int32_t used = scoped.cache.usedFloats();
    CHECK(used > 0);
    const std::vector<uint32_t> once = PixelsOf(target.pixmap);
    StarShape::build(kernel, target.pixmap, {12.0f, 12.0f}, 1.0f, 5.0f, 5, 0.3f, StarShapeStar,
                     0x402010);
    CHECK_EQUAL(scoped.cache.usedFloats(), used);
    // The second star was added on top of the first. Equal weights give equal truncated amounts,
    // so a pixel holds twice its first value; the brightest possible channel goes from 0x40 to
    // 0x80 and does not saturate.
    const std::vector<uint32_t> twice = PixelsOf(target.pixmap);
    for (size_t i = 0; i < once.size(); ++i)
        CHECK_EQUAL_HEX(twice[i], AddPixelsSaturated(once[i], once[i]));
    // Read back, the weights give what drawing uncached gives.
    const NoCache uncached;
    // StarImage repeats the size, radii, points and angle used above, and they must be kept in
    // step for this comparison to hold.
    CHECK(StarImage(kernel, {12.0f, 12.0f}, 0x402010) == once);
}

TEST_F(StarShape, CacheKeepsSubpixelCentresAndClippingApart) {
    const SampleKernel kernel = KernelOfSpread(0.01f);
    // The first four differ in the fraction of a pixel. The last two share the fraction 0.5 but
    // are cut by opposite edges, so a key made from the fraction alone would mix up their weights.
    const Vec2 kCentres[] = {{12.0f, 12.0f},     {12.25f, 12.0f}, {12.0f, 12.5f},
                             {12.125f, 12.875f}, {0.5f, 12.0f},   {23.5f, 12.0f}};
    std::vector<std::vector<uint32_t>> uncachedImages;
    {
        const NoCache uncached;
        for (const Vec2& c : kCentres) uncachedImages.push_back(StarImage(kernel, c));
    }
    // A star moved by a quarter pixel is drawn differently, so each needs its own weights.
    CHECK(uncachedImages[0] != uncachedImages[1]);
    const ScopedCache scoped(1 << 16);
    // The first pass meets new keys and stores weights; the second asks for the same keys again.
    // Even with a weight for each of the 576 target pixels, six images take 3,456 floats, so the
    // pool does not run out.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < std::size(kCentres); ++i) {
            CHECK(StarImage(kernel, kCentres[i]) == uncachedImages[i]);
        }
    }
}

TEST_F(StarShape, FullPoolStillDraws) {
    const SampleKernel kernel = KernelOfSpread(0.01f);
    std::vector<uint32_t> uncachedImage;
    {
        const NoCache uncached;
        uncachedImage = StarImage(kernel, {12.0f, 12.0f});
    }
    // Too small for a star of radius 5, so weightsFor gives null and the star has to be drawn
    // without stored weights.
    const ScopedCache tiny(16);
    CHECK(StarImage(kernel, {12.0f, 12.0f}) == uncachedImage);
    CHECK_EQUAL(tiny.cache.usedFloats(), 0);
    // After a reset a roomy cache fills again from the front.
    const ScopedCache roomy(1 << 16);
    // Drawn only to fill the pool; the image is not needed.
    StarImage(kernel, {12.0f, 12.0f});
    CHECK(roomy.cache.usedFloats() > 0);
    // Acts on roomy, the cache installed last, while tiny waits to be put back when roomy goes.
    ResetStarShapeCache();
    CHECK_EQUAL(roomy.cache.usedFloats(), 0);
    // After the reset the key is new again, so the weights are computed once more into the emptied
    // pool and must give the same image.
    CHECK(StarImage(kernel, {12.0f, 12.0f}) == uncachedImage);
}
