// TimerHost: what runs the system's timers, the event loop of the program it runs in: a GLib
// timeout on the default main context (the loop of the stand-alone programs and of Linux
// browsers), a browser's own timers, or a test's hand-fired double. Every timer fires on the
// loop's one thread.
#pragma once

#include <cstdint>

class TimerHost {
public:
    using Fire = void (*)(void* context);

    // Calls fire(context) every interval from the loop until the timer is cancelled; a handle
    // that is not 0, or 0 when the host made no timer.
    virtual uint64_t schedule(uint32_t intervalMs, Fire fire, void* context) = 0;
    // The timer fires no more, also when it is cancelled from its own fire. Each handle that
    // schedule gave is cancelled once.
    virtual void cancel(uint64_t handle) = 0;
    virtual ~TimerHost() = default;
};
