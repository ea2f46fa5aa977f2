// Tests of shared trail definitions: their renditions, rebuilding by scale, the built-in presets
// and the stub over a bare definition.
#include <cmath>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "pixmaps/Pixel.h"
#include "pixmaps/PixmapTestHelpers.h"
#include "rendering/StarShape.h"
#include "simulation/AccBuffer.h"
#include "simulation/BuiltinTrailDefs.h"
#include "simulation/StubTrailDefApi.h"
#include "simulation/TrailDef.h"
#include "simulation/TrailDefApi.h"
#include "simulation/TrailDefFactory.h"
#include "simulation/TrailDefParams.h"
#include "simulation/TrailKernelTable.h"

namespace {

// A factory of the test's own, deleted with every definition it still holds.
struct OwnedFactory {
    TrailDefFactory* factory = NewTrailDefFactory();
    OwnedFactory() = default;
    OwnedFactory(const OwnedFactory&) = delete;
    OwnedFactory& operator=(const OwnedFactory&) = delete;
    ~OwnedFactory() { DeleteTrailDefFactory(factory); }
};

// Releases the caller's reference at the end of the test.
struct Held {
    TrailDefApi* def;
    explicit Held(TrailDefApi* d) : def(d) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        if (def != nullptr) def->release();
    }
};

// Draws one frame of row 0, centred at (20, 20), and sums what it left. Images up to about 40
// pixels wide lie wholly inside the 64 x 64 pixmap, so no clipping lowers the sum.
int64_t BrightnessOfFrame(TrailDefApi& def, int32_t frame, float scale) {
    OwnedPixmap target;
    target.pixmap = Pixmap::create(64, 64);
    def.drawIntoPixmap(target.pixmap, {20.0f, 20.0f}, frame, 0, scale);
    return target.pixmap.brightnessSum();
}

}  // namespace

// Compares the live counts after a test with those before it, not with zero, so definitions that
// other code holds do not matter. A test must give back every definition it made before tearDown
// runs.
struct TrailDefFactoryFixture : TestFixture {
    int32_t live = 0;
    int32_t shared = 0;
    void setUp() override {
        live = TrailDef::liveCount();
        shared = TrailDefFactory::sharedCount();
    }
    void tearDown() override {
        CHECK_EQUAL(TrailDef::liveCount(), live);
        CHECK_EQUAL(TrailDefFactory::sharedCount(), shared);
    }
};

TEST_F(TrailDefFactory, BasicPresetDrawsItsRingAtItsOwnBrightness) {
    OwnedFactory owned;
    TrailDefParams params;
    params.setBasicPreset();
    Held held(owned.factory->getSharedTrailDef(params));
    TrailDefApi& def = *held.def;
    CHECK_EQUAL(def.frameCount(), 7);
    CHECK_EQUAL(def.rowCount(), 1);
    // The preset leaves widthMeters at 0, so widthPixels holds at any scale.
    CHECK_EQUAL(def.widthPixels(123.0f), 2);
    OwnedPixmap drawn;
    drawn.pixmap = Pixmap::create(16, 16);
    CHECK_EQUAL(def.drawIntoPixmap(drawn.pixmap, {5.0f, 5.0f}, 0, 0, 1.0f), Ok);
    // Sub-pixel position 0 puts the ring's centre on the image's first pixel.
    OwnedPixmap expected;
    expected.pixmap = Pixmap::create(16, 16);
    // The ring's radius is the preset's 0.6 times the image's 2 pixels, 1.2. With maxIntensity 0
    // the rendition keeps the drawn brightness and can be compared pixel for pixel.
    StarShape::build(KernelForSpread(0.0f), expected.pixmap.clipRect(5, 5, 2, 2), {0.0f, 0.0f},
                     0.0f, 1.2f, 0, 0.0f, StarShapeRing, 0xFF8050);
    CHECK(expected.pixmap.brightnessSum() > 0);
    std::vector<uint32_t> pixels(expected.pixmap.pixels, expected.pixmap.pixels + 256);
    CHECK_EQUAL(drawn.pixmap.comparePattern(0, 0, 16, 16, pixels.data(), 1), 0);
    // The frames are 0 to 6 and the only row is 0, so frame 7 and row 1 are the first ones out of
    // range.
    CHECK_EQUAL(def.drawIntoPixmap(drawn.pixmap, {5.0f, 5.0f}, 7, 0, 1.0f), 1);
    CHECK_EQUAL(def.drawIntoPixmap(drawn.pixmap, {5.0f, 5.0f}, 0, 1, 1.0f), 1);
}

