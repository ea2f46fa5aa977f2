// Tests of the engine's view settings, conversions, layout sizes, markers and playing.
#include <cmath>
#include <string>
#include <vector>

#include "engine/FireWindowShowFixture.h"
#include "pixmaps/Pixel.h"
#include "platform/Files.h"
#include "simulation/Simulator.h"

namespace {

// The pixels a marker call leaves in a black 64 x 64 pixmap.
template <class Draw>
std::vector<uint32_t> Drawn(Draw draw) {
    std::vector<uint32_t> pixels(64 * 64, 0u);
    draw(Pixmap{64, 64, pixels.data(), 64});
    return pixels;
}

}  // namespace

// The view target goes in twentieths and comes back whole; a viewer distance given as a
// positive z is refused.
TEST_F(FireWindowShow, ViewSettingsReadBackAsTheyWereSet) {
    CHECK_EQUAL(Ok, engine->setViewTarget(show, Vec3{20.0f, 40.0f, -60.0f}));
    const Vec3 target = engine->viewTarget(show);
    CHECK(target.x == 20.0f && target.y == 40.0f && target.z == -60.0f);
    const Vec3 kept = engine->activeShowRecord()->viewTarget();
    CHECK(kept.x == 1.0f && kept.y == 2.0f && kept.z == -3.0f);

    const float distance = engine->minimumViewerDistance(show);
    CHECK_EQUAL(1, engine->setMinimumViewerDistance(show, 5.0f));
    CHECK(engine->minimumViewerDistance(show) == distance);
    CHECK_EQUAL(Ok, engine->setMinimumViewerDistance(show, -150.0f));
    CHECK(engine->minimumViewerDistance(show) == -150.0f);

    CHECK_EQUAL(Ok, engine->setCameraX(show, 12.5f));
    CHECK(engine->cameraX(show) == 12.5f);
    CHECK_EQUAL(Ok, engine->setRenderMode(show, 3));
    CHECK_EQUAL(3, engine->renderMode(show));
    CHECK_EQUAL(Ok, engine->setSceneHeight(show, 300.0f));
    CHECK(engine->sceneHeight(show) == 300.0f);

    for (const ShowId unknown : {kUnknownShow, ShowIdNull}) {
        CHECK_EQUAL(1, engine->setViewTarget(unknown, Vec3{1.0f, 1.0f, 1.0f}));
        CHECK_EQUAL(1, engine->setCameraX(unknown, 1.0f));
        CHECK(engine->pixelsPerMeter(unknown) == 1.0f);
        CHECK(engine->sceneHeight(unknown) == 0.0f);
    }
}

// The view target is the show's wind, which the wind slider reads in m/s: 4 m/s in a new show,
// what an opened show's file states, and what the slider sets flies and is saved.
TEST_F(FireWindowShow, TheViewTargetIsTheShowsWind) {
    const auto windOf = [&](ShowId of) {
        char* bytes = nullptr;
        int32_t length = 0;
        if (engine->newSerializedShow(of, nullptr, &bytes, &length) != Ok) return std::string();
        const std::string text(bytes, static_cast<size_t>(length));
        FreeCharBuffer(&bytes);
        const size_t at = text.find("(windVelocity");
        return at != std::string::npos ? text.substr(at, text.find(')', at) + 2 - at)
                                       : std::string();
    };
    const ShowId fresh = engine->newShow(94);
    CHECK(engine->viewTarget(fresh).x == 4.0f);
    CHECK_EQUAL("(windVelocity #(4.0 0.0 0.0))", windOf(fresh).c_str());

    std::string bytes =
        FileBytes(BytesFromUtf8Wcs(std::wstring(DataDirectory()) + L"/unitTest/TestShow2Good.zes"));
    const size_t wind = bytes.find("#(4.0 0.0 0.0)");
    CHECK(wind != std::string::npos);
    bytes.replace(wind, 14, "#(2.0 0.0 -1.0)");
    const ShowId opened = openShow(bytes);
    const Vec3 read = engine->viewTarget(opened);
    CHECK(read.x == 2.0f && read.y == 0.0f && read.z == -1.0f);

    CHECK_EQUAL(Ok, engine->setViewTarget(opened, Vec3{-6.0f, 0.0f, 0.0f}));
    const Vec3 flown = engine->activeShowRecord()->simulator()->wind();
    CHECK(flown.x == -0.3f && flown.y == 0.0f && flown.z == 0.0f);
    CHECK_EQUAL("(windVelocity #(-6.0 0.0 0.0))", windOf(opened).c_str());
    // A wind that is no number is refused.
    CHECK_EQUAL(1, engine->setViewTarget(opened, Vec3{std::nanf(""), 0.0f, 0.0f}));
    CHECK_EQUAL("(windVelocity #(-6.0 0.0 0.0))", windOf(opened).c_str());
}

