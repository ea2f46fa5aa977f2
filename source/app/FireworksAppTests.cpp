// Tests of the application on a real engine and a hidden window: the page's events, open-show
// requests completed by the tick or by the page, show files opened, refused and reopened with
// their launch positions, app-level undo of launch positions, releasing the application with
// shows open and requests pending, poster images, icons and music files, the editing commands
// and their refusals, cakes and chains of the test firework as the show's script holds them, and
// variations as the page customises a firework. Every test ends with the values it made released.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "app/AppTestDoubles.h"
#include "app/FireworksApp.h"
#include "app/FireworksAppTest.h"
#include "app/MenuCommands.h"
#include "app/NewTestShowRequest.h"
#include "controls/Timeline.h"
#include "definitions/DefinitionTestHelpers.h"
#include "definitions/Script.h"
#include "definitions/SharedSimulationDefinitions.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalOwner.h"
#include "engine/FireworksEngineApi.h"
#include "engine/InsertTask.h"
#include "maths/Common.h"
#include "pixmaps/Pixel.h"
#include "platform/DataDirectory.h"
#include "platform/DefaultWin32Api.h"
#include "platform/Files.h"
#include "platform/PixelWindow.h"
#include "platform/PixelWindowApi.h"
#include "platform/PlatformTestHelpers.h"
#include "platform/SystemPath.h"
#include "platform/UiEvent.h"
#include "platform/Win32Input.h"
#include "platform/WindowApi.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioTestHelpers.h"
#include "platform/audio/OwnedAudioPtr.h"
#include "rendering/ImageFile.h"
#include "rendering/StarShapeCache.h"
#include "values/AttributeList.h"
#include "values/GrowBuffer.h"
#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/TextEncoding.h"
#include "values/TextTestHelpers.h"
#include "values/Utf8Checks.h"
#include "values/Uval.h"
#include "values/UvalLexer.h"
#include "values/UvalReader.h"
#include "values/UvalText.h"
#include "values/WellKnownSymbols.h"

void LinkFireworksAppTests() {}

namespace {

constexpr wchar_t kTestShow[] = L"unitTest/TestShow2Good.zes";
constexpr int32_t kMessageCapacity = 2000;

// The data folder's file as a path; empty when it does not fit.
std::wstring DataPath(const wchar_t* name) {
    wchar_t path[kMessageCapacity];
    if (JoinPath(path, kMessageCapacity, DataDirectory(), name)) return std::wstring();
    return path;
}

// Ticks until the application has no request left, at most the given number of times.
void TickUntilNoRequests(FireworksApp& app, int32_t ticks) {
    for (int32_t i = 0; i < ticks && app.numRequests() > 0; ++i) app.tick();
}

}  // namespace

struct FireworksAppFixture : TestFixture {
    static constexpr int32_t kPosterSide = 32;
    static constexpr int32_t kPosterPixels = kPosterSide * kPosterSide;

    PixelWindowApi* pixelWindow = nullptr;
    FireworksAppApi* fireworksApp = nullptr;
    // Two posters and the times rendered for them.
    uint32_t pmPixels[2][kPosterPixels] = {};
    Pixmap pm[2];
    Tu position[2] = {TuNull, TuNull};
    int32_t uvalCountAtSetUp = 0;

    void setUp() override {
        // Definitions and star shapes cached by earlier tests are no cells of this one.
        ResetStarShapeCache();
        ReleaseSharedSimulationDefinitions();
        uvalCountAtSetUp = Uval::numUvals();
        pixelWindow = NewPixelWindow(false);
        CHECK(pixelWindow != nullptr);
        fireworksApp =
            NewFireworksApp(pixelWindow, pixelWindow->windowApi()->clientSize(), nullptr);
        CHECK(fireworksApp != nullptr);
        for (int32_t i = 0; i < 2; ++i) {
            position[i] = TuNull;
            pm[i] = Pixmap{kPosterSide, kPosterSide, pmPixels[i], kPosterSide};
            pm[i].fill(0);
        }
    }

    void tearDown() override {
        if (fireworksApp != nullptr) fireworksApp->releaseFireworksAppApi();
        fireworksApp = nullptr;
        if (pixelWindow != nullptr) {
            pixelWindow->clearClient();
            pixelWindow->windowApi()->destroy();
        }
        pixelWindow = nullptr;
        ResetStarShapeCache();
        ReleaseSharedSimulationDefinitions();
        CHECK_EQUAL(uvalCountAtSetUp, Uval::numUvals());
    }

    [[nodiscard]] FireworksApp& app() const { return *fireworksApp->fireworksApp(); }
};

TEST_F(FireworksApp, FireworksAppProvidesEvents) {
    OpenShow* os = app().newShowCommand();
    CHECK(os != nullptr);
    const ShowId shid = os->showId();
    CHECK_NOT_EQUAL(ShowIdNull, shid);
    CHECK_EQUAL(0, app().addLaunchPositionCommand());
    CHECK_EQUAL(true, fireworksApp->eventPending());
    AppEvent event;
    fireworksApp->nextEvent(&event);
    CHECK_EQUAL(symShowChangeNotificationEvent, event.kind);
    CHECK_EQUAL(shid, event.showId);
    CHECK_EQUAL(false, fireworksApp->eventPending());
    app().addLaunchPositionCommand();
    const LaunchPosId lid =
        os->launchPositions().empty() ? LaunchPosIdNull : os->launchPositions().front().id();
    CHECK_NOT_EQUAL(LaunchPosIdNull, lid);
    app().pendingEvent().setEditLaunchPosProperties(shid, lid);
    CHECK_EQUAL(true, fireworksApp->eventPending());
    fireworksApp->nextEvent(&event);
    CHECK_EQUAL(lid, event.id);
    CHECK_EQUAL(shid, event.showId);
    CHECK_EQUAL(symEditLaunchPosPropertiesEvent, event.kind);
    CHECK_EQUAL(0, event.value2);
    CHECK_EQUAL(false, fireworksApp->eventPending());
}

// The page takes events only in its interaction mode 5, and only of a show that is open.
TEST_F(FireworksApp, EventsWaitForThePagesModeAndAnOpenShow) {
    const ShowId show = fireworksApp->newShow();
    app().postShowChangeNotification(show);
    const int32_t mode = UserInteractionMode();
    SetUserInteractionMode(4);
    const bool pendingInOtherMode = fireworksApp->eventPending();
    SetUserInteractionMode(mode);
    CHECK_EQUAL(false, pendingInOtherMode);
    CHECK_EQUAL(true, fireworksApp->eventPending());
    CHECK_EQUAL(0, fireworksApp->closeShow(show));
    CHECK_EQUAL(false, fireworksApp->eventPending());
    // A pending event of no show reaches the page.
    app().postShowChangeNotification(ShowIdNull);
    CHECK_EQUAL(true, fireworksApp->eventPending());
}

namespace {

// What the page takes now: the kinds of the events, each checked to be about the show, after
// the name of what made them.
std::string TakeEvents(FireworksAppApi& app, const char* after, ShowId show) {
    std::string text = after;
    text += ':';
    for (int32_t i = 0; i < 10 && app.eventPending(); ++i) {
        AppEvent event;
        app.nextEvent(&event);
        CHECK_EQUAL(show, event.showId);
        text += ' ';
        text += AsciiFromWcs(event.kind->name);
    }
    return text;
}

}  // namespace

// Every edit of a show's cue markers, undone and redone too, asks the page to make the show's
// voice cues again, after the show-change notification; other edits do not.
TEST_F(FireworksApp, CueMarkerEditsAskForTheVoiceCuesAgain) {
    OpenShow* os = app().newShowCommand();
    CHECK(os != nullptr);
    const ShowId show = os->showId();
    struct Edit {
        const char* name;
        std::function<Result()> run;
        const char* events;
    };
    const Edit edits[] = {
        {"add", [&] { return app().addCueMarkerAtPlayhead(); },
         "add: showChangeNotificationEvent VoiceCueTrackUpdateRequestEvent"},
        {"undo", [&] { return fireworksApp->undo(show); }, "undo: VoiceCueTrackUpdateRequestEvent"},
        {"redo", [&] { return fireworksApp->redo(show); }, "redo: VoiceCueTrackUpdateRequestEvent"},
        {"remove", [&] { return app().removeCueMarkerNearPlayhead(); },
         "remove: showChangeNotificationEvent VoiceCueTrackUpdateRequestEvent"},
        {"undo", [&] { return fireworksApp->undo(show); }, "undo: VoiceCueTrackUpdateRequestEvent"},
        {"remove all", [&] { return app().deleteAllCueMarkers(); },
         "remove all: showChangeNotificationEvent VoiceCueTrackUpdateRequestEvent"},
        {"launch position", [&] { return app().addLaunchPositionCommand(); },
         "launch position: showChangeNotificationEvent"},
        {"undo", [&] { return fireworksApp->undo(show); }, "undo:"},
    };
    for (const Edit& edit : edits) {
        CHECK_EQUAL(0, edit.run());
        CHECK_EQUAL(edit.events, TakeEvents(*fireworksApp, edit.name, show).c_str());
    }
}

// A request to make the voice cues again waits behind whatever event is pending, comes once
// for any number of edits before the page looks, and goes with its show when that closes.
TEST_F(FireworksApp, VoiceCueRequestsWaitTheirTurnOnceAShow) {
    OpenShow* os = app().newShowCommand();
    CHECK(os != nullptr);
    const ShowId show = os->showId();
    CHECK_EQUAL(0, app().addCueMarkerAtPlayhead());
    CHECK_EQUAL(0, app().deleteAllCueMarkers());
    CHECK_EQUAL(0, app().addLaunchPositionCommand());
    app().pendingEvent().setEditLaunchPosProperties(show, os->launchPositions().front().id());
    CHECK_EQUAL("edits: EditLaunchPosPropertiesEvent VoiceCueTrackUpdateRequestEvent",
                TakeEvents(*fireworksApp, "edits", show).c_str());
    CHECK_EQUAL(0, app().addCueMarkerAtPlayhead());
    CHECK_EQUAL(0, fireworksApp->closeShow(show));
    CHECK_EQUAL(false, fireworksApp->eventPending());
}

// Once the application's requests are all done, the page hears once that it is idle, about
// the active show; ticks with nothing to do tell it nothing.
TEST_F(FireworksApp, TheIdleEventFollowsTheLastRequest) {
    const ShowId show = fireworksApp->newShow();
    fireworksApp->tick();
    CHECK_EQUAL(false, fireworksApp->eventPending());
    const std::wstring path = DataPath(kTestShow);
    CHECK_EQUAL(0, fireworksApp->openTempShow(path.c_str(), path.c_str(), 1));
    TickUntilNoRequests(app(), 100);
    CHECK_EQUAL(0, app().numRequests());
    const ShowId opened = fireworksApp->activeShowId();
    CHECK_NOT_EQUAL(show, opened);
    CHECK_EQUAL("open: showChangeNotificationEvent VoiceCueTrackUpdateRequestEvent idleEvent",
                TakeEvents(*fireworksApp, "open", opened).c_str());
    fireworksApp->tick();
    CHECK_EQUAL(false, fireworksApp->eventPending());
    // An open that fails at once is begun and ended within one tick: after the notification that
    // names no show, the page still hears that the application is idle again.
    const std::wstring bad = DataPath(L"unitTest/TestShow1Bad.zes");
    CHECK_EQUAL(0, fireworksApp->openTempShow(bad.c_str(), bad.c_str(), 1));
    fireworksApp->tick();
    CHECK_EQUAL(0, app().numRequests());
    std::string events;
    for (int32_t i = 0; i < 10 && fireworksApp->eventPending(); ++i) {
        AppEvent event;
        fireworksApp->nextEvent(&event);
        events += AsciiFromWcs(event.kind->name) + " for " + std::to_string(event.showId) + "; ";
    }
    const std::string expected = "showChangeNotificationEvent for " + std::to_string(ShowIdNull) +
                                 "; idleEvent for " + std::to_string(opened) + "; ";
    CHECK_EQUAL(expected.c_str(), events.c_str());
}

