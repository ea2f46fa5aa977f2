// Tests of the Simulator's view and camera: refused sizes, the layout of scene and buffer, the
// projection, the shell list, the wind switch and the picture around the scene.
#include <bit>
#include <cmath>
#include <limits>
#include <memory>

#include "CppUnitLite/TestHarness.h"
#include "pixmaps/Pixel.h"
#include "simulation/AccBuffer.h"
#include "simulation/BreakParams.h"
#include "simulation/Shell.h"
#include "simulation/ShellDef.h"
#include "simulation/ShellDefFactory.h"
#include "simulation/Simulator.h"
#include "simulation/SoundDefRef.h"

namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kSceneHeight = 365.76f;
constexpr int32_t kBar = 94;

bool Same(const Vec3& a, const Vec3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

std::unique_ptr<Simulator> Awake(int32_t w, int32_t h, int32_t aw = 4, int32_t ah = 3,
                                 float scene = kSceneHeight) {
    return std::unique_ptr<Simulator>(NewSimulator(w, h, aw, ah, 0, false, scene, kBar));
}

// A still shell of ten steps that breaks at its fifth into no stars, lighting the sky by the
// amount.
ShellDef* FlashDef(float skyLight) {
    ShellDef* def =
        ShellDef::create(0, 0, 1, SoundDefRef::none(), 10, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, nullptr);
    BreakParams p;
    p.clear();
    p.pattern = BreakPatternCodeBase;
    p.up = {0.0f, 1.0f, 0.0f};
    p.delaySteps = 4;
    p.skyLight = skyLight;
    def->setBreak(0, p, {nullptr, nullptr, nullptr}, {nullptr, nullptr});
    return def;
}

}  // namespace

struct SimulatorFixture : TestFixture {};

TEST_F(Simulator, RefusesCamerasWithoutSize) {
    struct Case {
        int32_t w, h, aw, ah;
        float scene;
        int32_t bar;
    };
    constexpr Case kRefused[] = {
        {0, 256, 4, 3, kSceneHeight, kBar},
        {512, -1, 4, 3, kSceneHeight, kBar},
        {512, 256, 0, 3, kSceneHeight, kBar},
        {512, 256, 4, -3, kSceneHeight, kBar},
        {512, 256, 4, 3, 0.0f, kBar},
        {512, 256, 4, 3, -10.0f, kBar},
        {512, 256, 4, 3, kNan, kBar},
        {512, 256, 4, 3, kInf, kBar},
        {512, 256, 4, 3, kSceneHeight, -1},
        {40000, 256, 4, 3, kSceneHeight, kBar},
        {512, 256, 32767, 1, kSceneHeight, kBar},
    };
    for (const Case& c : kRefused) {
        Simulator* simulator = NewSimulator(c.w, c.h, c.aw, c.ah, 0, false, c.scene, c.bar);
        CHECK(simulator == nullptr);
        delete simulator;
    }

    std::unique_ptr<Simulator> simulator = Awake(512, 256);
    const PixelSize area = simulator->renderArea();
    const float scale = simulator->pixelsPerMetre();
    CHECK(!simulator->setViewSize(0, 100));
    CHECK(!simulator->setViewSize(-5, 100));
    CHECK(!simulator->setViewSize(512, 0));
    CHECK(!simulator->setAspectRatio(0, 1));
    CHECK(!simulator->setAspectRatio(3, -2));
    CHECK(!simulator->setSceneHeight(0.0f));
    CHECK(!simulator->setSceneHeight(-1.0f));
    CHECK(!simulator->setSceneHeight(kNan));
    CHECK(!simulator->setAspectRatioAndSceneHeight(5, 3, kInf));
    CHECK(!simulator->setMinimumViewerDistance(kNan));
    CHECK(!simulator->setCameraX(kInf));
    CHECK(!simulator->setCameraTransition(2, kNan, 0.0f));
    CHECK(simulator->renderArea() == area);
    CHECK(simulator->pixelsPerMetre() == scale);
    CHECK_EQUAL(512, simulator->viewWidth());
    CHECK_EQUAL(256, simulator->viewHeight());
    CHECK(!simulator->isHibernating());
}

