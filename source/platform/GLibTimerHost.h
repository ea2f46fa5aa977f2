// GLibTimerHost: timers as GLib timeouts on the default main context, which the stand-alone
// programs' GTK loop and a Linux browser's loop run alike.
#pragma once

#include "platform/TimerHost.h"

class GLibTimerHost : public TimerHost {
public:
    // The process's host; it lives to the end of the process, past every timer.
    static GLibTimerHost& instance();

    uint64_t schedule(uint32_t intervalMs, Fire fire, void* context) override;
    void cancel(uint64_t handle) override;
};
