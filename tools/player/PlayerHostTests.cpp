// Tests of the host of the player's window over the application on a hidden window: a show file
// opened in place of the show shown (and the messages of those that cannot be), the File menu's
// Close, a frame with the sky above the timeline, the Edit commands reaching the application by
// their ids and being undone, playing by the space key and by command, edits as unsaved changes
// until saved, the File dialogs cancelled without a desktop, and quitting; Make Video recording
// into the file the save dialog chose while the host ticks, and cue markers imported from the WAV
// file the open dialog chose.
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "PlayerHost.h"
#include "app/FireworksApp.h"
#include "app/MenuCommands.h"
#include "app/WavTestBytes.h"
#include "definitions/Script.h"
#include "definitions/SharedSimulationDefinitions.h"
#include "definitions/SobInstance.h"
#include "engine/FireWindow.h"
#include "engine/FireworksEngineApi.h"
#include "engine/ScriptPlayer.h"
#include "engine/video/AviReadBack.h"
#include "pixmaps/Pixel.h"
#include "platform/DataDirectory.h"
#include "platform/PixelWindow.h"
#include "platform/PixelWindowApi.h"
#include "platform/PlatformTestHelpers.h"
#include "platform/Utf8WcsPath.h"
#include "platform/WindowApi.h"
#include "platform/WindowTestDoubles.h"
#include "rendering/StarShapeCache.h"
#include "values/Symbol.h"
#include "values/Uval.h"

namespace {

std::string DataFile(const wchar_t* name) {
    return BytesFromUtf8Wcs(std::wstring(DataDirectory()) + L"/" + name);
}

UiEvent Command(int32_t id) {
    UiEvent event;
    event.kind = UiEventCommand;
    event.commandId = id;
    return event;
}

}  // namespace

// The host on a hidden window, counting the questions and the quits; every value it made is
// released at the end.
struct PlayerHostFixture : TestFixture {
    int32_t uvals = 0;
    ScratchFolder scratch{L"playerHost"};
    PixelWindowApi* window = nullptr;
    PlayerHost* host = nullptr;
    int32_t questions = 0;
    int32_t quits = 0;
    PlayerHost::Answer answer = PlayerHost::Answer::Cancel;

    void setUp() override {
        ResetStarShapeCache();
        ReleaseSharedSimulationDefinitions();
        uvals = Uval::numUvals();
        window = NewPixelWindow(false);
        host = new PlayerHost(
            window,
            [this] {
                ++questions;
                return answer;
            },
            [this] { ++quits; });
        CHECK(host->started());
    }
    void tearDown() override {
        delete host;
        window->windowApi()->destroy();
        ResetStarShapeCache();
        ReleaseSharedSimulationDefinitions();
        CHECK_EQUAL(uvals, Uval::numUvals());
    }

    [[nodiscard]] FireworksAppApi& app() const { return host->app(); }
    [[nodiscard]] ShowId active() const { return app().activeShowId(); }
    [[nodiscard]] int32_t itemCount() const {
        auto* engine = dynamic_cast<FireWindow*>(app().fireworksEngineApi());
        Script& script = *engine->showRecordById(active())->script();
        int32_t count = 0;
        for (script.beginIteration(ScriptFilterAll); script.iterationItem() != nullptr;
             script.advanceIteration()) {
            ++count;
        }
        return count;
    }
    [[nodiscard]] std::string pathname() const {
        const Symbol* name = app().showPathname(active());
        return name != nullptr ? BytesFromUtf8Wcs(name->name) : std::string();
    }
};