TEST_F(Simulator, SceneAndBufferFollowViewAspectAndBar) {
    struct Case {
        int32_t w, h, aw, ah;
        int32_t areaW, areaH, bufferW, bufferH, groundRow, accRows;
    };
    // The ground row is ceil(0.78 H) plus the rows the buffer overhangs above the scene.
    constexpr Case kCases[] = {
        {512, 256, 4, 3, 216, 162, 224, 192, 142, 160},
        {1280, 814, 5, 3, 1200, 720, 1216, 736, 570, 576},
        {16, 16, 4, 3, 32, 24, 32, 32, 23, 32},   // the smallest 4 : 3 scene
        {100, 60, 1, 1, 60, 60, 64, 64, 49, 64},  // the bar leaves no room
        {64, 256, 4, 3, 64, 48, 64, 64, 46, 64},
    };
    for (const Case& c : kCases) {
        std::unique_ptr<Simulator> simulator = Awake(c.w, c.h, c.aw, c.ah);
        CHECK(simulator != nullptr);
        CHECK_EQUAL(c.areaW, simulator->renderArea().width);
        CHECK_EQUAL(c.areaH, simulator->renderArea().height);
        CHECK_EQUAL(c.bufferW, simulator->accBufferSize().width);
        CHECK_EQUAL(c.bufferH, simulator->accBufferSize().height);
        CHECK_EQUAL(c.groundRow, simulator->groundRow());
        CHECK_EQUAL(c.accRows, simulator->accBufferRows());
        CHECK_EQUAL(c.bufferW, simulator->accBuffer()->width());
        CHECK_EQUAL(c.accRows, simulator->accBuffer()->height());
    }
    // A camera transition keeps the buffer's full height.
    std::unique_ptr<Simulator> moving = Awake(512, 256);
    CHECK(moving->setCameraTransition(1, 0.5f, 2.0f));
    CHECK_EQUAL(192, moving->accBufferRows());
    CHECK_EQUAL(192, moving->accBuffer()->height());
    CHECK(!moving->setCameraTransition(1, 0.5f, 2.0f));
    CHECK(moving->setCameraTransition(0, 0.0f, 0.0f));
    CHECK_EQUAL(160, moving->accBufferRows());
    // Without the bar a 5 : 3 view is all scene; a negative bar or the same one changes nothing.
    std::unique_ptr<Simulator> framed = Awake(1280, 768, 5, 3);
    CHECK_EQUAL(1123, framed->renderArea().width);
    CHECK(framed->setBottomBarHeight(0));
    CHECK_EQUAL(0, framed->bottomBarHeight());
    CHECK_EQUAL(1280, framed->renderArea().width);
    CHECK_EQUAL(768, framed->renderArea().height);
    CHECK(!framed->setBottomBarHeight(0));
    CHECK(!framed->setBottomBarHeight(-1));
    CHECK(framed->setBottomBarHeight(kBar));
    CHECK_EQUAL(1123, framed->renderArea().width);
}

TEST_F(Simulator, CameraStandsBackToSeeTheScene) {
    // Half the lens's vertical field of view, and the distance that shows a quarter of the scene
    // height within it.
    const double lens = std::atan(0.5 * std::tan(17.5 * 3.14159265358979323846 / 180.0));
    for (float scene : {kSceneHeight, 20.0f}) {
        std::unique_ptr<Simulator> simulator = Awake(512, 256, 4, 3, scene);
        const CameraProjection& p = simulator->projection();
        const double expected = std::max(0.25 * scene / std::sin(lens), 91.44);
        CHECK(std::fabs(p.viewerDistance - expected) < 1e-3);
        CHECK(p.pixelsPerMetre == 162.0f / scene);
        CHECK(p.centre.x == 107.5f && p.centre.y == 0.78f * 162.0f);
        CHECK(std::fabs(std::cos(p.angleRadians) - 0.25 * scene / expected) < 1e-5);
        CHECK(p.halfWidthFactor == 4.0f * p.halfHeightFactor / 3.0f);
    }
    // The minimum distance is at least a metre; a small scene is seen from the minimum.
    std::unique_ptr<Simulator> near = Awake(512, 256, 4, 3, 20.0f);
    CHECK(near->setMinimumViewerDistance(0.5f));
    CHECK(std::fabs(near->projection().viewerDistance - 5.0 / std::sin(lens)) < 1e-3);
    CHECK(!near->setMinimumViewerDistance(0.25f));
}

