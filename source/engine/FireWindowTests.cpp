// Tests of the engine object through its interface: a real FireWindow on a hidden pixel window
// with one new show, as the application makes it. Shows are opened, switched and closed; open-show
// and insert requests go through the engine's task manager and the local definition services on
// idle ticks; every request ends in its result or its keyed message; nothing leaks.
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "definitions/DefinitionTestHelpers.h"
#include "definitions/Pfd.h"
#include "definitions/Script.h"
#include "definitions/SharedSimulationDefinitions.h"
#include "definitions/SobInstance.h"
#include "engine/FireWindow.h"
#include "engine/InsertTask.h"
#include "engine/ScriptPlayer.h"
#include "pixmaps/Pixel.h"
#include "platform/DataDirectory.h"
#include "platform/PixelWindow.h"
#include "platform/PlatformTestHelpers.h"
#include "platform/WindowApi.h"
#include "platform/WindowTestDoubles.h"
#include "simulation/Simulator.h"
#include "values/TextEncoding.h"
#include "values/Uval.h"
#include "values/UvalReader.h"

namespace {

constexpr int32_t kBufferCapacity = 2000;
constexpr int32_t kTimelineHeight = 94;
constexpr ShowId kUnknownShow = 987654;
// The inserts' show length: 2400 steps, two minutes.
constexpr int32_t kShowSteps = 2400;

// The cakes' component lists: two components of definitions 1 and 0, and three, the third of the
// second's definition.
constexpr const wchar_t* kTwoComponents =
    L"((numComponents 2)(component 0 (zeb 1 2)(variation (:name \"child1\"))(launchDelayTu 1800)"
    L"(customizations (:launchPosition #(-10.0 0.0 0.0))))(component 1 (zeb 0 3)(variation (:name "
    L"\"child2\"))(launchDelayTu 3600)(customizations (:launchPosition #(10.0 0.0 0.0)))))";
constexpr const wchar_t* kThreeComponents =
    L"((numComponents 3)(component 0 (zeb 1 2)(variation (:name \"child1\"))(launchDelayTu 1800)"
    L"(customizations (:launchPosition #(-10.0 0.0 0.0))))(component 1 (zeb 0 3)(variation (:name "
    L"\"child2\"))(launchDelayTu 3600)(customizations (:launchPosition #(10.0 0.0 0.0))))"
    L"(component 2 (zeb 0 3)(variation (:name \"child3\"))(launchDelayTu 5400)(customizations "
    L"(:launchPosition #(5.0 0.0 0.0)))))";

std::string DataFileBytes(const wchar_t* name) {
    return FileBytes(BytesFromUtf8Wcs(std::wstring(DataDirectory()) + L"/" + name));
}

}  // namespace

struct FireworksEngineApiFixture : TestFixture {
    int32_t numUvals = 0;
    int32_t numSobInstances = 0;
    FireWindow* engine = nullptr;
    PixelWindowApi* pixelWindow_ = nullptr;
    int32_t numPfds = 0;
    ShowId showId_ = ShowIdNull;
    wchar_t errorText[kBufferCapacity] = {};

    void setUp() override {
        ReleaseSharedSimulationDefinitions();
        numUvals = Uval::numUvals();
        numSobInstances = SobInstance::liveCount();
        pixelWindow_ = NewPixelWindow(false);
        CHECK_NOT_EQUAL(NULL, pixelWindow_);
        engine = new FireWindow();
        engine->initEngine(pixelWindow_, 512, 640, 1);
        CHECK_EQUAL(1, engine->initialized());
        if (pixelWindow_ == nullptr) return;
        pixelWindow_->setClient(engine);
        pixelWindow_->windowApi()->setPosition(16, 48);
        pixelWindow_->windowApi()->setClientSize(512, 640);
        CHECK_EQUAL(0, engine->numOpenShows());
        engine->newShow(kTimelineHeight);
        numPfds = Pfd::liveCount();
        CHECK_EQUAL(1, engine->numOpenShows());
        showId_ = engine->activeShowId();
        CHECK_NOT_EQUAL(ShowIdNull, showId_);
    }
    void tearDown() override {
        if (pixelWindow_ != nullptr) pixelWindow_->clearClient();
        delete engine;
        engine = nullptr;
        if (pixelWindow_ != nullptr) pixelWindow_->windowApi()->destroy();
        pixelWindow_ = nullptr;
        ReleaseSharedSimulationDefinitions();
        CHECK_EQUAL(numUvals, Uval::numUvals());
    }