TEST_F(FireworksApp, NewLaunchPositionsAreNamedAfterTheirNumbers) {
    OpenShow* os = app().newShowCommand();
    CHECK(os != nullptr);
    CHECK_EQUAL(os->showId(), fireworksApp->activeShowId());
    CHECK_EQUAL(0, app().addLaunchPositionCommand());
    CHECK_EQUAL(0, app().addLaunchPositionCommand());
    struct Case {
        LaunchPosId id;
        const wchar_t* name;
    };
    const Case cases[] = {{1, L"Pos-01"}, {2, L"Pos-02"}};
    for (const Case& c : cases) {
        Vec3 place;
        wchar_t name[16];
        wchar_t data[16];
        CHECK_EQUAL(
            0, fireworksApp->launchPosProperties(os->showId(), c.id, &place, name, 16, data, 16));
        CHECK_EQUAL(0, CompareWcs(name, c.name));
        CHECK_EQUAL(0, CompareWcs(data, L""));
        CHECK_EQUAL(0, static_cast<int32_t>(place.y));
    }
    // The new one is selected; a name that does not fit is refused whole.
    CHECK_EQUAL(2, os->selectedLaunchPosId());
    Vec3 place;
    wchar_t small[4] = L"abc";
    wchar_t data[16];
    CHECK_EQUAL(1, fireworksApp->launchPosProperties(os->showId(), 1, &place, small, 4, data, 16));
    CHECK_EQUAL(0, CompareWcs(small, L"abc"));
    CHECK_EQUAL(1, fireworksApp->launchPosProperties(os->showId(), 9, &place, small, 4, data, 16));
}

TEST_F(FireworksApp, LaunchPositionEditsUndoAndRedo) {
    OpenShow* os = app().newShowCommand();
    CHECK(os != nullptr);
    const ShowId show = os->showId();
    CHECK_EQUAL(0, app().addLaunchPositionCommand());
    CHECK_EQUAL(0, fireworksApp->setLaunchPosProperties(show, 1, L"Barge",
                                                        Vec3{5000.0f, 10.0f, -100.1f}, L"rack"));
    // Clamped to the show's ground and whole feet deep.
    const LaunchPosition& edited = os->launchPositions().front();
    CHECK_EQUAL(3048, static_cast<int32_t>(edited.position().x));
    CHECK_EQUAL(-328, static_cast<int32_t>(RoundHalfEven(edited.position().z / 0.3048f)));
    CHECK_EQUAL(2, os->appUndoListLength());
    CHECK_EQUAL(0, os->appRedoListLength());
    fireworksApp->undo(show);
    CHECK_EQUAL(1, os->appUndoListLength());
    CHECK_EQUAL(1, os->appRedoListLength());
    CHECK_EQUAL(0, CompareWcs(L"Pos-01", os->launchPositions().front().name()->name));
    fireworksApp->undo(show);
    CHECK_EQUAL(0, os->numLaunchPositions());
    CHECK_EQUAL(0, fireworksApp->redo(show));
    CHECK_EQUAL(0, fireworksApp->redo(show));
    CHECK_EQUAL(0, CompareWcs(L"Barge", os->launchPositions().front().name()->name));
    // A new edit drops what could be redone.
    fireworksApp->undo(show);
    CHECK_EQUAL(0, app().addLaunchPositionCommand());
    CHECK_EQUAL(0, os->appRedoListLength());
    CHECK_EQUAL(1, fireworksApp->undo(ShowIdNull));
}

// Released with shows open, a launch position added and a request still pending, the
// application frees them all: the fixture's count of live cells holds.
TEST_F(FireworksApp, ReleasingFreesTheShowsAndRequestsLeftOpen) {
    OpenShow* os = app().newShowCommand();
    CHECK(os != nullptr);
    CHECK_EQUAL(0, app().addLaunchPositionCommand());
    const std::wstring path = DataPath(kTestShow);
    CHECK_EQUAL(0, fireworksApp->openTempShow(path.c_str(), path.c_str(), 1));
    CHECK_EQUAL(1, app().numRequests());
}

// A file that cannot be read, or bytes that are no show, open nothing and leave the shows as
// they were; the page's request of an unknown id gets the engine's keyed message.
TEST_F(FireworksApp, BadShowFilesOpenNothing) {
    const ShowId show = fireworksApp->newShow();
    {
        const LogLines log;
        CHECK_EQUAL(1, fireworksApp->openTempShow(DataPath(L"unitTest/NoSuchShow.zes").c_str(),
                                                  nullptr, 1));
        CHECK(log.contains(L"{ErrorLoadingFile} Error loading file: "));
        CHECK(log.contains(L"{ErrorLoadingFileContinuation}.  Operation failed.\n"));
    }
    CHECK_EQUAL(
        0, fireworksApp->openTempShow(DataPath(L"unitTest/TestShow1Bad.zes").c_str(), nullptr, 1));
    {
        const LogLines log;
        TickUntilNoRequests(app(), 100);
        CHECK(log.contains(L"{ShowFileCorrupted} Show file corrupted.\n"));
    }
    AppEvent event;
    fireworksApp->nextEvent(&event);
    CHECK_EQUAL(symShowChangeNotificationEvent, event.kind);
    CHECK_EQUAL(ShowIdNull, event.showId);
    const char garbage[] = "(script (launches (not a show";
    const RequestId id = fireworksApp->addOpenShowRequest(garbage, sizeof garbage - 1, 1);
    CHECK_NOT_EQUAL(RequestIdNull, id);
    CHECK_EQUAL(true, fireworksApp->openShowRequestReady(id));
    wchar_t message[kMessageCapacity];
    CHECK_EQUAL(ShowIdNull, fireworksApp->completeOpenShowRequest(id, message, kMessageCapacity));
    CHECK_EQUAL(0, CompareWcs(message, L"{ShowFileCorrupted} Show file corrupted.\n"));
    CHECK_EQUAL(ShowIdNull, fireworksApp->completeOpenShowRequest(id, message, kMessageCapacity));
    CHECK_EQUAL(0, CompareWcs(message,
                              L"{BadOpenShowRequest} Bad RequestId for on "
                              L"completeOpenShowRequest().\n"));
    CHECK_EQUAL(RequestIdNull, fireworksApp->addOpenShowRequest(nullptr, 10, 1));
    CHECK_EQUAL(1, fireworksApp->numOpenShows());
    CHECK_EQUAL(show, fireworksApp->activeShowId());
}

// The page's request waits for the page: the tick does not complete it.
TEST_F(FireworksApp, ThePagesOpenRequestWaitsForThePage) {
    char* bytes = nullptr;
    int32_t size = 0;
    CHECK_EQUAL(0, LoadBinaryFileOptionallyCompressed(&bytes, &size, DataPath(kTestShow).c_str()));
    const RequestId id = fireworksApp->addOpenShowRequest(bytes, size, 1);
    FreeCharBuffer(&bytes);
    CHECK_NOT_EQUAL(RequestIdNull, id);
    for (int32_t i = 0; i < 100 && !fireworksApp->openShowRequestReady(id); ++i) {
        fireworksApp->tick();
    }
    CHECK_EQUAL(true, fireworksApp->openShowRequestReady(id));
    CHECK_EQUAL(0, fireworksApp->numOpenShows());
    wchar_t message[kMessageCapacity];
    const ShowId show = fireworksApp->completeOpenShowRequest(id, message, kMessageCapacity);
    CHECK_NOT_EQUAL(ShowIdNull, show);
    CHECK(app().openShowFor(show) != nullptr);
    CHECK_EQUAL(0, CompareWcs(L"dummyPathname", fireworksApp->showPathname(show)->name));
    CHECK_EQUAL(0, app().numRequests());
}

// The test show opens through its request as the five default fireworks of the built-in test
// script, recorded by the application as the show "Firework test".
TEST_F(FireworksApp, TheTestShowOpensAsFireworkTest) {
    const RequestId id = newNewTestShowRequest(app());
    CHECK_NOT_EQUAL(RequestIdNull, id);
    TickUntilNoRequests(app(), 100);
    CHECK_EQUAL(1, fireworksApp->numOpenShows());
    const ShowId show = fireworksApp->activeShowId();
    CHECK_OR_RETURN(app().openShowFor(show) != nullptr, );
    CHECK_EQUAL(0, CompareWcs(L"Firework test", fireworksApp->showPathname(show)->name));
    FireworksEngineApi& engine = *fireworksApp->fireworksEngineApi();
    int32_t defaultFireworks = 0;
    SobInstance* item = nullptr;
    for (engine.sobInstanceIteratorReset(show, ScriptFilterAll);
         engine.sobInstanceIteratorSobInstance(show, &item) == Ok;
         engine.sobInstanceIteratorNext(show)) {
        defaultFireworks += item->sobDefId() == DefaultFireworkSobDefId ? 1 : 0;
    }
    CHECK_EQUAL(5, defaultFireworks);
}

// Inserts are refused for no show and for a variation that is no list; one whose definition
// cannot be had is completed by the tick, or by the page, with the engine's message logged or
// given, and leaves no undo record.
TEST_F(FireworksApp, AFailedInsertLeavesNoUndoRecord) {
    constexpr int32_t kNoSuchDefinition = -2;
    OpenShow* os = app().newShowCommand();
    CHECK(os != nullptr);
    const ShowId show = os->showId();
    CHECK_EQUAL(1, app().insertFirework(ShowIdNull, 1, 1, nullptr));
    CHECK_EQUAL(1, app().insertFirework(show, 1, 1, L"((:name \"open"));
    CHECK_EQUAL(RequestIdNull,
                fireworksApp->addInsertRequest(show, 1, 1, 0, 0, L"(unclosed", nullptr));
    CHECK_EQUAL(0, app().numRequests());
    CHECK_EQUAL(0, app().insertFirework(show, kNoSuchDefinition, 1, nullptr));
    CHECK_EQUAL(1, app().numRequests());
    {
        const LogLines log;
        TickUntilNoRequests(app(), 100);
        CHECK(log.contains(L"Firework definition #-2 is not in the library."));
    }
    CHECK_EQUAL(0, app().numRequests());
    CHECK_EQUAL(0, os->appUndoListLength());
    AppEvent event;
    fireworksApp->nextEvent(&event);
    CHECK_EQUAL(symShowChangeNotificationEvent, event.kind);
    CHECK_EQUAL(show, event.showId);
    const RequestId id =
        fireworksApp->addInsertRequest(show, kNoSuchDefinition, 1, 10, 10, nullptr, L"Shell");
    CHECK_NOT_EQUAL(RequestIdNull, id);
    for (int32_t i = 0; i < 100 && !fireworksApp->insertRequestReady(show, id); ++i) {
        fireworksApp->tick();
    }
    wchar_t message[kMessageCapacity];
    CHECK_EQUAL(1, fireworksApp->completeInsertRequest(show, id, message, kMessageCapacity));
    CHECK(std::wstring(message).find(L"Firework definition #-2 is not in the library.") !=
          std::wstring::npos);
    CHECK_EQUAL(0, os->appUndoListLength());
}

