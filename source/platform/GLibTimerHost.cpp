// GLibTimerHost: the timeouts and their callbacks.
#include "platform/GLibTimerHost.h"

#include <glib.h>

namespace {

struct Callback {
    TimerHost::Fire fire;
    void* context;
};

gboolean Dispatch(gpointer data) {
    // GLib holds the callback until the dispatch returns, also when the fire cancels its own
    // timer, so the record is not freed under it.
    const auto* callback = static_cast<const Callback*>(data);
    callback->fire(callback->context);
    return G_SOURCE_CONTINUE;
}

void FreeCallback(gpointer data) {
    delete static_cast<Callback*>(data);
}

}  // namespace

GLibTimerHost& GLibTimerHost::instance() {
    // Never destroyed: timers of objects that outlive the static destructors still cancel here.
    static auto* host = new GLibTimerHost;
    return *host;
}

// The handle is the source itself, with a reference of its own: a source id may be given to
// another source once its own is gone, a pointer that is held cannot.
uint64_t GLibTimerHost::schedule(uint32_t intervalMs, Fire fire, void* context) {
    if (fire == nullptr) return 0;
    GSource* source = g_timeout_source_new(intervalMs);
    g_source_set_callback(source, Dispatch, new Callback{fire, context}, FreeCallback);
    g_source_attach(source, g_main_context_get_thread_default());
    return reinterpret_cast<uintptr_t>(source);
}

void GLibTimerHost::cancel(uint64_t handle) {
    if (handle == 0) return;
    auto* source = reinterpret_cast<GSource*>(static_cast<uintptr_t>(handle));
    g_source_destroy(source);
    g_source_unref(source);
}
