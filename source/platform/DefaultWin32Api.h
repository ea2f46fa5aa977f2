// DefaultWin32Api: the system's own timers and input state. There is one thread and no signal:
// timers run on the event loop of the program the system runs in (a GLib timeout on the default
// main context, or the host's own timers where it installs them), and the key, button and
// pointer state is what the host's events last reported.
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Win32Api.h"

class TimerHost;

// The virtual-key numbers the input state and the key translation speak in.
enum VirtualKey : int32_t {
    VkReturn = 13,
    VkShift = 16,
    VkControl = 17,
    VkMenu = 18,
    VkSpace = 32,
    VkPageUp = 33,
    VkPageDown = 34,
    VkEnd = 35,
    VkHome = 36,
    VkLeft = 37,
    VkUp = 38,
    VkRight = 39,
    VkDown = 40,
    VkInsert = 45,
    VkDelete = 46,
    VkDigit0 = 48,
    VkDigit9 = 57,
    VkLetterA = 65,
    VkLetterZ = 90,
    VkF1 = 112,
    VkF24 = 135,
    VkLeftShift = 160,
    VkRightShift = 161,
    VkLeftControl = 162,
    VkRightControl = 163,
    VkLeftMenu = 164,
    VkRightMenu = 165,
};
inline constexpr int32_t kVirtualKeyCount = 256;

class DefaultWin32Api : public Win32Api {
public:
    // Milliseconds on a monotonic clock.
    using Clock = uint64_t (*)();
    static uint64_t SteadyMilliseconds();

    explicit DefaultWin32Api(Clock clock = SteadyMilliseconds) : clock_(clock) {}
    DefaultWin32Api(const DefaultWin32Api&) = delete;
    DefaultWin32Api& operator=(const DefaultWin32Api&) = delete;
    // Cancels the timers still set.
    ~DefaultWin32Api() override;
    // The process's instance, which the input helpers read and the host feeds.
    static DefaultWin32Api& instance();

    // The host that runs the timers set from now on; null for GLib's default main context. A
    // timer stays on the host it was set on until it is killed. Not owned.
    void setTimerHost(TimerHost* host) { host_ = host; }
    [[nodiscard]] TimerHost* timerHost() const { return host_; }

    // A window's timer keeps the id given, and setting it again restarts it. Without a window the
    // id given restarts the windowless timer of that id, and any other id is replaced by a new
    // one. Intervals below 10 ms count as 10. Each tick calls the procedure with the timer's
    // window and id and the clock's milliseconds; procedures may set and kill timers, their own
    // included.
    // 0 for a missing procedure, as nothing else could receive the ticks, and when the host made
    // no timer (a timer that was set before is then gone).
    uintptr_t SetTimer(WindowHandle window, uintptr_t timerId, uint32_t intervalMs,
                       TimerProc proc) override;
    int32_t KillTimer(WindowHandle window, uintptr_t timerId) override;
    // The physical button, left and right exchanged while the buttons are swapped; any other
    // number counts as left.
    bool isMouseButtonDown(int32_t button) override;

    [[nodiscard]] size_t timerCount() const { return timers_.size(); }

    // The host's input, as its events report it. Unknown keys and buttons are ignored.
    void setKeyDown(int32_t virtualKey, bool down);
    [[nodiscard]] bool isKeyDown(int32_t virtualKey) const;
    void setPhysicalMouseButtonDown(int32_t button, bool down);
    void setMouseButtonsSwapped(bool swapped) { swapped_ = swapped; }
    void setCursorScreenPosition(WindowPoint point);
    // False until the host reported a position.
    bool cursorScreenPosition(WindowPoint* point) const;

private:
    // The host calls back with the record, so records keep their place while the table changes.
    struct Timer {
        DefaultWin32Api* api;
        WindowHandle window;
        uintptr_t id;
        TimerProc proc;
        TimerHost* host;
        uint64_t handle;
    };
    static void fireTimer(void* context);
    Timer* findTimer(WindowHandle window, uintptr_t id);
    void removeTimer(const Timer* timer);

    Clock clock_;
    TimerHost* host_ = nullptr;
    std::vector<std::unique_ptr<Timer>> timers_;
    uintptr_t nextWindowlessId_ = 1;
    std::bitset<kVirtualKeyCount> keys_;
    int32_t physicalButtons_ = 0;
    bool swapped_ = false;
    WindowPoint cursor_;
    bool cursorKnown_ = false;
};
