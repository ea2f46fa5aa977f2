// Tests of the host of the player's window over the application, on a window of the tests'
// desktop with the player's menu bar and the host's dialogs answered by a double: a show file
// opened in place of the show shown, and the error dialog of each that cannot be; the File menu's
// Close; a frame with the sky above the timeline; the Edit commands reaching the application by
// their ids and being undone; playing by the space key and by command; edits as unsaved changes
// until saved, a save that fails told and the changes kept; Open and Close asking to save first;
// the window's title and the Shows menu naming the show's file; the menus greyed where they cannot
// act; the launch position the application asks to edit; the File dialogs cancelled; quitting;
// Make Video recording into the file the save dialog chose while the host ticks, with its
// progress and Cancel; and cue markers imported from the WAV file the open dialog chose.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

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

using Answer = PlayerDialogsApi::Answer;

std::string DataFile(const wchar_t* name) {
    return BytesFromUtf8Wcs(std::wstring(DataDirectory()) + L"/" + name);
}

UiEvent Command(int32_t id) {
    UiEvent event;
    event.kind = UiEventCommand;
    event.commandId = id;
    return event;
}

UiEvent CloseRequest() {
    UiEvent event;
    event.kind = UiEventCloseRequest;
    return event;
}

// The host's dialogs: each records what it was asked and gives the answer set.
class FakePlayerDialogs final : public PlayerDialogsApi {
public:
    void showError(const std::string& message) override { errors.push_back(message); }
    Answer askToSave(const std::string& showName) override {
        questions.push_back(showName);
        return answer;
    }
    bool editLaunchPosition(LaunchPosFields* fields) override {
        asked.push_back(*fields);
        if (!edited) return false;
        *fields = *edited;
        return true;
    }
    void showProgress(const std::string& text, double fraction) override {
        progressText = text;
        progress.push_back(fraction);
        progressShown = true;
    }
    bool progressCancelled() override { return cancel; }
    void hideProgress() override { progressShown = false; }
    void setTitle(const std::string& text) override { title = text; }

    std::vector<std::string> errors;
    std::vector<std::string> questions;
    Answer answer = Answer::Cancel;
    std::vector<LaunchPosFields> asked;
    std::optional<LaunchPosFields> edited;
    std::string progressText;
    std::vector<double> progress;
    bool progressShown = false;
    bool cancel = false;
    std::string title;
};

}  // namespace

// The host on a window of the tests' desktop, which has the player's menu bar and whose file
// dialogs are cancelled unless a test says otherwise; the host's messages go to a stream of the
// test's own. Every value it made is released at the end.
struct PlayerHostFixture : TestFixture {
    int32_t uvals = 0;
    ScratchFolder scratch{L"playerHost"};
    FakeDesktop desktop;
    PixelWindowApi* window = nullptr;
    FakePlayerDialogs dialogs;
    std::FILE* messages = nullptr;
    PlayerHost* host = nullptr;
    int32_t quits = 0;

    void setUp() override {
        ResetStarShapeCache();
        ReleaseSharedSimulationDefinitions();
        uvals = Uval::numUvals();
        desktop.menuBar_ = PlayerMenuBar();
        desktop.dialogChooses_ = false;
        messages = std::tmpfile();
        window = NewPixelWindow(false);
        host = new PlayerHost(
            window, dialogs, [this] { ++quits; }, messages);
        CHECK(host->started());
    }
    void tearDown() override {
        delete host;
        window->windowApi()->destroy();
        if (messages != nullptr) std::fclose(messages);
        ResetStarShapeCache();
        ReleaseSharedSimulationDefinitions();
        CHECK_EQUAL(uvals, Uval::numUvals());
    }

