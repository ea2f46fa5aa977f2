// Tests of the timeline over a small fixture show in the test engine: the view state's clamps and
// the zoom table, time to pixel and back at every zoom, the layout and the scroll thumb, the
// three hit tests where the items, cue flags and scroll-bar parts are drawn, the background
// cache rebuilt exactly when its key changes, and the rendered picture pinned by a hash. Then the
// timeline of a new show of the real engine: its scroll position, and that it renders.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "controls/FakeTimelineEngine.h"
#include "controls/Timeline.h"
#include "controls/TimelineScrollImages.h"
#include "definitions/Script.h"
#include "definitions/SharedSimulationDefinitions.h"
#include "definitions/SobInstance.h"
#include "engine/FireWindow.h"
#include "pixmaps/PixmapTestHelpers.h"
#include "platform/DefaultWin32Api.h"
#include "platform/PixelWindow.h"
#include "platform/WindowApi.h"
#include "platform/WindowTestDoubles.h"
#include "rendering/Button.h"
#include "values/StringLocalizer.h"
#include "values/Uval.h"

namespace {

constexpr ShowId kShow = FakeTimelineEngine::kShowId;
constexpr uint32_t kSecond = 1800;
constexpr int32_t kWidth = 400;
constexpr int32_t kHeight = 94;  // four rows

// The fixture show of two minutes: two items bursting together at 10 s, one attached to cue
// marker 1, a cake of two members at 30 s, a hidden item at 45 s and a selected one at a launch
// position at 50 s. Cue markers 1 and 2 stand at the attached item's burst and at 40 s.
const TimelineCueMarker kCueMarkers[] = {{1, 20 * kSecond + 540}, {2, 40 * kSecond}};

struct FixtureItem {
    SobInstanceId id;
    int32_t sobDefId;
    uint32_t launchTu;
    const wchar_t* pcs;
};
const FixtureItem kItems[] = {
    {1, 0, 10 * kSecond, L"(sobInstance)"},
    {6, 1, 10 * kSecond, L"(sobInstance)"},
    {2, 1, 20 * kSecond, L"(sobInstance (cueMarkerId 1))"},
    {3, CakeSobDefId, 30 * kSecond, L"(sobInstance (childSobInstanceIdList 4 5))"},
    {4, 0, 30 * kSecond, L"(sobInstance (parentSobInstanceId 3))"},
    {5, 1, 35 * kSecond, L"(sobInstance (parentSobInstanceId 3))"},
    {7, 0, 45 * kSecond, L"(sobInstance)"},
    {8, 1, 50 * kSecond, L"(sobInstance (launchPosId 2))"},
};
// The top-level items that are drawn (7 is hidden).
const SobInstanceId kDrawnRoots[] = {1, 6, 2, 3, 8};

}  // namespace

// A timeline of the fixture show in a 400 x 94 target, no localizer current and Ctrl up, whatever
// ran before; every cell, sob instance and definition it made is gone afterwards.
struct TimelineViewFixture : TestFixture {
    int32_t uvals = 0;
    int32_t instances = 0;
    StringLocalizer* previousLocalizer = nullptr;
    FakeTimelineEngine* engine = nullptr;
    Timeline* timeline = nullptr;
    OwnedPixmap target;

    void setUp() override {
        ReleaseSharedSimulationDefinitions();
        uvals = Uval::numUvals();
        instances = SobInstance::liveCount();
        previousLocalizer = currentStringLocalizer();
        setCurrentStringLocalizer(nullptr);
        DefaultWin32Api::instance().setKeyDown(VkControl, false);
        engine = new FakeTimelineEngine();
        timeline = NewTimeline(engine, nullptr, kShow, TimelineImages{});
        target.pixmap = Pixmap::create(kWidth, kHeight);
    }
    void tearDown() override {
        DeleteTimeline(timeline);
        delete engine;
        DefaultWin32Api::instance().setKeyDown(VkControl, false);
        setCurrentStringLocalizer(previousLocalizer);
        ReleaseSharedSimulationDefinitions();
        CHECK_EQUAL(instances, SobInstance::liveCount());
        CHECK_EQUAL(uvals, Uval::numUvals());
    }

