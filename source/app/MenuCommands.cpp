// MenuCommands: the command table and its look-ups.
#include "app/MenuCommands.h"

#include <array>

#include "values/SymbolTable.h"
#include "values/WellKnownSymbols.h"

namespace {

// Translates between the names and the ids of menu commands by scanning one constant table from
// the top. Each row holds the address of a global symbol pointer, not the symbol itself, so the
// table can be a compile-time constant while the symbol is read only when a look-up runs. Both
// look-ups share these rows, so a command added here is found in both directions; the tests expect
// the ids to count up from 1 without a gap.
constexpr std::array kMenuCommands = std::to_array<MenuCommand>({
    {&symID_EDIT_UNDO, MenuCommandEditUndo},
    {&symID_EDIT_REDO, MenuCommandEditRedo},
    {&symID_EDIT_CUT, MenuCommandEditCut},
    {&symID_EDIT_COPY, MenuCommandEditCopy},
    {&symID_EDIT_PASTE, MenuCommandEditPaste},
    {&symID_EDIT_INVERTSELECTION, MenuCommandEditInvertSelection},
    {&symID_EDIT_EDITSIMULATION, MenuCommandEditEditSimulation},
    {&symID_EDIT_EDITLAUNCHPOSITION, MenuCommandEditEditLaunchPosition},
    {&symID_EDIT_DELETE, MenuCommandEditDelete},
    {&symID_EDIT_SELECTALLVISIBLE, MenuCommandEditSelectAllVisible},
    {&symID_EDIT_ADDLAUNCHPOSITION, MenuCommandEditAddLaunchPosition},
    {&symID_EDIT_REMOVELAUNCHPOSITION, MenuCommandEditRemoveLaunchPosition},
    {&symID_EDIT_ADDCUEMARKER, MenuCommandEditAddCueMarker},
    {&symID_EDIT_REMOVECUEMARKER, MenuCommandEditRemoveCueMarker},
    {&symID_EDIT_GROUP, MenuCommandEditGroup},
    {&symID_EDIT_UNGROUP, MenuCommandEditUngroup},
    {&symID_EDIT_COMBINEASCAKE, MenuCommandEditCombineAsCake},
    {&symID_EDIT_COMBINEASCHAIN, MenuCommandEditCombineAsChain},
    {&symID_EDIT_BREAKAPARTCAKE, MenuCommandEditBreakApartCake},
    {&symID_Menu32884, MenuCommandMenu32884},
    {&symID_FILE_OPEN, MenuCommandFileOpen},
    {&symID_FILE_MAKEVOICECUEFILE, MenuCommandFileMakeVoiceCueFile},
    {&symID_SHOW_IMPORTCUEMARKERSFROMWAVFILE, MenuCommandShowImportCueMarkersFromWavFile},
    {&symID_SHOW_REMOVEALLCUEMARKERS, MenuCommandShowRemoveAllCueMarkers},
    {&symID_FILE_SAVE, MenuCommandFileSave},
    {&symID_FILE_SAVEAS, MenuCommandFileSaveAs},
    {&symID_FILE_MAKEVIDEO, MenuCommandFileMakeVideo},
    {&symID_FILE_PLAY, MenuCommandFilePlay},
    {&symID_FILE_STOP, MenuCommandFileStop},
    {&symID_FILE_REWIND, MenuCommandFileRewind},
    {&symID_FILE_LOOPING, MenuCommandFileLooping},
    {&symID_FILE_ONESHOT, MenuCommandFileOneShot},
    {&symID_FILE_SEEKTOEND, MenuCommandFileSeekToEnd},
    {&symID_FILE_PAUSE, MenuCommandFilePause},
    {&symID_FILE_FORWARD, MenuCommandFileForward},
    {&symID_FILE_FASTFORWARD, MenuCommandFileFastForward},
    {&symID_FILE_BACK, MenuCommandFileBack},
    {&symID_FILE_FASTBACK, MenuCommandFileFastBack},
    {&symID_FILE_SOUND_DISABLE, MenuCommandFileSoundDisable},
    {&symID_FILE_SOUND_ENABLE, MenuCommandFileSoundEnable},
});

}  // namespace

std::span<const MenuCommand> MenuCommands() {
    return kMenuCommands;
}

// Works in two steps: the text is first turned into its symbol, then that symbol is sought among
// the rows by pointer. This relies on the default table holding one symbol for each text.
MenuCommandId MenuCommandIdFromName(const wchar_t* name) {
    if (name == nullptr) return MenuCommandNone;
    const Symbol* symbol = SymbolTable::defaultTable()->find(name);
    // A text without a symbol cannot be the name of a row, so the scan is skipped.
    if (symbol == nullptr) return MenuCommandNone;
    for (const MenuCommand& command : kMenuCommands) {
        // Pointers are compared, not letters, so a name in another case is a different symbol and
        // matches no row.
        if (*command.name == symbol) return command.id;
    }
    return MenuCommandNone;
}

// Takes a plain integer because the id may come from outside the enumeration: 40 gives
// symID_FILE_SOUND_ENABLE, while 0, -1 and 41 match no row and give null.
Symbol* MenuCommandName(int32_t id) {
    for (const MenuCommand& command : kMenuCommands) {
        if (command.id == id) return *command.name;
    }
    return nullptr;
}