// A world point goes to the screen and back at its depth; the scale at depth 0 is the scene's.
TEST_F(FireWindowShow, WorldAndScreenPositionsConvertBothWays) {
    const Vec3 world{10.0f, 50.0f, -40.0f};
    Vec2 screen;
    CHECK_EQUAL(Ok, engine->clientPosFromPos(show, world, &screen));
    Vec3 back;
    CHECK_EQUAL(Ok, engine->posAtDepthUnderPos(show, world.z, screen, &back));
    CHECK(std::fabs(world.x - back.x) < 1e-3f && std::fabs(world.y - back.y) < 1e-3f);
    CHECK(back.z == world.z);
    WindowPoint rounded;
    CHECK_EQUAL(Ok, engine->roundedClientPosFromWorldPos(show, world, &rounded));
    CHECK_EQUAL(static_cast<int32_t>(RoundHalfEven(screen.x)), rounded.x);
    CHECK(engine->pixelsPerMeterAtDepth(show, 0.0f) == engine->pixelsPerMeter(show));
    CHECK(engine->pixelsPerMeterAtDepth(show, -100.0f) < engine->pixelsPerMeter(show));
    float width = 0.0f;
    CHECK_EQUAL(Ok, engine->clientBucketWidthAtPos(show, world, &width));
    CHECK(width == engine->activeShowRecord()->simulator()->pixelsPerMetreAt(world));
    // Behind the viewer nothing projects.
    const float behind = engine->activeShowRecord()->simulator()->projection().viewerDistance;
    CHECK_EQUAL(1, engine->clientPosFromPos(show, Vec3{0.0f, 0.0f, behind}, &screen));
    CHECK_EQUAL(1, engine->clientPosFromPos(kUnknownShow, world, &screen));

    WindowPoint origin;
    WindowSize size;
    CHECK_EQUAL(Ok, engine->viewClientRect(show, &origin, &size, WindowSize{512, 640}));
    Vec2 inWindow;
    CHECK_EQUAL(Ok, engine->windowPosFromPos(show, Vec2{100.0f, 80.0f}, &inWindow));
    CHECK(inWindow.x == 100.0f - static_cast<float>(origin.x));
    CHECK_EQUAL(1, engine->viewClientRect(show, nullptr, &size, WindowSize{512, 640}));
}

