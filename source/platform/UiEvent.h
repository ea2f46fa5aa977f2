// UiEvent: the input record every window hands its client, with the codes it carries (event
// kinds, modifier and mouse-button bits, key codes, cursor types). Points and sizes are in pixels,
// y downwards.
#pragma once

#include <cstdint>

#include "pixmaps/WindowPoint.h"

class WindowInternalApi;

// A native window handle of the window system behind a window; null for windows without one.
using WindowHandle = void*;

enum UiEventKind : int32_t {
    UiEventMouseMove = 1,
    UiEventMouseButton = 2,
    UiEventCharacter = 3,
    UiEventKey = 4,
    UiEventCommand = 5,
    UiEventCloseRequest = 6,
    UiEventSizeMoveEntered = 7,
    UiEventSizeMoveLeft = 8,
    UiEventMinimized = 9,
    UiEventMaximized = 10,
    UiEventRestored = 11,
    UiEventMouseWheel = 13,
};

// Modifier bits. Mouse events carry only shift and control; the other kinds all three.
enum ModifierBits : int32_t { ModifierShift = 1, ModifierControl = 2, ModifierAlt = 4 };

enum MouseButtonBits : int32_t { MouseButtonLeft = 1, MouseButtonRight = 2, MouseButtonMiddle = 4 };

enum MouseAction : int32_t { MouseActionDown = 1, MouseActionUp = 2, MouseActionDoubleClick = 3 };

// Key codes of key events. The keypad's arrows (1 to 4) and the separate arrow keys (14 to 17)
// are told apart, as the show's keyboard controls use them differently.
enum KeyCode : int32_t {
    KeyNone = 0,
    KeyPadUp = 1,
    KeyPadDown = 2,
    KeyPadLeft = 3,
    KeyPadRight = 4,
    KeyShift = 5,
    KeyControl = 6,
    KeyRightControl = 7,
    KeyEnter = 8,
    KeySpace = 9,
    KeyPageUp = 10,
    KeyPageDown = 11,
    KeyEnd = 12,
    KeyHome = 13,
    KeyLeft = 14,
    KeyUp = 15,
    KeyRight = 16,
    KeyDown = 17,
    KeyInsert = 18,
    KeyDelete = 19,
    KeyF1 = 20,       // F1 to F24 are 20 to 43
    KeyDigit0 = 48,   // digits 0 to 9 are 48 to 57
    KeyLetterA = 65,  // letters A to Z are 65 to 90
};

enum CursorType : int32_t {
    CursorArrow = 1,
    CursorCross = 2,
    CursorHand = 3,
    CursorMove = 4,
    CursorWait = 5,
    CursorNotAllowed = 6,
    CursorResizeWestEast = 7,
    CursorResizeNorthSouth = 8,
    CursorResizeNorthEastSouthWest = 9,
    CursorResizeNorthWestSouthEast = 10,
};
inline constexpr int32_t kCursorTypeCount = 10;

// One event, passed by reference; the receiver does not keep it. Only the fields of its kind mean
// anything: buttons and the point for mouse moves; action, button, buttons and the point for
// buttons; character; keyCode and down for keys; commandId for commands; notches and the point (in
// screen coordinates) for the wheel.
struct UiEvent {
    int32_t kind = 0;
    WindowInternalApi* window = nullptr;
    int32_t modifiers = 0;
    int32_t action = 0;
    int32_t button = 0;
    int32_t buttons = 0;
    WindowPoint point;
    uint16_t character = 0;
    int32_t keyCode = KeyNone;
    uint8_t down = 0;
    int32_t commandId = 0;
    int32_t notches = 0;
};
