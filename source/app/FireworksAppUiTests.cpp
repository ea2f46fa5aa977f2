// Tests of the application's interactive side over a headless window and the test engine: the
// sliders' arithmetic and the read-outs' texts, the controls' layout at a few client sizes,
// scripted mouse sequences on each player button, slider and the timeline, menu commands as
// command events done and undone, the refusals of bad input, and one frame pinned by its hash.
#include <cmath>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "app/AppTestDoubles.h"
#include "app/AppTimeConstants.h"
#include "app/FireworksApp.h"
#include "app/MenuCommands.h"
#include "app/OpenShowControls.h"
#include "app/UiTestEngine.h"
#include "engine/SimulationUpdateMode.h"
#include "pixmaps/PixmapTestHelpers.h"
#include "platform/DummyPixelWindow.h"
#include "platform/PixelWindow.h"
#include "platform/UiEvent.h"
#include "platform/Win32Input.h"
#include "platform/WindowTestDoubles.h"
#include "rendering/Button.h"
#include "values/WellKnownSymbols.h"

namespace {

constexpr int32_t kWidth = 640;
constexpr int32_t kHeight = 480;
// The timeline's four rows and its scroll-bar strip.
constexpr int32_t kTimelineHeight = 94;
constexpr int32_t kScrollBarTop = 72;

std::string Narrow(const wchar_t* text) {
    std::string narrow;
    for (const wchar_t* c = text; *c != 0; ++c) narrow += static_cast<char>(*c);
    return narrow;
}

UiEvent Move(WindowPoint point, bool leftDown) {
    UiEvent event;
    event.kind = UiEventMouseMove;
    event.point = point;
    event.buttons = leftDown ? MouseButtonLeft : 0;
    return event;
}

UiEvent LeftButton(WindowPoint point, int32_t action) {
    UiEvent event;
    MakeMouseButtonUiEvent(&event, MouseButtonLeft, action, point, nullptr,
                           action == MouseActionDown ? MouseButtonLeft : 0, 0);
    return event;
}

WindowPoint Centre(const Button& button, int32_t top = 0) {
    const WindowPoint at = button.currentPosition();
    return {at.x + button.size.width / 2, top + at.y + button.size.height / 2};
}

}  // namespace

struct FireworksAppUiFixture : TestFixture {
    DummyPixelWindow window;
    UiTestEngine* engine = nullptr;
    FireworksApp* app = nullptr;
    ShowId show = ShowIdNull;
    OwnedPixmap frame;

    void setUp() override {
        SetSimulationUpdateMode(SimulationUpdatePhysics);
        engine = new UiTestEngine();
        app = new FireworksApp(&window, engine);
        resize(kWidth, kHeight);
        show = app->newShow();
        CHECK(show != ShowIdNull);
    }

    void tearDown() override {
        if (app != nullptr) app->releaseFireworksAppApi();
        SetSimulationUpdateMode(SimulationUpdatePhysics);
    }

    void resize(int32_t width, int32_t height) {
        window.setClientSize(width, height);
        CHECK_EQUAL(0, app->setViewSize({width, height}));
        frame.pixmap.release();
        frame.pixmap = Pixmap::create(width, height);
    }

    void render() { app->render(frame.pixmap); }
    void send(const UiEvent& event) { app->onUiEvent(event); }

    void click(WindowPoint point) {
        send(Move(point, false));
        send(LeftButton(point, MouseActionDown));
        send(LeftButton(point, MouseActionUp));
        render();
    }

    // Presses at from, moves to to while held, and renders there; release() ends the drag.
    void drag(WindowPoint from, WindowPoint to) {
        send(Move(from, false));
        send(LeftButton(from, MouseActionDown));
        send(Move(to, true));
        render();
    }
    void release(WindowPoint at) {
        send(LeftButton(at, MouseActionUp));
        render();
    }

    [[nodiscard]] OpenShow& record() const { return *app->openShowFor(show); }
    [[nodiscard]] OpenShowControls& controls() const { return *record().controls(); }
    [[nodiscard]] UiTestEngine::Show& engineShow() const { return *engine->show(show); }
};

