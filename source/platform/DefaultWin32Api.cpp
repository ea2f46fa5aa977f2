// DefaultWin32Api: the timers on their host and the input state fed by the host.
#include "platform/DefaultWin32Api.h"

#include <algorithm>
#include <chrono>

#include "platform/GLibTimerHost.h"

namespace {

// Keeps a table of timers that run on a host, and a picture of keys, mouse buttons and pointer
// that is only as fresh as the last report. SetTimer finds or adds a record and schedules it with
// the record's address as context; each tick comes back through fireTimer, which calls the stored
// procedure. A record leaves the table through KillTimer or when its host declines to schedule it.
// Records hold a plain pointer to their host, so a host must outlive the timers set on it.
constexpr uint32_t kMinimumIntervalMs = 10;

}  // namespace

uint64_t DefaultWin32Api::SteadyMilliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

DefaultWin32Api::~DefaultWin32Api() {
    for (const std::unique_ptr<Timer>& timer : timers_) timer->host->cancel(timer->handle);
}

DefaultWin32Api& DefaultWin32Api::instance() {
    // Never destroyed: a timer still set at exit must not be cancelled on a host that went first.
    static auto* api = new DefaultWin32Api;
    return *api;
}

DefaultWin32Api::Timer* DefaultWin32Api::findTimer(WindowHandle window, uintptr_t id) {
    for (const std::unique_ptr<Timer>& timer : timers_) {
        if (timer->window == window && timer->id == id) return timer.get();
    }
    return nullptr;
}

void DefaultWin32Api::removeTimer(const Timer* timer) {
    std::erase_if(timers_, [timer](const std::unique_ptr<Timer>& t) { return t.get() == timer; });
}

// Copies what the call needs into locals first, because KillTimer inside the procedure frees the
// record that context points to.
void DefaultWin32Api::fireTimer(void* context) {
    const auto* timer = static_cast<const Timer*>(context);
    // The procedure may kill or restart its own timer: nothing of the record is read after it.
    const TimerProc proc = timer->proc;
    const WindowHandle window = timer->window;
    const uintptr_t id = timer->id;
    // Cut to 32 bits, so the time handed to a procedure wraps to 0 after about 49.7 days of
    // milliseconds.
    const auto now = static_cast<uint32_t>(timer->api->clock_());
    proc(window, kTimerMessage, id, now);
}

uintptr_t DefaultWin32Api::SetTimer(WindowHandle window, uintptr_t timerId, uint32_t intervalMs,
                                    TimerProc proc) {
    // Returns before the table is touched, so a timer already set under this id keeps running.
    if (proc == nullptr) return 0;
    const uint32_t interval = std::max(intervalMs, kMinimumIntervalMs);
    Timer* timer = findTimer(window, timerId);
    if (timer != nullptr) {
        // The old schedule must go before its handle is overwritten below, or it would keep firing
        // with no way to cancel it.
        timer->host->cancel(timer->handle);
    } else {
        if (window == nullptr) {
            // Skips ids still in use and 0, which would read as failure to the caller. With timers
            // 1 and 2 set and the counter at 1, the new timer gets 3.
            while (findTimer(nullptr, nextWindowlessId_) != nullptr || nextWindowlessId_ == 0) {
                ++nextWindowlessId_;
            }
            timerId = nextWindowlessId_++;
        }
        timers_.push_back(
            std::make_unique<Timer>(Timer{this, window, timerId, nullptr, nullptr, 0}));
        timer = timers_.back().get();
    }
    timer->proc = proc;
    timer->host = host_ != nullptr ? host_ : &GLibTimerHost::instance();
    timer->handle = timer->host->schedule(interval, fireTimer, timer);
    if (timer->handle == 0) {
        removeTimer(timer);
        return 0;
    }
    return timerId;
}

int32_t DefaultWin32Api::KillTimer(WindowHandle window, uintptr_t timerId) {
    const Timer* timer = findTimer(window, timerId);
    if (timer == nullptr) return 0;
    timer->host->cancel(timer->handle);
    removeTimer(timer);
    return 1;
}

bool DefaultWin32Api::isMouseButtonDown(int32_t button) {
    int32_t bit = MouseButtonLeft;
    if (button == MouseButtonRight) bit = MouseButtonRight;
    if (button == MouseButtonMiddle) bit = MouseButtonMiddle;
    // The exclusive or with both bits turns left into right and right into left; the middle button
    // is left out, as it would otherwise gain both bits.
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
    // The caller's point is left as it was when no position is known.
    if (!cursorKnown_) return false;
    *point = cursor_;
    return true;
}
