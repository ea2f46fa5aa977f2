// PlayerMenus: the menu bar of the player's window: the host's File items beside every command the
// application's menu handler carries out, in the menus their names group them in (ID_EDIT_ in
// Edit, ID_SHOW_ in Show, the playing ones of ID_FILE_ in Play), with the shortcut keys of the
// desktop's applications; and which items can act on the show as it stands, so that the others
// are greyed. The application lists its open shows in the last menu, Shows.
#pragma once

#include <cstdint>

#include "platform/MenuBar.h"

// The host's own commands beside the application's (ids below 1,024) and the window's Quit: the
// File menu's Close, which empties the window, and the Play menu's Play/Pause.
inline constexpr int32_t kCloseShowCommandId = 106;
inline constexpr int32_t kPlayPauseCommandId = 107;

// What the host knows of its show that decides which items can act, one bit each.
enum MenuCondition : uint32_t {
    MenuNotRecording = 1u << 0,
    MenuMayEdit = 1u << 1,
    MenuShowHasItems = 1u << 2,
    MenuSelection = 1u << 3,
    MenuUndo = 1u << 4,
    MenuRedo = 1u << 5,
    MenuCopyBuffer = 1u << 6,
    MenuLaunchPositionSelected = 1u << 7,
    MenuCueMarkers = 1u << 8,
};

MenuBar PlayerMenuBar();
// Whether the item of the command id (as the window's menuItemInfo gives it) can act when the
// conditions that hold are those set: it needs every one of its own. An item the menu bar does not
// hold (a show's item in the Shows menu) always can.
[[nodiscard]] bool MenuItemCanAct(int32_t commandId, uint32_t conditions);