TEST_F(PlayerHost, AShowFileOpensInPlaceOfTheShowShown) {
    CHECK_EQUAL(1, app().numOpenShows());
    CHECK_EQUAL(0, itemCount());
    const std::string demo = DataFile(L"shows/Demo.zes");
    CHECK_EQUAL("", host->openShow(demo).c_str());
    CHECK_EQUAL(1, app().numOpenShows());
    const int32_t items = itemCount();
    CHECK(items > 400);
    CHECK_EQUAL(demo.c_str(), pathname().c_str());
    CHECK(!host->hasUnsavedChanges());

    // Shows that cannot be opened leave the show shown.
    const std::string missing = DataFile(L"unitTest/missing.zes");
    CHECK_EQUAL(("Error loading file: " + missing + ".  Operation failed.").c_str(),
                host->openShow(missing).c_str());
    CHECK_EQUAL("Show file corrupted.",
                host->openShow(DataFile(L"unitTest/TestShow1Bad.zes")).c_str());
    CHECK_EQUAL(1, app().numOpenShows());
    CHECK_EQUAL(items, itemCount());
    CHECK_EQUAL(demo.c_str(), pathname().c_str());

    host->onUiEvent(Command(kCloseShowCommandId));
    CHECK_EQUAL(1, app().numOpenShows());
    CHECK_EQUAL(0, itemCount());
    CHECK_EQUAL("", pathname().c_str());
}

TEST_F(PlayerHost, AFrameHasTheSkyAboveTheTimeline) {
    CHECK_EQUAL("", host->openShow(DataFile(L"shows/Demo.zes")).c_str());
    Pixmap frame = Pixmap::create(640, 400);
    host->render(frame);
    const WindowSize view = app().fireworksEngineApi()->viewSize();
    CHECK_EQUAL(640, view.width);
    CHECK_EQUAL(400, view.height);
    // The timeline's strip along the bottom is drawn.
    bool stripDrawn = false;
    for (int32_t y = 400 - 40; y < 400 && !stripDrawn; ++y) {
        for (int32_t x = 0; x < 640 && !stripDrawn; ++x)
            stripDrawn = (frame.pixelAtPosition(x, y) & 0xFFFFFF) != 0;
    }
    CHECK(stripDrawn);
    frame.release();
}

// The Edit menu's commands go to the application by their ids: a cue marker added at the
// playhead and the adding undone and redone.
TEST_F(PlayerHost, EditCommandsReachTheApplication) {
    CHECK_EQUAL("", host->openShow(DataFile(L"unitTest/TestShow2Good.zes")).c_str());
    const OpenShow& record = *app().fireworksApp()->openShowFor(active());
    CHECK_EQUAL(0, static_cast<int32_t>(record.cueMarkers().size()));
    host->onUiEvent(Command(MenuCommandEditAddCueMarker));
    CHECK_EQUAL(1, static_cast<int32_t>(record.cueMarkers().size()));
    host->onUiEvent(Command(MenuCommandEditUndo));
    CHECK_EQUAL(0, static_cast<int32_t>(record.cueMarkers().size()));
    host->onUiEvent(Command(MenuCommandEditRedo));
    CHECK_EQUAL(1, static_cast<int32_t>(record.cueMarkers().size()));
    // A command no menu has is the application's to refuse.
    host->onUiEvent(Command(999));
    CHECK_EQUAL(1, app().numOpenShows());
}

TEST_F(PlayerHost, PlayingBySpaceAndByCommand) {
    CHECK_EQUAL("", host->openShow(DataFile(L"unitTest/TestShow2Good.zes")).c_str());
    FireworksEngineApi& engine = *app().fireworksEngineApi();
    CHECK(!engine.isPlaying(active()));
    UiEvent space;
    space.kind = UiEventKey;
    space.keyCode = KeySpace;
    space.down = 1;
    host->onUiEvent(space);
    CHECK(engine.isPlaying(active()));
    host->tick();
    host->onUiEvent(space);
    CHECK(!engine.isPlaying(active()));
    host->onUiEvent(Command(kPlayPauseCommandId));
    CHECK(engine.isPlaying(active()));
    engine.setActiveShowPlayheadPosition(active(), 1800);
    host->onUiEvent(Command(MenuCommandFileStop));
    CHECK(!engine.isPlaying(active()));
    CHECK_EQUAL(0, engine.activeShowPlayheadPosition(active()));
    // Playing changes nothing to save.
    CHECK(!host->hasUnsavedChanges());
}