TEST_F(FireworksAppUi, SliderValuesTurnIntoWindAndSceneHeight) {
    struct Wind {
        float metresPerSecond;
        float value;
    };
    const Wind winds[] = {{-20.0f, 0.0f}, {-10.0f, 0.0f}, {0.0f, 0.5f},
                          {5.0f, 0.75f},  {10.0f, 1.0f},  {30.0f, 1.0f}};
    for (const Wind& w : winds) {
        CHECK(CenteredUnitFromValue({w.metresPerSecond, 7.0f, 7.0f}) == w.value);
    }
    CHECK(WindFromCenteredUnit(-1.0f) == -10.0f);
    CHECK(WindFromCenteredUnit(0.75f) == 5.0f);
    CHECK(WindFromCenteredUnit(3.0f) == 10.0f);
    struct Height {
        float metres;
        float factor;
    };
    const Height heights[] = {{0.0f, 1.0f}, {60.96f, 1.0f}, {609.6f, 0.0f}, {1000.0f, 0.0f}};
    for (const Height& h : heights) CHECK(DistanceFadeFactor(h.metres) == h.factor);
    // Half way down the slope, and back.
    CHECK(std::fabs(DistanceFadeFactor(335.28f) - 0.5f) < 1e-5f);
    CHECK(std::fabs(SceneHeightFromFadeFactor(0.5f) - 335.28f) < 1e-3f);
    CHECK(SceneHeightFromFadeFactor(0.0f) == 609.6f);
    CHECK(SceneHeightFromFadeFactor(-1.0f) == 609.6f);
    CHECK(SceneHeightFromFadeFactor(1.0f) == 60.96f);
}

TEST_F(FireworksAppUi, ReadOutsKeepTheirFormats) {
    struct Label {
        float input;
        const char* height;
        const char* wind;
    };
    // The height in metres; the wind as a slider value (0.5 calm, the ends 10 m/s either way).
    const Label labels[] = {
        {0.0f, "0'(0m)", "-22.4 mph (-36.0 km/h)"},
        {0.5f, "2'(1m)", "0.0 mph (0.0 km/h)"},
        {0.52f, "2'(1m)", "0.9 mph (1.4 km/h)"},
        {0.75f, "2'(1m)", "11.2 mph (18.0 km/h)"},
        {1.0f, "3'(1m)", "22.4 mph (36.0 km/h)"},
        {2.0f, "7'(2m)", "22.4 mph (36.0 km/h)"},
        {100.0f, "328'(100m)", "22.4 mph (36.0 km/h)"},
        {365.76f, "1200'(366m)", "22.4 mph (36.0 km/h)"},
    };
    for (const Label& label : labels) {
        wchar_t text[64];
        FormatHeightLabel(text, 64, label.input);
        CHECK_EQUAL(label.height, Narrow(text).c_str());
        FormatWindSpeedLabel(text, 64, label.input);
        CHECK_EQUAL(label.wind, Narrow(text).c_str());
    }
    // A buffer too small for the text keeps what fits, terminated.
    wchar_t small[4];
    FormatHeightLabel(small, 4, 100.0f);
    CHECK_EQUAL("328", Narrow(small).c_str());
}