    void addFixtureShow() {
        for (const FixtureItem& item : kItems) {
            CHECK_EQUAL(0, engine->insert(item.id, item.sobDefId, item.launchTu, item.pcs));
        }
        engine->hide(7);
        CHECK_EQUAL(0, engine->select(8));
        timeline->setLength(2400);
        timeline->setVisibleLength(1200);
    }
    // The scroll bar's pictures, their loading kept out of the console.
    static std::unique_ptr<TimelineScrollImages> LoadedQuietly() {
        LogCapture log;
        auto images = std::make_unique<TimelineScrollImages>();
        log.stop();
        return images;
    }
    void useImages(const TimelineScrollImages& images) {
        DeleteTimeline(timeline);
        timeline = NewTimeline(engine, nullptr, kShow, images.images());
    }
    // A plain frame: no overlays, nothing hovered or dragged.
    void render(int32_t viewMode = TimelineEffectBars, bool playing = false,
                const TimelineOpenShowApi* openShow = nullptr) {
        timeline->render(1, playing, TimelineScrollBarNone, false, target.pixmap, false,
                         kCueMarkers, 0, 0, nullptr, 0, false, viewMode, openShow, nullptr, false,
                         false);
    }
    // Background builds since the last call: each build walks the items four times (three to
    // assign the rows, one to draw them), and a frame that reuses the background walks none.
    int32_t rebuildsSince(int32_t* resets) const {
        const int32_t walks = engine->iterationResets() - *resets;
        *resets = engine->iterationResets();
        return walks / 4;
    }
};

TEST_F(TimelineView, ViewStateClamps) {
    CHECK_EQUAL(0u, timeline->length());
    CHECK_EQUAL(40u, timeline->visibleLength());
    CHECK_EQUAL(5, timeline->cursorTicks());
    timeline->setLength(1800);
    timeline->setScrollPosition(10);
    CHECK_EQUAL(10u, timeline->scrollPosition());
    struct ScrollCase {
        uint32_t length;
        uint32_t visible;
        uint32_t requested;
        uint32_t expected;
    };
    // Beyond length - visible gives length - visible; with the whole show visible, 0.
    const ScrollCase kScrolls[] = {
        {1800, 40, 1760, 1760},  {1800, 40, 1761, 1760}, {1800, 40, UINT32_MAX, 1760},
        {1800, 1200, 1000, 600}, {100, 1200, 50, 0},     {0, 40, 7, 0},
    };
    for (const ScrollCase& c : kScrolls) {
        Timeline* t = NewTimeline(engine, nullptr, kShow, TimelineImages{});
        t->setLength(c.length);
        t->setVisibleLength(c.visible);
        t->setScrollPosition(c.requested);
        CHECK_EQUAL(c.expected, t->scrollPosition());
        DeleteTimeline(t);
    }
    struct VisibleCase {
        uint32_t scroll;
        uint32_t requested;
        uint32_t expected;
    };
    // 40..71999, then no more than what follows the scroll position.
    timeline->setLength(100000);
    const VisibleCase kVisibles[] = {
        {0, 10, 40}, {0, 100000, 71999}, {0, 1200, 1200}, {99000, 71999, 1000}, {99990, 10, 40},
    };
    for (const VisibleCase& c : kVisibles) {
        timeline->setVisibleLength(40);
        timeline->setScrollPosition(c.scroll);
        timeline->setVisibleLength(c.requested);
        CHECK_EQUAL(c.expected, timeline->visibleLength());
    }
    // The cursor stays between 5 centiseconds and the length.
    timeline->setLength(2400);
    const int32_t kCursors[][2] = {{-7, 5}, {5, 5}, {6, 6}, {12000, 12000}, {12001, 12000}};
    for (const auto& c : kCursors) CHECK_EQUAL(c[1], timeline->clampCursorTicks(c[0]));
    timeline->setScrollPosition(100);
    timeline->setVisibleLength(200);
    CHECK_EQUAL(500, timeline->clampToVisibleTicks(0));
    CHECK_EQUAL(1500, timeline->clampToVisibleTicks(1500));
    CHECK_EQUAL(1500, timeline->clampToVisibleTicks(1501));
}

