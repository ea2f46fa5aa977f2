// FireworksApp: the menu commands, which reach the application as UiEvents of kind
// UiEventCommand from the plug-in's menu events and from the stand-alone player's menus, the
// window's show menu.
#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <iterator>

#include "app/FireworksApp.h"
#include "app/MenuCommands.h"
#include "definitions/UvalOwner.h"
#include "engine/EngineIds.h"
#include "engine/FireworksEngineApi.h"
#include "platform/PixelWindowApi.h"
#include "platform/WindowApi.h"
#include "values/Log.h"
#include "values/Symbol.h"
#include "values/WellKnownSymbols.h"

namespace {

// The transport's steps: one second, and ten for the fast ones.
constexpr Tu kFastStepTu = 10 * TuPerSecond;
// Cue markers stand on the grid of centiseconds.

void LogCommand(const wchar_t* what, int32_t id) {
    // The size passed to swprintf bounds the line to 160 wide characters, terminator included. The
    // id is printed beside the name, so that a command without a name can still be told apart in
    // the log.
    wchar_t line[160];
    const Symbol* name = MenuCommandName(id);
    std::swprintf(line, std::size(line), L"%ls %ls (%d).\n", what,
                  name != nullptr ? name->name : L"menu command", id);
    LogWcs(line);
}

}  // namespace

// Runs one command and returns its result, 1 when it is refused. The checks go from general to
// particular: a show's own item, then an id with no name, then no active show. The cases below can
// therefore rely on openShowFor(show) being non-null.
Result FireworksApp::runMenuCommand(int32_t commandId) {
    if (IsShowMenuCommand(commandId)) {
        // The id carries the show's index in openShows_, as refreshShowMenu assigned it:
        // kShowMenuCommandFirst + 2 picks openShows_[2]. An id past the open shows is refused,
        // since fewer may be open than there are ids.
        const auto index = static_cast<size_t>(commandId - kShowMenuCommandFirst);
        if (index >= openShows_.size()) return 1;
        return setActiveShow(openShows_[index]->showId());
    }
    const ShowId show = engine_->activeShowId();
    if (MenuCommandName(commandId) == nullptr) {
        LogCommand(L"Unknown menu command; ignored:", commandId);
        return 1;
    }
    if (openShowFor(show) == nullptr) {
        LogCommand(L"No show is active for", commandId);
        return 1;
    }
    // Read once before the switch; the forward and back steps are counted from this position.
    const Tu playhead = engine_->activeShowPlayheadPosition(show);
    switch (commandId) {
        case MenuCommandEditUndo:
            return undo(show);
        case MenuCommandEditRedo:
            return redo(show);
        case MenuCommandEditCopy:
            return copy(show);
        case MenuCommandEditCut:
            return cutCommand();
        case MenuCommandEditPaste:
            return paste(false);
        case MenuCommandEditDelete:
            return deleteSelectedCommand(show);
        case MenuCommandEditEditSimulation: {
            const SobInstanceId id = selectedEditableSobInstanceId(show);
            if (id == SobInstanceIdNull) return 1;
            // Nothing is edited here: the command only leaves an event naming the show and the
            // firework. pendingEvent_ holds a single event, so this replaces one still waiting
            // there.
            pendingEvent_ = AppEvent{symEditSobInstancePropertiesEvent, show, 0, 0, id};
            return Ok;
        }
        case MenuCommandEditEditLaunchPosition: {
            const LaunchPosId id = openShowFor(show)->selectedLaunchPosId();
            if (!mayEdit() || id == LaunchPosIdNull) return 1;
            pendingEvent_.setEditLaunchPosProperties(show, id);
            return Ok;
        }
        case MenuCommandEditAddLaunchPosition:
            return addLaunchPositionCommand();
        case MenuCommandEditRemoveLaunchPosition:
            return removeSelectedLaunchPosition();
        case MenuCommandEditSelectAllVisible:
            return selectAll(true, false);
        case MenuCommandEditInvertSelection:
            return invertSelection();
        case MenuCommandEditAddCueMarker:
            return addCueMarkerAtPlayhead(show);
        case MenuCommandEditRemoveCueMarker:
            return removeCueMarkerNearPlayhead(show);
        case MenuCommandEditCombineAsCake:
            return aggregateSelectedItemsAsCake(show);
        case MenuCommandEditCombineAsChain:
            return makeChain(show);
        case MenuCommandEditBreakApartCake:
            return breakApartCakeOrChain(show);
        case MenuCommandEditGroup:
            return groupCommand(show);
        case MenuCommandEditUngroup:
            return ungroupCommand(show);
        case MenuCommandShowRemoveAllCueMarkers:
            return deleteAllCueMarkers();
        case MenuCommandFileSave: {
            const OpenShow* record = openShowFor(show);
            // Saving is refused along with the edits, for instance while a show is being recorded.
            if (!mayEdit()) return 1;
            // A show opened from bytes has only the stand-in name, which is no file to write to.
            if (!record->hasFile()) {
                LogCommand(L"The show has no file to save to; Save As names one:", commandId);
                return 1;
            }
            return saveShowToFile(show, record->pathname()->name);
        }
        case MenuCommandFilePlay:
            // startPlaying, not the engine directly, so that a show standing at its end plays
            // again from 0.
            return startPlaying(show);
        case MenuCommandFilePause:
            return engine_->setActiveShowPlaying(show, false);
        case MenuCommandFileStop:
            // Playing ends before the playhead returns to 0. Stop gives Ok whatever the engine
            // answers, so it also serves as a rewind for a show that is not playing.
            engine_->setActiveShowPlaying(show, false);
            setPlayhead(show, 0);
            return Ok;
        case MenuCommandFileRewind:
            setPlayhead(show, 0);
            return Ok;
        case MenuCommandFileSeekToEnd:
            setPlayhead(show, engine_->activeShowDuration());
            return Ok;
        case MenuCommandFileForward:
            setPlayhead(show, playhead + TuPerSecond);
            return Ok;
        case MenuCommandFileFastForward:
            setPlayhead(show, playhead + kFastStepTu);
            return Ok;
        case MenuCommandFileBack:
            // Kept from going below the show's start: at half a second, one second back would be
            // negative and becomes 0.
            setPlayhead(show, std::max(0, playhead - TuPerSecond));
            return Ok;
        case MenuCommandFileFastBack:
            setPlayhead(show, std::max(0, playhead - kFastStepTu));
            return Ok;
        case MenuCommandFileLooping:
        case MenuCommandFileOneShot:
            // Both commands set the one flag, true for Looping and false for One Shot; setLooping
            // also moves the check mark between their items.
            setLooping(commandId == MenuCommandFileLooping);
            return Ok;
        case MenuCommandFileSoundDisable:
            return engine_->releaseSoundPlayer();
        case MenuCommandFileSoundEnable:
            return engine_->resetSoundPlayer();
        case MenuCommandFileMakeVideo:
            // With no path given, makeVideo chooses a new file name in the recordings folder
            // itself.
            return makeVideo(show, nullptr);
        case MenuCommandShowImportCueMarkersFromWavFile:
            // The command carries no path, so this only logs that no WAV file is named; a host
            // that has chosen a file calls the import with its path.
            return importCueMarkersFromWavFile(show, nullptr);
        default:
            // Reached by commands that have a name but no case above; ids without a name were
            // turned away earlier.
            LogCommand(L"Not available in this application:", commandId);
            return 1;
    }
}

