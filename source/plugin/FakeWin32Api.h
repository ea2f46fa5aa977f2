// FakeWin32Api: the timers and mouse buttons of the plug-in self-tests, installed as the plug-in's
// Win32Api override for as long as it lives. It records the timer calls, keeps the timer
// procedure so that a test fires the timer by hand, and reports the mouse-button state the test
// sets, whichever button is asked about.
#pragma once

#include <cstdint>

#include "CppUnitLite/SimpleString.h"
#include "platform/Win32Api.h"

class FakeWin32Api : public Win32Api {
public:
    static constexpr int32_t kCallCapacity = 256;
    static constexpr uintptr_t kTimerId = 42;

    FakeWin32Api();
    FakeWin32Api(const FakeWin32Api&) = delete;
    FakeWin32Api& operator=(const FakeWin32Api&) = delete;
    ~FakeWin32Api() override;

    // Records "SetTimer", keeps the procedure; the timer's id is always kTimerId.
    uintptr_t SetTimer(WindowHandle window, uintptr_t timerId, uint32_t intervalMs,
                       TimerProc proc) override;
    // Records "KillTimer"; 1.
    int32_t KillTimer(WindowHandle window, uintptr_t timerId) override;
    bool isMouseButtonDown(int32_t button) override;

    void setMouseButtonDown(bool down) { mouseButtonDown_ = down; }
    // Calls the kept procedure as one tick of the timer; without one, a failure of the running
    // test.
    void triggerTimer();

    SimpleString calls_[kCallCapacity];
    int32_t numCalls_ = 0;
    TimerProc timerFunc_ = nullptr;
    bool mouseButtonDown_ = false;

private:
    void record(const char* text);
};
