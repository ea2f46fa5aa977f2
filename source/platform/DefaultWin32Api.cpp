// DefaultWin32Api: the timer table and the input state fed by the host.
#include "platform/DefaultWin32Api.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr uint32_t kMinimumIntervalMs = 10;

}  // namespace

uint64_t DefaultWin32Api::SteadyMilliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

DefaultWin32Api& DefaultWin32Api::instance() {
    static DefaultWin32Api api;
    return api;
}

DefaultWin32Api::Timer* DefaultWin32Api::findTimer(WindowHandle window, uintptr_t id) {
    for (Timer& timer : timers_) {
        if (timer.window == window && timer.id == id) return &timer;
    }
    return nullptr;
}

uintptr_t DefaultWin32Api::SetTimer(WindowHandle window, uintptr_t timerId, uint32_t intervalMs,
                                    TimerProc proc) {
    if (proc == nullptr) return 0;
    const uint32_t interval = std::max(intervalMs, kMinimumIntervalMs);
    const uint64_t due = clock_() + interval;
    if (window == nullptr && findTimer(nullptr, timerId) == nullptr) {
        while (findTimer(nullptr, nextWindowlessId_) != nullptr || nextWindowlessId_ == 0) {
            ++nextWindowlessId_;
        }
        timerId = nextWindowlessId_++;
    }
    if (Timer* existing = findTimer(window, timerId)) {
        *existing = Timer{window, timerId, interval, proc, due};
        return timerId;
    }
    timers_.push_back(Timer{window, timerId, interval, proc, due});
    return timerId;
}

int32_t DefaultWin32Api::KillTimer(WindowHandle window, uintptr_t timerId) {
    const auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& timer) {
        return timer.window == window && timer.id == timerId;
    });
    if (it == timers_.end()) return 0;
    timers_.erase(it);
    return 1;
}

void DefaultWin32Api::pumpTimers() {
    const uint64_t now = clock_();
    // The procedures may change the table, so the due timers are named first and looked up again
    // before each call; one killed by an earlier procedure is not called.
    std::vector<std::pair<WindowHandle, uintptr_t>> due;
    for (const Timer& timer : timers_) {
        if (timer.due <= now) due.emplace_back(timer.window, timer.id);
    }
    for (const auto& [window, id] : due) {
        Timer* timer = findTimer(window, id);
        if (timer == nullptr || timer->due > now) continue;
        timer->due = now + timer->intervalMs;
        const TimerProc proc = timer->proc;
        proc(window, kTimerMessage, id, static_cast<uint32_t>(now));
    }
}

int64_t DefaultWin32Api::millisecondsToNextTimer() const {
    if (timers_.empty()) return -1;
    const uint64_t now = clock_();
    uint64_t next = timers_.front().due;
    for (const Timer& timer : timers_) next = std::min(next, timer.due);
    return next <= now ? 0 : static_cast<int64_t>(next - now);
}

bool DefaultWin32Api::isMouseButtonDown(int32_t button) {
    int32_t bit = MouseButtonLeft;
    if (button == MouseButtonRight) bit = MouseButtonRight;
    if (button == MouseButtonMiddle) bit = MouseButtonMiddle;
    if (swapped_ && bit != MouseButtonMiddle) bit ^= MouseButtonLeft | MouseButtonRight;
    return (physicalButtons_ & bit) != 0;
}

void DefaultWin32Api::setKeyDown(int32_t virtualKey, bool down) {
    if (virtualKey < 0 || virtualKey >= kVirtualKeyCount) return;
    keys_.set(static_cast<size_t>(virtualKey), down);
}

bool DefaultWin32Api::isKeyDown(int32_t virtualKey) const {
    if (virtualKey < 0 || virtualKey >= kVirtualKeyCount) return false;
    return keys_.test(static_cast<size_t>(virtualKey));
}

void DefaultWin32Api::setPhysicalMouseButtonDown(int32_t button, bool down) {
    if (button != MouseButtonLeft && button != MouseButtonRight && button != MouseButtonMiddle) {
        return;
    }
    physicalButtons_ = down ? physicalButtons_ | button : physicalButtons_ & ~button;
}

void DefaultWin32Api::setCursorScreenPosition(WindowPoint point) {
    cursor_ = point;
    cursorKnown_ = true;
}

bool DefaultWin32Api::cursorScreenPosition(WindowPoint* point) const {
    if (!cursorKnown_) return false;
    *point = cursor_;
    return true;
}
