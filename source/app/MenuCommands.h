// MenuCommands: the application's menu commands, one table of their names (the command names the
// page sends and the menus are built from) and their command ids, shared by the plug-in's menu
// events, the stand-alone player's menus and the application that carries them out. A command
// reaches the application as a UiEvent of kind UiEventCommand carrying its id.
#pragma once

#include <cstdint>
#include <span>

struct Symbol;

// Ids are small and positive: windows keep command ids below 1,024, and 0 names no command.
enum MenuCommandId : int32_t {
    MenuCommandNone = 0,
    MenuCommandEditUndo = 1,
    MenuCommandEditRedo = 2,
    MenuCommandEditCut = 3,
    MenuCommandEditCopy = 4,
    MenuCommandEditPaste = 5,
    MenuCommandEditInvertSelection = 6,
    MenuCommandEditEditSimulation = 7,
    MenuCommandEditEditLaunchPosition = 8,
    MenuCommandEditDelete = 9,
    MenuCommandEditSelectAllVisible = 10,
    MenuCommandEditAddLaunchPosition = 11,
    MenuCommandEditRemoveLaunchPosition = 12,
    MenuCommandEditAddCueMarker = 13,
    MenuCommandEditRemoveCueMarker = 14,
    MenuCommandEditGroup = 15,
    MenuCommandEditUngroup = 16,
    MenuCommandEditCombineAsCake = 17,
    MenuCommandEditCombineAsChain = 18,
    MenuCommandEditBreakApartCake = 19,
    MenuCommandMenu32884 = 20,
    MenuCommandFileOpen = 21,
    MenuCommandFileMakeVoiceCueFile = 22,
    MenuCommandShowImportCueMarkersFromWavFile = 23,
    MenuCommandShowRemoveAllCueMarkers = 24,
    MenuCommandFileSave = 25,
    MenuCommandFileSaveAs = 26,
    MenuCommandFileMakeVideo = 27,
    MenuCommandFilePlay = 28,
    MenuCommandFileStop = 29,
    MenuCommandFileRewind = 30,
    MenuCommandFileLooping = 31,
    MenuCommandFileOneShot = 32,
    MenuCommandFileSeekToEnd = 33,
    MenuCommandFilePause = 34,
    MenuCommandFileForward = 35,
    MenuCommandFileFastForward = 36,
    MenuCommandFileBack = 37,
    MenuCommandFileFastBack = 38,
    MenuCommandFileSoundDisable = 39,
    MenuCommandFileSoundEnable = 40,
};

struct MenuCommand {
    Symbol* const* name;  // the well-known symbol of the command's name
    MenuCommandId id;
};

// Every command, in the order of their ids.
std::span<const MenuCommand> MenuCommands();

// The id of the command whose name is the text, MenuCommandNone for any other text; the text is
// looked up, never interned, so names a page makes up leave no symbol behind.
MenuCommandId MenuCommandIdFromName(const wchar_t* name);
// The name of the command, null for an id that names none.
Symbol* MenuCommandName(int32_t id);

// The show menu's items carry the command ids from kShowMenuCommandFirst on, one per open show in
// the order they opened; a menu item's text is read into a buffer of kMenuTextCapacity.
inline constexpr int32_t kShowMenuCommandFirst = 512;
inline constexpr int32_t kShowMenuCommandEnd = 1024;
inline constexpr int32_t kMenuTextCapacity = 256;

constexpr bool IsShowMenuCommand(int32_t id) {
    return id >= kShowMenuCommandFirst && id < kShowMenuCommandEnd;
}
