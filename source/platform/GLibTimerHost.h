// GLibTimerHost: timers as GLib timeouts on the default main context, which the stand-alone
// programs' GTK loop and a Linux browser's loop run alike; a caller that pushed a main context of
// its own as the thread's default (the suite, which must not run a browser's sources) gets them
// there.
#pragma once

#include "platform/TimerHost.h"

class GLibTimerHost : public TimerHost {
public:
    // The process's host; it lives to the end of the process, past every timer.
    static GLibTimerHost& instance();

    uint64_t schedule(uint32_t intervalMs, Fire fire, void* context) override;
    void cancel(uint64_t handle) override;
};