    void idleTicks(int32_t n) {
        for (int32_t i = 0; i < n; ++i) engine->onIdle();
    }
    // An open-show request of the bytes, completed after three idle ticks (its readiness
    // checked); the show's id or -1, the message in errorText.
    ShowId openShow(const std::string& bytes) {
        const RequestId rid = engine->addOpenShowRequest(
            bytes.data(), static_cast<int32_t>(bytes.size()), nullptr, 1);
        CHECK_NOT_EQUAL(RequestIdNull, rid);
        idleTicks(3);
        CHECK_OR_RETURN(engine->openShowRequestReady(rid), ShowIdNull);
        errorText[0] = 0;
        return engine->completeOpenShowRequest(rid, errorText, kBufferCapacity);
    }
    std::string message() const { return AsciiFromWcs(errorText); }

    // An insert request of the definition (and the component list, which passes to the engine)
    // at the show's time, completed after three idle ticks; it must add the sob instances and
    // pfds, and give the show a duration.
    void insertSequence(int32_t sobDefId, const wchar_t* components, int32_t sobInstancesAdded,
                        int32_t pfdsAdded) {
        Uval* variation = components != nullptr ? NewTreeFromWcs(components) : nullptr;
        const RequestId rid = engine->addInsertRequest(
            engine->activeShowId(), sobDefId, 0, variation, nullptr, 0, false, Vec3{}, 0.0f, false,
            kShowSteps, -1, true, false, 0, -1, 0.0f, L"");
        CHECK_NOT_EQUAL(RequestIdNull, rid);
        idleTicks(3);
        CHECK_EQUAL(1, engine->insertRequestReady(engine->activeShowId(), rid));
        errorText[0] = 0;
        const Result err =
            engine->completeInsertRequest(engine->activeShowId(), rid, errorText, kBufferCapacity);
        CHECK_EQUAL(0, err);
        CHECK_EQUAL(0, errorText[0]);
        CHECK_EQUAL(numSobInstances + sobInstancesAdded, SobInstance::liveCount());
        CHECK_EQUAL(numPfds + pfdsAdded, Pfd::liveCount());
        const Tu tu = engine->activeShowDuration();
        CHECK_NOT_EQUAL(TuZero, tu);
    }
};

TEST_F(FireworksEngineApi, SimpleInsert) {
    insertSequence(1, nullptr, 1, 1);
}

TEST_F(FireworksEngineApi, CakeInsert) {
    insertSequence(CakeSobDefId, kTwoComponents, 3, 2);
}

// A definition that two components share is loaded once.
TEST_F(FireworksEngineApi, CakeInsertWithDuplicates) {
    insertSequence(CakeSobDefId, kThreeComponents, 4, 2);
}

// A show holding a cake is copied and pasted an hour into the show.
TEST_F(FireworksEngineApi, CopyPaste) {
    insertSequence(CakeSobDefId, kTwoComponents, 3, 2);
    CHECK_EQUAL(0, engine->copy(engine->activeShowId(), nullptr));
    CHECK_EQUAL(0, engine->paste(engine->activeShowId(), 72000 * StepTu, nullptr, nullptr, nullptr,
                                 nullptr, false, false, false));
}

// The default firework comes from the engine itself, without the service.
TEST_F(FireworksEngineApi, TheDefaultFireworkInsertsTheEnginesDefinition) {
    insertSequence(DefaultFireworkSobDefId, nullptr, 1, 1);
    const ScriptPlayer* player = engine->activeShowRecord();
    CHECK(player->script()->hasSobDef(DefaultFireworkSobDefId));
}