// Where the scene lies: in a pixmap as a view and its origin, a client point as a point of the
// scene, and a launch point as a client point, all at the place viewClientRect gives.
TEST_F(FireWindowShow, TheSceneLiesWhereTheViewRectangleIs) {
    WindowPoint origin;
    WindowSize size;
    CHECK_EQUAL(Ok, engine->viewClientRect(show, &origin, &size, WindowSize{512, 640}));
    CHECK(origin.x > 0 || origin.y > 0);
    std::vector<uint32_t> pixels(512 * 640, 0u);
    const Pixmap source{512, 640, pixels.data(), 512};
    Pixmap view;
    WindowPoint viewOrigin{-1, -1};
    CHECK_EQUAL(Ok, engine->projectToScreen(show, &view, &viewOrigin, &source));
    CHECK_EQUAL(origin.x, viewOrigin.x);
    CHECK_EQUAL(origin.y, viewOrigin.y);
    CHECK_EQUAL(size.width, view.width);
    CHECK_EQUAL(size.height, view.height);
    CHECK(view.pixels == source.pixelAddress(origin.x, origin.y) && view.stride == 512);

    Vec2 scene;
    CHECK_EQUAL(Ok,
                engine->posFromClientPos(show, &scene, WindowPoint{origin.x + 10, origin.y + 20},
                                         WindowSize{512, 640}));
    CHECK(scene.x == 10.0f && scene.y == 20.0f);

    const Vec3 launchPoint{20.0f, 0.0f, -60.0f};
    Vec2 screen;
    Vec2 client;
    CHECK_EQUAL(Ok, engine->clientPosFromPos(show, launchPoint, &screen));
    CHECK_EQUAL(Ok, engine->clientPosOfLaunchPoint(show, launchPoint, &client));
    CHECK(client.x == screen.x + static_cast<float>(origin.x) &&
          client.y == screen.y + static_cast<float>(origin.y));

    // Without a show, a source or an output: the failure, the view cleared, the origin (0, 0).
    const float behind = engine->activeShowRecord()->simulator()->projection().viewerDistance;
    CHECK_EQUAL(1, engine->clientPosOfLaunchPoint(show, Vec3{0.0f, 0.0f, behind}, &client));
    CHECK_EQUAL(1, engine->clientPosOfLaunchPoint(show, launchPoint, nullptr));
    CHECK_EQUAL(1, engine->clientPosOfLaunchPoint(kUnknownShow, launchPoint, &client));
    CHECK_EQUAL(1, engine->posFromClientPos(show, nullptr, origin, WindowSize{512, 640}));
    CHECK_EQUAL(1, engine->posFromClientPos(kUnknownShow, &scene, origin, WindowSize{512, 640}));
    for (const ShowId of : {show, kUnknownShow}) {
        view = source;
        viewOrigin = origin;
        CHECK_EQUAL(
            1, engine->projectToScreen(of, &view, &viewOrigin, of == show ? nullptr : &source));
        CHECK(view.pixels == nullptr && view.width == 0 && view.height == 0);
        CHECK(viewOrigin.x == 0 && viewOrigin.y == 0);
    }
    CHECK_EQUAL(1, engine->projectToScreen(show, nullptr, &viewOrigin, &source));
    CHECK_EQUAL(1, engine->projectToScreen(show, &view, nullptr, &source));
}

// The simulator setting is the rows kept free for the timeline: another height puts the scene
// elsewhere in the view at once; a height the page gives during a recording waits for its end.
TEST_F(FireWindowShow, TheSimulatorSettingIsTheTimelinesHeight) {
    CHECK_EQUAL(94, engine->simulatorSetting(show));
    WindowPoint before;
    CHECK_EQUAL(Ok, engine->viewClientRect(show, &before, nullptr, WindowSize{512, 640}));
    const int32_t changes = engine->activeShowRecord()->script()->showChangeCount();
    CHECK_EQUAL(Ok, engine->setSimulatorSetting(show, 94));
    CHECK_EQUAL(Ok, engine->setSimulatorSetting(show, 200));
    CHECK_EQUAL(200, engine->simulatorSetting(show));
    WindowPoint after;
    CHECK_EQUAL(Ok, engine->viewClientRect(show, &after, nullptr, WindowSize{512, 640}));
    CHECK(after.y != before.y);
    CHECK(engine->activeShowRecord()->needsUpdate());
    CHECK_EQUAL(changes, engine->activeShowRecord()->script()->showChangeCount());
    CHECK_EQUAL(1, engine->setSimulatorSetting(show, -1));
    CHECK_EQUAL(200, engine->simulatorSetting(show));
    CHECK_EQUAL(1, engine->setSimulatorSetting(kUnknownShow, 50));
    CHECK_EQUAL(0, engine->simulatorSetting(kUnknownShow));
}

// The player option is a flag of each show's own, kept until the page sets another.
TEST_F(FireWindowShow, ThePlayerOptionIsEachShowsOwn) {
    const ShowId fresh = engine->newShow(94);
    CHECK(!engine->playerOption(show));
    CHECK_EQUAL(Ok, engine->setPlayerOption(show, true));
    CHECK(engine->playerOption(show));
    CHECK(!engine->playerOption(fresh));
    engine->showRecordById(show)->reset();
    CHECK(engine->playerOption(show));
    CHECK_EQUAL(Ok, engine->setPlayerOption(show, false));
    CHECK(!engine->playerOption(show));
    CHECK_EQUAL(1, engine->setPlayerOption(kUnknownShow, true));
    CHECK(!engine->playerOption(kUnknownShow));
}