// A firework the application inserts is completed by the tick, as one step of the engine's undo
// that the show's record marks with a nop, and the page is told.
TEST_F(FireworksApp, AnInsertCompletesOnALaterTick) {
    OpenShow* os = app().newShowCommand();
    CHECK(os != nullptr);
    CHECK_EQUAL(0, app().insertFirework(os->showId(), 1, 1, L"((:name \"Red\"))"));
    CHECK_EQUAL(0, os->appUndoListLength());
    {
        const LogLines log;
        TickUntilNoRequests(app(), 100);
        // No keyed message: the insert went through.
        CHECK(!log.contains(L"{"));
    }
    CHECK_EQUAL(0, app().numRequests());
    CHECK_EQUAL(1, os->appUndoListLength());
    CHECK_EQUAL(symNop, os->undoRecords().back().operation);
    // The firework is the show's only selected item.
    Uval* selection = fireworksApp->fireworksEngineApi()->getSelectionSet(os->showId());
    CHECK_EQUAL(1, Uval::length(selection));
    FreeUval(&selection);
    AppEvent event;
    fireworksApp->nextEvent(&event);
    CHECK_EQUAL(symShowChangeNotificationEvent, event.kind);
    CHECK_EQUAL(os->showId(), event.showId);
}

// With the left button down the firework waits for its drop; a release where the show has no
// view drops nothing, and the next insert without the button is requested at once.
TEST_F(FireworksApp, AFireworkWaitsForItsDrop) {
    const ShowId show = fireworksApp->newShow();
    DefaultWin32Api& input = DefaultWin32Api::instance();
    input.setPhysicalMouseButtonDown(MouseButtonLeft, true);
    const Result dragged = app().insertFirework(show, 1, 1, nullptr);
    input.setPhysicalMouseButtonDown(MouseButtonLeft, false);
    CHECK_EQUAL(0, dragged);
    CHECK_EQUAL(0, app().numRequests());
    UiEvent release;
    MakeMouseButtonUiEvent(&release, MouseButtonLeft, MouseActionUp, WindowPoint{5, 5}, nullptr, 0,
                           0);
    app().onUiEvent(release);
    CHECK_EQUAL(0, app().numRequests());
    CHECK_EQUAL(0, app().insertFirework(show, 1, 1, nullptr));
    CHECK_EQUAL(1, app().numRequests());
}

// Poster images.

TEST_F(FireworksApp, FireworksAppRenderPosterImageVerifiesArguments) {
    CHECK_NOT_EQUAL(Ok, fireworksApp->renderPosterImages(nullptr, nullptr, 1));
    CHECK_NOT_EQUAL(Ok, fireworksApp->renderPosterImages(pm, position, 0));
    // A refused call writes nothing.
    CHECK_EQUAL(TuNull, position[0]);
    CHECK_EQUAL(0u, pmPixels[0][0]);
}

TEST_F(FireworksApp, FireworksAppRenderPosterImageDrawsOpaquePixels) {
    CHECK_EQUAL(0, fireworksApp->renderPosterImages(pm, position, 1));
    for (const uint32_t pixel : pmPixels[0]) CHECK_EQUAL(255u, pixel >> 24);
}

TEST_F(FireworksApp, FireworksAppRenderPosterImageReturnsPosition) {
    CHECK_EQUAL(TuNull, position[0]);
    CHECK_EQUAL(0, fireworksApp->renderPosterImages(pm, position, 1));
    CHECK_NOT_EQUAL(TuNull, position[0]);
}

TEST_F(FireworksApp, FireworksAppRenderPosterImageReturnsValuesForMultipleImages) {
    CHECK_EQUAL(0, fireworksApp->renderPosterImages(pm, position, 2));
    for (const auto& pixels : pmPixels) {
        for (const uint32_t pixel : pixels) CHECK_EQUAL(255u, pixel >> 24);
    }
    CHECK_NOT_EQUAL(TuNull, position[0]);
    CHECK_NOT_EQUAL(TuNull, position[1]);
}

namespace {

constexpr int32_t kGoldenFountain = 31;

// Whether any pixel of the pixmap is lit.
bool AnyLit(const Pixmap& pixmap) {
    for (int32_t y = 0; y < pixmap.height; ++y) {
        for (int32_t x = 0; x < pixmap.width; ++x) {
            if ((pixmap.pixelAtPosition(x, y) & 0xFFFFFFu) != 0) return true;
        }
    }
    return false;
}

}  // namespace

// A poster of a show with fireworks in the sky is not the empty sky of a show with none, and
// rendering it leaves the show where the user had it.
TEST_F(FireworksApp, APosterShowsTheStarsInTheSky) {
    Pixmap poster = Pixmap::create(160, 96);
    Tu time = TuNull;
    OpenShow* os = app().newShowCommand();
    CHECK(os != nullptr);
    CHECK_EQUAL(0, fireworksApp->renderPosterImages(&poster, &time, 1));
    CHECK_EQUAL(false, AnyLit(poster));

    const std::wstring path = DataPath(kTestShow);
    CHECK_EQUAL(0, fireworksApp->openTempShow(path.c_str(), path.c_str(), 1));
    TickUntilNoRequests(app(), 10);
    const ShowId show = fireworksApp->activeShowId();
    CHECK_NOT_EQUAL(os->showId(), show);
    FireworksEngineApi* engine = fireworksApp->fireworksEngineApi();
    const Tu playhead = engine->activeShowPlayheadPosition(show);
    CHECK_EQUAL(0, fireworksApp->renderPosterImages(&poster, &time, 1));
    CHECK(time > 0 && time < engine->activeShowDuration());
    CHECK(AnyLit(poster));
    CHECK_EQUAL(playhead, engine->activeShowPlayheadPosition(show));
    poster.release();
}

// Icons.

TEST_F_NUMBERED(FireworksApp, FireworksAppGeneratesIcons, 1) {
    fireworksApp->newShow();
    const std::wstring path = DataPath(L"unitTest/TestFireworkIcon.jpg");
    const RequestId rid =
        fireworksApp->addIconRenderRequest(kGoldenFountain, 10, L"", path.c_str(), 1.0f, 0);
    CHECK_NOT_EQUAL(RequestIdNull, rid);
    // One icon at a time.
    CHECK_EQUAL(RequestIdNull, fireworksApp->addIconRenderRequest(kGoldenFountain, 10, L"",
                                                                  path.c_str(), 1.0f, 0));
    for (int32_t i = 0; i < 3; ++i) fireworksApp->tick();
    CHECK_EQUAL(true, fireworksApp->iconRenderRequestReady(rid));
    std::vector<uint8_t> buffer(50000);
    int32_t dlen = 0;
    CHECK_EQUAL(
        1, fireworksApp->completeIconRenderRequest(rid + 1, buffer.data(), 50000, &dlen, 5, 1.0f));
    CHECK_EQUAL(0,
                fireworksApp->completeIconRenderRequest(rid, buffer.data(), 50000, &dlen, 5, 1.0f));
    CHECK_NOT_EQUAL(0, dlen);
    // The file holds the bytes handed back, and they decode to a picture of the fountain.
    char* bytes = nullptr;
    int32_t size = 0;
    CHECK_EQUAL(0, LoadBinaryFile(&bytes, &size, path.c_str()));
    CHECK_EQUAL(dlen, size);
    CHECK(bytes != nullptr && std::memcmp(bytes, buffer.data(), static_cast<size_t>(size)) == 0);
    FreeCharBuffer(&bytes);
    Pixmap icon;
    CHECK_EQUAL(0, NewPixmapFromJpgFile(path.c_str(), &icon));
    CHECK(icon.width > 0 && icon.height > 0);
    CHECK(AnyLit(icon));
    icon.release();
    // The request is over.
    CHECK_EQUAL(false, fireworksApp->iconRenderRequestReady(rid));
    CHECK_EQUAL(1,
                fireworksApp->completeIconRenderRequest(rid, buffer.data(), 50000, &dlen, 5, 1.0f));
    ReleaseIconFireworksApp();
}

// Requests without a path, at a frame outside any show or at a scale that is no number are
// refused; an icon that does not fit the buffer is a failure, and the next request is served.
TEST_F_NUMBERED(FireworksApp, AnIconTooLargeForItsBufferFails, 1) {
    const std::wstring path = DataPath(L"unitTest/TestFireworkIcon.jpg");
    struct Case {
        int32_t frame;
        const wchar_t* path;
        float scale;
    };
    const Case refused[] = {
        {10, nullptr, 1.0f},
        {-1, path.c_str(), 1.0f},
        {INT32_MAX, path.c_str(), 1.0f},
        {10, path.c_str(), std::nanf("")},
    };
    for (const Case& c : refused) {
        CHECK_EQUAL(RequestIdNull, fireworksApp->addIconRenderRequest(kGoldenFountain, c.frame,
                                                                      nullptr, c.path, c.scale, 0));
    }
    RequestId rid =
        fireworksApp->addIconRenderRequest(kGoldenFountain, 10, nullptr, path.c_str(), 0.0f, 0);
    CHECK_NOT_EQUAL(RequestIdNull, rid);
    for (int32_t i = 0; i < 3; ++i) fireworksApp->tick();
    uint8_t small[16] = {};
    int32_t dlen = 0;
    CHECK_EQUAL(1, fireworksApp->completeIconRenderRequest(rid, small, 16, &dlen, 5, 1.0f));
    CHECK_EQUAL(0, dlen);
    rid = fireworksApp->addIconRenderRequest(kGoldenFountain, 10, nullptr, path.c_str(), 1.0f, 0);
    CHECK_NOT_EQUAL(RequestIdNull, rid);
    ReleaseIconFireworksApp();
}

// While a show is recorded, its posters cannot be rendered nor music written: the recording
// owns the show's time and the audio layer's newest file device.
TEST_F(FireworksApp, NoPostersOrMusicWhileAShowIsRecorded) {
    const ShowId show = fireworksApp->newShow();
    FireworksEngineApi* engine = fireworksApp->fireworksEngineApi();
    const int32_t recording = engine->startRecordingVideo(show, 64, 1800, nullptr, nullptr, nullptr,
                                                          nullptr, nullptr, 0, 0, false);
    CHECK(recording != 0);
    CHECK_EQUAL(1, fireworksApp->renderPosterImages(pm, position, 1));
    CHECK_EQUAL(TuNull, position[0]);
    const std::wstring path = DataPath(L"unitTest/RecordedMusic.wav");
    CHECK_EQUAL(1, app().startMusicRequest(internSymbol(L"Thump.wav"), 1800, path.c_str()));
    CHECK_EQUAL(0, engine->stopRecording(recording));
    CHECK_EQUAL(0, fireworksApp->renderPosterImages(pm, position, 1));
}