    [[nodiscard]] FireworksAppApi& app() const { return host->app(); }
    [[nodiscard]] ShowId active() const { return app().activeShowId(); }
    [[nodiscard]] const OpenShow& record() const {
        return *app().fireworksApp()->openShowFor(active());
    }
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
    // The open dialog chooses the file next.
    void choose(const std::string& path) {
        desktop.dialogChooses_ = true;
        desktop.chosenPath_ = Utf8WcsFromBytes(path);
    }
    // An edit of the show's own record: a cue marker at the playhead.
    void edit() { host->onUiEvent(Command(MenuCommandEditAddCueMarker)); }
    [[nodiscard]] const MenuBar& menuBar() const {
        return dynamic_cast<PixelWindow*>(window->windowApi())->menuBar();
    }
    // The item of the command (the host's own id or an application command's) in the menu bar.
    [[nodiscard]] const MenuItem* item(int32_t commandId) const {
        for (const TopMenu& top : menuBar().menus()) {
            for (const MenuItem& entry : top.items) {
                if (MenuBar::commandIdFromItemId(entry.itemId) == commandId && entry.itemId != 0)
                    return &entry;
            }
        }
        return nullptr;
    }
    // The texts of the Shows menu's items.
    [[nodiscard]] std::string showsMenu() const {
        std::string texts;
        for (const MenuItem& entry : menuBar().menus().back().items)
            texts += BytesFromUtf8Wcs(entry.text) + ";";
        return texts;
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

// A show that File > Open cannot open is told in one error dialog and on one line, and changes
// nothing: an empty file, a cut one, garbage, a picture named as a show, and shows naming
// firework definitions the library lacks, one or hundreds.
TEST_F(PlayerHost, AShowThatCannotBeOpenedIsToldAndChangesNothing) {
    const std::string demo = DataFile(L"shows/Demo.zes");
    CHECK_EQUAL("", host->openShow(demo).c_str());
    const int32_t items = itemCount();
    std::string hundreds = "(script (fireworks";
    for (int32_t id = 700; id < 1050; ++id) hundreds += " (" + std::to_string(id) + " 1)";
    hundreds += ") (launches))";
    struct Case {
        const wchar_t* name;
        std::string bytes;
        const char* message;
    };
    const Case kCases[] = {
        {L"empty.zes", "", "Failed to load show."},
        {L"garbage.zes", "\x01\x02 not a show at all ((", "Show file corrupted."},
        {L"picture.zes", FileBytes(DataFile(L"unitTest/Test.jpg")), "Show file corrupted."},
        {L"missing.zes", "(script (fireworks (777 1)) (launches))",
         "Firework definition #777 is not in the library."},
        {L"hundreds.zes", hundreds,
         "Firework definitions #700, #701, #702, #703, #704 and 345 more are not in the "
         "library."},
    };
    int32_t asked = 0;
    for (const Case& c : kCases) {
        const std::string path = scratch.bytes(c.name);
        CHECK(WriteFileBytes(path, c.bytes));
        choose(path);
        host->onUiEvent(Command(MenuCommandFileOpen));
        CHECK_EQUAL(++asked, static_cast<int32_t>(dialogs.errors.size()));
        if (static_cast<int32_t>(dialogs.errors.size()) == asked)
            CHECK_EQUAL(c.message, dialogs.errors.back().c_str());
        CHECK_EQUAL_SUFFIX(("fireworks-player: " + std::string(c.message) + "\n").c_str(),
                           StreamText(messages).c_str());
        CHECK_EQUAL(items, itemCount());
        CHECK_EQUAL(demo.c_str(), pathname().c_str());
    }
    // A cut show file of the test data is told likewise.
    choose(DataFile(L"unitTest/TestShow1Bad.zes"));
    host->onUiEvent(Command(MenuCommandFileOpen));
    CHECK_EQUAL(asked + 1, static_cast<int32_t>(dialogs.errors.size()));
    CHECK_EQUAL(1, app().numOpenShows());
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
    CHECK_EQUAL(0, static_cast<int32_t>(record().cueMarkers().size()));
    host->onUiEvent(Command(MenuCommandEditAddCueMarker));
    CHECK_EQUAL(1, static_cast<int32_t>(record().cueMarkers().size()));
    host->onUiEvent(Command(MenuCommandEditUndo));
    CHECK_EQUAL(0, static_cast<int32_t>(record().cueMarkers().size()));
    host->onUiEvent(Command(MenuCommandEditRedo));
    CHECK_EQUAL(1, static_cast<int32_t>(record().cueMarkers().size()));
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

// A pasted copy is a change until the show is saved; the saved file opens with it. A save that
// fails is told in one error dialog and keeps the change to save.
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
    host->onUiEvent(CloseRequest());
    CHECK_EQUAL(1, static_cast<int32_t>(dialogs.questions.size()));
    CHECK_EQUAL("TestShow2Good.zes", dialogs.questions.back().c_str());
    CHECK_EQUAL(0, quits);

    const std::string nowhere = scratch.bytes(L"no/such/folder/x.zes");
    CHECK_EQUAL(1, host->saveShow(nowhere));
    CHECK_EQUAL(1, static_cast<int32_t>(dialogs.errors.size()));
    const std::string failed = "Error saving file: " + nowhere + ".  Operation failed.";
    CHECK_EQUAL(failed.c_str(), dialogs.errors.back().c_str());
    CHECK_EQUAL(("fireworks-player: " + failed + "\n").c_str(), StreamText(messages).c_str());
    CHECK(host->hasUnsavedChanges());
    CHECK_EQUAL(DataFile(L"unitTest/TestShow2Good.zes").c_str(), pathname().c_str());

    const std::string copy = scratch.bytes(L"copy.zes");
    CHECK_EQUAL(Ok, host->saveShow(copy));
    CHECK(!host->hasUnsavedChanges());
    CHECK_EQUAL(copy.c_str(), pathname().c_str());
    const int32_t pasted = itemCount();
    CHECK_EQUAL("", host->openShow(copy).c_str());
    CHECK_EQUAL(pasted, itemCount());
    CHECK_EQUAL(1, static_cast<int32_t>(dialogs.errors.size()));
}

// The application's own edits leave the engine's counts as they were and are changes all the
// same: each asks before quitting until the show is saved, and undoing one after the save is a
// change again.
TEST_F(PlayerHost, LaunchPositionAndCueMarkerEditsAreUnsavedChanges) {
    struct Case {
        int32_t command;
        int32_t (*count)(const OpenShow& record);
    };
    const Case cases[] = {
        {MenuCommandEditAddLaunchPosition,
         [](const OpenShow& r) { return r.numLaunchPositions(); }},
        {MenuCommandEditAddCueMarker,
         [](const OpenShow& r) { return static_cast<int32_t>(r.cueMarkers().size()); }},
    };
    for (const Case& c : cases) {
        host->closeShow();
        const int32_t before = c.count(record());
        CHECK(!host->hasUnsavedChanges());
        host->onUiEvent(Command(c.command));
        CHECK_EQUAL(before + 1, c.count(record()));
        CHECK(host->hasUnsavedChanges());
        const auto asked = dialogs.questions.size();
        host->onUiEvent(CloseRequest());
        CHECK_EQUAL(static_cast<int32_t>(asked) + 1,
                    static_cast<int32_t>(dialogs.questions.size()));
        CHECK_EQUAL(0, quits);

        CHECK_EQUAL(Ok, host->saveShow(scratch.bytes(L"edited.zes")));
        CHECK(!host->hasUnsavedChanges());
        host->onUiEvent(Command(MenuCommandEditUndo));
        CHECK_EQUAL(before, c.count(record()));
        CHECK(host->hasUnsavedChanges());
    }
}

// Open, a reopen of the show shown and Close ask first when the show has unsaved changes: Cancel
// keeps the show and its edits (and asks for no file), Don't Save goes on without them, Save
// saves them first.
TEST_F(PlayerHost, OpenAndCloseAskBeforeUnsavedChangesAreLost) {
    const std::string show = scratch.bytes(L"show.zes");
    CHECK(WriteFileBytes(show, FileBytes(DataFile(L"unitTest/TestShow2Good.zes"))));
    const std::string other = DataFile(L"shows/Demo.zes");
    struct Case {
        int32_t command;
        const std::string* chosen;  // what the open dialog chooses; null: no dialog
        Answer answer;
        bool editKept;
        bool saved;
    };
    const Case kCases[] = {
        {MenuCommandFileOpen, &other, Answer::Cancel, true, false},
        {MenuCommandFileOpen, &show, Answer::Cancel, true, false},
        {kCloseShowCommandId, nullptr, Answer::Cancel, true, false},
        {MenuCommandFileOpen, &show, Answer::Discard, false, false},
        {MenuCommandFileOpen, &other, Answer::Discard, false, false},
        {kCloseShowCommandId, nullptr, Answer::Discard, false, false},
        {MenuCommandFileOpen, &show, Answer::Save, false, true},
        {kCloseShowCommandId, nullptr, Answer::Save, false, true},
    };
    for (const Case& c : kCases) {
        CHECK_EQUAL("", host->openShow(show).c_str());
        const auto markers = [this] { return static_cast<int32_t>(record().cueMarkers().size()); };
        const int32_t before = markers();
        edit();
        CHECK(host->hasUnsavedChanges());
        if (c.chosen != nullptr) choose(*c.chosen);
        dialogs.answer = c.answer;
        const auto questions = dialogs.questions.size();
        const auto fileDialogs = desktop.dialogs_.size();
        host->onUiEvent(Command(c.command));
        CHECK_EQUAL(static_cast<int32_t>(questions) + 1,
                    static_cast<int32_t>(dialogs.questions.size()));
        CHECK_EQUAL("show.zes", dialogs.questions.back().c_str());
        // Cancel asks for no file; Open asks for one once the changes are saved or dropped.
        const bool fileAsked = c.command == MenuCommandFileOpen && c.answer != Answer::Cancel;
        CHECK_EQUAL(static_cast<int32_t>(fileDialogs) + (fileAsked ? 1 : 0),
                    static_cast<int32_t>(desktop.dialogs_.size()));
        CHECK_EQUAL(c.editKept, host->hasUnsavedChanges());
        if (c.editKept) {
            CHECK_EQUAL(before + 1, markers());
            CHECK_EQUAL(show.c_str(), pathname().c_str());
        }
        // The show file holds the edit only once it was saved.
        CHECK_EQUAL("", host->openShow(show).c_str());
        CHECK_EQUAL(c.saved ? before + 1 : before, markers());
        if (c.saved)
            CHECK(WriteFileBytes(show, FileBytes(DataFile(L"unitTest/TestShow2Good.zes"))));
    }
    CHECK(dialogs.errors.empty());
}

// The window's title and the Shows menu name the show's file, with a mark while it has unsaved
// changes: an empty show is Untitled, a show opened and one saved under another name take their
// file's names.
TEST_F(PlayerHost, TheTitleAndTheShowsMenuNameTheShowsFile) {
    struct Step {
        const char* title;
        const char* menu;
    };
    const auto check = [this](const Step& step) {
        CHECK_EQUAL(step.title, dialogs.title.c_str());
        CHECK_EQUAL(step.menu, showsMenu().c_str());
    };
    check({"Untitled - Fireworks Player", "Untitled;"});
    CHECK_EQUAL("", host->openShow(DataFile(L"shows/Demo.zes")).c_str());
    check({"Demo.zes - Fireworks Player", "Demo.zes;"});
    edit();
    check({"*Demo.zes - Fireworks Player", "Demo.zes *;"});
    choose(scratch.bytes(L"My show.zes"));
    host->onUiEvent(Command(MenuCommandFileSaveAs));
    check({"My show.zes - Fireworks Player", "My show.zes;"});
    host->tick();
    check({"My show.zes - Fireworks Player", "My show.zes;"});
    host->closeShow();
    check({"Untitled - Fireworks Player", "Untitled;"});
}

// The menus grey what cannot act on the show as it stands, and the Edit items come back as their
// commands can act: after an edit Undo can, after its undoing Redo, with a selection Cut, Copy and
// the aggregating commands, with a copy Paste.
TEST_F(PlayerHost, MenuItemsAreGreyedWhereTheyCannotAct) {
    CHECK_EQUAL("", host->openShow(DataFile(L"unitTest/TestShow2Good.zes")).c_str());
    host->tick();
    const auto grayed = [this](int32_t command) {
        const MenuItem* entry = item(command);
        return entry == nullptr || entry->grayed;
    };
    struct Case {
        int32_t command;
        bool grayed;
    };
    const auto expect = [&](std::initializer_list<Case> cases) {
        for (const Case& c : cases) CHECK_EQUAL(c.grayed, grayed(c.command));
    };
    expect({{MenuCommandFileOpen, false},
            {MenuCommandFileSave, false},
            {MenuCommandFileMakeVideo, false},
            {kCloseItemId, false},
            {MenuCommandEditUndo, true},
            {MenuCommandEditRedo, true},
            {MenuCommandEditCut, true},
            {MenuCommandEditCopy, true},
            {MenuCommandEditPaste, true},
            {MenuCommandEditDelete, true},
            {MenuCommandEditCombineAsCake, true},
            {MenuCommandEditSelectAllVisible, false},
            {MenuCommandEditEditLaunchPosition, true},
            {MenuCommandEditRemoveCueMarker, true},
            {MenuCommandShowRemoveAllCueMarkers, true},
            {MenuCommandFileRewind, false},
            {MenuCommandFileSoundDisable, false}});
    edit();
    expect({{MenuCommandEditUndo, false},
            {MenuCommandEditRemoveCueMarker, false},
            {MenuCommandShowRemoveAllCueMarkers, false}});
    host->onUiEvent(Command(MenuCommandEditUndo));
    expect({{MenuCommandEditUndo, true}, {MenuCommandEditRedo, false}});
    host->onUiEvent(Command(MenuCommandEditSelectAllVisible));
    expect({{MenuCommandEditCut, false},
            {MenuCommandEditCopy, false},
            {MenuCommandEditDelete, false},
            {MenuCommandEditGroup, false},
            {MenuCommandEditPaste, true}});
    host->onUiEvent(Command(MenuCommandEditCopy));
    expect({{MenuCommandEditPaste, false}});
    host->onUiEvent(Command(MenuCommandEditAddLaunchPosition));
    expect(
        {{MenuCommandEditEditLaunchPosition, false}, {MenuCommandEditRemoveLaunchPosition, false}});
    // An empty show has nothing to select or record.
    host->closeShow();
    expect({{MenuCommandEditSelectAllVisible, true},
            {MenuCommandFileMakeVideo, true},
            {MenuCommandFileSaveAs, false}});
    // The shortcut keys stand in the items' texts.
    CHECK_EQUAL("&Redo\tShift+Ctrl+Z\tCtrl+Y",
                BytesFromUtf8Wcs(item(MenuCommandEditRedo)->text).c_str());
}

// The application asks to have the selected launch position edited; the host's dialog shows its
// name and place, and what the user gives there goes back through the page's own call, one step
// to undo. A cancelled dialog changes nothing.
TEST_F(PlayerHost, TheLaunchPositionToEditGetsItsDialog) {
    host->onUiEvent(Command(MenuCommandEditAddLaunchPosition));
    const LaunchPosId id = record().selectedLaunchPosId();
    CHECK(record().launchPosition(id) != nullptr);
    const Vec3 place = record().launchPosition(id)->position();
    host->onUiEvent(Command(MenuCommandEditEditLaunchPosition));
    host->tick();
    CHECK_EQUAL(1, static_cast<int32_t>(dialogs.asked.size()));
    CHECK(dialogs.asked.back().position.equals(place));
    CHECK(record().launchPosition(id)->position().equals(place));

    dialogs.edited = PlayerDialogsApi::LaunchPosFields{"Barge", Vec3{12.5f, 3.0f, -150.0f}};
    host->onUiEvent(Command(MenuCommandEditEditLaunchPosition));
    host->tick();
    CHECK_EQUAL(2, static_cast<int32_t>(dialogs.asked.size()));
    const LaunchPosition& edited = *record().launchPosition(id);
    CHECK_EQUAL("Barge", BytesFromUtf8Wcs(edited.name()->name).c_str());
    // The application keeps the depth on whole feet.
    CHECK(edited.position().x == 12.5f && edited.position().y == 3.0f);
    CHECK(std::fabs(edited.position().z + 150.0f) <= 0.1524f);
    host->onUiEvent(Command(MenuCommandEditUndo));
    CHECK(record().launchPosition(id)->position().equals(place));
}

// With every file dialog cancelled, the File commands leave the show as it was, and a show without
// changes quits without a question.
TEST_F(PlayerHost, CancelledFileDialogsChangeNothing) {
    const std::string show = DataFile(L"unitTest/TestShow2Good.zes");
    CHECK_EQUAL("", host->openShow(show).c_str());
    const int32_t items = itemCount();
    for (const MenuCommandId id :
         {MenuCommandFileOpen, MenuCommandFileSaveAs, MenuCommandFileMakeVideo,
          MenuCommandShowImportCueMarkersFromWavFile}) {
        host->onUiEvent(Command(id));
        CHECK_EQUAL(items, itemCount());
        CHECK_EQUAL(show.c_str(), pathname().c_str());
        CHECK(!app().fireworksEngineApi()->isRecording());
        CHECK(!host->hasUnsavedChanges());
    }
    // Open starts in the shown show's folder.
    CHECK_EQUAL(DataFile(L"unitTest").c_str(),
                BytesFromUtf8Wcs(desktop.dialogs_.front().initialDirectory).c_str());
    host->onUiEvent(CloseRequest());
    CHECK(dialogs.questions.empty());
    CHECK(dialogs.errors.empty());
    CHECK_EQUAL(1, quits);
}

// Make Video offers a file of the recordings folder named after the show; the host's ticks record
// into the file chosen and show the progress, and closing the show ends the recording with the
// frames written so far in a finished file.
TEST_F(PlayerHost, MakeVideoRecordsIntoTheChosenFileOnTheTicks) {
    CHECK_EQUAL("", host->openShow(DataFile(L"unitTest/TestShow2Good.zes")).c_str());
    // Open starts in the demo's folder for a show without a file.
    host->closeShow();
    host->onUiEvent(Command(MenuCommandFileOpen));
    CHECK_EQUAL(DataFile(L"shows").c_str(),
                BytesFromUtf8Wcs(desktop.dialogs_.back().initialDirectory).c_str());
    CHECK_EQUAL("", host->openShow(DataFile(L"unitTest/TestShow2Good.zes")).c_str());
    const std::wstring video = scratch.join(L"video.avi");
    choose(BytesFromUtf8Wcs(video));
    host->onUiEvent(Command(MenuCommandFileMakeVideo));
    const FileDialogRequest& dialog = desktop.dialogs_.back();
    CHECK(dialog.save);
    CHECK_EQUAL(DataFile(L"recordings").c_str(), BytesFromUtf8Wcs(dialog.initialDirectory).c_str());
    CHECK_EQUAL("TestShow2Good.avi", BytesFromUtf8Wcs(dialog.initialFileName).c_str());
    FireworksEngineApi& engine = *app().fireworksEngineApi();
    CHECK(engine.isRecording());
    CHECK(host->recording());
    CHECK(dialogs.progressShown);
    host->tick();
    host->tick();
    CHECK(engine.isRecording());
    CHECK(dialogs.progress.back() > 0.0);
    CHECK_EQUAL_PREFIX(
        ("Recording the show to " + BytesFromUtf8Wcs(video) + "\nframe 20 of ").c_str(),
        dialogs.progressText.c_str());
    // While it records nothing may edit the show, and the sky shows the recording's caption.
    CHECK(item(MenuCommandFileOpen)->grayed);
    CHECK(item(MenuCommandEditSelectAllVisible)->grayed);
    CHECK(!item(kCloseItemId)->grayed);
    host->closeShow();
    CHECK(!engine.isRecording());
    CHECK(!dialogs.progressShown);
    const AviReadBack avi(BytesFromUtf8Wcs(video));
    CHECK(avi.isOpen());
    CHECK_EQUAL(1280, avi.width());
    CHECK_EQUAL(720, avi.height());
    // Ten frames a tick.
    CHECK_EQUAL(20, avi.frameCount());
}

// The progress window's Cancel ends the recording on the next tick, its file finished with the
// frames so far; a recording that runs to its end closes the progress window by itself; one that
// cannot be written is told and leaves no file.
TEST_F(PlayerHost, AVideoIsCancelledFinishedOrToldOfItsFailure) {
    CHECK_EQUAL("", host->openShow(DataFile(L"unitTest/TestShow2Good.zes")).c_str());
    const std::string cut = scratch.bytes(L"cut.avi");
    choose(cut);
    host->onUiEvent(Command(MenuCommandFileMakeVideo));
    host->tick();
    dialogs.cancel = true;
    host->tick();
    CHECK(!host->recording());
    CHECK(!app().fireworksEngineApi()->isRecording());
    CHECK(!dialogs.progressShown);
    CHECK_EQUAL(20, AviReadBack(cut).frameCount());
    dialogs.cancel = false;

    const std::string whole = scratch.bytes(L"whole.avi");
    choose(whole);
    host->onUiEvent(Command(MenuCommandFileMakeVideo));
    for (int32_t tick = 0; tick < 1000 && host->recording(); ++tick) host->tick();
    CHECK(!host->recording());
    CHECK(!dialogs.progressShown);
    const AviReadBack avi(whole);
    CHECK(avi.frameCount() > 20);
    CHECK_EQUAL_SUFFIX(
        ("recorded " + std::to_string(avi.frameCount()) + " frames to " + whole + "\n").c_str(),
        StreamText(messages).c_str());
    CHECK(dialogs.errors.empty());

    const std::string nowhere = scratch.bytes(L"no/such/folder/v.avi");
    choose(nowhere);
    host->onUiEvent(Command(MenuCommandFileMakeVideo));
    CHECK(!host->recording());
    CHECK_EQUAL(1, static_cast<int32_t>(dialogs.errors.size()));
    CHECK_EQUAL(("Cannot write " + nowhere + ": No such file or directory.").c_str(),
                dialogs.errors.back().c_str());
}

// The cue points of the WAV file the open dialog chose become the show's cue markers, a change to
// save, undone in one step; a file that is no WAV file is told with the application's reason.
TEST_F(PlayerHost, CueMarkersComeFromTheChosenWavFile) {
    CHECK_EQUAL("", host->openShow(DataFile(L"unitTest/TestShow2Good.zes")).c_str());
    choose(scratch.bytes(L"cues.wav"));
    CHECK(WriteFileBytes(BytesFromUtf8Wcs(desktop.chosenPath_),
                         WavWithCuePoints(48000, {48000, 96000, 120000})));
    host->onUiEvent(Command(MenuCommandShowImportCueMarkersFromWavFile));
    CHECK(!desktop.dialogs_.back().save);
    CHECK_EQUAL(3, static_cast<int32_t>(record().cueMarkers().size()));
    CHECK_EQUAL(4500, record().cueMarkers().back().time);
    CHECK(host->hasUnsavedChanges());
    host->onUiEvent(Command(MenuCommandEditUndo));
    CHECK(record().cueMarkers().empty());
    CHECK(dialogs.errors.empty());

    const std::string show = DataFile(L"unitTest/TestShow2Good.zes");
    choose(show);
    host->onUiEvent(Command(MenuCommandShowImportCueMarkersFromWavFile));
    CHECK_EQUAL(1, static_cast<int32_t>(dialogs.errors.size()));
    CHECK_EQUAL_PREFIX(("Cannot import cue markers from " + show + ": ").c_str(),
                       dialogs.errors.back().c_str());
    CHECK(record().cueMarkers().empty());
}