TEST_F(Simulator, ProjectionMapsMetresToPixels) {
    std::unique_ptr<Simulator> simulator = Awake(512, 256);
    const CameraProjection& p = simulator->projection();
    const float d = p.viewerDistance;
    Vec2 s;
    CHECK(simulator->screenFromWorld({0.0f, 0.0f, 0.0f}, s));
    CHECK(s.x == p.centre.x && s.y == p.centre.y);
    CHECK(simulator->screenFromWorld({10.0f, 20.0f, 0.0f}, s));
    CHECK(s.x == p.centre.x + 10.0f * p.pixelsPerMetre);
    CHECK(s.y == p.centre.y - 20.0f * p.pixelsPerMetre);
    // Half way to the camera everything is twice as large.
    CHECK(simulator->screenFromWorld({10.0f, 0.0f, d / 2.0f}, s));
    CHECK(std::fabs(s.x - (p.centre.x + 20.0f * p.pixelsPerMetre)) < 1e-3f);
    CHECK(std::fabs(simulator->pixelsPerMetreAt({0.0f, 0.0f, d / 2.0f}) - 2.0f * p.pixelsPerMetre) <
          1e-5f);
    CHECK(simulator->pixelsPerMetreAt({0.0f, 0.0f, 0.0f}) == p.pixelsPerMetre);
    CHECK(simulator->pixelsPerMetreAt({0.0f, 0.0f, d}) == 1.0f);
    // Within a metre of the camera plane, or behind it, nothing is seen.
    CHECK(!simulator->screenFromWorld({0.0f, 0.0f, d - 0.5f}, s));
    CHECK(!simulator->screenFromWorld({0.0f, 0.0f, d + 10.0f}, s));
    CHECK(!simulator->screenFromWorld({kNan, 0.0f, kNan}, s));
    Vec3 w;
    CHECK(!simulator->worldFromScreen({1.0f, 1.0f}, d, w));

    // Screen to world is the inverse at the same depth.
    for (const Vec3 world :
         {Vec3{-30.0f, 80.0f, 0.0f}, Vec3{55.0f, 10.0f, -200.0f}, Vec3{5.0f, 150.0f, 300.0f}}) {
        CHECK(simulator->screenFromWorld(world, s));
        CHECK(simulator->worldFromScreen(s, world.z, w));
        CHECK(std::fabs(w.x - world.x) < 1e-3f && std::fabs(w.y - world.y) < 1e-3f);
        CHECK(w.z == world.z);
    }
    // The camera's x moves the picture; the shells see pixels of the buffer.
    CHECK(simulator->setCameraX(5.0f));
    CHECK(simulator->screenFromWorld({5.0f, 0.0f, 0.0f}, s));
    CHECK(s.x == p.centre.x);
    Vec2 b;
    CHECK(simulator->project({5.0f, 0.0f, 0.0f}, b));
    CHECK(b.x == s.x + 4.0f && b.y == s.y + 15.0f);
}

TEST_F(Simulator, ShellsLiveInTheListUntilReleased) {
    const int32_t before = Shell::liveCount();
    {
        std::unique_ptr<Simulator> simulator = Awake(512, 256);
        ShellDef* def = DefaultShellDef(0);
        CHECK(def != nullptr);
        Shell* first = simulator->launchShell(def, 0, 1, 0, {}, {0.0f, 3.0f, 0.0f}, 0);
        Shell* second = simulator->launchShell(def, 0, 2, 0, {}, {1.0f, 3.0f, 0.0f}, 0);
        CHECK(simulator->firstShell() == second && second->next() == first);
        CHECK_EQUAL(2, first->referenceCount());
        first->release();
        second->release();
        CHECK_EQUAL(2, simulator->shellCount());
        for (int32_t frame = 0; frame < 5; ++frame) simulator->step(frame);
        CHECK(simulator->hasAccumulatedSpans());
        // A new size releases the shells, as their pixels no longer fit.
        CHECK(simulator->setViewSize(640, 480));
        CHECK_EQUAL(0, simulator->shellCount());
        simulator->launchShell(def, 0, 3, 0, {}, {}, 0)->release();
        simulator->setHibernating(true);
        CHECK_EQUAL(0, simulator->shellCount());
        simulator->setHibernating(false);
        simulator->launchShell(def, 0, 3, 0, {}, {}, 0)->release();
        simulator->clear();
        CHECK_EQUAL(0, simulator->shellCount());
        CHECK(!simulator->hasAccumulatedSpans());
        simulator->launchShell(def, 0, 3, 0, {}, {}, 0)->release();
    }
    CHECK_EQUAL(before, Shell::liveCount());
}

// A launch that names no definition is refused and leaves the shells in flight alone: the show
// engine launches from show data that may name none.
TEST_F(Simulator, LaunchWithoutDefinitionChangesNothing) {
    const int32_t before = Shell::liveCount();
    {
        std::unique_ptr<Simulator> simulator = Awake(640, 480);
        ShellDef* def = DefaultShellDef(0);
        CHECK(def != nullptr);
        Shell* flying = simulator->launchShell(def, 0, 1, 0, {}, {0.0f, 3.0f, 0.0f}, 0);
        CHECK(simulator->launchShell(nullptr, 0, 1, 0, {0, 0, 0}, {0, 10, 0}, 0) == nullptr);
        CHECK(simulator->firstShell() == flying);
        CHECK_EQUAL(1, simulator->shellCount());
        CHECK_EQUAL(2, flying->referenceCount());
        flying->release();
        simulator->step(0);
        CHECK_EQUAL(1, simulator->shellCount());
    }
    CHECK_EQUAL(before, Shell::liveCount());
}