// Before the first render every control waits off screen; the render lays them out for the
// client size: the player buttons in the timeline's scroll-bar strip, the sliders in the sky
// from 16 pixels down to just above the ground line.
TEST_F(FireworksAppUi, ControlsAreLaidOutForTheClientSize) {
    for (int32_t which = 0; which < kPlayerButtonCount; ++which) {
        CHECK_EQUAL(kOffScreen.x, controls().button(which).position.x);
        CHECK_EQUAL(false, controls().button(which).contains({0, kHeight - 20}));
    }
    CHECK_EQUAL(kOffScreen.y, controls().windSlider->position.y);
    struct Size {
        int32_t width;
        int32_t height;
    };
    const Size sizes[] = {{640, 480}, {320, 240}, {1000, 150}};
    for (const Size& size : sizes) {
        resize(size.width, size.height);
        render();
        const int32_t w = size.width;
        const int32_t y = size.height - kTimelineHeight + kScrollBarTop + 2;
        const int32_t expectedX[kPlayerButtonCount] = {0,      21,     w - 104, w - 83,
                                                       w - 62, w - 20, w - 41};
        for (int32_t which = 0; which < kPlayerButtonCount; ++which) {
            const Button& button = controls().button(which);
            CHECK_EQUAL(expectedX[which], button.position.x);
            CHECK_EQUAL(y, button.position.y);
            CHECK_EQUAL(20, button.size.width);
            CHECK_EQUAL(20, button.size.height);
        }
        const int32_t ground = size.height - kTimelineHeight - UiTestEngine::kGroundAboveViewBottom;
        const Button& wind = *controls().windSlider;
        CHECK_EQUAL(12, wind.position.x);
        CHECK_EQUAL(16, wind.position.y);
        CHECK_EQUAL(12, wind.endPosition.x);
        CHECK_EQUAL(ground - 15, wind.endPosition.y);
        const Button& zoom = *controls().zoomSlider;
        CHECK_EQUAL(w - 37, zoom.position.x);
        CHECK_EQUAL(16, zoom.position.y);
        CHECK_EQUAL(w - 37, zoom.endPosition.x);
        CHECK_EQUAL(ground - 20, zoom.endPosition.y);
    }
}

// One click on each player button, and what it changes.
TEST_F(FireworksAppUi, EachPlayerButtonDoesItsPart) {
    render();
    const auto clickButton = [&](int32_t which) { click(Centre(controls().button(which))); };
    CHECK_EQUAL(newShowPlayheadTu, engineShow().playhead);

    clickButton(PlayerButtonPlayPause);
    CHECK_EQUAL(true, engineShow().playing);
    CHECK_EQUAL(kPauseImageSet, controls().button(PlayerButtonPlayPause).imageSetIndex);
    clickButton(PlayerButtonPlayPause);
    CHECK_EQUAL(false, engineShow().playing);
    CHECK_EQUAL(0, controls().button(PlayerButtonPlayPause).imageSetIndex);

    clickButton(PlayerButtonNewTimeCue);
    CHECK_EQUAL(1, static_cast<int32_t>(record().cueMarkers().size()));
    CHECK_EQUAL(newShowPlayheadTu, record().cueMarkers().front().time);
    // One cue marker a time: a second at the playhead is refused.
    clickButton(PlayerButtonNewTimeCue);
    CHECK_EQUAL(1, static_cast<int32_t>(record().cueMarkers().size()));

    clickButton(PlayerButtonEnd);
    CHECK_EQUAL(UiTestEngine::kShowEndTu, engineShow().playhead);
    // Only a marker near the playhead is deleted.
    clickButton(PlayerButtonDeleteTimeCue);
    CHECK_EQUAL(1, static_cast<int32_t>(record().cueMarkers().size()));
    engine->setActiveShowPlayheadPosition(show, newShowPlayheadTu);
    clickButton(PlayerButtonDeleteTimeCue);
    CHECK_EQUAL(true, record().cueMarkers().empty());
    clickButton(PlayerButtonRewind);
    CHECK_EQUAL(0, engineShow().playhead);

    const int32_t modes[] = {TimelineLineView, TimelineIntensityView, TimelineEffectBars};
    for (const int32_t mode : modes) {
        clickButton(PlayerButtonViewMode);
        CHECK_EQUAL(mode, controls().viewMode);
        CHECK_EQUAL(mode, controls().button(PlayerButtonViewMode).imageSetIndex);
    }

    clickButton(PlayerButtonHeightAdjustment);
    CHECK_EQUAL(true, controls().slidersHidden);
    CHECK_EQUAL(kOffScreen.x, controls().zoomSlider->currentPosition().x);
    clickButton(PlayerButtonHeightAdjustment);
    CHECK_EQUAL(16, controls().zoomSlider->position.y);
}

