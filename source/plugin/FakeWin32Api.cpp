// FakeWin32Api: the recorded timer calls and the hand-fired tick.
#include "plugin/FakeWin32Api.h"

#include "CppUnitLite/TestHarness.h"
#include "plugin/PluginSeams.h"

namespace {

// Stands in for the plug-in's timer and mouse-button calls. The constructor installs the object as
// the override, SetTimer keeps the procedure it is given, and triggerTimer calls that procedure
// directly, so a test never waits for real time.
constexpr uint32_t kTickTime = 10;

}  // namespace

FakeWin32Api::FakeWin32Api() {
    SetWin32ApiOverride(this);
}

FakeWin32Api::~FakeWin32Api() {
    // Takes back only its own registration; an override that another object installed later stays.
    if (Win32ApiOverride() == this) SetWin32ApiOverride(nullptr);
}

void FakeWin32Api::record(const char* text) {
    // Calls past the capacity are still counted, but their text is dropped.
    if (numCalls_ >= 0 && numCalls_ < kCallCapacity) calls_[numCalls_] = text;
    ++numCalls_;
}

uintptr_t FakeWin32Api::SetTimer(WindowHandle, uintptr_t, uint32_t, TimerProc proc) {
    record("SetTimer");
    timerFunc_ = proc;
    return kTimerId;
}

int32_t FakeWin32Api::KillTimer(WindowHandle, uintptr_t) {
    record("KillTimer");
    return 1;
}

bool FakeWin32Api::isMouseButtonDown(int32_t) {
    return mouseButtonDown_;
}

void FakeWin32Api::triggerTimer() {
    if (timerFunc_ == nullptr) {
        cppunitlite::ReportCondition(__FILE__, __LINE__, "Condition not true: timerFunc_");
        return;
    }
    timerFunc_(nullptr, kTimerMessage, kTimerId, kTickTime);
}