// A pasted copy is a change until the show is saved; the saved file opens with it.
TEST_F(PlayerHost, EditsAreUnsavedChangesUntilTheShowIsSaved) {
    CHECK_EQUAL("", host->openShow(DataFile(L"unitTest/TestShow2Good.zes")).c_str());
    const int32_t items = itemCount();
    auto* engine = dynamic_cast<FireWindow*>(app().fireworksEngineApi());
    Script& script = *engine->showRecordById(active())->script();
    script.beginIteration(ScriptFilterRoots);
    const SobInstance* first = script.iterationItem();
    CHECK(first != nullptr);
    CHECK_EQUAL(Ok, app().addToSelectionSet(active(), first->id(), false, false));
    host->onUiEvent(Command(MenuCommandEditCopy));
    host->onUiEvent(Command(MenuCommandEditPaste));
    CHECK(itemCount() > items);
    CHECK(host->hasUnsavedChanges());
    // Quitting asks; a cancelled question keeps the show.
    UiEvent close;
    close.kind = UiEventCloseRequest;
    host->onUiEvent(close);
    CHECK_EQUAL(1, questions);
    CHECK_EQUAL(0, quits);

    const std::string copy = scratch.bytes(L"copy.zes");
    CHECK_EQUAL(1, host->saveShow(scratch.bytes(L"no/such/folder/x.zes")));
    CHECK(host->hasUnsavedChanges());
    CHECK_EQUAL(Ok, host->saveShow(copy));
    CHECK(!host->hasUnsavedChanges());
    CHECK_EQUAL(copy.c_str(), pathname().c_str());
    const int32_t pasted = itemCount();
    CHECK_EQUAL("", host->openShow(copy).c_str());
    CHECK_EQUAL(pasted, itemCount());
}

// The application's own edits leave the engine's counts as they were and are changes all the
// same: each asks before quitting until the show is saved, and undoing one after the save is a
// change again.
TEST_F(PlayerHost, LaunchPositionAndCueMarkerEditsAreUnsavedChanges) {
    struct Case {
        int32_t command;
        int32_t (*count)(FireworksApp& app, ShowId show);
    };
    const Case cases[] = {
        {MenuCommandEditAddLaunchPosition,
         [](FireworksApp& a, ShowId s) { return a.openShowFor(s)->numLaunchPositions(); }},
        {MenuCommandEditAddCueMarker,
         [](FireworksApp& a, ShowId s) {
             return static_cast<int32_t>(a.openShowFor(s)->cueMarkers().size());
         }},
    };
    for (const Case& c : cases) {
        host->closeShow();
        FireworksApp& fireworksApp = *app().fireworksApp();
        const int32_t before = c.count(fireworksApp, active());
        CHECK(!host->hasUnsavedChanges());
        host->onUiEvent(Command(c.command));
        CHECK_EQUAL(before + 1, c.count(fireworksApp, active()));
        CHECK(host->hasUnsavedChanges());
        UiEvent close;
        close.kind = UiEventCloseRequest;
        const int32_t asked = questions;
        host->onUiEvent(close);
        CHECK_EQUAL(asked + 1, questions);
        CHECK_EQUAL(0, quits);

        CHECK_EQUAL(Ok, host->saveShow(scratch.bytes(L"edited.zes")));
        CHECK(!host->hasUnsavedChanges());
        host->onUiEvent(Command(MenuCommandEditUndo));
        CHECK_EQUAL(before, c.count(fireworksApp, active()));
        CHECK(host->hasUnsavedChanges());
    }
}