// A press that starts off a button and is released on it clicks nothing; one that leaves the
// button before its release neither.
TEST_F(FireworksAppUi, OnlyAWholeClickOnAButtonCounts) {
    render();
    const WindowPoint play = Centre(controls().button(PlayerButtonPlayPause));
    const WindowPoint away{play.x + 200, play.y - 200};
    drag(away, play);
    release(play);
    CHECK_EQUAL(false, engineShow().playing);
    drag(play, away);
    release(away);
    CHECK_EQUAL(false, engineShow().playing);
    click(play);
    CHECK_EQUAL(true, engineShow().playing);
}

TEST_F(FireworksAppUi, SlidersSetTheWindAndTheSceneHeightWhileDragged) {
    render();
    CHECK(controls().windSlider->value == 0.5f);
    const WindowPoint windKnob = Centre(*controls().windSlider);
    drag(windKnob, {windKnob.x, -500});
    CHECK(engineShow().viewTarget.x == -10.0f);
    CHECK_EQUAL(SimulationUpdateInteractive, SimulationUpdateMode());
    send(Move({windKnob.x, 5000}, true));
    CHECK(engineShow().viewTarget.x == 10.0f);
    release({windKnob.x, 5000});
    CHECK_EQUAL(SimulationUpdatePhysics, SimulationUpdateMode());
    CHECK_EQUAL(2, engine->rebuilds);
    CHECK(controls().windSlider->value == 1.0f);

    // 1200 feet high: the knob stands a third of the way down the slope.
    const WindowPoint zoomKnob = Centre(*controls().zoomSlider);
    drag(zoomKnob, {zoomKnob.x, 5000});
    CHECK(engineShow().sceneHeight == 60.96f);
    send(Move({zoomKnob.x, -500}, true));
    CHECK(engineShow().sceneHeight == 609.6f);
    release({zoomKnob.x, -500});
    CHECK(controls().zoomSlider->value == 0.0f);
    CHECK_EQUAL(4, engine->rebuilds);
}

// The arrows scroll a tenth of the visible length, the thumb follows the pointer, and a press
// in the upper area puts the playhead under it.
TEST_F(FireworksAppUi, TheTimelineScrollsAndSetsThePlayhead) {
    render();
    Timeline& timeline = *controls().timeline;
    const int32_t top = kHeight - kTimelineHeight;
    click(Centre(timeline.rightArrow(), top));
    CHECK_EQUAL(120u, timeline.scrollPosition());
    click(Centre(timeline.leftArrow(), top));
    CHECK_EQUAL(0u, timeline.scrollPosition());

    // 2400 steps over a track of 640 - 235 pixels: 100 pixels are 593 steps.
    const WindowPoint thumb{100, top + kTimelineHeight - 10};
    drag(thumb, {thumb.x + 100, thumb.y});
    CHECK_EQUAL(593u, timeline.scrollPosition());
    CHECK_EQUAL(SimulationUpdateInteractive, SimulationUpdateMode());
    release({thumb.x + 100, thumb.y});
    CHECK_EQUAL(SimulationUpdatePhysics, SimulationUpdateMode());
    click(Centre(timeline.leftArrow(), top));
    click(Centre(timeline.leftArrow(), top));
    click(Centre(timeline.leftArrow(), top));
    click(Centre(timeline.leftArrow(), top));
    click(Centre(timeline.leftArrow(), top));
    CHECK_EQUAL(0u, timeline.scrollPosition());

    // x 320 of 640 is 54084.5 Tu into the visible minute, on the centisecond grid 54072.
    drag({320, top + 40}, {320, top + 40});
    CHECK_EQUAL(54072, engineShow().playhead);
    send(Move({0, top + 40}, true));
    CHECK_EQUAL(0, engineShow().playhead);
    CHECK_EQUAL(CursorResizeWestEast, app->cursorShape(0, MouseButtonLeft, {0, top + 40}));
    release({0, top + 40});
    CHECK_EQUAL(CursorHand, app->cursorShape(0, 0, Centre(timeline.leftArrow(), top)));
    CHECK_EQUAL(CursorArrow, app->cursorShape(0, 0, {kWidth / 2, kHeight / 2}));
}

