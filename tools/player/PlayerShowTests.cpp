// Tests of the show the player's window holds, on the dummy window: opening, saving and the
// unsaved changes, the Edit commands and their undoing, playing by command and by the space key,
// the dialogs' commands without a desktop, and a frame with its timeline.
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "PlayerShow.h"
#include "app/MenuCommands.h"
#include "definitions/Script.h"
#include "definitions/SharedSimulationDefinitions.h"
#include "engine/ScriptPlayer.h"
#include "pixmaps/Pixel.h"
#include "platform/DataDirectory.h"
#include "platform/DummyPixelWindow.h"
#include "platform/PlatformTestHelpers.h"
#include "simulation/Simulator.h"
#include "values/Uval.h"

namespace {

// Each test drives a real PlayerShow through the calls the window would make, then reads back the
// item count, the unsaved-changes flag, the path or the player's update mode. Later checks build
// on the state that earlier lines left, so their order matters. ItemCount walks the script with
// the script's own cursor, so it must not be called inside another walk of the same script.
int32_t ItemCount(const PlayerShow& show) {
    Script& script = *show.player().script();
    int32_t count = 0;
    for (script.beginIteration(ScriptFilterAll); script.iterationItem() != nullptr;
         script.advanceIteration()) {
        ++count;
    }
    return count;
}

// The name is joined as wide text and then turned into UTF-8 bytes, the form that openShow takes
// and showPath gives back.
std::string DataFile(const wchar_t* name) {
    return BytesFromUtf8Wcs(std::wstring(DataDirectory()) + L"/" + name);
}

UiEvent SpaceKey() {
    UiEvent event;
    event.kind = UiEventKey;
    event.keyCode = KeySpace;
    event.down = 1;
    return event;
}

}  // namespace

// A show on the dummy window and a scratch folder; no value cell is left behind.
struct PlayerShowFixture : TestFixture {
    int32_t uvals = 0;
    ScratchFolder scratch{L"playerShow"};
    PlayerShow* show = nullptr;

    void setUp() override {
        // Counted before the show is made, so every value the show creates has to be gone again
        // when tearDown compares.
        uvals = Uval::numUvals();
        show = new PlayerShow(&TheDummyPixelWindow());
    }
    void tearDown() override {
        // The show goes before the factories release what is unused, since a definition it still
        // held would count as used.
        delete show;
        ShellDefFactory::instance()->releaseUnused();
        TrailDefFactory::instance()->releaseUnused();
        CHECK_EQUAL(uvals, Uval::numUvals());
    }
};

TEST_F(PlayerShow, OpenSaveAndTheUnsavedChanges) {
    CHECK_EQUAL(0, ItemCount(*show));
    CHECK_EQUAL("", show->openShow(DataFile(L"shows/Demo.zes")).c_str());
    const int32_t items = ItemCount(*show);
    // Rules out a show that opened nearly empty, which would make the later comparison with the
    // copy prove little.
    CHECK(items > 400);
    CHECK(!show->hasUnsavedChanges());
    CHECK_EQUAL(DataFile(L"shows/Demo.zes").c_str(), show->showPath().c_str());

    const std::string copy = scratch.bytes(L"copy.zes");
    CHECK_EQUAL(0, show->saveShow(copy));
    CHECK_EQUAL(copy.c_str(), show->showPath().c_str());
    // A failed save must leave the path at the last good copy, because the Save command writes to
    // that path.
    CHECK_EQUAL(1, show->saveShow(scratch.bytes(L"no/such/folder/x.zes")));
    CHECK_EQUAL(copy.c_str(), show->showPath().c_str());
    CHECK_EQUAL("", show->openShow(copy).c_str());
    CHECK_EQUAL(items, ItemCount(*show));

    const std::string missing = scratch.bytes(L"missing.zes");
    // OpenShowFile puts the path between two localised pieces, so the expected text is built the
    // same way.
    CHECK_EQUAL(("Error loading file: " + missing + ".  Operation failed.").c_str(),
                show->openShow(missing).c_str());
    // A failed open does not bring back the show held before: its items and its path are both
    // gone.
    CHECK_EQUAL(0, ItemCount(*show));
    CHECK_EQUAL("", show->showPath().c_str());
    // This file can be read, so the failure comes after loading and its message carries no path.
    CHECK_EQUAL("Show file corrupted.",
                show->openShow(DataFile(L"unitTest/TestShow1Bad.zes")).c_str());
    CHECK_EQUAL(0, ItemCount(*show));
}