// Music.

namespace {

// Ticks while the music request writes, at most the given number of times.
void TickWhileMusicIsWritten(FireworksAppApi& app, int32_t ticks) {
    for (int32_t i = 0; i < ticks && app.musicRequestProgress(true) != 1.0; ++i) app.tick();
}

}  // namespace

TEST_F(FireworksApp, FireworksAppSavesMusic) {
    Symbol* music = internSymbol(L"Thump.wav");
    const std::wstring path = DataPath(L"unitTest/FireworksAppSavesMusic.wav");
    CHECK_EQUAL(0, app().startMusicRequest(music, 1800, path.c_str()));
    TickWhileMusicIsWritten(*fireworksApp, 10);
    CHECK_EQUAL(0, fireworksApp->completeMusicRequest(true));
    std::string bytes;
    CHECK(SystemPathFromUtf8Wcs(path.c_str(), bytes));
    FILE* fp = std::fopen(bytes.c_str(), "rb");
    CHECK_NOT_EQUAL(static_cast<FILE*>(nullptr), fp);
    if (fp == nullptr) return;
    char header[32] = {};
    CHECK_EQUAL(32u, std::fread(header, 1, 32, fp));
    std::fclose(fp);
    CHECK_EQUAL(0, std::memcmp(header, "RIFF", 4));
    CHECK_EQUAL(0, std::memcmp(header + 8, "WAVEfmt", 7));
    // A second of the music, the thump in it.
    audiere::OwnedAudioPtr<audiere::SampleSource> written(
        AdrOpenSampleSource(bytes.c_str(), audiere::FF_AUTODETECT));
    CHECK(written);
    if (!written) return;
    CHECK_EQUAL(44100, written->getLength());
    const std::vector<int16_t> samples = ReadAllSamples(written.get());
    CHECK(std::any_of(samples.begin(), samples.end(), [](int16_t s) { return s > 1000; }));
}

// One request at a time; music that cannot be read, or a file that cannot be made, starts none;
// with none, or with the flag false, the request calls refuse.
TEST_F(FireworksApp, MusicRequestsThatCannotBeServed) {
    const std::wstring path = DataPath(L"unitTest/RefusedMusic.wav");
    const std::wstring noFolder = DataPath(L"unitTest/no such folder/Music.wav");
    struct Case {
        const wchar_t* music;
        const wchar_t* path;
    };
    const Case refused[] = {
        {L"NoSuchMusic.wav", path.c_str()},
        {L"../unitTest/sound/Sawtooth.wav", path.c_str()},
        {L"user/Thump.wav", path.c_str()},
        {L"Thump.wav", noFolder.c_str()},
    };
    for (const Case& c : refused) {
        CHECK_EQUAL(1, app().startMusicRequest(internSymbol(c.music), 1800, c.path));
    }
    CHECK_EQUAL(1, app().startMusicRequest(nullptr, 1800, path.c_str()));
    CHECK(fireworksApp->musicRequestProgress(true) == 1.0);
    CHECK_EQUAL(1, fireworksApp->completeMusicRequest(true));
    CHECK_EQUAL(1, fireworksApp->cancelMusicRequest(true));

    Symbol* music = internSymbol(L"Thump.wav");
    CHECK_EQUAL(0, app().startMusicRequest(music, 3600, path.c_str()));
    CHECK_EQUAL(1, app().startMusicRequest(music, 1800, path.c_str()));
    CHECK(fireworksApp->musicRequestProgress(true) == 0.0);
    fireworksApp->tick();
    CHECK(fireworksApp->musicRequestProgress(true) == 0.5);
    CHECK(fireworksApp->musicRequestProgress(false) == 1.0);
    CHECK_EQUAL(1, fireworksApp->completeMusicRequest(false));
    CHECK_EQUAL(1, fireworksApp->cancelMusicRequest(false));
    // A cancelled request leaves no file behind.
    CHECK_EQUAL(0, fireworksApp->cancelMusicRequest(true));
    int32_t size = 0;
    CHECK_EQUAL(1, FileSizeFromPath(&size, path.c_str()));
    CHECK_EQUAL(1, FileSizeFromPath(&size, (path + L".part").c_str()));
}

// Without an active show every editing command refuses and nothing is recorded.
TEST_F(FireworksApp, EditingCommandsRefuseWithoutAnActiveShow) {
    FireworksApp& a = app();
    using Command = Result (*)(FireworksApp&);
    const Command commands[] = {
        [](FireworksApp& x) { return x.copyCommand(); },
        [](FireworksApp& x) { return x.cutCommand(); },
        [](FireworksApp& x) { return x.selectAll(true, true); },
        [](FireworksApp& x) { return x.makeCakeCommand(); },
        [](FireworksApp& x) { return x.makeChainCommand(); },
        [](FireworksApp& x) { return x.breakApartCommand(); },
        [](FireworksApp& x) { return x.paste(false); },
        [](FireworksApp& x) { return x.removeSelectedLaunchPosition(); },
        [](FireworksApp& x) { return x.addCueMarkerAtPlayhead(); },
        [](FireworksApp& x) { return x.removeCueMarkerNearPlayhead(); },
        [](FireworksApp& x) { return x.deleteAllCueMarkers(); },
        [](FireworksApp& x) { return x.invertSelection(); },
        [](FireworksApp& x) { return x.groupCommand(x.activeShowId()); },
        [](FireworksApp& x) { return x.ungroupCommand(x.activeShowId()); },
        [](FireworksApp& x) { return x.setActiveShowFireworkIdAndVariationString(1, L"()"); },
    };
    for (const Command command : commands) CHECK_EQUAL(1, command(a));
    CHECK_EQUAL(SobInstanceIdNull, a.activeShowSingleSelectedSobInstanceId());
    GrowBuffer text;
    CHECK_EQUAL(1, a.GetFireworkInfo(ShowIdNull, &text, 2));
    wchar_t buffer[16] = L"X";
    CHECK_EQUAL(1, a.variationString(ShowIdNull, 1, 2, buffer, 16));
    CHECK_EQUAL(0, CompareWcs(buffer, L"X"));
}

// In a show without fireworks the aggregate commands have nothing to work on: refused, and no
// undo record is left.
TEST_F(FireworksApp, AggregatesNeedASelection) {
    OpenShow* os = app().newShowCommand();
    CHECK(os != nullptr);
    CHECK_EQUAL(1, app().makeCakeCommand());
    CHECK_EQUAL(1, app().makeChainCommand());
    CHECK_EQUAL(1, app().breakApartCommand());
    CHECK_EQUAL(1, app().copyCommand());
    CHECK_EQUAL(0, os->appUndoListLength());
}

// A variation is set only from S-expression text of label bindings; the text stays as given.
TEST_F(FireworksApp, VariationTextsMustBeLabelBindings) {
    OpenShow* os = app().newShowCommand();
    CHECK(os != nullptr);
    const ShowId show = os->showId();
    const wchar_t* refused[] = {L"((:name \"open)", L"(1 2)", L"((1 2))", L"(())", L"x"};
    for (const wchar_t* text : refused) {
        CHECK_EQUAL(1, app().setFireworkIdAndVariationStringFromAggregateVariationString(show, 1, 2,
                                                                                         0, text));
    }
    CHECK_EQUAL(1, app().setFireworkIdAndVariationStringFromAggregateVariationString(
                       show, 1, 1, 0, L"((:name \"a\"))"));
    CHECK_EQUAL(0, os->appUndoListLength());
    Uval* bindings = nullptr;
    Uval failed;
    Uval* entries = treeFromWcsOr(L"((:name \"a\") (group \"g\" (:userData \"u\")))", &failed);
    CHECK(entries != &failed);
    CHECK_EQUAL(true, FireworksApp::newLabelBindingList(entries, &bindings));
    CHECK_EQUAL(2, Uval::length(bindings));
    FreeUval(&bindings);
    FreeUval(&entries);
}

// Cue markers: one at the playhead, removed when near it, brought back by undo; deleting all is
// one record too. A second marker at the same moment is refused.
TEST_F(FireworksApp, CueMarkersAtThePlayhead) {
    OpenShow* os = app().newShowCommand();
    CHECK(os != nullptr);
    const ShowId show = os->showId();
    CHECK_EQUAL(0, app().addCueMarkerAtPlayhead());
    CHECK_EQUAL(1, app().addCueMarkerAtPlayhead());
    CHECK_EQUAL(1, static_cast<int32_t>(os->cueMarkers().size()));
    const Tu playhead = fireworksApp->fireworksEngineApi()->activeShowPlayheadPosition(show);
    CHECK_EQUAL(playhead, os->cueMarkers().front().time);
    CHECK_EQUAL(0, app().removeCueMarkerNearPlayhead());
    CHECK_EQUAL(1, app().removeCueMarkerNearPlayhead());
    CHECK_EQUAL(0, static_cast<int32_t>(os->cueMarkers().size()));
    fireworksApp->undo(show);
    CHECK_EQUAL(1, static_cast<int32_t>(os->cueMarkers().size()));
    // A marker farther away than half the snap distance is not near.
    os->cueMarkers().front().time = playhead + 901;
    CHECK_EQUAL(1, app().removeCueMarkerNearPlayhead());
    CHECK_EQUAL(0, app().addCueMarkerAtPlayhead());
    CHECK_EQUAL(2, os->cueMarkers().back().id);
    CHECK_EQUAL(0, app().deleteAllCueMarkers());
    CHECK_EQUAL(0, static_cast<int32_t>(os->cueMarkers().size()));
    CHECK_EQUAL(0, fireworksApp->undo(show));
    CHECK_EQUAL(2, static_cast<int32_t>(os->cueMarkers().size()));
    CHECK_EQUAL(0, fireworksApp->redo(show));
    CHECK_EQUAL(0, static_cast<int32_t>(os->cueMarkers().size()));
}

// The selected launch position is removed as one record; undoing the removal brings it back
// selected, so that it can be removed again. With none selected the command refuses.
TEST_F(FireworksApp, RemovingTheSelectedLaunchPosition) {
    OpenShow* os = app().newShowCommand();
    CHECK(os != nullptr);
    const ShowId show = os->showId();
    CHECK_EQUAL(0, app().addLaunchPositionCommand());
    CHECK_EQUAL(0, app().addLaunchPositionCommand());
    CHECK_EQUAL(0, app().removeSelectedLaunchPosition());
    CHECK_EQUAL(1, os->numLaunchPositions());
    CHECK_EQUAL(1, app().removeSelectedLaunchPosition());
    CHECK_EQUAL(3, os->appUndoListLength());
    fireworksApp->undo(show);
    CHECK_EQUAL(2, os->numLaunchPositions());
    CHECK_EQUAL(0, app().removeSelectedLaunchPosition());
    CHECK_EQUAL(1, os->launchPositions().front().id());
    os->setSelectedLaunchPosId(LaunchPosIdNull);
    CHECK_EQUAL(1, app().removeSelectedLaunchPosition());
}