// Each menu command as the page's menu event or the player's menu sends it: what it does, and
// undoing it.
TEST_F(FireworksAppUi, MenuCommandsDoTheirEditsAndAreUndone) {
    send(CommandUiEvent(MenuCommandEditAddLaunchPosition));
    CHECK_EQUAL(1, record().numLaunchPositions());
    send(CommandUiEvent(MenuCommandEditEditLaunchPosition));
    AppEvent event;
    app->nextEvent(&event);
    CHECK_EQUAL(symEditLaunchPosPropertiesEvent, event.kind);
    CHECK_EQUAL(record().selectedLaunchPosId(), event.id);
    send(CommandUiEvent(MenuCommandEditUndo));
    CHECK_EQUAL(0, record().numLaunchPositions());
    send(CommandUiEvent(MenuCommandEditRedo));
    CHECK_EQUAL(1, record().numLaunchPositions());

    send(CommandUiEvent(MenuCommandEditAddCueMarker));
    CHECK_EQUAL(1, static_cast<int32_t>(record().cueMarkers().size()));
    send(CommandUiEvent(MenuCommandEditRemoveCueMarker));
    CHECK_EQUAL(true, record().cueMarkers().empty());
    send(CommandUiEvent(MenuCommandEditUndo));
    CHECK_EQUAL(1, static_cast<int32_t>(record().cueMarkers().size()));
    send(CommandUiEvent(MenuCommandEditUndo));
    CHECK_EQUAL(true, record().cueMarkers().empty());

    // A deletion is the engine's edit: the application's record of it undoes the engine's step.
    send(CommandUiEvent(MenuCommandEditDelete));
    CHECK_EQUAL(0, engine->deletes);
    engine->addToSelectionSet(show, 1, false, false);
    send(CommandUiEvent(MenuCommandEditDelete));
    CHECK_EQUAL(1, engine->deletes);
    send(CommandUiEvent(MenuCommandEditUndo));
    CHECK_EQUAL(1, engine->undos);

    struct Transport {
        int32_t command;
        bool playing;
        Tu playhead;
    };
    const Transport transport[] = {
        {MenuCommandFilePlay, true, newShowPlayheadTu},
        {MenuCommandFileForward, true, newShowPlayheadTu + 1800},
        {MenuCommandFileFastForward, true, newShowPlayheadTu + 19800},
        {MenuCommandFilePause, false, newShowPlayheadTu + 19800},
        {MenuCommandFileBack, false, newShowPlayheadTu + 18000},
        {MenuCommandFileSeekToEnd, false, UiTestEngine::kShowEndTu},
        {MenuCommandFileFastBack, false, UiTestEngine::kShowEndTu - 18000},
        {MenuCommandFileRewind, false, 0},
        {MenuCommandFileFastBack, false, 0},
        {MenuCommandFilePlay, true, 0},
        {MenuCommandFileStop, false, 0},
    };
    for (const Transport& step : transport) {
        send(CommandUiEvent(step.command));
        CHECK_EQUAL(step.playing, engineShow().playing);
        CHECK_EQUAL(step.playhead, engineShow().playhead);
    }
}

// Commands of unknown ids, commands with no show, sizes of zero or less and events while no show
// is open are ignored with a line in the log.
TEST_F(FireworksAppUi, BadInputIsIgnoredWithALogLine) {
    const LogLines log;
    const int32_t undoRecords = app->numUndoRecords(show, -1);
    send(CommandUiEvent(0));
    send(CommandUiEvent(9999));
    CHECK(log.contains(L"Unknown menu command; ignored: menu command (9999)."));
    CHECK_EQUAL(undoRecords, app->numUndoRecords(show, -1));
    CHECK_EQUAL(1, app->setViewSize({0, 100}));
    CHECK_EQUAL(1, app->setViewSize({100, -1}));
    CHECK(log.contains(L"view size must be positive"));
    CHECK_EQUAL(kWidth, engine->viewSize().width);

    CHECK_EQUAL(0, app->closeShow(show));
    send(CommandUiEvent(MenuCommandEditUndo));
    CHECK(log.contains(L"No show is active for ID_EDIT_UNDO (1)."));
    click({5, kHeight - 10});
    CHECK_EQUAL(CursorArrow, app->cursorShape(0, 0, {5, kHeight - 10}));
    CHECK_EQUAL(0u, frame.pixmap.pixelAtPosition(5, kHeight - 10));
}