// The timeline's sizes follow the view's height within their limits.
TEST_F(FireWindowShow, LayoutSizesFollowTheViewHeight) {
    struct Case {
        int32_t height;
        float strip;
        float label;
    };
    for (const Case& c : {Case{100, 6.0f, 12.0f}, Case{400, 12.0f, 12.0f}, Case{1000, 16.0f, 12.0f},
                          Case{20, 6.0f, 4.0f}, Case{40, 6.0f, 6.0f}}) {
        const WindowSize view{300, c.height};
        CHECK(engine->stripHeightForView(view) == c.strip);
        CHECK(engine->labelSizeForView(view) == c.label);
        CHECK(engine->markerSizeForView(view, true) == c.strip * 0.28f);
        CHECK(engine->largeMarkerSizeForView(view) == c.strip * 0.18f * 3.0f);
    }
}

// A path marker that is not highlighted is the origin marker; kind 2 and size 0 draw nothing.
TEST_F(FireWindowShow, MarkersDrawTheirKinds) {
    const Vec2 centre{32.0f, 32.0f};
    const auto marker = [&](int32_t kind, float size, bool a, bool b) {
        return Drawn(
            [&](const Pixmap& target) { engine->drawMarker(target, kind, centre, size, a, b); });
    };
    CHECK(!AllBlack(marker(0, 120.0f, false, false)));
    CHECK(marker(1, 120.0f, false, true) == marker(3, 120.0f, false, true));
    CHECK(marker(1, 120.0f, false, false) == marker(3, 120.0f, false, false));
    CHECK(AllBlack(marker(2, 120.0f, true, true)));
    CHECK(AllBlack(marker(4, 120.0f, true, true)));
    CHECK(AllBlack(marker(0, 0.0f, true, true)));
}

// Each caliber icon draws; the star shapes they are made of stay cached for the process, so this
// test counts no cells.
TEST(FireWindowDrawsCaliberMarkers) {
    FireWindow engine;
    engine.initEngine(nullptr, 512, 640, 1);
    for (const bool selected : {false, true}) {
        for (const bool e : {false, true}) {
            CHECK(!AllBlack(Drawn([&](const Pixmap& target) {
                engine.drawCaliberMarker(target, Vec2{32.0f, 32.0f}, 1, 120.0f, selected, e,
                                         0.076f);
            })));
        }
    }
    CHECK(AllBlack(Drawn([&](const Pixmap& target) {
        engine.drawCaliberMarker(target, Vec2{32.0f, 32.0f}, 1, 0.0f, true, true, 0.076f);
    })));
}

// Only the active show is played or paused from the engine.
TEST_F(FireWindowShow, OnlyTheActiveShowIsPlayed) {
    const ShowId fresh = engine->newShow(94);
    CHECK_EQUAL(1, engine->setActiveShowPlaying(show, true));
    CHECK(!engine->isPlaying(show));
    CHECK_EQUAL(Ok, engine->setActiveShowPlaying(fresh, true));
    CHECK(engine->isPlaying(fresh));
    CHECK_EQUAL(Ok, engine->setActiveShowPlaying(fresh, false));
    CHECK(!engine->isPlaying(fresh));
    CHECK_EQUAL(ScriptPlayerPause, engine->showRecordById(fresh)->updateMode());
    CHECK_EQUAL(Ok, engine->setActiveShow(show));
    CHECK_EQUAL(Ok, engine->setActiveShowPlayheadPosition(show, 1800));
    CHECK_EQUAL(1800, engine->activeShowPlayheadPosition(show));
    CHECK_EQUAL(1, engine->setActiveShowPlayheadPosition(kUnknownShow, 1800));
    CHECK_EQUAL(1, engine->setOverlayTrees(ShowIdNull, nullptr, nullptr));
}