// Helpers of the cake, chain and iteration tests; each works on the application's active show.
namespace {

constexpr int32_t kTestFireworkId = 48;
constexpr int32_t kTestFireworkVersion = 0;
constexpr int32_t kInsertTicks = 5;
constexpr uint32_t kHourTu = 6480000;
constexpr int32_t kVariationCapacity = 10000;

SobInstanceId InsertTestFirework(FireworksApp& app, const wchar_t* variation) {
    const ShowId show = app.activeShowId();
    app.insertFirework(show, kTestFireworkId, kTestFireworkVersion, variation);
    for (int32_t i = 0; i < kInsertTicks; ++i) app.tick();
    return app.singleNonAggregateSobInstanceIdInSelectionSet(show);
}

void MoveActiveShowSelectionInTime(FireworksApp& app, int32_t offsetTu) {
    const ShowId show = app.activeShowId();
    app.fireworksEngineApi()->moveSelectionInTime(show, offsetTu, kHourTu, nullptr, false, false);
    app.recordAppUndoRecord(show, symNop, nullptr);
}

Uval* NewSobInstanceVariationTree(FireworksApp& app, SobInstanceId id) {
    std::wstring buffer(kVariationCapacity, L'\0');
    app.variationString(app.activeShowId(), id, 2, buffer.data(), kVariationCapacity);
    return NewTreeFromWcs(buffer.c_str());
}

Uval* NewActiveShowScriptTree(FireworksApp& app) {
    char* bytes = nullptr;
    int32_t length = 0;
    if (app.fireworksEngineApi()->newSerializedShow(app.activeShowId(), nullptr, &bytes, &length) !=
        Ok) {
        return nullptr;
    }
    wchar_t* text = NewUtf8WcsFromBinaryData(bytes, length);
    FreeCharBuffer(&bytes);
    Uval value;
    value.readFromWcs(text, nullptr);
    FreeWcs(&text);
    if (!value.isList()) {
        value.freeChain();
        return nullptr;
    }
    Uval* elements = value.listValue();
    value = Uval::initList(nullptr);
    return elements;
}

// 0 when item n of the script's launches holds the attributes of the test text (exactly them,
// with exactCount); 1 otherwise, with the two variations logged for a missing or other value.
Result CompareLaunchVariation(FireworksApp& app, int32_t n, const wchar_t* test, bool exactCount) {
    const UvalOwner script(NewActiveShowScriptTree(app));
    const Uval* launches = findAttributeBindingInList(script.chain, symLaunches);
    const UvalOwner expected(treeFromWcsOr(test, nullptr));
    int32_t index = 0;
    for (const Uval* entry = launches != nullptr ? launches->cdr() : nullptr; entry != nullptr;
         entry = entry->cdr()) {
        const Uval* first = entry->isList() ? entry->listValue() : nullptr;
        for (const Uval* item = first != nullptr ? first->cdr() : nullptr; item != nullptr;
             item = item->cdr(), ++index) {
            if (index != n) continue;
            const Uval* binding = item->isList()
                                      ? findAttributeBindingInList(item->listValue(), symVariation)
                                      : nullptr;
            const Uval* found = binding != nullptr ? binding->cdr() : nullptr;
            if (found == nullptr) return expected.chain != nullptr ? 1 : Ok;
            for (const Uval* a = expected.chain; a != nullptr; a = a->cdr()) {
                const Uval* key = a->isList() ? a->listValue() : nullptr;
                const Uval* b = key != nullptr && key->isSymbol()
                                    ? findAttributeBindingInList(found, key->symbolValue())
                                    : nullptr;
                const Uval nil;
                const Uval& want = key != nullptr && key->cdr() != nullptr ? *key->cdr() : nil;
                if (b == nullptr || b->cdr() == nullptr || !b->cdr()->equals(want)) {
                    logFiveUvalTexts(Uval::initWcsValue(L"Variation string:\n"),
                                     Uval::initList(const_cast<Uval*>(found)),
                                     Uval::initWcsValue(L"\nTest string:\n"),
                                     Uval::initList(expected.chain), Uval::initWcsValue(L"\n"));
                    return 1;
                }
            }
            if (exactCount && Uval::length(found) != Uval::length(expected.chain)) return 1;
        }
    }
    return Ok;
}

// One attribute a variation edit sets, a key and its value.
struct AttributeEdit {
    const wchar_t* key;
    Uval value;
};

Uval SymbolNamed(const wchar_t* name) {
    return Uval::initSymbol(internSymbolWithValue(name, Uval()));
}

// The variation of the selection's single item, read back, edited in the order given and set.
void EditSelectedVariation(FireworksApp& app, std::initializer_list<AttributeEdit> edits) {
    const SobInstanceId id = app.activeShowSingleSelectedSobInstanceId();
    Uval* tree = NewSobInstanceVariationTree(app, id);
    for (const AttributeEdit& edit : edits) {
        setOrAddAttributeValue(&tree, internSymbolWithValue(edit.key, Uval()), edit.value);
    }
    app.setActiveShowFireworkIdAndVariationString(id, internedWcsFromUval(Uval::initList(tree)));
    FreeUval(&tree);
}

// The variation edit of the tests: the aggregate just made gets a new identity.
void EditAggregateVariation(FireworksApp& app, const wchar_t* name) {
    EditSelectedVariation(app, {{L":vendorIdentifier", Uval::initWcsValue(L"VC")},
                                {L":productIdentifier", Uval::initWcsValue(L"PC")},
                                {L":caliber", Uval::initWcsValue(L"0.0 Apple")},
                                {L":category", SymbolNamed(L"mines")},
                                {L":prefire", Uval::initFloat(0.5f)},
                                {L":name", Uval::initWcsValue(name)}});
}

}  // namespace

// The helpers compare what the script holds: an index past the last item compares nothing, a
// partial text matches only without the exact count, and a value of another kind differs.
TEST_F(FireworksApp, CompareLaunchVariationEdges) {
    FireworksApp& a = app();
    a.newShowCommand();
    const SobInstanceId id = InsertTestFirework(a, L"((:name \"a\") (:userData \"A\"))");
    CHECK_NOT_EQUAL(SobInstanceIdNull, id);
    CHECK_EQUAL(0, CompareLaunchVariation(a, 0, L"((:userData \"A\") (:name \"a\"))", true));
    CHECK_EQUAL(0, CompareLaunchVariation(a, 0, L"((:userData \"A\"))", false));
    CHECK_EQUAL(1, CompareLaunchVariation(a, 0, L"((:userData \"A\"))", true));
    CHECK_EQUAL(1, CompareLaunchVariation(a, 0, L"((:name a))", false));
    CHECK_EQUAL(1, CompareLaunchVariation(a, 0, L"((:prefire 1.0))", false));
    CHECK_EQUAL(0, CompareLaunchVariation(a, 5, L"((:name \"x\"))", true));
    // A move keeps launch times on the grid of 18: 17 later is no later at all.
    Tu before = 0;
    a.sobInstanceLaunchTu(a.activeShowId(), id, &before);
    MoveActiveShowSelectionInTime(a, 17);
    Tu after = 0;
    a.sobInstanceLaunchTu(a.activeShowId(), id, &after);
    CHECK_EQUAL(before / 18 * 18, after);
    MoveActiveShowSelectionInTime(a, 36);
    a.sobInstanceLaunchTu(a.activeShowId(), id, &after);
    CHECK_EQUAL(before / 18 * 18 + 36, after);
}

namespace {

// Texts of the cake and chain tests.
constexpr wchar_t kAFull[] = L"((:name \"a\") (:userData \"A\"))";
constexpr wchar_t kBFull[] =
    L"((:name \"b\") (:userData \"B\")(:category mines)(:caliber \"0.0 N/A\")(:prefire 2.5)"
    L"(:productIdentifier \"PB\")(:vendorIdentifier \"VB\"))";
constexpr wchar_t kAChained[] = L"((:name \"(CHAINED) a\") (:userData \"A\"))";
constexpr wchar_t kBChained[] =
    L"((:name \"(CHAINED) b\") (:userData \"B\")(:category mines)(:caliber \"0.0 N/A\")"
    L"(:prefire 2.5)(:productIdentifier \"PB\")(:vendorIdentifier \"VB\"))";
constexpr wchar_t kAComponent[] =
    L"((:name \"(device component)\")(:category fountains)(:prefire 0.0))";
constexpr wchar_t kBComponent[] =
    L"((:name \"(device component)\")(:category fountains)(:caliber \"0.0 N/A\")(:prefire 0.0))";
constexpr wchar_t kB4Component[] =
    L"((:name \"(device component)\")(:category fountains)(:caliber \"0.102 4\\\"\")"
    L"(:prefire 0.0))";
constexpr wchar_t kMyChain[] =
    L"((:name \"mychain\")(:category mines)(:caliber \"0.0 Apple\")(:prefire 0.5)"
    L"(:maxVisibleSteps 102)(:productIdentifier \"PC\")(:vendorIdentifier \"VC\"))";

// An item of the script and the text it must hold exactly.
struct ItemText {
    int32_t item;
    const wchar_t* text;
};

// The first row whose item does not hold its text, -1 when all do.
template <size_t N>
int32_t FirstMismatch(FireworksApp& app, const ItemText (&rows)[N]) {
    for (const ItemText& row : rows) {
        if (CompareLaunchVariation(app, row.item, row.text, true) != Ok) return row.item;
    }
    return -1;
}

// A new show with one launch position and the fireworks a and b, inserted in that order.
void OpenWithAAndB(FireworksApp& app, const wchar_t* bText, SobInstanceId* sina,
                   SobInstanceId* sinb) {
    app.newShowCommand();
    app.addLaunchPositionCommand();
    *sina = InsertTestFirework(app, kAFull);
    *sinb = InsertTestFirework(app, bText);
}

constexpr wchar_t kB4Full[] =
    L"((:name \"b\") (:userData \"B\")(:category mines)(:caliber \"0.102 4\\\"\")(:prefire 3.5)"
    L"(:productIdentifier \"PB\")(:vendorIdentifier \"VB\"))";
constexpr ItemText kChainOfAAndB[] = {
    {0,
     L"((:name \"Chain\")(:category shells)(:caliber \"0.0 N/A\")(:prefire 2.5)"
     L"(:maxVisibleSteps 102))"},
    {1, kBChained},
    {2, kAChained}};
constexpr ItemText kCakeOfAAndB[] = {
    {0,
     L"((:name \"Cake\")(:category cakes)(:caliber \"0.076 3\\\"\")(:prefire 3.5)"
     L"(:maxVisibleSteps 122))"},
    {1, kB4Component},
    {2, kAComponent}};

// The two openings: a and b inserted, selected and made into a chain (b a mine with no caliber)
// or a cake (b a 4-inch mine), whose script holds the texts of the table; 0 when every step
// succeeded.
Result OpenWithAggregateOfAAndB(FireworksApp& app, bool chain) {
    SobInstanceId sina = SobInstanceIdNull;
    SobInstanceId sinb = SobInstanceIdNull;
    OpenWithAAndB(app, chain ? kBFull : kB4Full, &sina, &sinb);
    if (sina == SobInstanceIdNull || sinb == SobInstanceIdNull || app.selectAll(true, true) != Ok) {
        return 1;
    }
    if (chain) {
        return app.makeChainCommand() == Ok && FirstMismatch(app, kChainOfAAndB) == -1 ? Ok : 1;
    }
    return app.makeCakeCommand() == Ok && FirstMismatch(app, kCakeOfAAndB) == -1 ? Ok : 1;
}

// The aggregate renamed, copied and pasted, and the copy moved 10 s later.
Result CopyRenamedAggregateLater(FireworksApp& app, const wchar_t* name) {
    EditAggregateVariation(app, name);
    if (app.copyCommand() != Ok || app.paste(false) != Ok) return 1;
    MoveActiveShowSelectionInTime(app, 18000);
    return Ok;
}

}  // namespace