// An insert that cannot be done reports why and leaves the show as it was.
TEST_F(FireworksEngineApi, InsertsThatCannotBeDoneSayWhy) {
    struct Case {
        int32_t sobDefId;
        int32_t version;
        int32_t showSteps;
        const char* message;
    };
    const Case kCases[] = {
        {-2, 0, kShowSteps, "{ErrorLoadingFirework} Error loading firework #-2, version 0.\n"},
        {999001, 1, kShowSteps,
         "{FireworkNotInLibrary} Firework definition #999001 is not in the library.\n"},
        {1, 0, 0, "{ErrorInsertingFirework} Error inserting firework.\n"},
    };
    for (const Case& c : kCases) {
        const RequestId rid = engine->addInsertRequest(
            showId_, c.sobDefId, c.version, nullptr, nullptr, 0, false, Vec3{}, 0.0f, false,
            c.showSteps, -1, true, false, 0, -1, 0.0f, L"");
        idleTicks(3);
        CHECK(engine->insertRequestReady(showId_, rid));
        CHECK_EQUAL(1, engine->completeInsertRequest(showId_, rid, errorText, kBufferCapacity));
        CHECK_EQUAL(c.message, message().c_str());
    }
    CHECK_EQUAL(numSobInstances, SobInstance::liveCount());
    CHECK_EQUAL(0, engine->activeShowDuration());
}

// A fresh engine has no show: it draws black with its timing view and ticks without a player.
// Renders are counted from the start, before the engine runs.
TEST_F(FireworksEngineApi, AFreshEngineDrawsBlackAndCountsRenders) {
    FireWindow fresh;
    std::vector<uint32_t> pixels(200 * 160, 0x123456u);
    const Pixmap target{200, 160, pixels.data(), 200};
    fresh.renderTimingView(target);
    CHECK_EQUAL(1, fresh.renderCount());
    CHECK_EQUAL_HEX(0x123456u, pixels[0]);
    fresh.initEngine(nullptr, 320, 200, 1);
    CHECK_EQUAL(0, fresh.renderCount());
    CHECK_EQUAL(ShowIdNull, fresh.activeShowId());
    CHECK_EQUAL(0, fresh.numOpenShows());
    fresh.onIdle();
    CHECK(fresh.lastTickTime() >= 0.0);
    fresh.renderTimingView(target);
    CHECK_EQUAL(1, fresh.renderCount());
    CHECK_EQUAL_HEX(0u, pixels[0]);
    CHECK_EQUAL_HEX(0u, pixels[160 * 200 - 1]);
    // The timing view, a strip 100 pixels wide at the right, shows its log (white without one).
    CHECK_EQUAL_HEX(0u, pixels[8 * 200 + 91]);
    const WindowSize view = fresh.viewSize();
    CHECK_EQUAL(320, view.width);
    CHECK_EQUAL(200, view.height);
    // Without a window a new show takes the view size.
    const ShowId shown = fresh.newShow(kTimelineHeight);
    CHECK_NOT_EQUAL(ShowIdNull, shown);
    CHECK_EQUAL(shown, fresh.activeShowId());
    // A second start begins with no show.
    fresh.initEngine(nullptr, 320, 200, 1);
    CHECK_EQUAL(0, fresh.numOpenShows());
    CHECK_EQUAL(ShowIdNull, fresh.activeShowId());
}

TEST_F(FireworksEngineApi, NewShowsStopAtTenAndEachBecomesActive) {
    std::vector<ShowId> ids = {showId_};
    for (int32_t i = 1; i < FireWindow::kMaxNewShows; ++i) {
        ids.push_back(engine->newShow(kTimelineHeight));
        CHECK_EQUAL(ids.back(), engine->activeShowId());
        CHECK(ids.back() != ids[ids.size() - 2]);
    }
    CHECK_EQUAL(10, engine->numOpenShows());
    CHECK_EQUAL(ShowIdNull, engine->newShow(kTimelineHeight));
    CHECK_EQUAL(10, engine->numOpenShows());
    CHECK_EQUAL(ids.back(), engine->activeShowId());
    // Only the active show is awake.
    for (const ShowId id : ids) {
        CHECK_EQUAL(id != ids.back(), engine->showRecordById(id)->isHibernating());
    }
}