// The show's wind is the mean the gusts blow around: over hours its mean comes back, while at a
// step it ranges from calm to gusts of several times the mean, never against it. The wind at a
// step is the same over the whole scene, so a flight predicted for aiming meets the wind that
// the shell itself will fly in.
TEST_F(Simulator, WindGustsAroundTheShowsWind) {
    std::unique_ptr<Simulator> simulator = Awake(512, 256);
    constexpr Vec3 kShowWind{0.2f, 0.0f, 0.0f};
    constexpr int32_t kSteps = 400000;
    for (int32_t step = 0; step < 3000; step += 7) CHECK(Same(simulator->windAt(step, 3.0f), {}));
    simulator->setWind(kShowWind);
    CHECK(Same(simulator->wind(), kShowWind));
    double sum = 0.0;
    int32_t calm = 0;
    int32_t gusts = 0;
    int32_t wrong = 0;
    for (int32_t step = 0; step < kSteps; ++step) {
        const Vec3 w = simulator->windAt(step, 0.0f);
        sum += w.x;
        if (w.x < 0.1f * kShowWind.x) ++calm;
        if (w.x > 2.0f * kShowWind.x) ++gusts;
        if (w.x < 0.0f || w.y != 0.0f || w.z != 0.0f) ++wrong;
    }
    CHECK_EQUAL(0, wrong);
    CHECK(std::fabs(sum / kSteps / kShowWind.x - 1.0) < 0.02);
    CHECK(calm > kSteps / 20);
    CHECK(gusts > kSteps / 50);
    for (const int32_t step : {0, 17, 960, 123456}) {
        const Vec3 here = simulator->windAt(step, 0.0f);
        CHECK(Same(simulator->windAt(step, -250.0f), here));
        CHECK(Same(simulator->windAt(step, 400.0f), here));
        CHECK(Same(simulator->currentWind(step), here));
    }
    Simulator::setWindEnabled(false);
    const Vec3 off = simulator->windAt(10, 3.0f);
    Simulator::setWindEnabled(true);
    CHECK(Same(off, {}));
}

// Every simulator blows the one series of gusts, so a show plays in the same wind wherever and
// whenever it is played; its first seconds are no lull. The series is pinned by a hash.
TEST_F(Simulator, EverySimulatorBlowsTheSameGusts) {
    std::unique_ptr<Simulator> a = Awake(512, 256);
    std::unique_ptr<Simulator> b = Awake(640, 480);
    const Vec3 showWind{-0.1f, 0.02f, 0.05f};
    a->setWind(showWind);
    b->setWind(showWind);
    uint32_t hash = 2166136261u;
    int32_t differing = 0;
    int32_t calm = 0;
    for (int32_t step = 0; step < 2000; ++step) {
        const Vec3 w = a->windAt(step, 0.0f);
        if (!Same(w, b->windAt(step, 0.0f))) ++differing;
        if (step < 200 && std::fabs(w.x) < 0.1f * std::fabs(showWind.x)) ++calm;
        for (const float c : {w.x, w.y, w.z})
            hash = (hash ^ std::bit_cast<uint32_t>(c)) * 16777619u;
    }
    CHECK_EQUAL(0, differing);
    CHECK_EQUAL(0, calm);
    CHECK_EQUAL_HEX(0xdf1d709cu, hash);
}