TEST_F(TimelineView, ZoomTableRows) {
    struct Row {
        uint32_t visible;
        TimelineRulerSpacing spacing;
    };
    // The first row whose limit exceeds the visible length; 40 is row 1, and from 30720 on the
    // last row serves.
    const Row kRows[] = {
        {39, {1, 2, 20, 1}},       {40, {1, 5, 20, 1}},      {119, {1, 5, 20, 1}},
        {237, {1, 5, 20, 1}},      {238, {2, 5, 10, 5}},     {951, {4, 5, 25, 1}},
        {1200, {10, 2, 10, 3}},    {2879, {20, 5, 15, 1}},   {3807, {20, 5, 15, 4}},
        {5759, {20, 15, 30, 2}},   {9599, {100, 3, 12, 1}},  {15231, {100, 3, 12, 1}},
        {30719, {100, 3, 12, 5}},  {30720, {300, 4, 20, 1}}, {71999, {300, 4, 20, 1}},
        {100000, {300, 4, 20, 1}},
    };
    for (const Row& r : kRows) {
        const TimelineRulerSpacing s = Timeline::rulerSpacing(r.visible);
        CHECK_EQUAL(r.spacing.minorSteps, s.minorSteps);
        CHECK_EQUAL(r.spacing.mediumRatio, s.mediumRatio);
        CHECK_EQUAL(r.spacing.majorRatio, s.majorRatio);
        CHECK_EQUAL(r.spacing.emphasis, s.emphasis);
    }
}

// At every zoom row a time maps to a column and back to within a column's time (and the snap to
// 18 Tu); the first column is the first visible time and the last column the end of the visible
// range, at the show's start and at its end.
TEST_F(TimelineView, TimeToPixelAndBackAtEveryZoom) {
    const uint32_t kVisibleLengths[] = {40,   119,  237,  479,   951,   1919, 2879,
                                        3807, 5759, 9599, 15231, 30719, 71999};
    timeline->setLength(71999);
    for (const uint32_t visible : kVisibleLengths) {
        timeline->setScrollPosition(0);
        timeline->setVisibleLength(visible);
        render();
        CHECK_EQUAL(visible, timeline->visibleLength());
        const int32_t w = timeline->background().width;
        float tuPerPixel = 0;
        CHECK_EQUAL(0, timeline->timePerPixel(&tuPerPixel));
        for (const uint32_t scroll : {0u, 71999u - visible, (71999u - visible) / 3}) {
            timeline->setScrollPosition(scroll);
            const int64_t first = int64_t{scroll} * 90;
            const int64_t last = first + int64_t{visible} * 90;
            for (int32_t k = 0; k <= 8; ++k) {
                const Tu t = static_cast<Tu>(first + (last - first) * k / 8);
                const int32_t x = timeline->xInBackground(t);
                CHECK(x >= 0 && x < w);
                const int64_t back = timeline->timeAtX(x, w);
                CHECK(back % 18 == 0);
                CHECK((back > t ? back - t : t - back) <= tuPerPixel + 18);
            }
            CHECK_EQUAL(0, timeline->xInBackground(static_cast<Tu>(first)));
            CHECK_EQUAL(w - 1, timeline->xInBackground(static_cast<Tu>(last)));
            CHECK_EQUAL(first, int64_t{timeline->timeAtX(0, w)});
            CHECK_EQUAL(last, int64_t{timeline->timeAtX(w - 1, w)});
        }
    }
    CHECK_EQUAL(0, timeline->timeAtX(17, 1));
    CHECK_EQUAL(0, timeline->timeAtX(17, 0));
}

TEST_F(TimelineView, ConversionsNeedABackground) {
    float value = 7;
    int32_t width = 7;
    timeline->setLength(2400);
    CHECK_EQUAL(1, timeline->timePerPixel(&value));
    CHECK_EQUAL(1, timeline->backgroundWidth(&width));
    CHECK_EQUAL(0, timeline->xInBackground(1800));
    CHECK_EQUAL(0, static_cast<int32_t>(timeline->stepsPerPixel()));
    CHECK_EQUAL(1, static_cast<int32_t>(timeline->timePerPixelOrOne()));
    CHECK_EQUAL(7, width);
    // A show of length 0 keeps no background and draws nothing.
    Timeline* empty = NewTimeline(engine, nullptr, kShow, TimelineImages{});
    target.pixmap.fill(0x123456);
    empty->render(1, false, 0, true, target.pixmap, true, kCueMarkers, 0, 1800, nullptr, 0, true, 0,
                  nullptr, nullptr, false, false);
    CHECK(empty->background().pixels == nullptr);
    CHECK_EQUAL(0x123456u, target.pixmap.pixelAtPosition(200, 40));
    DeleteTimeline(empty);
}