TEST_F(FireworksEngineApi, ClosingAShowActivatesTheNewestLeft) {
    const ShowId second = engine->newShow(kTimelineHeight);
    const ShowId third = engine->newShow(kTimelineHeight);
    CHECK_EQUAL(Ok, engine->setActiveShow(showId_));
    CHECK_EQUAL(showId_, engine->activeShowId());
    CHECK(!engine->showRecordById(showId_)->isHibernating());
    CHECK(engine->showRecordById(third)->isHibernating());
    CHECK_EQUAL(Ok, engine->setActiveShow(showId_));
    CHECK_EQUAL(1, engine->setActiveShow(ShowIdNull));
    CHECK_EQUAL(1, engine->setActiveShow(kUnknownShow));
    CHECK_EQUAL(1, engine->closeShow(kUnknownShow));
    CHECK_EQUAL(showId_, engine->activeShowId());
    struct Step {
        ShowId closed;
        ShowId active;
    };
    for (const Step& step : {Step{showId_, third}, Step{third, second}, Step{second, ShowIdNull}}) {
        CHECK_EQUAL(Ok, engine->closeShow(step.closed));
        CHECK(!engine->showExists(step.closed));
        CHECK_EQUAL(step.active, engine->activeShowId());
        if (step.active != ShowIdNull) {
            CHECK(!engine->showRecordById(step.active)->isHibernating());
        }
    }
    CHECK_EQUAL(0, engine->numOpenShows());
    CHECK(engine->activeShowRecord() == nullptr);
}

// An opened show becomes the active one, and the next new show takes its aspect and height.
TEST_F(FireworksEngineApi, AnOpenedShowIsActiveAndSetsTheDefaults) {
    const ShowId opened = openShow(DataFileBytes(L"unitTest/TestShow2Good.zes"));
    CHECK_EQUAL("", message().c_str());
    CHECK_NOT_EQUAL(ShowIdNull, opened);
    CHECK(opened != showId_);
    CHECK_EQUAL(2, engine->numOpenShows());
    CHECK_EQUAL(opened, engine->activeShowId());
    CHECK(engine->showRecordById(showId_)->isHibernating());
    const ScriptPlayer* player = engine->showRecordById(opened);
    CHECK(player != nullptr && !player->isHibernating());
    CHECK(SobInstance::liveCount() > numSobInstances);
    CHECK(engine->activeShowDuration() > 0);
    CHECK_EQUAL(static_cast<int32_t>(player->activeShowDuration() * StepTu),
                engine->activeShowDuration());
    CHECK(!engine->defaultPortraitAspect());
    CHECK(engine->defaultSceneHeight() == 243.84f);
    const ShowId next = engine->newShow(kTimelineHeight);
    CHECK(engine->showRecordById(next)->sceneHeight() == 243.84f);
    CHECK_EQUAL(0, engine->activeShowDuration());
    CHECK_EQUAL(1, engine->openScriptCount());
}

// A show that names the default firework gets the engine's own definition of it.
TEST_F(FireworksEngineApi, AShowOfTheDefaultFireworkGetsTheEnginesDefinition) {
    const ShowId opened = openShow(
        "(script (fireworks (2 1) (0 1)) (launches (90 (sobInstance (sobDef 2) (randomSeed 131)"
        " (:launchPosition #(0.0 0.0 0.0))))))");
    CHECK_EQUAL("", message().c_str());
    const ScriptPlayer* player = engine->showRecordById(opened);
    CHECK(player != nullptr && player->script()->hasSobDef(DefaultFireworkSobDefId));
    CHECK_EQUAL(numSobInstances + 1, SobInstance::liveCount());
}

