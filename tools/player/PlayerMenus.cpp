// PlayerMenus: the one table of the player's menu items, which builds the bar and greys it.
#include "PlayerMenus.h"

#include <array>
#include <span>

#include "app/MenuCommands.h"
#include "platform/PixelWindow.h"

namespace {

// Each menu item is one row of a constant table, and both public functions walk that table, so an
// item's place, text, id and greying are set in a single spot. PlayerMenuBar turns the rows into
// menu bar entries, shifting the application's ids above the host's through ItemIdOf.
// MenuItemCanAct looks up a row by its unshifted id and compares the conditions it needs with
// those the caller says hold. Nothing here keeps state, so the caller must ask again whenever the
// conditions change.
struct MenuRow {
    int32_t menu;
    // Empty for a separator.
    const wchar_t* text;
    // The host's own command id, or an application command's id.
    int32_t commandId;
    // MenuCondition bits that must all be set for the item to act; 0 means it is never greyed, as
    // with Quit and the two play modes.
    uint32_t needs;
};

// Each set includes the one before: kFree is bit 0 (1), kEdit adds bit 1 (3), and kOnSelection
// adds bit 3 (11).
constexpr uint32_t kFree = MenuNotRecording;
constexpr uint32_t kEdit = MenuNotRecording | MenuMayEdit;
constexpr uint32_t kOnSelection = kEdit | MenuSelection;
// Positions in the bar, counted from 0; they must match the order in which PlayerMenuBar appends
// the menus.
constexpr int32_t kFile = 0;
constexpr int32_t kEditMenu = 1;
constexpr int32_t kShow = 2;
constexpr int32_t kPlay = 3;

constexpr MenuRow Separator(int32_t menu) {
    return {menu, L"", MenuCommandNone, 0};
}

// Items appear in a menu in the order of their rows. In the text, the ampersand marks the access
// letter and each tab starts a shortcut, so Redo carries two.
constexpr std::array kMenuRows = std::to_array<MenuRow>({
    {kFile, L"&Open...\tCtrl+O", MenuCommandFileOpen, kFree},
    {kFile, L"&Save\tCtrl+S", MenuCommandFileSave, kFree},
    {kFile, L"Save &As...\tShift+Ctrl+S", MenuCommandFileSaveAs, kFree},
    Separator(kFile),
    {kFile, L"Make &Video...", MenuCommandFileMakeVideo, kFree | MenuShowHasItems},
    Separator(kFile),
    {kFile, L"&Close\tCtrl+W", kCloseShowCommandId, kFree},
    {kFile, L"&Quit\tCtrl+Q", kCloseItemId, 0},
    {kEditMenu, L"&Undo\tCtrl+Z", MenuCommandEditUndo, kEdit | MenuUndo},
    {kEditMenu, L"&Redo\tShift+Ctrl+Z\tCtrl+Y", MenuCommandEditRedo, kEdit | MenuRedo},
    Separator(kEditMenu),
    {kEditMenu, L"Cu&t\tCtrl+X", MenuCommandEditCut, kOnSelection},
    {kEditMenu, L"&Copy\tCtrl+C", MenuCommandEditCopy, kOnSelection},
    {kEditMenu, L"&Paste\tCtrl+V", MenuCommandEditPaste, kEdit | MenuCopyBuffer},
    {kEditMenu, L"&Delete\tDelete", MenuCommandEditDelete, kOnSelection},
    Separator(kEditMenu),
    {kEditMenu, L"Select &All\tCtrl+A", MenuCommandEditSelectAllVisible, kEdit | MenuShowHasItems},
    {kEditMenu, L"&Invert Selection", MenuCommandEditInvertSelection, kEdit | MenuShowHasItems},
    Separator(kEditMenu),
    {kEditMenu, L"&Group", MenuCommandEditGroup, kOnSelection},
    {kEditMenu, L"U&ngroup", MenuCommandEditUngroup, kOnSelection},
    {kEditMenu, L"Combine as Ca&ke", MenuCommandEditCombineAsCake, kOnSelection},
    {kEditMenu, L"Combine as C&hain", MenuCommandEditCombineAsChain, kOnSelection},
    {kEditMenu, L"&Break Apart", MenuCommandEditBreakApartCake, kOnSelection},
    Separator(kEditMenu),
    {kEditMenu, L"Add &Launch Position", MenuCommandEditAddLaunchPosition, kEdit},
    {kEditMenu, L"&Edit Launch Position...", MenuCommandEditEditLaunchPosition,
     kEdit | MenuLaunchPositionSelected},
    {kEditMenu, L"Re&move Launch Position", MenuCommandEditRemoveLaunchPosition,
     kEdit | MenuLaunchPositionSelected},
    Separator(kEditMenu),
    {kEditMenu, L"Add Cue Marker", MenuCommandEditAddCueMarker, kEdit},
    {kEditMenu, L"Remove Cue Marker", MenuCommandEditRemoveCueMarker, kEdit | MenuCueMarkers},
    {kShow, L"&Import Cue Markers from WAV File...", MenuCommandShowImportCueMarkersFromWavFile,
     kEdit},
    {kShow, L"&Remove All Cue Markers", MenuCommandShowRemoveAllCueMarkers, kEdit | MenuCueMarkers},
    {kPlay, L"&Play/Pause", kPlayPauseCommandId, kFree},
    {kPlay, L"&Stop", MenuCommandFileStop, kFree},
    Separator(kPlay),
    {kPlay, L"&Rewind", MenuCommandFileRewind, kFree},
    {kPlay, L"&Back", MenuCommandFileBack, kFree},
    {kPlay, L"&Forward", MenuCommandFileForward, kFree},
    {kPlay, L"F&ast Back", MenuCommandFileFastBack, kFree},
    {kPlay, L"Fas&t Forward", MenuCommandFileFastForward, kFree},
    {kPlay, L"Seek to &End", MenuCommandFileSeekToEnd, kFree},
    Separator(kPlay),
    // The application checks the play mode that is on.
    {kPlay, L"&Looping", MenuCommandFileLooping, 0},
    {kPlay, L"&One-shot", MenuCommandFileOneShot, 0},
    Separator(kPlay),
    {kPlay, L"Soun&d Off", MenuCommandFileSoundDisable, kFree},
    {kPlay, L"So&und On", MenuCommandFileSoundEnable, kFree},
});

// The item id a row's command has in the menu bar: the application's commands above the host's.
int32_t ItemIdOf(const MenuRow& row) {
    if (row.commandId == MenuCommandNone) return 0;
    // A new host command must be added to this test, or its id would be shifted as if it were the
    // application's. Play/Pause stays 107, while an application command 5 becomes kCommandIdBase +
    // 5.
    const bool host = row.commandId == kCloseShowCommandId ||
                      row.commandId == kPlayPauseCommandId || row.commandId == kCloseItemId;
    return host ? row.commandId : MenuBar::kCommandIdBase + row.commandId;
}

}  // namespace

MenuBar PlayerMenuBar() {
    MenuBar menuBar;
    // The order gives each menu the index that kFile to kPlay name. The fifth has no rows in the
    // table.
    for (const wchar_t* menu : {L"&File", L"&Edit", L"S&how", L"&Play", L"Sho&ws"})
        menuBar.appendMenu(menu, 0);
    for (const MenuRow& row : kMenuRows) {
        if (row.commandId == MenuCommandNone) {
            menuBar.appendSeparator(row.menu);
        } else {
            menuBar.appendPopupItem(row.menu, row.text, ItemIdOf(row));
        }
    }
    return menuBar;
}

// The first row with the id decides. Cut needs 11, so with conditions 3 (not recording, may edit,
// nothing selected) 11 & 3 gives 3 and the item is greyed; with 11 or any superset it can act.
bool MenuItemCanAct(int32_t commandId, uint32_t conditions) {
    for (const MenuRow& row : kMenuRows) {
        if (row.commandId == commandId && commandId != MenuCommandNone)
            return (row.needs & conditions) == row.needs;
    }
    return true;
}
