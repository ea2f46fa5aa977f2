// Win32Api: the seam over timers and the mouse-button state, so that tests can stand in for the
// system (the plug-in starts its animation timer through it).
#pragma once

#include <cstdint>

#include "platform/UiEvent.h"

// The timer message number a timer procedure receives.
inline constexpr uint32_t kTimerMessage = 275;

// Called on each tick: the timer's window, the timer message, the timer's id and the tick count.
using TimerProc = void (*)(WindowHandle window, uint32_t message, uintptr_t timerId, uint32_t time);

class Win32Api {
public:
    // The timer's id, 0 when no timer was made.
    virtual uintptr_t SetTimer(WindowHandle window, uintptr_t timerId, uint32_t intervalMs,
                               TimerProc proc) = 0;
    // Non-zero when the timer existed and is gone.
    virtual int32_t KillTimer(WindowHandle window, uintptr_t timerId) = 0;
    // Button 1 left, 2 right, 4 middle.
    virtual bool isMouseButtonDown(int32_t button) = 0;
    virtual ~Win32Api() = default;
};