TEST_F(FireworksEngineApi, OpenRequestsThatCannotOpenSayWhy) {
    CHECK_EQUAL(RequestIdNull, engine->addOpenShowRequest(nullptr, 10, nullptr, 1));
    struct Case {
        const char* bytes;
        const char* message;
    };
    const Case kCases[] = {
        {"(script (fireworks (0 1)", "{ShowFileCorrupted} Show file corrupted.\n"},
        {"", "{ShowFileCorrupted} Show file corrupted.\n"},
        {"(script (launches))", "{ShowFileCorrupted} Show file corrupted.\n"},
        {"(script (fireworks (0 1) (1.5 2)))", "{ShowFileCorrupted} Show file corrupted.\n"},
        {"(script (fireworks (999001 1)))",
         "{FireworkNotInLibrary} Firework definition #999001 is not in the library.\n"},
        {"(script (fireworks (0 7)))", "{MissingRights} No rights to firework #0.\n"},
        {"(notAScript (fireworks (0 1)))",
         "{ShowFileAppearsCorrupted} Show file appears corrupted.\n"},
    };
    for (const Case& c : kCases) {
        CHECK_EQUAL(ShowIdNull, openShow(c.bytes));
        CHECK_EQUAL(c.message, message().c_str());
    }
    // The cut show file of the test data does not open either.
    CHECK_EQUAL(ShowIdNull, openShow(DataFileBytes(L"unitTest/TestShow1Bad.zes")));
    CHECK(errorText[0] != 0);
    CHECK_EQUAL(1, engine->numOpenShows());
    CHECK_EQUAL(showId_, engine->activeShowId());
}

// Completing a request before it is ready, or twice, is the caller's error: it is told so.
TEST_F(FireworksEngineApi, RequestsCompletedEarlyOrTwiceSayWhy) {
    const std::string show = DataFileBytes(L"unitTest/TestShow.zes");
    const RequestId rid =
        engine->addOpenShowRequest(show.data(), static_cast<int32_t>(show.size()), nullptr, 1);
    CHECK(!engine->openShowRequestReady(rid));
    CHECK_EQUAL(ShowIdNull, engine->completeOpenShowRequest(rid, errorText, kBufferCapacity));
    CHECK_EQUAL("{NoFireworkDefinitions} The firework definitions have not arrived.\n",
                message().c_str());
    CHECK(!engine->openShowRequestReady(rid));
    CHECK_EQUAL(ShowIdNull, engine->completeOpenShowRequest(rid, errorText, kBufferCapacity));
    CHECK_EQUAL("{BadOpenShowRequest} Bad RequestId for on completeOpenShowRequest().\n",
                message().c_str());
    // A message is cut to the buffer, and a missing buffer only suppresses it.
    CHECK_EQUAL(ShowIdNull, engine->completeOpenShowRequest(rid, errorText, 6));
    CHECK_EQUAL("{BadO", message().c_str());
    CHECK_EQUAL(ShowIdNull, engine->completeOpenShowRequest(rid, nullptr, kBufferCapacity));
    // A request left waiting goes with the engine.
    engine->addOpenShowRequest(show.data(), static_cast<int32_t>(show.size()), nullptr, 1);
    idleTicks(1);
}

TEST_F(FireworksEngineApi, InsertRequestsForAClosedShowFailAtOnce) {
    const std::string show = "(script (fireworks))";
    const RequestId open =
        engine->addOpenShowRequest(show.data(), static_cast<int32_t>(show.size()), nullptr, 1);
    Uval* variation = NewTreeFromWcs(L"((:name \"x\"))");
    const RequestId insert =
        engine->addInsertRequest(kUnknownShow, 1, 0, variation, nullptr, 0, false, Vec3{}, 0.0f,
                                 false, 2400, -1, true, false, 0, -1, 0.0f, L"");
    // One counter serves both kinds; a failed insert draws a number for the task it has not.
    CHECK_EQUAL(open + 2, insert);
    CHECK(engine->insertRequestReady(kUnknownShow, insert));
    CHECK_EQUAL(1, engine->insertRequestResult(kUnknownShow, insert, nullptr, nullptr, nullptr,
                                               nullptr, nullptr, nullptr));
    CHECK_EQUAL(
        1, engine->setInsertRequestOptions(kUnknownShow, insert, nullptr, 0, false, false, 0, 0));
    CHECK_EQUAL(1, engine->completeInsertRequest(kUnknownShow, insert, errorText, kBufferCapacity));
    CHECK_EQUAL("{NoActiveShow} No active show.\n", message().c_str());
    CHECK_EQUAL(1, engine->completeInsertRequest(kUnknownShow, insert, errorText, kBufferCapacity));
    CHECK_EQUAL("{BadInsertRequest} Bad RequestId for on completeInsertRequest().\n",
                message().c_str());
    CHECK(!engine->insertRequestReady(showId_, insert));
    idleTicks(3);
    CHECK(engine->openShowRequestReady(open));
    CHECK_NOT_EQUAL(ShowIdNull, engine->completeOpenShowRequest(open, errorText, kBufferCapacity));
}

