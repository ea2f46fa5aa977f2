// Win32Input: the helpers every window shares to turn input into UiEvent records: the keyboard
// and mouse state, the decoders of Win32-style message parameters, the mouse capture and the
// delivery of events, and the cursor.
#pragma once

#include <cstdint>

#include "platform/UiEvent.h"

// The keyboard's modifier bits now: shift, control, and alt from the left or right alt key.
int32_t ModifierKeyState();
// The held mouse buttons as bits, from the process's Win32Api.
int32_t AsyncMouseButtons();
// The pointer in screen coordinates; (0, 0) while unknown.
WindowPoint CursorScreenPosition();

// Decoders of message parameters.
int32_t KeyCodeFromWParam(uintptr_t wParam);
bool RepeatFlagFromLParam(intptr_t lParam);       // bit 30: the key was already down
bool ExtendedKeyFlagFromLParam(intptr_t lParam);  // bit 24
uint16_t CharCodeFromWParam(uintptr_t wParam);
// Low word x, high word y, each signed 16-bit, so points left of or above a window stay negative.
WindowPoint PointFromLParam(intptr_t lParam);
int32_t ModifierKeysFromWParam(uintptr_t wParam);
int32_t MouseButtonsFromWParam(uintptr_t wParam);
int32_t WheelDeltaFromWParam(uintptr_t wParam);

void MakeMouseButtonUiEvent(UiEvent* event, int32_t button, int32_t action, WindowPoint point,
                            WindowInternalApi* window, int32_t buttons, int32_t modifiers);
// Adds the delta (clamped to -960..960) to the caller's accumulator and takes whole notches of 120
// out of it (rounded towards minus infinity, so the accumulator keeps 0..119): small movements add
// up to a notch. Callers dispatch the event only when its notches are not 0.
void MakeMouseWheelUiEvent(UiEvent* event, int32_t delta, int32_t* accumulator, WindowPoint point,
                           WindowInternalApi* window, int32_t modifiers);
bool isMouseButtonUpUiEvent(const UiEvent& event);

// The window that holds the mouse capture: while one does, every event goes to it, so a drag
// keeps reaching it outside its window until the button is released.
WindowInternalApi* MouseCaptureWindow();
void SetMouseCaptureWindow(WindowInternalApi* window);
// To the capture window (releasing the capture after a button release), else to the event's own
// window.
void dispatchUiEvent(const UiEvent& event);

// Sets the desktop's cursor for a cursor type, each loaded once; only in the interaction modes 5
// and 6 and while the page lets the plug-in update the cursor. Other types change nothing.
void SetCursorShape(int32_t type);
void SetUserInteractionMode(int32_t mode);
int32_t UserInteractionMode();
void SetPluginShouldUpdateCursor(bool update);
// Forgets the loaded cursors (they belong to the desktop they came from).
void ForgetLoadedCursors();

// origin.x <= x < origin.x + width, and the same for y.
bool IsPointInRect(WindowPoint point, WindowPoint origin, WindowSize size);
// x into 0..width - 1 and y into 0..height - 1; an empty size gives (0, 0).
void ClampPointToSize(WindowPoint* point, WindowSize size);