// At the end of a show one-shot playing stops there, and playing again starts it from the
// beginning; looping starts it again at once and plays on. The end is the show's own length once
// the page sets one. The window's items of the two modes show which is on.
TEST(FireworksAppPlaysToTheShowsEndOnceOrOverAgain) {
    FakeDesktop desktop;
    auto* window = static_cast<PixelWindow*>(NewPixelWindow(false));
    CHECK_EQUAL(0, window->insertMenuItem(L"Looping", false, false, 0, 0, MenuCommandFileLooping));
    CHECK_EQUAL(0, window->insertMenuItem(L"One-shot", false, false, 0, 1, MenuCommandFileOneShot));
    auto* engine = new UiTestEngine();
    auto* app = new FireworksApp(window, engine);
    const ShowId show = app->newShow();
    constexpr Tu kEnd = UiTestEngine::kShowEndTu;
    constexpr Tu kOwnEnd = 30 * 1800;
    // A command, or a tick with the playhead put there first (0: no command, -1: no tick).
    struct Step {
        int32_t command;
        Tu tickAt;
        Tu ownLength;
        bool playing;
        Tu playhead;
        bool looping;
    };
    const Step steps[] = {
        {MenuCommandFilePlay, -1, 0, true, newShowPlayheadTu, false},
        {0, kEnd - 90, 0, true, kEnd - 90, false},
        {0, kEnd + 45, 0, false, kEnd, false},
        {0, kEnd + 45, 0, false, kEnd + 45, false},
        {MenuCommandFilePlay, -1, 0, true, 0, false},
        {MenuCommandFileLooping, kEnd + 90, 0, true, 0, true},
        {0, kEnd - 90, 0, true, kEnd - 90, true},
        {MenuCommandFileOneShot, kOwnEnd, kOwnEnd, false, kOwnEnd, false},
        {MenuCommandFileLooping, -1, 0, false, kOwnEnd, true},
        {MenuCommandFilePlay, kOwnEnd + 18, 0, true, 0, true},
    };
    for (const Step& step : steps) {
        if (step.ownLength > 0) app->setShowDuration(show, step.ownLength);
        if (step.command != 0) app->onUiEvent(CommandUiEvent(step.command));
        if (step.tickAt >= 0) {
            engine->setActiveShowPlayheadPosition(show, step.tickAt);
            app->tick();
        }
        CHECK_EQUAL(step.playing, engine->show(show)->playing);
        CHECK_EQUAL(step.playhead, engine->show(show)->playhead);
        CHECK_EQUAL(step.looping, app->looping());
        bool looping = !step.looping;
        bool oneShot = step.looping;
        window->isMenuItemChecked(0, 0, &looping);
        window->isMenuItemChecked(0, 1, &oneShot);
        CHECK_EQUAL(step.looping, looping);
        CHECK_EQUAL(!step.looping, oneShot);
    }
    app->releaseFireworksAppApi();
    window->destroy();
}

// A frame of the fixture show: the sky, a launch position, a cue marker, the timeline with its
// scroll bar and the controls, with the wind slider's read-out while it is hovered.
TEST_F(FireworksAppUi, AFrameOfAShowIsPinned) {
    resize(320, 240);
    send(CommandUiEvent(MenuCommandEditAddLaunchPosition));
    send(CommandUiEvent(MenuCommandEditAddCueMarker));
    engine->setActiveShowPlayheadPosition(show, 30 * 1800);
    render();
    send(Move(Centre(*controls().windSlider), false));
    render();
    CHECK_EQUAL(true, controls().windSlider->isHighlighted());
    CHECK_EQUAL_HEX(0x296A1B69, PixmapHash(frame.pixmap));
}