TEST_F_NUMBERED(FireworksApp, SimpleMakeChain, 1) {
    FireworksApp& a = app();
    CHECK_EQUAL(0, OpenWithAggregateOfAAndB(a, true));
    EditAggregateVariation(a, L"mychain");
    CHECK_EQUAL(0, CompareLaunchVariation(a, 0, kMyChain, true));
    a.breakApartCommand();
    const ItemText apart[] = {{0, kBFull}, {1, L"((:userData \"A\") (:name \"a\") )"}};
    CHECK_EQUAL(-1, FirstMismatch(a, apart));
    CHECK_EQUAL(0, a.makeChainCommand());
}

TEST_F_NUMBERED(FireworksApp, SimpleMakeCake, 1) {
    FireworksApp& a = app();
    CHECK_EQUAL(0, OpenWithAggregateOfAAndB(a, false));
    EditAggregateVariation(a, L"mycake");
    CHECK_EQUAL(0,
                CompareLaunchVariation(
                    a, 0,
                    L"((:name \"mycake\")(:category mines)(:caliber \"0.0 Apple\")(:prefire 0.5)"
                    L"(:maxVisibleSteps 122)(:productIdentifier \"PC\")(:vendorIdentifier \"VC\"))",
                    true));
    a.breakApartCommand();
    const ItemText apart[] = {{0, kB4Component}, {1, kAComponent}};
    CHECK_EQUAL(-1, FirstMismatch(a, apart));
    CHECK_EQUAL(0, a.makeCakeCommand());
}
TEST_F_NUMBERED(FireworksApp, CakeAChain, 1) {
    FireworksApp& a = app();
    CHECK_EQUAL(0, OpenWithAggregateOfAAndB(a, true));
    CHECK_EQUAL(0, CopyRenamedAggregateLater(a, L"mychain"));
    a.breakApartCommand();
    a.makeCakeCommand();
    CHECK_EQUAL(0, a.selectAll(true, true));
    CHECK_EQUAL(0, a.makeCakeCommand());
    const ItemText cake[] = {{0,
                              L"((:name \"Cake\")(:category cakes)(:caliber \"0.0 N/A\")"
                              L"(:prefire 2.5)(:maxVisibleSteps 342))"},
                             {1, kBComponent},
                             {2, kAComponent},
                             {3, kBComponent},
                             {4, kAComponent}};
    CHECK_EQUAL(-1, FirstMismatch(a, cake));
    a.breakApartCommand();
    const ItemText apart[] = {
        {0, kBComponent}, {1, kAComponent}, {2, kBComponent}, {3, kAComponent}};
    CHECK_EQUAL(-1, FirstMismatch(a, apart));
}

TEST_F_NUMBERED(FireworksApp, ChainAChain, 1) {
    FireworksApp& a = app();
    CHECK_EQUAL(0, OpenWithAggregateOfAAndB(a, true));
    CHECK_EQUAL(0, CopyRenamedAggregateLater(a, L"mychain"));
    CHECK_EQUAL(0, a.selectAll(true, true));
    CHECK_EQUAL(0, a.makeChainCommand());
    const ItemText chain[] = {{0,
                               L"((:name \"Chain\")(:category shells)(:caliber \"0.0 N/A\")"
                               L"(:prefire 2.5)(:maxVisibleSteps 342))"},
                              {1, kBChained},
                              {2, kAChained},
                              {3, kBChained},
                              {4, kAChained}};
    CHECK_EQUAL(-1, FirstMismatch(a, chain));
    a.breakApartCommand();
    const ItemText apart[] = {{0, kBFull}, {1, kAFull}, {2, kBFull}, {3, kAFull}};
    CHECK_EQUAL(-1, FirstMismatch(a, apart));
}

namespace {

// The second edit of the cake tests: the pasted cake gets a name, caliber and category of its own.
void EditPastedCake(FireworksApp& app) {
    EditSelectedVariation(app, {{L":name", Uval::initWcsValue(L"cakeb")},
                                {L":caliber", Uval::initWcsValue(L"0.125 5\"")},
                                {L":category", SymbolNamed(L"multishot")}});
}

}  // namespace

TEST_F_NUMBERED(FireworksApp, MakeCakeFromCakes, 1) {
    FireworksApp& a = app();
    CHECK_EQUAL(0, OpenWithAggregateOfAAndB(a, false));
    CHECK_EQUAL(0, CopyRenamedAggregateLater(a, L"cakea"));
    EditPastedCake(a);
    const SobInstanceId sina2 = InsertTestFirework(
        a, L"((:name \"singleton\") (:caliber \"0.025 1\\\"\")(:userData \"Singleton\"))");
    CHECK_NOT_EQUAL(SobInstanceIdNull, sina2);
    MoveActiveShowSelectionInTime(a, 36000);
    CHECK_EQUAL(0, a.selectAll(true, true));
    // The two cakes and the single firework make one cake.
    CHECK_EQUAL(0, a.makeCakeCommand());
    CHECK_EQUAL(0, a.breakApartCommand());
}

namespace {

constexpr wchar_t kCakeAChained[] =
    L"((:name \"(CHAINED) cakea\")(:category mines)(:caliber \"0.0 Apple\")(:prefire 0.5)"
    L"(:productIdentifier \"PC\")(:vendorIdentifier \"VC\"))";
constexpr wchar_t kCakeBChained[] =
    L"((:name \"(CHAINED) cakeb\")(:category multishot)(:caliber \"0.125 5\\\"\")"
    L"(:prefire 0.5)(:productIdentifier \"PC\")(:vendorIdentifier \"VC\"))";
constexpr wchar_t kAppleComponent[] =
    L"((:name \"(device component)\")(:caliber \"0.0 Apple\")(:category fountains)"
    L"(:prefire 0.0))";
constexpr wchar_t kFiveInchComponent[] =
    L"((:name \"(device component)\")(:category fountains)(:caliber \"0.125 5\\\"\")"
    L"(:prefire 0.0))";

}  // namespace

TEST_F_NUMBERED(FireworksApp, MakeChainOfCakes, 1) {
    FireworksApp& a = app();
    SobInstanceId sina = SobInstanceIdNull;
    SobInstanceId sinb = SobInstanceIdNull;
    OpenWithAAndB(a, kB4Full, &sina, &sinb);
    CHECK_NOT_EQUAL(SobInstanceIdNull, sina);
    CHECK_NOT_EQUAL(SobInstanceIdNull, sinb);
    MoveActiveShowSelectionInTime(a, 5760);
    CHECK_EQUAL(0, a.selectAll(true, true));
    CHECK_EQUAL(0, a.makeCakeCommand());
    const ItemText cake[] = {{0,
                              L"((:name \"Cake\")(:category cakes)(:caliber \"0.076 3\\\"\")"
                              L"(:prefire 0.3)(:maxVisibleSteps 66))"},
                             {2, kB4Component},
                             {1, kAComponent}};
    CHECK_EQUAL(-1, FirstMismatch(a, cake));
    CHECK_EQUAL(0, CopyRenamedAggregateLater(a, L"cakea"));
    EditPastedCake(a);
    CHECK_EQUAL(0, a.selectAll(true, true));
    // The two cakes make a chain: the cakes give way to their members, and each member takes
    // over its cake's identity (name, category, caliber, prefire, product and vendor) under the
    // chain's prefix.
    CHECK_EQUAL(0, a.makeChainCommand());
    const ItemText chain[] = {
        {1, kCakeAChained}, {2, kCakeAChained}, {3, kCakeBChained}, {4, kCakeBChained}};
    CHECK_EQUAL(-1, FirstMismatch(a, chain));
    // Broken apart, the cakes are made again from their members, which become device
    // components again and keep the caliber they took over.
    CHECK_EQUAL(0, a.breakApartCommand());
    const ItemText apart[] = {
        {0,
         L"((:name \"cakea\")(:category mines)(:caliber \"0.0 Apple\")(:prefire 0.5)"
         L"(:maxVisibleSteps 58)(:productIdentifier \"PC\")(:vendorIdentifier \"VC\"))"},
        {1, kAppleComponent},
        {2, kAppleComponent},
        {3,
         L"((:name \"cakeb\")(:category multishot)(:caliber \"0.125 5\\\"\")(:prefire 0.5)"
         L"(:maxVisibleSteps 58)(:productIdentifier \"PC\")(:vendorIdentifier \"VC\"))"},
        {4, kFiveInchComponent},
        {5, kFiveInchComponent}};
    CHECK_EQUAL(-1, FirstMismatch(a, apart));
}
namespace {

// A name of two characters above the ASCII range.
constexpr wchar_t kOddNameVariation[] = L"((:name \"\u00C1\u0081\") (:userData \"testUserData\"))";
constexpr int32_t kUgcCapacity = 50000;

// The firework inserted through the application's own path and left the only selected item.
SobInstanceId InsertAndSettle(FireworksApp& app, ShowId show, int32_t sobDefId,
                              const wchar_t* variation) {
    if (app.insertFirework(show, sobDefId, 1, variation) != Ok) return SobInstanceIdNull;
    for (int32_t i = 0; i < kInsertTicks; ++i) app.tick();
    return app.singleNonAggregateSobInstanceIdInSelectionSet(show);
}

int32_t TextLength(const std::wstring& buffer) {
    return static_cast<int32_t>(std::wcslen(buffer.c_str()));
}

}  // namespace