TEST_F(TrailDefFactory, IntensitiesRampFromFirstToLast) {
    OwnedFactory owned;
    TrailDefParams params;
    params.setBasicPreset();
    params.variations[0].maxIntensity = 28;
    params.starImages[0].gammaCorrectionFactor = 0.0f;
    Held held(owned.factory->getSharedTrailDef(params));
    // round(28 x 0.5) = 14 then down to round(28 x 0.25) = 7, per pixel of the 2 x 2 image.
    constexpr int64_t kSums[] = {14 * 4, 14 * 4, 12 * 4, 11 * 4, 9 * 4, 8 * 4, 7 * 4};
    // Frame 0 must sum to 14 x 4 = 56 and frame 6 to 7 x 4 = 28; the first two frames are equally
    // bright.
    for (int32_t f = 0; f < 7; ++f) CHECK_EQUAL(BrightnessOfFrame(*held.def, f, 1.0f), kSums[f]);
    // With no intensity at all, the images keep their drawn brightness.
    params.variations[0].maxIntensity = 0;
    // The changed word makes this another block, so the factory builds a second definition while
    // the first is still held.
    Held raw(owned.factory->getSharedTrailDef(params));
    CHECK(raw.def != held.def);
    // The block still says 0.5 for the first frame and 0.25 for the last, but with maxIntensity 0
    // neither scale applies.
    CHECK_EQUAL(BrightnessOfFrame(*raw.def, 0, 1.0f), BrightnessOfFrame(*raw.def, 6, 1.0f));
}

TEST_F(TrailDefFactory, ScaleDependentDefinitionsRebuildForANewScale) {
    OwnedFactory owned;
    TrailDefParams params;
    params.setBasicPreset();
    // A width in metres takes the place of the preset's 2 pixels: 2 metres at 3 pixels per metre
    // make 6, and at 0.1 the resulting 0.2 of a pixel is raised to 1.
    params.widthMeters = 2.0f;
    Held held(owned.factory->getSharedTrailDef(params));
    TrailDefApi& def = *held.def;
    CHECK_EQUAL(def.frameCount(), 0);  // nothing built for scale 0
    CHECK_EQUAL(def.widthPixels(3.0f), 6);
    CHECK_EQUAL(def.widthPixels(0.1f), 1);
    AccBuffer buffer;
    buffer.resize(64, 64);
    // The first addition builds the renditions for its scale, which is why the frame count goes
    // from 0 to 7.
    CHECK_EQUAL(def.addToAccBuffer(buffer, 0, {30.0f, 30.0f}, 0, 0, 3.0f), Ok);
    CHECK_EQUAL(def.frameCount(), 7);
    // Noted after the first build: another draw at scale 3 must reuse the images and leave the
    // count alone.
    const uint32_t count = TrailDef::updateCount;
    CHECK_EQUAL(def.addFrameToAccBuffer(buffer, 0, {30.0f, 30.0f}, 2, 0, 3.0f), Ok);
    CHECK_EQUAL(TrailDef::updateCount, count);
    // A new scale rebuilds: the old frames were drawn from, so buffers must forget them.
    CHECK_EQUAL(def.addToAccBuffer(buffer, 0, {30.0f, 30.0f}, 0, 0, 2.0f), Ok);
    CHECK_EQUAL(TrailDef::updateCount, count + 1);
    CHECK(BrightnessOfFrame(def, 0, 2.0f) > 0);
    CHECK_EQUAL(def.addToAccBuffer(buffer, 0, {30.0f, 30.0f}, 7, 0, 2.0f), 1);
    // unfreezeAll makes every definition rebuild at its next use.
    owned.factory->unfreezeAll();
    CHECK(BrightnessOfFrame(def, 0, 2.0f) > 0);
}