// Every show operation of the engine object answers an unknown show with its failure value.
TEST_F(FireworksEngineApi, UnknownShowsGiveFailureValues) {
    uint8_t levels[4] = {};
    CHECK(!engine->showExists(kUnknownShow));
    CHECK_EQUAL(1, engine->combineTopUndoRecords(kUnknownShow, 1));
    CHECK(engine->getSelectionSet(kUnknownShow) == nullptr);
    CHECK_EQUAL(1, engine->addToSelectionSet(kUnknownShow, 1, false, false));
    CHECK_EQUAL(1, engine->removeFromSelectionSet(kUnknownShow, 1, false, false));
    CHECK_EQUAL(1, engine->setMusic(kUnknownShow, nullptr));
    CHECK(engine->getMusic(kUnknownShow) == nullptr);
    CHECK_EQUAL(1, engine->getMusicDuration(kUnknownShow));
    CHECK_EQUAL(1, engine->setBackgroundImage(kUnknownShow, nullptr));
    CHECK(engine->getBackgroundImage(kUnknownShow) == nullptr);
    CHECK_EQUAL(1, engine->readRecordedAudio(kUnknownShow, 0, 90, levels, 4));
    CHECK(!engine->alwaysFalseForShow(showId_));
    CHECK_EQUAL(1, engine->alwaysOne(0));
    // Without an active show the sound player operations fail too.
    CHECK_EQUAL(Ok, engine->closeShow(showId_));
    CHECK_EQUAL(1, engine->releaseSoundPlayer());
    CHECK_EQUAL(1, engine->resetSoundPlayer());
    CHECK(!engine->hasSoundPlayer());
    CHECK_EQUAL(0, engine->activeShowDuration());
}

TEST_F(FireworksEngineApi, TheViewSizeReachesEveryShow) {
    const ShowId second = engine->newShow(kTimelineHeight);
    CHECK_EQUAL(Ok, engine->setViewSize(WindowSize{320, 200}));
    const WindowSize size = engine->viewSize();
    CHECK_EQUAL(320, size.width);
    CHECK_EQUAL(200, size.height);
    for (const ShowId id : {showId_, second}) {
        const ScriptPlayer* player = engine->showRecordById(id);
        CHECK(player != nullptr && player->simulator()->viewWidth() == 320);
    }
}

// newFireWindow makes the engine the window's client, places and sizes the window and only
// logs a pathname.
TEST(NewFireWindowStartsTheEngineOnTheWindow) {
    FakeDesktop desktop;
    PixelWindowApi* window = NewPixelWindow(false);
    LogCapture log;
    FireWindowApi* fireWindow =
        newFireWindow(window, WindowSize{512, 640}, 1, L"shows/a.zes", 0x100);
    CHECK_EQUAL("Opening: \"shows/a.zes\"\n", log.stop().c_str());
    FireworksEngineApi* engine = fireWindow->fireworksEngine();
    CHECK(engine != nullptr);
    CHECK(desktop.lastWindow_ != nullptr);
    if (desktop.lastWindow_ != nullptr) {
        CHECK_EQUAL(16, desktop.lastWindow_->position_.x);
        CHECK_EQUAL(48, desktop.lastWindow_->position_.y);
        // Only the low byte of the flag counts: the window stays hidden.
        CHECK(desktop.lastWindow_->shows_.empty());
    }
    // The window draws through the engine.
    window->windowInternalApi()->paint();
    CHECK_EQUAL(1, engine->renderCount());
    const WindowSize client = window->windowApi()->clientSize();
    CHECK_EQUAL(512, client.width);
    CHECK_EQUAL(640, client.height);
    CHECK_EQUAL(0, engine->numOpenShows());
    fireWindow->release();
    window->windowApi()->destroy();
}