TEST_F(PlayerShow, EditCommandsAndTheirUndoing) {
    CHECK_EQUAL("", show->openShow(DataFile(L"unitTest/TestShow2Good.zes")).c_str());
    const int32_t items = ItemCount(*show);
    CHECK_EQUAL(7, items);
    // Nothing selected: cut and copy change nothing, paste has nothing to paste.
    CHECK(show->fireMenuEvent(MenuCommandEditCut));
    CHECK(show->fireMenuEvent(MenuCommandEditPaste));
    CHECK_EQUAL(items, ItemCount(*show));
    // A cut that removes nothing must not count as an edit.
    CHECK(!show->hasUnsavedChanges());

    CHECK(show->fireMenuEvent(MenuCommandEditSelectAllVisible));
    CHECK(!show->player().script()->isSelectionSetEmpty());
    CHECK(show->fireMenuEvent(MenuCommandEditCut));
    CHECK_EQUAL(0, ItemCount(*show));
    CHECK(show->hasUnsavedChanges());
    CHECK(show->fireMenuEvent(MenuCommandEditUndo));
    CHECK_EQUAL(items, ItemCount(*show));
    CHECK(show->fireMenuEvent(MenuCommandEditRedo));
    CHECK_EQUAL(0, ItemCount(*show));
    // Undo and redo leave the cut items available for pasting, so the count goes from 0 back to 7.
    CHECK(show->fireMenuEvent(MenuCommandEditPaste));
    CHECK_EQUAL(items, ItemCount(*show));
    CHECK(show->fireMenuEvent(MenuCommandEditCopy));
    CHECK(show->fireMenuEvent(MenuCommandEditPaste));
    // Copying leaves the seven items in place and the paste adds seven more, 14 in all.
    CHECK_EQUAL(2 * items, ItemCount(*show));

    CHECK(show->fireMenuEvent(kCloseShowCommandId));
    CHECK_EQUAL(0, ItemCount(*show));
    // Closing drops the edits, and the empty show that follows starts without unsaved changes.
    CHECK(!show->hasUnsavedChanges());
    CHECK(!show->fireMenuEvent(MenuCommandEditGroup));
    CHECK(!show->fireMenuEvent(999));
}

TEST_F(PlayerShow, PlayingByCommandAndBySpace) {
    CHECK_EQUAL("", show->openShow(DataFile(L"unitTest/TestShow2Good.zes")).c_str());
    CHECK(!show->isPlaying());
    show->onUiEvent(SpaceKey());
    CHECK(show->isPlaying());
    show->tick();
    show->onUiEvent(SpaceKey());
    CHECK(!show->isPlaying());
    CHECK(show->fireMenuEvent(MenuCommandFilePlay));
    CHECK(show->isPlaying());
    CHECK(show->fireMenuEvent(MenuCommandFileStop));
    CHECK(!show->isPlaying());
    // isPlaying is false both when stopped and when paused, so the update mode is needed to tell
    // the two apart.
    CHECK_EQUAL(ScriptPlayerStop, show->player().updateMode());
    show->togglePlaying();
    CHECK(show->isPlaying());
    CHECK(show->fireMenuEvent(MenuCommandFilePause));
    CHECK_EQUAL(ScriptPlayerPause, show->player().updateMode());
    // The show is paused here, so only the command arriving as a window event can set it playing
    // again.
    UiEvent command;
    command.kind = UiEventCommand;
    command.commandId = MenuCommandFilePlay;
    show->onUiEvent(command);
    CHECK(show->isPlaying());
}

// Without a desktop every dialog is cancelled: the commands leave the show as it was.
TEST_F(PlayerShow, FileCommandsWithoutADesktopChangeNothing) {
    CHECK_EQUAL("", show->openShow(DataFile(L"unitTest/TestShow2Good.zes")).c_str());
    // Emptying the show first makes a wrongly replaced show visible, as the count would leave 0 or
    // the unsaved flag would clear.
    CHECK(show->fireMenuEvent(MenuCommandEditSelectAllVisible));
    CHECK(show->fireMenuEvent(MenuCommandEditCut));
    for (const MenuCommandId id : {MenuCommandFileOpen, MenuCommandFileSaveAs}) {
        // True means that the command is one the player carries out, even when its dialog ends in
        // a cancel.
        CHECK(show->fireMenuEvent(id));
        CHECK_EQUAL(0, ItemCount(*show));
        CHECK(show->hasUnsavedChanges());
    }
    // Saving a show opened from a file writes it there.
    const std::string copy = scratch.bytes(L"saved.zes");
    // This writes the emptied show, so the file holds no items until the Save command below.
    CHECK_EQUAL(0, show->saveShow(copy));
    CHECK(show->fireMenuEvent(MenuCommandEditUndo));
    CHECK(show->hasUnsavedChanges());
    CHECK(show->fireMenuEvent(MenuCommandFileSave));
    CHECK(!show->hasUnsavedChanges());
    CHECK_EQUAL("", show->openShow(copy).c_str());
    // Seven items rather than none prove that the Save command overwrote the emptied file with the
    // undone state.
    CHECK_EQUAL(7, ItemCount(*show));
}

TEST_F(PlayerShow, AFrameHasTheSkyAboveTheTimeline) {
    CHECK_EQUAL("", show->openShow(DataFile(L"shows/Demo.zes")).c_str());
    Pixmap frame = Pixmap::create(640, 400);
    show->render(frame);
    bool stripDrawn = false;
    // With 400 rows and a strip of 94, the search covers rows 306 to 399 and stops at the first
    // pixel with colour; the mask drops the top byte, so that byte alone does not count.
    for (int32_t y = 400 - PlayerShow::kTimelineHeight; y < 400 && !stripDrawn; ++y) {
        for (int32_t x = 0; x < 640 && !stripDrawn; ++x)
            stripDrawn = (frame.pixelAtPosition(x, y) & 0xFFFFFF) != 0;
    }
    CHECK(stripDrawn);
    CHECK_EQUAL(640, show->player().simulator()->viewWidth());
    // The simulator's view is the full 400 rows, not just the 306 above the strip.
    CHECK_EQUAL(400, show->player().simulator()->viewHeight());
    frame.release();
}