TEST_F(TimelineView, LayoutAndScrollThumb) {
    const int32_t kLayouts[][3] = {{0, 32, 54}, {1, 42, 64}, {4, 72, 94}, {10, 132, 154}};
    for (const auto& row : kLayouts) {
        int32_t upper = 0, label = 0, scrollTop = 0, total = 0;
        TimelineLayoutForRows(row[0], &upper, &label, &scrollTop, &total);
        CHECK_EQUAL(row[1], upper);
        CHECK_EQUAL(row[1], label);
        CHECK_EQUAL(row[1], scrollTop);
        CHECK_EQUAL(row[2], total);
    }
    // Rows of groups: 10 apart while they fit, else squeezed between the lowest and highest row.
    addFixtureShow();
    render();
    const int32_t kSpacings[][2] = {{1, 10}, {4, 10}, {5, 7}, {7, 5}, {31, 1}, {32, 0}};
    for (const auto& row : kSpacings) CHECK_EQUAL(row[1], timeline->rowSpacing(row[0]));
    struct ThumbCase {
        int32_t width;
        uint32_t length;
        uint32_t scroll;
        uint32_t visible;
        WindowPoint position;
        WindowSize size;
    };
    const ThumbCase kThumbs[] = {
        {300, 2400, 0, 1200, {66, 74}, {72, 20}},
        {1235, 2400, 1200, 1200, {566, 74}, {540, 20}},
        {235, 2400, 0, 1200, {0, 0}, {0, 0}},
        {300, 0, 0, 40, {0, 0}, {0, 0}},
    };
    for (const ThumbCase& c : kThumbs) {
        Timeline* t = NewTimeline(engine, nullptr, kShow, TimelineImages{});
        t->setLength(c.length);
        t->setVisibleLength(c.visible);
        t->setScrollPosition(c.scroll);
        OwnedPixmap strip;
        strip.pixmap = Pixmap::create(c.width, kHeight);
        WindowPoint position{-1, -1};
        WindowSize size{-1, -1};
        t->scrollThumbRect(&position, &size, strip.pixmap);
        CHECK_EQUAL(c.position.x, position.x);
        CHECK_EQUAL(c.position.y, position.y);
        CHECK_EQUAL(c.size.width, size.width);
        CHECK_EQUAL(c.size.height, size.height);
        DeleteTimeline(t);
    }
}

// Each drawn item is hit at its dot and, but for mode 2, on its bar away from the dot; the two
// items bursting together are told apart by their rows; a hidden item and empty space hit nothing.
TEST_F(TimelineView, ItemsAreHitWhereTheyAreDrawn) {
    addFixtureShow();
    render();
    const Pixmap& background = timeline->background();
    for (const SobInstanceId id : kDrawnRoots) {
        TimelineItemFacts facts;
        CHECK_EQUAL(0, timeline->itemInfoAt(id, &facts));
        const int32_t dotX = static_cast<int32_t>(facts.burstPoint.x + 0.5f);
        const int32_t dotY = static_cast<int32_t>(facts.burstPoint.y);
        // The dot lightens what lies under it.
        CHECK(PixelBrightness(background.pixelAtPosition(dotX, dotY)) >= 0x80);
        TimelineItemFacts hit;
        CHECK_EQUAL(0, timeline->hitTest(Vec2{facts.burstPoint.x, facts.burstPoint.y}, 1, &hit));
        CHECK_EQUAL(id, hit.id);
        // The cake's bar is shorter than a dot's reach.
        if (facts.width < 12) continue;
        const Vec2 onBar{static_cast<float>(facts.launchX + facts.width - 3), facts.burstPoint.y};
        CHECK_EQUAL(0, timeline->hitTest(onBar, 1, &hit));
        CHECK_EQUAL(id, hit.id);
        CHECK_EQUAL(1, timeline->hitTest(onBar, 2, &hit));
    }
    TimelineItemFacts one;
    TimelineItemFacts six;
    CHECK_EQUAL(0, timeline->itemInfoAt(1, &one));
    CHECK_EQUAL(0, timeline->itemInfoAt(6, &six));
    CHECK_EQUAL(static_cast<int32_t>(one.burstPoint.x), static_cast<int32_t>(six.burstPoint.x));
    CHECK_EQUAL(10, static_cast<int32_t>(one.burstPoint.y - six.burstPoint.y));
    TimelineItemFacts hidden;
    CHECK_EQUAL(0, timeline->itemInfoAt(7, &hidden));
    TimelineItemFacts hit;
    CHECK_EQUAL(1, timeline->hitTest(hidden.burstPoint, 1, &hit));
    CHECK_EQUAL(1, timeline->hitTest(Vec2{395, 30}, 1, &hit));
    CHECK_EQUAL(1, timeline->hitTest(Vec2{-1, 30}, 1, &hit));
    CHECK_EQUAL(1, timeline->itemInfoAt(99, &hit));
}

