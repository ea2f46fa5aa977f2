// AnimationTimer: the plug-in's main loop, the procedure of the instance's 10 ms timer. Each tick
// applies a resize that waited for the mouse buttons, ticks the application (a tick longer than
// a quarter of a second is logged as "Slow tick"), sets the cursor the application asks for
// where the pointer is, and delivers the application's events to the page.
#pragma once

#include <cstdint>

#include "platform/UiEvent.h"

void animationTimerProc(WindowHandle window, uint32_t message, uintptr_t timerId, uint32_t time);