// The engine's recording slots: one recording at a time, numbered by the engine, its state kept
// until the player has written every show frame.
TEST_F(FireworksEngineApi, OneShowRecordsAtATime) {
    CHECK_EQUAL(0, engine->startRecordingVideo(kUnknownShow, 64, 1800, nullptr, nullptr, nullptr,
                                               nullptr, nullptr, 0, 0, false));
    CHECK(engine->recordingProgress(1) == 0.0);
    CHECK_EQUAL(1, engine->continueRecording(1));
    CHECK_EQUAL(1, engine->stopRecording(1));
    // A duration below one step, or a width the video cannot have, records nothing.
    CHECK_EQUAL(0, engine->startRecordingVideo(showId_, 64, 89, nullptr, nullptr, nullptr, nullptr,
                                               nullptr, 0, 0, false));
    CHECK_EQUAL(0, engine->startRecordingVideo(showId_, 50, 1800, nullptr, nullptr, nullptr,
                                               nullptr, nullptr, 0, 0, false));
    CHECK(!engine->isRecording());

    // 1799 Tu are 19 whole steps; an idle tick records 10 of them.
    const int32_t id = engine->startRecordingVideo(showId_, 64, 1799, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr, 0, 0, false);
    CHECK(id != 0);
    CHECK(engine->isRecording());
    const ShowId other = engine->newShow(kTimelineHeight);
    CHECK_EQUAL(0, engine->startRecordingVideo(other, 64, 1800, nullptr, nullptr, nullptr, nullptr,
                                               nullptr, 0, 0, false));
    CHECK_EQUAL(Ok, engine->setActiveShow(showId_));
    engine->onIdle();
    CHECK(engine->recordingProgress(id) == 10.0 / 19.0);
    // Another id is not the recording's: it neither continues nor stops it.
    CHECK(engine->recordingProgress(id + 1) == 1.0);
    CHECK_EQUAL(1, engine->continueRecording(id + 1));
    CHECK_EQUAL(1, engine->stopRecording(id + 1));
    // Continuing while show frames are left keeps the recording going.
    CHECK_EQUAL(1, engine->continueRecording(id));
    CHECK(engine->isRecording());
    engine->onIdle();
    CHECK(engine->recordingProgress(id) == 1.0);
    CHECK_EQUAL(Ok, engine->continueRecording(id));
    CHECK(!engine->isRecording());
    CHECK_EQUAL(1, engine->continueRecording(id));

    // The next recording has a number of its own, and can be stopped early.
    const int32_t next = engine->startRecordingVideo(showId_, 64, 1800, nullptr, nullptr, nullptr,
                                                     nullptr, nullptr, 0, 0, false);
    CHECK(next != 0 && next != id);
    CHECK_EQUAL(1, engine->stopRecording(id));
    CHECK_EQUAL(Ok, engine->stopRecording(next));
    CHECK(!engine->isRecording());
    CHECK(engine->recordingProgress(next) == 0.0);
}

TEST_F(FireworksEngineApi, ClosingTheRecordingShowEndsTheRecording) {
    const ShowId other = engine->newShow(kTimelineHeight);
    const int32_t id = engine->startRecordingVideo(other, 64, 1800, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr, 0, 0, false);
    CHECK(id != 0);
    CHECK_EQUAL(Ok, engine->closeShow(other));
    CHECK(!engine->isRecording());
    CHECK(engine->recordingProgress(id) == 0.0);
    CHECK_EQUAL(1, engine->continueRecording(id));
    CHECK_EQUAL(1, engine->stopRecording(id));
    // Another show can record now.
    const int32_t next = engine->startRecordingVideo(showId_, 64, 1800, nullptr, nullptr, nullptr,
                                                     nullptr, nullptr, 0, 0, false);
    CHECK(next != 0);
    CHECK_EQUAL(Ok, engine->stopRecording(next));
}