TEST_F(TimelineView, CueFlagsAreHitWhereTheyAreDrawn) {
    addFixtureShow();
    render();
    const Pixmap& background = timeline->background();
    const WindowPoint origin{0, 0};
    const WindowSize size{kWidth, 72};
    for (const TimelineCueMarker& marker : kCueMarkers) {
        const int32_t x = timeline->xInBackground(marker.timeTu);
        // The flag's box lies right of the marker's line.
        CHECK_EQUAL(0x090B07u, background.pixelAtPosition(x + 2, 14));
        const TimelineCueMarker* hit = nullptr;
        CHECK_EQUAL(0, timeline->labelAtPoint(Vec2{static_cast<float>(x + 3), 5}, kCueMarkers,
                                              origin, size, &hit));
        CHECK(hit == &marker);
        CHECK_EQUAL(1, timeline->labelAtPoint(Vec2{static_cast<float>(x + 3), 16}, kCueMarkers,
                                              origin, size, &hit));
    }
    const TimelineCueMarker* hit = nullptr;
    CHECK_EQUAL(1, timeline->labelAtPoint(Vec2{390, 5}, kCueMarkers, origin, size, &hit));
    CHECK_EQUAL(1, timeline->labelAtPoint(Vec2{2, 5}, kCueMarkers, origin, size, &hit));
}

// The arrows are hit where their images are drawn; the thumb is drawn in the rectangle the
// application tests the pointer against, active or not.
TEST_F(TimelineView, ScrollBarPartsAreHitWhereTheyAreDrawn) {
    const std::unique_ptr<TimelineScrollImages> images = LoadedQuietly();
    useImages(*images);
    addFixtureShow();
    timeline->setScrollPosition(600);
    for (const int32_t part : {TimelineScrollBarNone, TimelineThumbBody}) {
        timeline->render(1, false, part, false, target.pixmap, false, kCueMarkers, 0, 0, nullptr, 0,
                         false, TimelineEffectBars, nullptr, nullptr, false, false);
        CHECK_EQUAL(part != TimelineScrollBarNone, timeline->scrollBarActive());
        const Pixmap& arrow = images->picture(TimelineLeftArrow);
        for (const Button* button : {&timeline->leftArrow(), &timeline->rightArrow()}) {
            const WindowPoint centre{button->position.x + 10, button->position.y + 10};
            CHECK(timeline->hitsArrow(centre));
            CHECK_EQUAL(72 + 2, button->position.y);
            CHECK_EQUAL(20, button->size.width);
        }
        CHECK_EQUAL(arrow.pixelAtPosition(10, 10), target.pixmap.pixelAtPosition(52, 84));
        CHECK(!timeline->hitsArrow(WindowPoint{41, 84}));
        WindowPoint thumb;
        WindowSize size;
        timeline->scrollThumbRect(&thumb, &size, target.pixmap);
        const uint32_t body = part == TimelineThumbBody ? 0x9E9F97u : 0x5F605Au;
        CHECK_EQUAL(body, target.pixmap.pixelAtPosition(thumb.x + 16, thumb.y + 6));
        CHECK_EQUAL(body, target.pixmap.pixelAtPosition(thumb.x + size.width - 16, thumb.y + 6));
        CHECK_EQUAL(0x363B2Du, target.pixmap.pixelAtPosition(thumb.x - 2, thumb.y + 6));
        CHECK_EQUAL(0x363B2Du,
                    target.pixmap.pixelAtPosition(thumb.x + size.width + 1, thumb.y + 6));
    }
}

