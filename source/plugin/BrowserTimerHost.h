// BrowserTimerHost: the system's timers on the browser's own, for a browser whose table offers
// them, so that they tick wherever the browser runs the page. A browser's timer belongs to an
// instance: timers are made for the live instance, and there is none without one.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/TimerHost.h"
#include "plugin/Npapi.h"

class BrowserTimerHost : public TimerHost {
public:
    // The plug-in's host, which NP_Initialize installs in DefaultWin32Api when the browser offers
    // its timers.
    static BrowserTimerHost& instance();

    // 0 without a live instance or when the browser makes no timer.
    uint64_t schedule(uint32_t intervalMs, Fire fire, void* context) override;
    void cancel(uint64_t handle) override;

private:
    struct Timer {
        uint64_t handle;
        NPP instance;
        uint32_t browserId;
        Fire fire;
        void* context;
    };
    static void onBrowserTimer(NPP npp, uint32_t browserId);

    std::vector<Timer> timers_;
    uint64_t lastHandle_ = 0;
};
