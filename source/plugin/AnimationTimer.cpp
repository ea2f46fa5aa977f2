// AnimationTimer: one tick of the live instance.
#include "plugin/AnimationTimer.h"

#include "app/AppEvent.h"
#include "app/FireworksAppApi.h"
#include "platform/PixelWindowClientApi.h"
#include "platform/TimedSection.h"
#include "platform/Win32Input.h"
#include "plugin/PageEvents.h"
#include "plugin/PluginGlobals.h"
#include "plugin/PluginInstance.h"
#include "plugin/PluginSeams.h"

namespace {

constexpr double kSlowTickSeconds = 0.25;
// An application holds one pending event at a time; more in one tick means it never lets go
// of one, and the timer must not spin on it.
constexpr int32_t kMaxEventsPerTick = 16;

void UpdateCursor(FireworksAppApi& app, const PluginGlobals& globals) {
    if (!globals.pointerInside) return;
    PixelWindowClientApi* client = app.pixelWindowClientApi();
    if (client == nullptr) return;
    SetCursorShape(client->cursorShape(ModifierKeyState(), AsyncMouseButtons(), globals.pointer));
}

// The page's event function may end the instance; nothing of it is touched after that.
void DeliverEvents(const PluginInstance* record, NPP instance) {
    for (int32_t i = 0; i < kMaxEventsPerTick && LivePluginInstance() == record; ++i) {
        FireworksAppApi& app = *record->app;
        if (!app.eventPending()) return;
        AppEvent event;
        app.nextEvent(&event);
        if (event.kind == nullptr) return;
        DeliverPageEvent(instance, event);
    }
}

}  // namespace

void animationTimerProc(WindowHandle, uint32_t, uintptr_t, uint32_t) {
    PluginInstance* record = LivePluginInstance();
    if (record == nullptr) return;
    PluginGlobals& globals = ThePluginGlobals();
    FireworksAppApi& app = *record->app;
    if (globals.resizePending && !AnyMouseButtonDown()) {
        globals.resizePending = false;
        const NPWindow& window = globals.window;
        app.setViewSize(
            WindowSize{static_cast<int32_t>(window.width), static_cast<int32_t>(window.height)});
    }
    TimedSection tick(L"Slow tick", kSlowTickSeconds);
    app.tick();
    tick.logIfSlow();
    UpdateCursor(app, globals);
    DeliverEvents(record, globals.instance);
}