// Variation strings as the page customises a firework: read in both forms, refused when they do
// not fit, set from an aggregate's text, templates of definitions with and without parameters;
// each insertion and each change is one undo step.
TEST_F_NUMBERED(FireworksApp, FireworksAppUGCApi, 1) {
    FireworksApp& a = app();
    OpenShow* os = a.newShowCommand();
    CHECK(os != nullptr);
    const ShowId shid = os->showId();
    std::wstring buffer(kUgcCapacity, L'\0');
    SobInstanceId sin = InsertAndSettle(a, shid, 43, L"");
    CHECK_NOT_EQUAL(SobInstanceIdNull, sin);
    buffer[0] = L'X';
    buffer[1] = 0;
    CHECK_EQUAL(1, a.variationString(shid, sin, 2, buffer.data(), 1));
    CHECK_EQUAL(0, CompareWcs(buffer.c_str(), L"X"));
    GrowBuffer aggregate(256);
    int32_t sobDefId = 0;
    CHECK_EQUAL(0, a.newFactoryAggregateVariationStringAndSobDefIdFromSelectedItems(
                       shid, 2, &sobDefId, &aggregate));
    CHECK_EQUAL(L'(', aggregate.text()[0]);
    CHECK_EQUAL(0, a.variationString(shid, sin, 2, buffer.data(), kUgcCapacity));
    CHECK_EQUAL(2, TextLength(buffer));
    CHECK_NOT_EQUAL(-1, a.sobDefId(shid, sin));
    CHECK_EQUAL(0, a.setFireworkIdAndVariationStringFromAggregateVariationString(shid, sin, 2, 0,
                                                                                 buffer.c_str()));
    CHECK_EQUAL(2, TextLength(buffer));
    sin = InsertAndSettle(a, shid, 43, L"((:trailColor #(0x40 0x40 0x00)))");
    CHECK_NOT_EQUAL(SobInstanceIdNull, sin);
    CHECK_NOT_EQUAL(-1, a.sobDefId(shid, sin));
    CHECK_EQUAL(0, a.variationString(shid, sin, 2, buffer.data(), kUgcCapacity));
    const int32_t slen = TextLength(buffer);
    CHECK(slen > 5);
    CHECK_EQUAL(0, a.setFireworkIdAndVariationStringFromAggregateVariationString(
                       shid, sin, 2, 0, L"((:isStrawberry true)(:hasBanana true))"));
    CHECK_EQUAL(0, a.variationString(shid, sin, 2, buffer.data(), kUgcCapacity));
    CHECK_NOT_EQUAL(slen, TextLength(buffer));
    CHECK_EQUAL(0, a.variationStringTemplate(shid, sin, 2, buffer.data(), kUgcCapacity));
    CHECK(TextLength(buffer) > 5);
    Uval* entries = NewTreeFromWcs(buffer.c_str());
    Uval* group = nullptr;
    CHECK(entries != nullptr);
    CHECK_EQUAL(true, entries->getAttributeBinding(symGroup, &group));
    FreeUval(&entries);
    sin = InsertAndSettle(a, shid, 16, L"((group \"testGroup\" (:trailColor #(0x40 0x40 0x00))))");
    CHECK_NOT_EQUAL(SobInstanceIdNull, sin);
    a.variationStringTemplate(shid, sin, 1, buffer.data(), kUgcCapacity);
    CHECK_EQUAL(2, TextLength(buffer));
    a.variationStringTemplate(shid, sin, 2, buffer.data(), kUgcCapacity);
    CHECK_EQUAL(2, TextLength(buffer));
    for (int32_t i = 0; i < 4; ++i) CHECK_EQUAL(0, a.undo(shid));
    a.clearSelectionSet(shid);
    CHECK_EQUAL(0, a.selectAll(true, true));
    sin = a.singleNonAggregateSobInstanceIdInSelectionSet(shid);
    CHECK_NOT_EQUAL(SobInstanceIdNull, sin);
    CHECK_EQUAL(0, a.variationString(shid, sin, 1, buffer.data(), kUgcCapacity));
    CHECK_EQUAL(2, TextLength(buffer));
    CHECK_EQUAL(0, a.variationString(shid, sin, 2, buffer.data(), kUgcCapacity));
    CHECK_EQUAL(2, TextLength(buffer));
    CHECK_NOT_EQUAL(-1, a.sobDefId(shid, sin));
}

// The page's firework information of a chain of two test fireworks that were cut, pasted and
// aimed: both are listed with their definition, category, caliber, user data and angle.
TEST_F_NUMBERED(FireworksApp, SobInfoIterator, 1) {
    FireworksApp& a = app();
    OpenShow* os = a.newShowCommand();
    CHECK(os != nullptr);
    CHECK_EQUAL(0, a.addLaunchPositionCommand());
    const ShowId shid = os->showId();
    CHECK_NOT_EQUAL(SobInstanceIdNull, InsertTestFirework(a, kOddNameVariation));
    CHECK_NOT_EQUAL(SobInstanceIdNull, InsertTestFirework(a, L"((:userData \"testUserData\"))"));
    CHECK_EQUAL(0, a.selectAll(true, true));
    CHECK_EQUAL(0, a.cutCommand());
    CHECK_EQUAL(0, a.removeSelectedLaunchPosition());
    CHECK_EQUAL(0, a.paste(false));
    CHECK_EQUAL(0, a.fireworksEngineApi()->aimSobInstanceAtPoint(shid, SobInstanceIdNull, 0.0f,
                                                                 Vec3{100.0f, 0.0f, 0.0f}, false));
    a.recordAppUndoRecord(shid, symSetLaunchPosProperties, nullptr);
    CHECK_EQUAL(0, a.makeChainCommand());
    a.sobInstanceIteratorReset(shid, 5, false);
    int32_t count = 0;
    SobInstanceId id = SobInstanceIdNull;
    int32_t generation = 0;
    for (; a.sobInstanceIteratorIdAndGenerationNumber(shid, &id, &generation) == Ok;
         a.sobInstanceIteratorNext(shid)) {
        GrowBuffer text(1000);
        if (a.GetFireworkInfo(shid, &text, 2) != Ok) break;
        const UvalOwner info(NewTreeFromWcs(text.text()));
        CHECK(info.chain != nullptr);
        const Uval* sobDefId = info.chain->findAttributeBinding(symSobDefId);
        if (sobDefId != nullptr && sobDefId->cdr() != nullptr && sobDefId->cdr()->hasIntValue()) {
            CHECK_EQUAL(48, sobDefId->cdr()->intValue());
            ++count;
        }
        const Uval* angle = info.chain->findAttributeBinding(symAngle);
        CHECK(angle != nullptr && angle->cdr() != nullptr && angle->cdr()->hasIntValue());
        const float degrees = angle->cdr()->floatValue();
        CHECK(degrees > 20.0f && degrees < 70.0f);
        const Uval* category = info.chain->findAttributeBinding(symCategory);
        CHECK(category != nullptr && category->cdr() != nullptr && category->cdr()->isSymbol());
        CHECK_EQUAL(symMultishot, category->cdr()->symbolValue());
        CHECK(info.chain->findAttributeBinding(kwPerInstanceState) == nullptr);
        const Uval* userData = info.chain->findAttributeBinding(kwUserData);
        CHECK(userData != nullptr && userData->cdr() != nullptr);
        CHECK_EQUAL(0, CompareWcs(userData->cdr()->wcsValue(), L"testUserData"));
        const Uval* caliber = info.chain->findAttributeBinding(symCaliber);
        CHECK(caliber != nullptr && caliber->cdr() != nullptr);
        float inMetres = 0.0f;
        CHECK_EQUAL(0, FloatFromWcs(caliber->cdr()->wcsValue(), &inMetres));
        CHECK_EQUAL(76, static_cast<int32_t>(std::lround(inMetres * 1000.0f)));
    }
    CHECK_EQUAL(2, count);
}

namespace {

// A new show with one launch position at its default place; null when either is refused.
OpenShow* NewShowWithLaunchPosition(FireworksApp& app) {
    OpenShow* os = app.newShowCommand();
    if (os == nullptr || app.addLaunchPositionCommand() != Ok) return nullptr;
    return os;
}

}  // namespace

// A new launch position on the ground, named after its number, seen in the middle of the view's
// lower half with a bucket of a few pixels; setting its properties is one app-level record.
TEST_F_NUMBERED(FireworksApp, FireworksAppLaunchPosAccessorsWork, 1) {
    FireworksApp& a = app();
    OpenShow* os = NewShowWithLaunchPosition(a);
    CHECK(os != nullptr);
    const ShowId shid = os->showId();
    Vec3 pos{1.0f, 1.0f, 1.0f};
    wchar_t name[64];
    wchar_t data[64];
    CHECK_EQUAL(0, a.launchPosProperties(shid, 1, &pos, name, 64, data, 64));
    CHECK_EQUAL(0, static_cast<int32_t>(pos.y));
    CHECK_EQUAL(0, CompareWcs(name, L"Pos-01"));
    CHECK_EQUAL(0, CompareWcs(data, L""));
    WindowPoint client;
    CHECK_EQUAL(0, a.clientPosFromPos(shid, pos, &client));
    const WindowSize size = a.clientSize();
    CHECK(std::abs(client.x - size.width / 2) < 10);
    int32_t itemArea = 0;
    int32_t baseline = 0;
    int32_t scrollBar = 0;
    int32_t timeline = 0;
    TimelineLayoutForRows(4, &itemArea, &baseline, &scrollBar, &timeline);
    CHECK((size.height - timeline) / 2 < client.y && client.y < size.height - timeline);
    int32_t width = 0;
    CHECK_EQUAL(0, a.launchPosClientBucketWidth(shid, pos, &width));
    CHECK(width > 0 && width < 20);
    CHECK_EQUAL(0, a.setLaunchPosProperties(shid, 1, L":dummyLabel1", Vec3{0.0f, 1.0f, 0.0f},
                                            L":dummyLabel0"));
    CHECK_EQUAL(2, os->appUndoListLength());
    CHECK_EQUAL(0, os->appRedoListLength());
    CHECK_EQUAL(0, a.launchPosProperties(shid, 1, &pos, name, 64, data, 64));
    CHECK_EQUAL(1, static_cast<int32_t>(pos.y));
    CHECK_EQUAL(0, CompareWcs(name, L":dummyLabel1"));
    CHECK_EQUAL(0, CompareWcs(data, L":dummyLabel0"));
    a.undo(shid);
    CHECK_EQUAL(1, os->appUndoListLength());
    CHECK_EQUAL(1, os->appRedoListLength());
    CHECK_EQUAL(0, a.launchPosProperties(shid, 1, &pos, name, 64, data, 64));
    CHECK_EQUAL(0, static_cast<int32_t>(pos.y));
    CHECK_EQUAL(0, CompareWcs(name, L"Pos-01"));
    CHECK_EQUAL(0, CompareWcs(data, L""));
}

// Removing a launch position detaches the firework on it; undoing the removal brings it back.
TEST_F(FireworksApp, AddRemoveLaunchPositions) {
    FireworksApp& a = app();
    OpenShow* os = NewShowWithLaunchPosition(a);
    CHECK(os != nullptr);
    const ShowId shid = os->showId();
    CHECK_EQUAL(0, a.removeSelectedLaunchPosition());
    a.undo(shid);
    const SobInstanceId xsin = InsertAndSettle(a, shid, 43, kOddNameVariation);
    CHECK_NOT_EQUAL(SobInstanceIdNull, xsin);
    LaunchPosId lid = LaunchPosIdNull;
    a.sobInstanceIteratorReset(shid, 1, false);
    a.sobInstanceIteratorLaunchPosId(shid, &lid);
    CHECK_NOT_EQUAL(LaunchPosIdNull, lid);
    a.clearSelectionSet(shid);
    CHECK_EQUAL(0, a.removeSelectedLaunchPosition());
    a.sobInstanceIteratorReset(shid, 1, false);
    a.sobInstanceIteratorLaunchPosId(shid, &lid);
    CHECK_EQUAL(LaunchPosIdNull, lid);
    a.undo(shid);
    a.redo(shid);
}