TEST_F(TimelineView, BackgroundIsRebuiltExactlyWhenItsKeyChanges) {
    addFixtureShow();
    FakeTimelineOpenShow fiveRows(5);
    OwnedPixmap wider;
    wider.pixmap = Pixmap::create(kWidth + 10, kHeight + 10);
    int32_t resets = 0;
    render();
    CHECK_EQUAL(1, rebuildsSince(&resets));
    struct Step {
        const char* what;
        int32_t rebuilds;
        std::function<void()> act;
    };
    const Step kSteps[] = {
        {"same frame", 0, [&] { render(); }},
        {"same scroll position", 0,
         [&] {
             timeline->setScrollPosition(0);
             render();
         }},
        {"scroll", 1,
         [&] {
             timeline->setScrollPosition(20);
             render();
         }},
        {"cursor", 1,
         [&] {
             timeline->setCursorTicks(700);
             render();
         }},
        {"same cursor", 0,
         [&] {
             timeline->setCursorTicks(700);
             render();
         }},
        {"zoom", 1,
         [&] {
             timeline->setVisibleLength(600);
             render();
         }},
        {"insert", 1,
         [&] {
             engine->insert(9, 0, 70 * kSecond, L"(sobInstance)");
             render();
         }},
        {"select", 1,
         [&] {
             engine->select(1);
             render();
         }},
        {"hide", 1,
         [&] {
             engine->hide(6);
             render();
         }},
        {"playing", 1, [&] { render(TimelineEffectBars, true); }},
        {"still playing", 0, [&] { render(TimelineEffectBars, true); }},
        {"view mode", 1, [&] { render(TimelineLineView); }},
        {"rows", 1, [&] { render(TimelineLineView, false, &fiveRows); }},
        {"same rows", 0, [&] { render(TimelineLineView, false, &fiveRows); }},
        {"size", 1,
         [&] {
             timeline->render(1, false, 0, false, wider.pixmap, false, kCueMarkers, 0, 0, nullptr,
                              0, false, TimelineLineView, &fiveRows, nullptr, false, false);
         }},
        {"back to the size", 1, [&] { render(TimelineLineView, false, &fiveRows); }},
        {"audio levels", 1,
         [&] {
             timeline->flushStepMarks();
             render(TimelineLineView, false, &fiveRows);
         }},
        {"drag begins", 0,
         [&] {
             timeline->setDragging(true);
             render(TimelineLineView, false, &fiveRows);
         }},
        {"drag ends", 1,
         [&] {
             timeline->setDragging(false);
             render(TimelineLineView, false, &fiveRows);
         }},
        {"same length", 0,
         [&] {
             timeline->setLength(2400);
             render(TimelineLineView, false, &fiveRows);
         }},
        {"length", 1,
         [&] {
             timeline->setLength(3000);
             render(TimelineLineView, false, &fiveRows);
         }},
    };
    for (const Step& step : kSteps) {
        step.act();
        CHECK_EQUAL(
            (std::string(step.what) + ": " + std::to_string(step.rebuilds)).c_str(),
            (std::string(step.what) + ": " + std::to_string(rebuildsSince(&resets))).c_str());
    }
}