// Where the playhead stands in the timeline's visible minute, as the timeline scrolls.
TEST_F(FireworksAppUi, PlayheadFractionFollowsTheVisiblePart) {
    render();
    float fraction = -1.0f;
    CHECK_EQUAL(0, app->playheadTimelineFraction(show, &fraction));
    CHECK(std::fabs(fraction - 200.0f / 1200.0f) < 1e-6f);
    engine->setActiveShowPlayheadPosition(show, 60 * 1800);
    CHECK_EQUAL(0, app->playheadTimelineFraction(show, &fraction));
    CHECK(fraction == 1.0f);
    click(Centre(controls().timeline->rightArrow(), kHeight - kTimelineHeight));
    CHECK_EQUAL(0, app->playheadTimelineFraction(show, &fraction));
    CHECK(std::fabs(fraction - 0.9f) < 1e-6f);
    CHECK_EQUAL(1, app->playheadTimelineFraction(show + 1, &fraction));
    CHECK_EQUAL(1, app->playheadTimelineFraction(show, nullptr));
}

// The launch position whose marker lies under the pointer becomes the current one; a pointer
// far from every marker leaves it as it was.
TEST_F(FireworksAppUi, TheLaunchPositionUnderThePointerBecomesCurrent) {
    const LaunchPosId first = app->addLaunchPosition(show, nullptr, nullptr);
    const LaunchPosId second = app->addLaunchPosition(show, nullptr, nullptr);
    const auto markerOf = [&](LaunchPosId id) {
        Vec2 screen;
        CHECK_EQUAL(
            0, engine->clientPosFromPos(show, record().launchPosition(id)->position(), &screen));
        return WindowPoint{static_cast<int32_t>(screen.x), static_cast<int32_t>(screen.y)};
    };
    const WindowPoint firstMarker = markerOf(first);
    const WindowPoint secondMarker = markerOf(second);
    // Twenty feet apart, 200 feet out: ten pixels.
    CHECK_EQUAL(10, secondMarker.x - firstMarker.x);
    send(Move({secondMarker.x + 3, secondMarker.y - 2}, false));
    app->updateCurrentLaunchPosition(show);
    CHECK_EQUAL(second, record().selectedLaunchPosId());
    send(Move({firstMarker.x, firstMarker.y + 4}, false));
    app->updateCurrentLaunchPosition(show);
    CHECK_EQUAL(first, record().selectedLaunchPosId());
    send(Move({firstMarker.x, firstMarker.y - 40}, false));
    app->updateCurrentLaunchPosition(show);
    CHECK_EQUAL(first, record().selectedLaunchPosId());
}

// The stand-alone window's show menu: one item per open show at the end of its last menu, the
// active one checked; choosing an item makes its show active, and a closed show's item goes.
// The commands come through the window's own command handling, as the desktop sends them.
TEST(FireworksAppShowMenuFollowsTheOpenShows) {
    FakeDesktop desktop;
    auto* window = static_cast<PixelWindow*>(NewPixelWindow(false));
    auto* engine = new UiTestEngine();
    auto* app = new FireworksApp(window, engine);
    const int32_t menu = window->menuCount() - 1;
    const int32_t itemsBefore = window->menuItemCount(menu);
    const ShowId first = app->newShow();
    const ShowId second = app->newShow();
    CHECK_EQUAL(itemsBefore + 2, window->menuItemCount(menu));
    int32_t id = 0;
    wchar_t text[32] = {};
    CHECK_EQUAL(0, window->menuItemInfo(menu, itemsBefore, &id, text, 32));
    CHECK_EQUAL("Untitled", Narrow(text).c_str());
    bool checked = true;
    window->isMenuItemChecked(menu, itemsBefore, &checked);
    CHECK_EQUAL(false, checked);
    window->isMenuItemChecked(menu, itemsBefore + 1, &checked);
    CHECK_EQUAL(true, checked);
    CHECK_EQUAL(second, app->activeShowId());
    CHECK(window->handleCommand(id, 1));
    CHECK_EQUAL(first, app->activeShowId());
    window->isMenuItemChecked(menu, itemsBefore, &checked);
    CHECK_EQUAL(true, checked);
    CHECK_EQUAL(0, app->closeShow(second));
    CHECK_EQUAL(itemsBefore + 1, window->menuItemCount(menu));
    CHECK(window->handleCommand(id + 1, 1));
    CHECK_EQUAL(first, app->activeShowId());
    app->releaseFireworksAppApi();
    window->destroy();
}