// A show saved and opened again has its launch position.
TEST_F_NUMBERED(FireworksApp, FireworksAppLoadsAndSavesLaunchPositions, 1) {
    FireworksApp& a = app();
    OpenShow* os = NewShowWithLaunchPosition(a);
    CHECK(os != nullptr);
    const ScratchFolder scratch(L"launchPositionsShow");
    const std::wstring path = scratch.join(L"TestShowLaunchPositions.zes");
    CHECK_EQUAL(0, os->saveToFile(*a.fireworksEngineApi(), path.c_str()));
    CHECK_EQUAL(0, a.closeActiveShow());
    CHECK_EQUAL(0, a.openTempShow(path.c_str(), path.c_str(), 1));
    // The open-show request completes on the ticks once the engine's task has read the file.
    TickUntilNoRequests(a, 10);
    CHECK_EQUAL(0, RemoveFile(path.c_str()));
    const ShowId shid = a.fireworksEngineApi()->activeShowId();
    CHECK_NOT_EQUAL(ShowIdNull, shid);
    os = a.openShowFor(shid);
    CHECK(os != nullptr);
    CHECK_EQUAL(1, os->numLaunchPositions());
    CHECK_EQUAL(0, a.closeActiveShow());
}

// A firework inserted at a cue marker is attached to it until every marker is deleted.
TEST_F(FireworksApp, AddRemoveCueMarkers) {
    FireworksApp& a = app();
    OpenShow* os = a.newShowCommand();
    CHECK(os != nullptr);
    const ShowId shid = os->showId();
    CHECK_EQUAL(0, a.addCueMarkerAtPlayhead());
    CHECK_EQUAL(0, a.removeCueMarkerNearPlayhead());
    a.undo(shid);
    const SobInstanceId xsin = InsertAndSettle(a, shid, 43, kOddNameVariation);
    CHECK_NOT_EQUAL(SobInstanceIdNull, xsin);
    CueMarkerId cid = CueMarkerIdNull;
    a.sobInstanceIteratorReset(shid, 1, false);
    a.sobInstanceIteratorCueMarkerId(shid, &cid);
    CHECK_NOT_EQUAL(CueMarkerIdNull, cid);
    CHECK_EQUAL(0, a.deleteAllCueMarkers());
    a.sobInstanceIteratorReset(shid, 1, false);
    a.sobInstanceIteratorCueMarkerId(shid, &cid);
    CHECK_EQUAL(CueMarkerIdNull, cid);
    a.undo(shid);
    a.redo(shid);
}
namespace {

// Which of the items are selected, one bit each in the order given.
int32_t SelectedBits(FireworksApp& app, std::initializer_list<SobInstanceId> ids) {
    FireworksEngineApi& engine = *app.fireworksEngineApi();
    int32_t bits = 0;
    int32_t bit = 1;
    for (const SobInstanceId id : ids) {
        if (engine.sobInstanceSelected(app.activeShowId(), id)) bits |= bit;
        bit <<= 1;
    }
    return bits;
}

SobInstanceId ParentOf(FireworksApp& app, SobInstanceId id) {
    SobInstanceId parent = SobInstanceIdNull;
    if (app.sobInstanceParentSobInstanceId(app.activeShowId(), id, &parent) != Ok) return -2;
    return parent;
}

}  // namespace

// Inverting the selection, grouping and ungrouping as the menus send them: the selection turns
// over whole families, the group is one undo step each way and holds its members as they were.
TEST_F_NUMBERED(FireworksApp, GroupingAndInvertingFromTheMenus, 1) {
    FireworksApp& a = app();
    SobInstanceId sina = SobInstanceIdNull;
    SobInstanceId sinb = SobInstanceIdNull;
    OpenWithAAndB(a, kBFull, &sina, &sinb);
    const SobInstanceId sinc = InsertTestFirework(a, L"((:name \"c\"))");
    CHECK_NOT_EQUAL(SobInstanceIdNull, sinc);
    const ShowId show = a.activeShowId();
    CHECK_EQUAL(4, SelectedBits(a, {sina, sinb, sinc}));
    a.onUiEvent(CommandUiEvent(MenuCommandEditInvertSelection));
    CHECK_EQUAL(3, SelectedBits(a, {sina, sinb, sinc}));
    const int32_t records = a.numUndoRecords(show, -1);
    a.onUiEvent(CommandUiEvent(MenuCommandEditGroup));
    CHECK_EQUAL(records + 1, a.numUndoRecords(show, -1));
    const SobInstanceId group = ParentOf(a, sina);
    CHECK_EQUAL(GroupSobDefId, a.sobDefId(show, group));
    CHECK_EQUAL(group, ParentOf(a, sinb));
    CHECK_EQUAL(-1, ParentOf(a, sinc));
    SobInstance* made = nullptr;
    CHECK_EQUAL(0, a.fireworksEngineApi()->sobInstanceFromId(show, group, &made));
    CHECK_EQUAL("Group", AsciiFromWcs(attributeWcsValue(made->variation(), kwName, L"")).c_str());
    // The group with its members, then the rest, then the group again.
    a.onUiEvent(CommandUiEvent(MenuCommandEditInvertSelection));
    CHECK_EQUAL(4, SelectedBits(a, {sina, sinb, sinc, group}));
    a.onUiEvent(CommandUiEvent(MenuCommandEditInvertSelection));
    CHECK_EQUAL(11, SelectedBits(a, {sina, sinb, sinc, group}));
    a.onUiEvent(CommandUiEvent(MenuCommandEditUngroup));
    CHECK_EQUAL(records + 2, a.numUndoRecords(show, -1));
    CHECK_EQUAL(-1, ParentOf(a, sina));
    CHECK_EQUAL(-1, ParentOf(a, sinb));
    CHECK_EQUAL(-2, ParentOf(a, group));
    a.onUiEvent(CommandUiEvent(MenuCommandEditUndo));
    CHECK_EQUAL(group, ParentOf(a, sina));
    a.onUiEvent(CommandUiEvent(MenuCommandEditUndo));
    CHECK_EQUAL(-1, ParentOf(a, sina));
    CHECK_EQUAL(-2, ParentOf(a, group));
    CHECK_EQUAL(records, a.numUndoRecords(show, -1));
}

// Removing every cue marker from the menu detaches the firework attached to one; one undo brings
// back the markers and the attachment.
TEST_F(FireworksApp, RemovingAllCueMarkersFromTheMenu) {
    FireworksApp& a = app();
    OpenShow* os = a.newShowCommand();
    CHECK(os != nullptr);
    const ShowId shid = os->showId();
    CHECK_EQUAL(0, a.addCueMarkerAtPlayhead());
    os->cueMarkers().push_back(CueMarker{7, 90000});
    const SobInstanceId xsin = InsertAndSettle(a, shid, 43, kOddNameVariation);
    CHECK_NOT_EQUAL(SobInstanceIdNull, xsin);
    const auto attachedTo = [&] {
        CueMarkerId cid = -1;
        a.sobInstanceIteratorReset(shid, 1, false);
        a.sobInstanceIteratorCueMarkerId(shid, &cid);
        return cid;
    };
    const CueMarkerId attached = attachedTo();
    CHECK_NOT_EQUAL(CueMarkerIdNull, attached);
    const int32_t records = a.numUndoRecords(shid, -1);
    a.onUiEvent(CommandUiEvent(MenuCommandShowRemoveAllCueMarkers));
    CHECK_EQUAL(true, os->cueMarkers().empty());
    CHECK_EQUAL(CueMarkerIdNull, attachedTo());
    a.onUiEvent(CommandUiEvent(MenuCommandEditUndo));
    CHECK_EQUAL(2, static_cast<int32_t>(os->cueMarkers().size()));
    CHECK_EQUAL(attached, attachedTo());
    CHECK_EQUAL(records, a.numUndoRecords(shid, -1));
}

// While a show is recorded the user may not edit: each of these commands is refused and leaves
// the selection, the markers and the undo list as they were.
TEST_F_NUMBERED(FireworksApp, MenuEditsAreRefusedWhileAShowIsRecorded, 1) {
    FireworksApp& a = app();
    SobInstanceId sina = SobInstanceIdNull;
    SobInstanceId sinb = SobInstanceIdNull;
    OpenWithAAndB(a, kBFull, &sina, &sinb);
    const ShowId show = a.activeShowId();
    CHECK_EQUAL(0, a.addCueMarkerAtPlayhead());
    CHECK_EQUAL(0, a.selectAll(true, false));
    const int32_t records = a.numUndoRecords(show, -1);
    FireworksEngineApi& engine = *a.fireworksEngineApi();
    const int32_t recording = engine.startRecordingVideo(show, 64, 1800, nullptr, nullptr, nullptr,
                                                         nullptr, nullptr, 0, 0, false);
    CHECK(recording != 0);
    for (const int32_t command : {MenuCommandEditInvertSelection, MenuCommandEditGroup,
                                  MenuCommandEditUngroup, MenuCommandShowRemoveAllCueMarkers}) {
        CHECK_EQUAL(1, a.runMenuCommand(command));
    }
    CHECK_EQUAL(0, engine.stopRecording(recording));
    CHECK_EQUAL(3, SelectedBits(a, {sina, sinb}));
    CHECK_EQUAL(-1, ParentOf(a, sina));
    CHECK_EQUAL(1, static_cast<int32_t>(a.openShowFor(show)->cueMarkers().size()));
    CHECK_EQUAL(records, a.numUndoRecords(show, -1));
    CHECK_EQUAL(0, a.runMenuCommand(MenuCommandEditGroup));
}

// A show saved and its file opened again, the request left pending: releasing the application
// frees the request and both shows.
TEST_F(FireworksApp, FireworksAppCleansUpExtantRequestsAndOpenShowsOnExit) {
    FireworksApp& a = app();
    OpenShow* os = a.newShowCommand();
    CHECK(os != nullptr);
    CHECK_NOT_EQUAL(ShowIdNull, os->showId());
    CHECK_EQUAL(0, a.addLaunchPositionCommand());
    const ScratchFolder scratch(L"cleansUpShow");
    const std::wstring path = scratch.join(L"TestShowLaunchPositions.zes");
    CHECK_EQUAL(0, os->saveToFile(*a.fireworksEngineApi(), path.c_str()));
    CHECK_EQUAL(0, a.openTempShow(path.c_str(), path.c_str(), 1));
    CHECK_EQUAL(0, RemoveFile(path.c_str()));
}

Result FireworksAppApiOpenShowUnitTest() {
    PixelWindowApi* window = NewPixelWindow(false);
    if (window == nullptr) return 1;
    FireworksAppApi* app = NewFireworksApp(window, window->windowApi()->clientSize(), nullptr);
    if (app == nullptr) return 1;
    char* bytes = nullptr;
    int32_t size = 0;
    if (LoadBinaryFile(&bytes, &size, DataPath(kTestShow).c_str()) != Ok || bytes == nullptr) {
        return 1;
    }
    const RequestId rid = app->addOpenShowRequest(bytes, size, 1);
    FreeCharBuffer(&bytes);
    if (rid == RequestIdNull) return 1;
    for (int32_t i = 0; i < 3; ++i) app->tick();
    if (!app->openShowRequestReady(rid)) return 1;
    wchar_t message[kMessageCapacity];
    if (app->completeOpenShowRequest(rid, message, kMessageCapacity) == ShowIdNull) return 1;
    if (app->numOpenShows() != 1) return 1;
    if (app->closeShow(app->activeShowId()) != Ok) return 1;
    app->releaseFireworksAppApi();
    window->windowApi()->destroy();
    return Ok;
}