// Deletes the selected fireworks in the engine and passes the outcome to noteEngineEdit. An empty
// selection is refused first, so it leaves no edit behind.
Result FireworksApp::deleteSelectedCommand(ShowId show) {
    const OpenShow* record = openShowFor(show);
    if (!mayEdit() || record == nullptr || engine_->selectionSetEmpty(show)) return 1;
    // The cue markers belong to the application, so the engine is handed them as a list. The owner
    // is a local that outlives the call using its chain.
    const UvalOwner markers(record->newEngineCueMarkerList());
    if (noteEngineEdit(show, engine_->deleteSelectedFireworks(show, showEndTu(show), markers.chain,
                                                              false)) != Ok) {
        return 1;
    }
    // Posted only once the deletion has succeeded, so a refused one announces no change.
    postShowChangeNotification(show);
    return Ok;
}

// The window's show menu: its last menu ends with one item per open show.

void FireworksApp::addShowMenuItem(OpenShow& record) {
    // The text comes first, because the refresh copies each record's stored item text into the
    // menu.
    record.updateMenuItemText();
    refreshShowMenu();
}

// Rebuilds the show items from openShows_ instead of patching them. Their ids are indexes into
// that list, so after a show is closed the old items would select the wrong shows.
void FireworksApp::refreshShowMenu() {
    WindowApi* window = window_ != nullptr ? window_->windowApi() : nullptr;
    // Without this check a menu bar with no menus would give -1 as the last menu's index below.
    if (window == nullptr || !window->hasMenuBar() || window->menuCount() == 0) return;
    const int32_t menu = window->menuCount() - 1;
    // Backwards, because a removal moves the later items down: going forwards, removing position 5
    // would bring item 6 to 5 and the loop would step over it.
    for (int32_t position = window->menuItemCount(menu) - 1; position >= 0; --position) {
        int32_t id = 0;
        wchar_t text[kMenuTextCapacity];
        // Only items known to be show commands are removed; the menu's other items, and those
        // whose data cannot be read, stay.
        if (window->menuItemInfo(menu, position, &id, text, kMenuTextCapacity) == Ok &&
            IsShowMenuCommand(id)) {
            window->removeMenuItem(menu, position);
        }
    }
    const ShowId active = engine_->activeShowId();
    // Limited to the ids set aside for shows, so that no item gets an id beyond their range;
    // further open shows get no item.
    const auto count =
        std::min<size_t>(openShows_.size(), kShowMenuCommandEnd - kShowMenuCommandFirst);
    for (size_t index = 0; index < count; ++index) {
        const OpenShow& record = *openShows_[index];
        // The item count is asked for anew each time, so each item lands after the one before it
        // and the menu keeps the order of openShows_.
        window->insertMenuItem(record.menuItemText().c_str(), record.showId() == active, false,
                               menu, window->menuItemCount(menu),
                               kShowMenuCommandFirst + static_cast<int32_t>(index));
    }
}
