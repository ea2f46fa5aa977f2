// A frame of the application over the real engine: a show file opened through the application,
// its fireworks in flight at the playhead, drawn by the application's render (the engine's show
// frame, the timeline and the controls) into a headless window and pinned by its hash.
#include <cmath>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "app/FireworksApp.h"
#include "definitions/Script.h"
#include "definitions/SharedSimulationDefinitions.h"
#include "definitions/SobInstance.h"
#include "engine/FireworksEngineApi.h"
#include "pixmaps/PixmapTestHelpers.h"
#include "platform/DataDirectory.h"
#include "platform/DummyPixelWindow.h"
#include "platform/PlatformTestHelpers.h"
#include "platform/UiEvent.h"
#include "platform/Win32Input.h"
#include "rendering/StarShapeCache.h"
#include "values/TextEncoding.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

constexpr int32_t kWidth = 320;
constexpr int32_t kHeight = 240;
// The timeline's strip at the bottom of the client area.
constexpr int32_t kTimelineHeight = 94;
constexpr int32_t kMessageCapacity = 2000;
// Where the engine draws its frame-timing bars: a column beside the right edge, from 8 pixels
// below the top to 108 above the bottom.
constexpr int32_t kTimingBarsLeftOfRightEdge = 25;
constexpr int32_t kTimingBarsWidth = 17;
constexpr int32_t kTimingBarsTop = 8;
constexpr int32_t kTimingBarsHeightLeftOut = 116;

}  // namespace

struct FireworksAppFrameFixture : TestFixture {
    DummyPixelWindow window;
    FireworksAppApi* fireworksApp = nullptr;
    OwnedPixmap frame;
    int32_t uvalCountAtSetUp = 0;

    void setUp() override {
        // Definitions and star shapes cached by earlier tests are no cells of this one.
        ResetStarShapeCache();
        ReleaseSharedSimulationDefinitions();
        uvalCountAtSetUp = Uval::numUvals();
        fireworksApp = NewFireworksApp(&window, WindowSize{kWidth, kHeight}, nullptr);
        CHECK(fireworksApp != nullptr);
        window.setClientSize(kWidth, kHeight);
        CHECK_EQUAL(Ok, fireworksApp->fireworksApp()->setViewSize({kWidth, kHeight}));
        frame.pixmap = Pixmap::create(kWidth, kHeight);
    }

    void tearDown() override {
        if (fireworksApp != nullptr) fireworksApp->releaseFireworksAppApi();
        fireworksApp = nullptr;
        ResetStarShapeCache();
        ReleaseSharedSimulationDefinitions();
        CHECK_EQUAL(uvalCountAtSetUp, Uval::numUvals());
    }

    // The data folder's show opened through the application; -1 when it could not be.
    ShowId openShow(const wchar_t* name) {
        const std::string bytes =
            FileBytes(BytesFromUtf8Wcs(std::wstring(DataDirectory()) + L"/" + name));
        const RequestId request =
            fireworksApp->addOpenShowRequest(bytes.data(), static_cast<int32_t>(bytes.size()), 1);
        for (int32_t tick = 0; tick < 3 && !fireworksApp->openShowRequestReady(request); ++tick) {
            fireworksApp->tick();
        }
        wchar_t message[kMessageCapacity] = {};
        return fireworksApp->completeOpenShowRequest(request, message, kMessageCapacity);
    }
};

// The cake and the single firework some 20 steps after their launch at 1800 Tu, over the
// timeline and the controls.
TEST_F(FireworksAppFrame, AFrameOfARealShowIsPinned) {
    const ShowId show = openShow(L"unitTest/TestShow2Good.zes");
    CHECK(show != ShowIdNull);
    FireworksEngineApi& engine = *fireworksApp->fireworksApp()->fireworksEngineApi();
    CHECK_EQUAL(Ok, engine.setActiveShowPlayheadPosition(show, 1800 + 20 * 90));
    FireworksApp& app = *fireworksApp->fireworksApp();
    app.render(frame.pixmap);
    app.render(frame.pixmap);
    // The sky above the timeline holds the fireworks' light.
    int32_t lit = 0;
    for (int32_t y = 0; y < kHeight - kTimelineHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            if ((frame.pixmap.pixelAtPosition(x, y) & 0xFFFFFFu) != 0) ++lit;
        }
    }
    CHECK(lit > 0);
    // The engine's timing bars show how long the ticks took by the clock: their column is left
    // out of the picture pinned.
    frame.pixmap
        .clipRect(kWidth - kTimingBarsLeftOfRightEdge, kTimingBarsTop, kTimingBarsWidth,
                  kHeight - kTimingBarsHeightLeftOut)
        .fill(0);
    CHECK_EQUAL_HEX(0xE0D6F4E4u, PixmapHash(frame.pixmap));
}