TEST_F(TrailDefFactory, RefusedBlocksDrawNothing) {
    OwnedFactory owned;
    struct Case {
        int32_t numRenditions;
        uint32_t durationSteps;
        int32_t widthPixels;
        int32_t numVariations;
    };
    // Each case changes one field of the basic preset (16 positions, 7 frames, 2 pixels, 1
    // variation). The last asks for 99 variations where the block has room for 4.
    constexpr Case kCases[] = {{9, 7, 2, 1},  {16, 0, 2, 1},  {16, 7, 0, 1},
                               {16, 7, 2, 0}, {16, 7, -5, 1}, {16, 7, 2, 99}};
    for (const Case& c : kCases) {
        TrailDefParams params;
        params.setBasicPreset();
        params.numRenditions = c.numRenditions;
        params.durationSteps = c.durationSteps;
        params.widthPixels = c.widthPixels;
        params.numVariations = c.numVariations;
        params.variations[0].imageRendererDef = 12;  // no such image: drawn as nothing
        Held held(owned.factory->getSharedTrailDef(params));
        OwnedPixmap target;
        target.pixmap = Pixmap::create(8, 8);
        held.def->drawIntoPixmap(target.pixmap, {4.0f, 4.0f}, 0, 0, 1.0f);
        CHECK_EQUAL(target.pixmap.brightnessSum(), 0);
    }
    // Too wide at a scale, a non-finite width or motion: refused, and drawing goes on.
    struct Wild {
        float widthMeters;
        float gravity;
        float scale;
    };
    // The first row asks for 60 x 1e6 = 60 million pixels. The others put a value that is not
    // finite, or a negative scale, into one field at a time.
    constexpr Wild kWild[] = {{60.0f, 0.0f, 1e6f}, {NAN, 0.0f, 2.0f},   {2.0f, NAN, 2.0f},
                              {2.0f, 0.0f, NAN},   {2.0f, 0.0f, -3.0f}, {INFINITY, 0.0f, 1.0f}};
    for (const Wild& w : kWild) {
        TrailDefParams params;
        params.setBasicPreset();
        params.widthMeters = w.widthMeters;
        params.variations[0].gravity = w.gravity;
        Held held(owned.factory->getSharedTrailDef(params));
        AccBuffer buffer;
        buffer.resize(32, 32);
        // Repeated so that a definition which has refused once is asked again in the same state.
        for (int32_t i = 0; i < 3; ++i) {
            held.def->addToAccBuffer(buffer, 0, {8.0f, 8.0f}, 0, 0, w.scale);
        }
        OwnedPixmap target;
        target.pixmap = Pixmap::create(32, 32);
        buffer.render(0, target.pixmap, 0, 0);
        // The width stays usable even where nothing can be built: 2 metres at a scale of -3 would
        // be -6 pixels, yet at least 1 is answered.
        CHECK(held.def->widthPixels(w.scale) >= 1);
    }
}

TEST_F(TrailDefFactory, BuiltinDefinitionsAreMadeOnceAndDraw) {
    struct Case {
        TrailDefApi* (*get)(int32_t);
        int32_t count;
    };
    const Case kFamilies[] = {{BuiltinMarkerTrailDef, 6}, {BuiltinSparkTrailDef, 8}};
    std::vector<TrailDefApi*> made;
    for (const Case& family : kFamilies) {
        // The built-in numbers start at 1, so 0 and count + 1 are the nearest ones outside the
        // family.
        CHECK(family.get(0) == nullptr);
        CHECK(family.get(family.count + 1) == nullptr);
        // The order in made matters below: markers take indices 0 to 5 and sparks 6 to 13. The
        // sized definitions follow from 14, two for each n.
        for (int32_t n = 1; n <= family.count; ++n) made.push_back(family.get(n));
    }
    for (int32_t n = 1; n <= 3; ++n) {
        // The step of 9 visits the smallest and the largest caliber class, 0 and 9.
        for (int32_t k = 0; k < 10; k += 9) made.push_back(BuiltinSizedTrailDef(n, k));
    }
    CHECK(BuiltinSizedTrailDef(4, 0) == nullptr);
    CHECK(BuiltinSizedTrailDef(1, 10) == nullptr);
    CHECK(BuiltinSizedTrailDef(1, -1) == nullptr);
    // Asking again must give the same pointer, not a second definition. Marker 2 was stored at
    // index 1, and sized 3 of class 9 came last.
    CHECK(BuiltinMarkerTrailDef(2) == made[1]);
    CHECK(BuiltinSizedTrailDef(3, 9) == made.back());
    for (TrailDefApi* def : made) {
        CHECK(def != nullptr);
        CHECK(BrightnessOfFrame(*def, 0, 1.0f) > 0);
    }
    // 20 metres at a scale of 1; the largest caliber's icon is 20 sqrt(20 / 12) wide.
    CHECK_EQUAL(made[0]->widthPixels(1.0f), 20);
    // 25.82 pixels are cut to 25, not rounded up to 26.
    CHECK_EQUAL(made.back()->widthPixels(1.0f), 25);
    // Indices 14 and 15 are sized definition 1 in classes 0 and 9, which must not look alike.
    CHECK(BrightnessOfFrame(*made[14], 0, 1.0f) != BrightnessOfFrame(*made[15], 0, 1.0f));
    // These references must go before the factory is pruned, since pruning passes over a
    // definition that anyone else still holds. Otherwise tearDown would find the counts raised.
    ReleaseBuiltinTrailDefs();
    // The process-wide factory holds none of them once they are released.
    TrailDefFactory::instance()->releaseUnused();
}