TEST_F(TimelineView, AudioLevelsAreReadInPiecesAndKeptForTheSameLength) {
    timeline->setLength(100);
    CHECK_EQUAL(400u, static_cast<uint32_t>(timeline->audioLevels().size()));
    timeline->flushStepMarks();
    CHECK_EQUAL(320u, timeline->audioLevelsFilled());
    timeline->flushStepMarks();
    timeline->flushStepMarks();
    CHECK_EQUAL(400u, timeline->audioLevelsFilled());
    CHECK_EQUAL(2, engine->audioReads());
    bool matches = true;
    for (uint32_t i = 0; i < 400; ++i) {
        matches = matches && timeline->audioLevels()[i] == FakeTimelineEngine::LevelAt(i);
    }
    CHECK(matches);
    timeline->setLength(100);
    CHECK_EQUAL(400u, timeline->audioLevelsFilled());
    timeline->setLength(101);
    CHECK_EQUAL(0u, timeline->audioLevelsFilled());
    CHECK_EQUAL(0, timeline->audioLevels()[0] + timeline->audioLevels()[399]);
}

// The fixture show drawn whole in each view mode, with its music, the selected range, a hovered
// item and a highlighted cue marker, pinned by a hash of every pixel of the target.
TEST_F(TimelineView, RenderedTimelineIsPinned) {
    const std::unique_ptr<TimelineScrollImages> images = LoadedQuietly();
    useImages(*images);
    addFixtureShow();
    FakeTimelineOpenShow openShow(4);
    openShow.addLaunchPosition(2, L"Left");
    while (timeline->audioLevelsFilled() < timeline->audioLevels().size()) {
        timeline->flushStepMarks();
    }
    timeline->setCursorTicks(2500);
    SobInstance* hovered = engine->script().sobInstanceById(8);
    struct Frame {
        int32_t viewMode;
        int32_t cueMarkerId;
        bool rangeActive;
        bool ctrlHeld;
        uint32_t hash;
    };
    // With Ctrl held the hovered item's timing marks replace the range's lines.
    const Frame kFrames[] = {
        {TimelineEffectBars, 0, true, false, 0x3AA8C6F1},
        {TimelineLineView, 2, false, false, 0x8FC04EB2},
        {TimelineIntensityView, 0, true, false, 0x2D55CE76},
        {TimelineEffectBars, 0, true, true, 0x0E75825E},
    };
    for (const Frame& f : kFrames) {
        DefaultWin32Api::instance().setKeyDown(VkControl, f.ctrlHeld);
        timeline->render(1, false, TimelineThumbLeftEnd, true, target.pixmap, true, kCueMarkers,
                         15 * kSecond, 5 * kSecond, nullptr, f.cueMarkerId, f.rangeActive,
                         f.viewMode, &openShow, hovered, false, false);
        CHECK_EQUAL_HEX(f.hash, PixmapHash(target.pixmap));
    }
}

// The scroll bar's pictures are in the data directory at the sizes the strip lays out: caps and
// grips 10 wide, the thumb's ends 15 x 16 and transparent beyond their rounding, arrows 20 x 20.
TEST_F(TimelineView, ScrollImagesAreInTheDataDirectory) {
    const std::unique_ptr<TimelineScrollImages> images = LoadedQuietly();
    const WindowSize kSizes[kTimelineImageCount] = {
        {10, 20}, {15, 16}, {10, 20}, {15, 16}, {15, 16}, {15, 16}, {10, 10},
        {10, 10}, {20, 20}, {20, 20}, {20, 20}, {20, 20}, {20, 20}, {20, 20},
    };
    for (int32_t i = 0; i < kTimelineImageCount; ++i) {
        const Pixmap& picture = images->picture(static_cast<TimelineImage>(i));
        CHECK_EQUAL(kSizes[i].width, picture.width);
        CHECK_EQUAL(kSizes[i].height, picture.height);
    }
    const Pixmap& left = images->picture(TimelineThumbLeft);
    const Pixmap& right = images->picture(TimelineThumbRightActive);
    CHECK_EQUAL(0u, left.pixelAtPosition(0, 0));
    CHECK_EQUAL(0u, right.pixelAtPosition(14, 15));
    CHECK_EQUAL_HEX(0xFF5F605Au, left.pixelAtPosition(10, 8));
    CHECK_EQUAL_HEX(0xFF9E9F97u, right.pixelAtPosition(4, 8));
}