// The pointer picks the timeline's items: a click makes the item the only one selected, a double
// click also asks the page to edit it (not for a cake, which the page does not edit), a click on
// empty rows moves the playhead and leaves the selection, and the item under the pointer is
// drawn with its details.
TEST_F(FireworksAppFrame, TimelineItemsArePickedByThePointer) {
    const ShowId show = openShow(L"unitTest/TestShow2Good.zes");
    CHECK(show != ShowIdNull);
    FireworksApp& app = *fireworksApp->fireworksApp();
    FireworksEngineApi& engine = *app.fireworksEngineApi();
    app.render(frame.pixmap);
    const Timeline& timeline = *app.openShowFor(show)->controls()->timeline;
    SobInstanceId single = SobInstanceIdNull;
    SobInstanceId cake = SobInstanceIdNull;
    CHECK_EQUAL(Ok, engine.sobInstanceIteratorReset(show, ScriptFilterRoots));
    for (SobInstanceId id = SobInstanceIdNull;
         engine.sobInstanceIteratorSobInstanceId(show, &id) == Ok;
         engine.sobInstanceIteratorNext(show)) {
        SobInstance* item = nullptr;
        CHECK_EQUAL(Ok, engine.sobInstanceFromId(show, id, &item));
        (item->sobDefId() == CakeSobDefId ? cake : single) = id;
    }
    CHECK(single != SobInstanceIdNull && cake != SobInstanceIdNull);
    // An item's dot in client pixels; the empty point lies on the single's row, far to its right.
    const auto dotOf = [&](SobInstanceId id) {
        TimelineItemFacts facts;
        CHECK_EQUAL(Ok, timeline.itemInfoAt(id, &facts));
        return WindowPoint{
            static_cast<int32_t>(std::lround(facts.burstPoint.x)),
            kHeight - kTimelineHeight + static_cast<int32_t>(std::lround(facts.burstPoint.y))};
    };
    const WindowPoint singleDot = dotOf(single);
    const WindowPoint cakeDot = dotOf(cake);
    const WindowPoint empty{kWidth - 20, singleDot.y};
    const auto send = [&](WindowPoint at, int32_t action) {
        UiEvent event;
        MakeMouseButtonUiEvent(&event, MouseButtonLeft, action, at, nullptr,
                               action == MouseActionUp ? 0 : MouseButtonLeft, 0);
        app.onUiEvent(event);
    };
    struct Press {
        WindowPoint at;
        bool doubleClick;
        SobInstanceId selected;  // the only item selected afterwards
        SobInstanceId edited;    // the item of the edit event, null for no event
    };
    const Press presses[] = {
        {singleDot, false, single, SobInstanceIdNull}, {cakeDot, false, cake, SobInstanceIdNull},
        {empty, false, cake, SobInstanceIdNull},       {singleDot, true, single, single},
        {cakeDot, true, cake, SobInstanceIdNull},
    };
    for (const Press& press : presses) {
        app.pendingEvent() = AppEvent{};
        const Tu playheadBefore = engine.activeShowPlayheadPosition(show);
        send(press.at, MouseActionDown);
        send(press.at, MouseActionUp);
        if (press.doubleClick) {
            send(press.at, MouseActionDoubleClick);
            send(press.at, MouseActionUp);
        }
        CHECK(engine.sobInstanceSelected(show, press.selected));
        CHECK(!engine.sobInstanceSelected(show, press.selected == single ? cake : single));
        // Only a press on empty rows moves the playhead.
        CHECK_EQUAL(press.at.x == empty.x,
                    engine.activeShowPlayheadPosition(show) != playheadBefore);
        if (press.edited == SobInstanceIdNull) {
            CHECK(app.pendingEvent().kind == nullptr);
        } else {
            CHECK(app.pendingEvent().kind == symEditSobInstancePropertiesEvent);
            CHECK_EQUAL(show, app.pendingEvent().showId);
            CHECK_EQUAL(press.edited, app.pendingEvent().id);
        }
    }
    // Hovering draws the item's details into the timeline; moving off takes them away again.
    const auto timelineHashWithPointerAt = [&](WindowPoint at) {
        UiEvent move;
        move.kind = UiEventMouseMove;
        move.point = at;
        app.onUiEvent(move);
        app.render(frame.pixmap);
        return PixmapHash(
            frame.pixmap.clipRect(0, kHeight - kTimelineHeight, kWidth, kTimelineHeight));
    };
    const uint32_t plain = timelineHashWithPointerAt(empty);
    CHECK(timelineHashWithPointerAt(singleDot) != plain);
    CHECK_EQUAL_HEX(plain, timelineHashWithPointerAt(empty));
    CHECK_EQUAL(static_cast<int32_t>(CursorHand), app.cursorShape(0, 0, singleDot));
    CHECK_EQUAL(static_cast<int32_t>(CursorResizeWestEast), app.cursorShape(0, 0, empty));
}