TEST_F(Simulator, SceneIsDrawnAboveTheBarInsideTheBorder) {
    std::unique_ptr<Simulator> simulator = Awake(512, 256);
    simulator->setBorderColor(0x123456);
    Pixmap sky = Pixmap::create(8, 8);
    sky.fill(0x304050);
    CHECK(simulator->setBackgroundImage(sky));
    CHECK(!simulator->setBackgroundImage(sky));
    sky.release();
    Pixmap pixmap = Pixmap::create(512, 256);
    pixmap.fill(0xFFFFFFFF);
    simulator->render(0, pixmap);
    // The 216 x 162 scene sits at (148, 0): the 162 rows above the bar. Its ground line is at
    // scene row 127; the buffer's rows end at 145 (160 less the 15 it overhangs).
    CHECK_EQUAL(0x304050, pixmap.pixelAtPosition(148, 0));
    CHECK_EQUAL(0x304050, pixmap.pixelAtPosition(363, 126));
    CHECK_EQUAL(0, pixmap.pixelAtPosition(250, 127));
    CHECK_EQUAL(0, pixmap.pixelAtPosition(250, 144));
    CHECK_EQUAL(0x304050, pixmap.pixelAtPosition(250, 145));
    CHECK_EQUAL(0x304050, pixmap.pixelAtPosition(250, 161));
    CHECK_EQUAL(0x123456, pixmap.pixelAtPosition(147, 50));
    CHECK_EQUAL(0x123456, pixmap.pixelAtPosition(364, 50));
    CHECK_EQUAL(0x123456, pixmap.pixelAtPosition(250, 162));
    CHECK_EQUAL(0x123456, pixmap.pixelAtPosition(511, 255));
    CHECK(Simulator::lastToRender() == simulator.get());
    // A pixmap smaller than the scene gets what fits and nothing outside.
    Pixmap small = Pixmap::create(100, 40);
    simulator->render(0, small);
    CHECK_EQUAL(0x304050, small.pixelAtPosition(50, 0));
    small.release();
    pixmap.release();
}

TEST_F(Simulator, BreaksBrightenTheBackground) {
    struct Case {
        int32_t flashes;
        float skyLight;
        int32_t mode;
        uint32_t background;  // 0x304050 plus itself shifted right by the mode
    };
    constexpr Case kCases[] = {
        {0, 0.0f, 8, 0x304050}, {1, 0.3f, 3, 0x36485A}, {1, 0.5f, 2, 0x3C5064},
        {1, 0.8f, 1, 0x486078}, {2, 0.5f, 0, 0x6080A0}, {3, 0.5f, 0, 0x6080A0},
    };
    const int32_t before = ShellDef::liveCount();
    Pixmap sky = Pixmap::create(4, 4);
    sky.fill(0x304050);
    Pixmap pixmap = Pixmap::create(512, 256);
    for (const Case& c : kCases) {
        std::unique_ptr<Simulator> simulator = Awake(512, 256);
        simulator->setBackgroundImage(sky);
        ShellDef* def = FlashDef(c.skyLight);
        for (int32_t i = 0; i < c.flashes; ++i) {
            simulator->launchShell(def, 0, i, 0, {0.0f, 50.0f, 0.0f}, {}, 0)->release();
        }
        def->release();
        for (int32_t frame = 0; frame < 5; ++frame) simulator->step(frame);  // the fifth breaks
        CHECK_EQUAL(c.mode, simulator->backgroundMode());
        CHECK(simulator->skyLight() == std::min(c.skyLight * static_cast<float>(c.flashes), 1.0f));
        simulator->render(5, pixmap);
        CHECK_EQUAL(c.background, pixmap.pixelAtPosition(250, 20));
        simulator->step(5);  // the light lasts one step
        CHECK_EQUAL(8, simulator->backgroundMode());
    }
    pixmap.release();
    sky.release();
    CHECK_EQUAL(before, ShellDef::liveCount());
}

TEST_F(Simulator, BackgroundCoversTheSceneCentred) {
    // Two columns, red and blue, scaled by 162 to 324 x 162 cover the 216 x 162 scene with 54
    // columns cut on each side: the colours meet at the scene's middle.
    std::unique_ptr<Simulator> simulator = Awake(512, 256);
    Pixmap image = Pixmap::create(2, 1);
    *image.pixelAddress(0, 0) = 0xFF0000;
    *image.pixelAddress(1, 0) = 0x0000FF;
    CHECK(simulator->setBackgroundImage(image));
    image.release();
    Pixmap pixmap = Pixmap::create(512, 256);
    simulator->render(0, pixmap);
    const PixelRect area = simulator->renderAreaIn(512, 256);
    CHECK_EQUAL(148, area.x);
    CHECK_EQUAL(0, area.y);
    CHECK_EQUAL(0xFF0000u, pixmap.pixelAtPosition(area.x, 10));
    CHECK_EQUAL(0xFF0000u, pixmap.pixelAtPosition(area.x + 107, 10));
    CHECK_EQUAL(0x0000FFu, pixmap.pixelAtPosition(area.x + 108, 10));
    CHECK_EQUAL(0x0000FFu, pixmap.pixelAtPosition(area.x + 215, 161));
    // An empty image takes the picture back to black.
    CHECK(simulator->setBackgroundImage(Pixmap{}));
    simulator->render(0, pixmap);
    CHECK_EQUAL(0u, pixmap.pixelAtPosition(area.x + 10, 10));
    pixmap.release();
}