// Each caliber icon glows in the bright colour of its class and is sized by its caliber.
TEST(SizedPresetsTakeTheirClassColourAndSize) {
    struct Case {
        int32_t caliberClass;
        int32_t colour;
        float widthMeters;  // 20 sqrt(inches / 12)
    };
    // The widths belong to 5, 6, 7, 8, 10, 12, 14, 16, 18 and 20 inches. Class 5, for example, is
    // 12 inches and so exactly 20 metres, and class 0 is 20 sqrt(5 / 12) = 12.91.
    const Case kCases[] = {
        {0, 0x002DE8, 12.90994f}, {1, 0xE8000F, 14.14214f}, {2, 0x5E29BE, 15.27525f},
        {3, 0xE7D000, 16.32993f}, {4, 0x00CFE7, 18.25742f}, {5, 0xE77200, 20.0f},
        {6, 0xC4E800, 21.60247f}, {7, 0xE80054, 23.09401f}, {8, 0x92DD0B, 24.49490f},
        {9, 0xFDA800, 25.81989f},
    };
    for (const Case& c : kCases) {
        for (int32_t n = 1; n <= 3; ++n) {
            TrailDefParams params;
            CHECK(SetSizedPreset(params, n, c.caliberClass));
            CHECK_EQUAL_HEX(c.colour, params.starImages[0].layers[0].color);
            CHECK(std::fabs(params.widthMeters - c.widthMeters) < 1e-4f);
            CHECK_EQUAL(n == 3 ? 1 : 0, params.isPuff);
        }
    }
    TrailDefParams params;
    CHECK(!SetSizedPreset(params, 1, 10));
    CHECK(!SetSizedPreset(params, 0, 0));
}

TEST_F(TrailDefFactory, StubForwardsToTheBareDefinition) {
    TrailDef* def = TrailDef::create();
    // One sub-pixel position, two rows, a side of 3 pixels and five frames, which the stub must
    // report below.
    CHECK_EQUAL(def->setImageArray(1, 2, 3, 0, 5, 1, 0), Ok);
    const std::vector<uint32_t> image(9, 0x404040u);
    CHECK_EQUAL(def->setImage(0, 0, 1, image.data(), nullptr), Ok);
    // Both rows need a sequence before the freeze is accepted. One image of 3 x 3 = 9 pixels
    // serves all five frames.
    CHECK_EQUAL(def->setImage(0, 1, 1, image.data(), nullptr), Ok);
    CHECK_EQUAL(def->freezeImages(), Ok);
    // With this second reference the definition outlives the stub's first release and its count
    // can still be read.
    def->addReference();
    StubTrailDefApi* stub = StubTrailDefApi::create(def);
    CHECK_EQUAL(stub->frameCount(), 5);
    CHECK_EQUAL(stub->rowCount(), 2);
    // A bare definition has a fixed side, so the scale of 7 changes nothing.
    CHECK_EQUAL(stub->widthPixels(7.0f), 3);
    CHECK_EQUAL(stub->referenceCount(), 2);
    AccBuffer buffer;
    buffer.resize(32, 32);
    CHECK_EQUAL(stub->addToAccBuffer(buffer, 0, {10.0f, 10.0f}, 0, 1, 1.0f), Ok);
    CHECK_EQUAL(stub->addFrameToAccBuffer(buffer, 0, {10.0f, 10.0f}, 5, 0, 1.0f), 1);
    CHECK(buffer.hasSpans());
    OwnedPixmap target;
    target.pixmap = Pixmap::create(8, 8);
    // The stub answers Ok here but adds nothing: the pixmap stays black.
    CHECK_EQUAL(stub->drawIntoPixmap(target.pixmap, {4.0f, 4.0f}, 0, 0, 1.0f), Ok);
    CHECK_EQUAL(target.pixmap.brightnessSum(), 0);
    stub->release();
    CHECK_EQUAL(def->referenceCount(), 1);
    stub->release();  // the last reference: definition and stub go
    CHECK(StubTrailDefApi::create(nullptr) == nullptr);
}