// Without a desktop every dialog is cancelled: the File commands leave the show as it was, and
// a show without changes quits without a question.
TEST_F(PlayerHost, FileDialogsWithoutADesktopChangeNothing) {
    const std::string show = DataFile(L"unitTest/TestShow2Good.zes");
    CHECK_EQUAL("", host->openShow(show).c_str());
    const int32_t items = itemCount();
    for (const MenuCommandId id : {MenuCommandFileOpen, MenuCommandFileSaveAs,
                                   MenuCommandFileMakeVideo,
                                   MenuCommandShowImportCueMarkersFromWavFile}) {
        host->onUiEvent(Command(id));
        CHECK_EQUAL(items, itemCount());
        CHECK_EQUAL(show.c_str(), pathname().c_str());
        CHECK(!app().fireworksEngineApi()->isRecording());
        CHECK(!host->hasUnsavedChanges());
    }
    UiEvent close;
    close.kind = UiEventCloseRequest;
    host->onUiEvent(close);
    CHECK_EQUAL(0, questions);
    CHECK_EQUAL(1, quits);
}

// Make Video offers a file of the recordings folder named after the show; the host's ticks record
// into the file chosen, and closing the show ends the recording with the frames written so far
// in a finished file.
TEST_F(PlayerHost, MakeVideoRecordsIntoTheChosenFileOnTheTicks) {
    CHECK_EQUAL("", host->openShow(DataFile(L"unitTest/TestShow2Good.zes")).c_str());
    FakeDesktop desktop;
    const std::wstring video = scratch.join(L"video.avi");
    desktop.chosenPath_ = video;
    host->onUiEvent(Command(MenuCommandFileMakeVideo));
    CHECK_EQUAL(1, static_cast<int32_t>(desktop.dialogs_.size()));
    const FileDialogRequest& dialog = desktop.dialogs_.back();
    CHECK(dialog.save);
    CHECK_EQUAL(DataFile(L"recordings").c_str(), BytesFromUtf8Wcs(dialog.initialDirectory).c_str());
    CHECK_EQUAL("TestShow2Good.avi", BytesFromUtf8Wcs(dialog.initialFileName).c_str());
    FireworksEngineApi& engine = *app().fireworksEngineApi();
    CHECK(engine.isRecording());
    host->tick();
    host->tick();
    CHECK(engine.isRecording());
    host->closeShow();
    CHECK(!engine.isRecording());
    const AviReadBack avi(BytesFromUtf8Wcs(video));
    CHECK(avi.isOpen());
    CHECK_EQUAL(1280, avi.width());
    CHECK_EQUAL(720, avi.height());
    // Ten frames a tick.
    CHECK_EQUAL(20, avi.frameCount());
}

// The cue points of the WAV file the open dialog chose become the show's cue markers, a change to
// save, undone in one step.
TEST_F(PlayerHost, CueMarkersComeFromTheChosenWavFile) {
    CHECK_EQUAL("", host->openShow(DataFile(L"unitTest/TestShow2Good.zes")).c_str());
    FakeDesktop desktop;
    desktop.chosenPath_ = scratch.join(L"cues.wav");
    CHECK(WriteFileBytes(BytesFromUtf8Wcs(desktop.chosenPath_),
                         WavWithCuePoints(48000, {48000, 96000, 120000})));
    host->onUiEvent(Command(MenuCommandShowImportCueMarkersFromWavFile));
    CHECK_EQUAL(1, static_cast<int32_t>(desktop.dialogs_.size()));
    CHECK(!desktop.dialogs_.back().save);
    const OpenShow& record = *app().fireworksApp()->openShowFor(active());
    CHECK_EQUAL(3, static_cast<int32_t>(record.cueMarkers().size()));
    CHECK_EQUAL(4500, record.cueMarkers().back().time);
    CHECK(host->hasUnsavedChanges());
    host->onUiEvent(Command(MenuCommandEditUndo));
    CHECK(record.cueMarkers().empty());
}