// The timeline of a new, empty show of a real engine on a hidden window, as the application lays
// it out; a new, empty localizer is current while it runs.
struct TimelineFixture : TestFixture {
    StringLocalizer* previousLocalizer = nullptr;
    StringLocalizer* localizer = nullptr;
    int32_t numUvals = 0;
    PixelWindowApi* pixelWindow_ = nullptr;
    FireWindowApi* fireWindowApi_ = nullptr;
    FireworksEngineApi* engine = nullptr;
    Timeline* timeline = nullptr;
    Pixmap pixmap;
    ShowId shid_ = ShowIdNull;

    void setUp() override {
        previousLocalizer = currentStringLocalizer();
        localizer = NewStringLocalizer();
        setCurrentStringLocalizer(localizer);
        numUvals = Uval::numUvals();
        pixelWindow_ = NewPixelWindow(false);
        CHECK_NOT_EQUAL(pixelWindow_, NULL);
        if (pixelWindow_ == nullptr) return;
        pixelWindow_->windowApi()->setPosition(16, 48);
        pixelWindow_->windowApi()->setClientSize(512, 640);
        fireWindowApi_ =
            newFireWindow(pixelWindow_, pixelWindow_->windowApi()->clientSize(), 1, nullptr, true);
        CHECK_NOT_EQUAL(fireWindowApi_, NULL);
        engine = fireWindowApi_->fireworksEngine();
        pixmap = Pixmap::create(512, 640);
        CHECK_EQUAL(0, engine->numOpenShows());
        int32_t itemAreaHeight = 0;
        int32_t labelBaseline = 0;
        int32_t scrollBarTop = 0;
        int32_t totalHeight = 0;
        TimelineLayoutForRows(4, &itemAreaHeight, &labelBaseline, &scrollBarTop, &totalHeight);
        CHECK_EQUAL(94, totalHeight);
        engine->newShow(totalHeight);
        shid_ = engine->activeShowId();
        CHECK_NOT_EQUAL(shid_, ShowIdNull);
        // Without its fourteen pictures the scroll strip stays plain.
        timeline = NewTimeline(engine, pixelWindow_, shid_, TimelineImages{});
    }
    void tearDown() override {
        DeleteTimeline(timeline);
        timeline = nullptr;
        if (pixelWindow_ != nullptr) pixelWindow_->clearClient();
        if (fireWindowApi_ != nullptr) fireWindowApi_->release();
        fireWindowApi_ = nullptr;
        if (pixelWindow_ != nullptr) pixelWindow_->windowApi()->destroy();
        pixelWindow_ = nullptr;
        pixmap.release();
        CHECK_EQUAL(numUvals, Uval::numUvals());
        setCurrentStringLocalizer(previousLocalizer);
        deleteStringLocalizer(localizer);
    }
};

// No clamping applies to a scroll position well inside the length.
TEST_F(Timeline, TimelineScrollPositionWorks) {
    timeline->setLength(1800);
    timeline->setScrollPosition(10);
    CHECK_EQUAL(10, timeline->scrollPosition());
}

// The timeline of an empty show renders into a pixmap larger than itself. The suite's call gives
// 24 values where ours takes 17; they map, in order: 0 the playing flag (false); the zero point
// the corner of the target, which is the pixmap itself; -1 the scroll-bar part (none); the four
// zeros the cursor line, the overlays and the selected range's start and end; the pixmap the
// target; and the sixteen values that are 0 or null the cue markers, the dragged cue marker, the
// highlighted cue marker, the range band, the view mode (effect bars), the open show, the item
// under the pointer, the item drag and the group timing, with the one value 1 the inset that the
// application passes.
TEST_F(Timeline, TimelineRenders) {
    timeline->setLength(1800);
    timeline->setScrollPosition(10);
    constexpr uint32_t kUntouched = 0x00ABCDEFu;
    pixmap.fill(kUntouched);
    timeline->render(1, false, TimelineScrollBarNone, false, pixmap, false, TimelineCueMarkers{}, 0,
                     0, nullptr, 0, false, TimelineEffectBars, nullptr, nullptr, false, false);
    // The upper area and the scroll strip are drawn; the scroll position stays.
    CHECK(pixmap.pixelAtPosition(0, 0) != kUntouched);
    CHECK(pixmap.pixelAtPosition(256, 93) != kUntouched);
    CHECK_EQUAL(10, timeline->scrollPosition());
}
