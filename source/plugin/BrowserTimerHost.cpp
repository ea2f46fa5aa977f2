// BrowserTimerHost: the browser's timer ids and what each fires.
#include "plugin/BrowserTimerHost.h"

#include <algorithm>

#include "plugin/BrowserFunctions.h"
#include "plugin/PluginGlobals.h"

BrowserTimerHost& BrowserTimerHost::instance() {
    // Never destroyed, as DefaultWin32Api, which may cancel here until the end.
    static auto* host = new BrowserTimerHost;
    return *host;
}

uint64_t BrowserTimerHost::schedule(uint32_t intervalMs, Fire fire, void* context) {
    const NPP instance = PluginGlobalsBuilt() ? ThePluginGlobals().instance : nullptr;
    if (instance == nullptr || fire == nullptr) return 0;
    const uint32_t browserId = BrowserScheduleTimer(instance, intervalMs, onBrowserTimer);
    if (browserId == 0) return 0;
    timers_.push_back(Timer{++lastHandle_, instance, browserId, fire, context});
    return lastHandle_;
}

void BrowserTimerHost::cancel(uint64_t handle) {
    const auto it = std::find_if(timers_.begin(), timers_.end(),
                                 [handle](const Timer& timer) { return timer.handle == handle; });
    if (it == timers_.end()) return;
    BrowserUnscheduleTimer(it->instance, it->browserId);
    timers_.erase(it);
}

void BrowserTimerHost::onBrowserTimer(NPP npp, uint32_t browserId) {
    // Ids are the browser's per instance; one the browser still fires after it was cancelled
    // finds nothing.
    for (const Timer& timer : instance().timers_) {
        if (timer.instance != npp || timer.browserId != browserId) continue;
        // The fire may cancel timers, this one included: the entry is not read after it.
        const Fire fire = timer.fire;
        void* const context = timer.context;
        fire(context);
        return;
    }
}
