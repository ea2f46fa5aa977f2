// Tests of the default Win32Api: timers on a hand-fired host, including timers that change the
// table from their procedure, the same timers as timeouts of GLib's default main context when no
// host is installed, and the input state fed by the host.
#include <glib.h>

#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "platform/DefaultWin32Api.h"
#include "platform/TimerHost.h"

namespace {

uint64_t fakeNow = 0;
uint64_t FakeClock() {
    return fakeNow;
}

struct Tick {
    WindowHandle window;
    uint32_t message;
    uintptr_t id;
    uint32_t time;
};
std::vector<Tick> ticks;
void RecordTick(WindowHandle window, uint32_t message, uintptr_t id, uint32_t time) {
    ticks.push_back(Tick{window, message, id, time});
}

// The timer procedures that change the table they are called from.
DefaultWin32Api* tickingApi = nullptr;
void KillTwoAndSelf(WindowHandle window, uint32_t message, uintptr_t id, uint32_t time) {
    RecordTick(window, message, id, time);
    tickingApi->KillTimer(window, 2);
    tickingApi->KillTimer(window, id);
}
void RestartSelfSlower(WindowHandle window, uint32_t message, uintptr_t id, uint32_t time) {
    RecordTick(window, message, id, time);
    tickingApi->SetTimer(window, id, 500, RecordTick);
}
void KillSelfAtThirdTick(WindowHandle window, uint32_t message, uintptr_t id, uint32_t time) {
    RecordTick(window, message, id, time);
    if (ticks.size() == 3) tickingApi->KillTimer(window, id);
}

int windowA = 0;
WindowHandle const kWindow = &windowA;

// A host whose timers fire when the test says; it can be told to make none.
class HandFiredHost : public TimerHost {
public:
    struct Scheduled {
        uint64_t handle;
        uint32_t intervalMs;
        Fire fire;
        void* context;
        bool cancelled;
    };

    uint64_t schedule(uint32_t intervalMs, Fire fire, void* context) override {
        if (refuse) return 0;
        scheduled.push_back(Scheduled{++lastHandle_, intervalMs, fire, context, false});
        return lastHandle_;
    }
    void cancel(uint64_t handle) override {
        for (Scheduled& timer : scheduled) {
            if (timer.handle != handle) continue;
            CHECK(!timer.cancelled);
            timer.cancelled = true;
        }
    }

    // Fires the index'th timer scheduled, as its host would; a cancelled one fires no more.
    void fireTimer(size_t index) {
        CHECK(index < scheduled.size());
        const Scheduled timer = scheduled[index];
        if (!timer.cancelled) timer.fire(timer.context);
    }
    [[nodiscard]] int32_t liveCount() const {
        int32_t live = 0;
        for (const Scheduled& timer : scheduled) live += timer.cancelled ? 0 : 1;
        return live;
    }

    std::vector<Scheduled> scheduled;
    bool refuse = false;

private:
    uint64_t lastHandle_ = 0;
};

}  // namespace

struct DefaultWin32ApiFixture : TestFixture {
    void setUp() override {
        fakeNow = 1000;
        ticks.clear();
        api.setTimerHost(&host);
        tickingApi = &api;
    }
    void tearDown() override { tickingApi = nullptr; }
    HandFiredHost host;
    DefaultWin32Api api{FakeClock};
};

TEST_F(DefaultWin32Api, TimersTickOnTheirHostUntilKilled) {
    CHECK_EQUAL(7, static_cast<int32_t>(api.SetTimer(kWindow, 7, 100, RecordTick)));
    CHECK_EQUAL(1, static_cast<int32_t>(host.scheduled.size()));
    CHECK_EQUAL(100, static_cast<int32_t>(host.scheduled[0].intervalMs));
    fakeNow = 1100;
    host.fireTimer(0);
    host.fireTimer(0);
    CHECK(ticks.size() == 2);
    CHECK(ticks[0].window == kWindow);
    CHECK_EQUAL(275, ticks[0].message);
    CHECK_EQUAL(7, static_cast<int32_t>(ticks[0].id));
    CHECK_EQUAL(1100, ticks[0].time);
    CHECK_EQUAL(1, api.KillTimer(kWindow, 7));
    CHECK_EQUAL(0, host.liveCount());
    CHECK_EQUAL(0, static_cast<int32_t>(api.timerCount()));
    // Intervals below 10 ms count as 10.
    api.SetTimer(kWindow, 1, 0, RecordTick);
    CHECK_EQUAL(10, static_cast<int32_t>(host.scheduled.back().intervalMs));
}

TEST_F(DefaultWin32Api, TimerIdsAndRestarts) {
    const uintptr_t first = api.SetTimer(nullptr, 0, 10, RecordTick);
    const uintptr_t second = api.SetTimer(nullptr, 0, 10, RecordTick);
    CHECK(first != 0 && second != 0 && first != second);
    // The id of a windowless timer restarts it; an unknown one still makes a new timer.
    CHECK(api.SetTimer(nullptr, second, 10, RecordTick) == second);
    const uintptr_t third = api.SetTimer(nullptr, 999, 10, RecordTick);
    CHECK(third != 999 && third != first && third != second);
    CHECK_EQUAL(1, api.KillTimer(nullptr, third));
    // Setting a window's timer again restarts it on the host rather than adding another.
    api.SetTimer(kWindow, 3, 100, RecordTick);
    api.SetTimer(kWindow, 3, 500, RecordTick);
    CHECK_EQUAL(3, static_cast<int32_t>(api.timerCount()));
    CHECK_EQUAL(3, host.liveCount());
    CHECK_EQUAL(500, static_cast<int32_t>(host.scheduled.back().intervalMs));
    CHECK_EQUAL(1, api.KillTimer(nullptr, first));
    CHECK_EQUAL(0, api.KillTimer(nullptr, first));
    CHECK_EQUAL(0, api.KillTimer(kWindow, 4));
    CHECK_EQUAL(2, static_cast<int32_t>(api.timerCount()));
    CHECK_EQUAL(2, host.liveCount());
}

TEST_F(DefaultWin32Api, RefusedTimers) {
    CHECK_EQUAL(0, static_cast<int32_t>(api.SetTimer(kWindow, 1, 100, nullptr)));
    CHECK_EQUAL(0, static_cast<int32_t>(host.scheduled.size()));
    api.SetTimer(kWindow, 1, 100, RecordTick);
    // A host that makes no timer: none is set, and the one restarted is gone.
    host.refuse = true;
    CHECK_EQUAL(0, static_cast<int32_t>(api.SetTimer(kWindow, 2, 100, RecordTick)));
    CHECK_EQUAL(0, static_cast<int32_t>(api.SetTimer(kWindow, 1, 100, RecordTick)));
    CHECK_EQUAL(0, static_cast<int32_t>(api.timerCount()));
    CHECK_EQUAL(0, host.liveCount());
}

TEST_F(DefaultWin32Api, AProcedureMayKillAndRestartTimersFromItsTick) {
    api.SetTimer(kWindow, 1, 100, KillTwoAndSelf);
    api.SetTimer(kWindow, 2, 100, RecordTick);
    api.SetTimer(kWindow, 3, 100, RestartSelfSlower);
    host.fireTimer(0);
    host.fireTimer(1);  // killed by the first
    host.fireTimer(2);
    CHECK(ticks.size() == 2);
    CHECK_EQUAL(1, static_cast<int32_t>(ticks[0].id));
    CHECK_EQUAL(3, static_cast<int32_t>(ticks[1].id));
    // Timer 3 restarted itself on a new schedule with its new procedure.
    CHECK_EQUAL(1, static_cast<int32_t>(api.timerCount()));
    CHECK_EQUAL(1, host.liveCount());
    CHECK_EQUAL(500, static_cast<int32_t>(host.scheduled.back().intervalMs));
    host.fireTimer(host.scheduled.size() - 1);
    CHECK_EQUAL(3, static_cast<int32_t>(ticks.size()));
}

TEST_F(DefaultWin32Api, TimersStayOnTheirHostAndGoWithTheirApi) {
    HandFiredHost other;
    {
        DefaultWin32Api owner{FakeClock};
        owner.setTimerHost(&host);
        owner.SetTimer(kWindow, 1, 100, RecordTick);
        owner.setTimerHost(&other);
        owner.SetTimer(kWindow, 2, 100, RecordTick);
        CHECK_EQUAL(1, other.liveCount());
        // Killed where it was set.
        CHECK_EQUAL(1, owner.KillTimer(kWindow, 1));
        CHECK_EQUAL(0, host.liveCount());
        CHECK_EQUAL(1, other.liveCount());
    }
    CHECK_EQUAL(0, other.liveCount());
}

// With no host installed the timers are timeouts of GLib's main context: the default one, or here
// the suite's own, pushed as the thread's default so that no other source of the program runs.
// The guard only keeps a broken timer from hanging the suite.
TEST_F(DefaultWin32Api, WithoutAHostTimersRunOnTheThreadsMainContext) {
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    bool gaveUp = false;
    GSource* guard = g_timeout_source_new_seconds(30);
    g_source_set_callback(
        guard,
        +[](gpointer data) -> gboolean {
            *static_cast<bool*>(data) = true;
            return G_SOURCE_REMOVE;
        },
        &gaveUp, nullptr);
    g_source_attach(guard, context);
    {
        DefaultWin32Api glibApi{FakeClock};
        tickingApi = &glibApi;
        const uintptr_t id = glibApi.SetTimer(nullptr, 0, 10, KillSelfAtThirdTick);
        CHECK_NOT_EQUAL(0, static_cast<int32_t>(id));
        while (id != 0 && ticks.size() < 3 && !gaveUp) g_main_context_iteration(context, TRUE);
        CHECK_EQUAL(3, static_cast<int32_t>(ticks.size()));
        CHECK_EQUAL(id, ticks.size() == 3 ? ticks[2].id : 0);
        CHECK_EQUAL(0, static_cast<int32_t>(glibApi.timerCount()));
    }
    g_source_destroy(guard);
    g_source_unref(guard);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
}

TEST_F(DefaultWin32Api, MouseButtonsFollowTheSwapSetting) {
    api.setPhysicalMouseButtonDown(MouseButtonLeft, true);
    api.setPhysicalMouseButtonDown(MouseButtonMiddle, true);
    api.setPhysicalMouseButtonDown(64, true);  // no such button: ignored
    CHECK(api.isMouseButtonDown(MouseButtonLeft));
    CHECK(!api.isMouseButtonDown(MouseButtonRight));
    CHECK(api.isMouseButtonDown(99));  // any other number asks for the left button
    api.setMouseButtonsSwapped(true);
    CHECK(!api.isMouseButtonDown(MouseButtonLeft));
    CHECK(api.isMouseButtonDown(MouseButtonRight));
    CHECK(api.isMouseButtonDown(MouseButtonMiddle));
    api.setPhysicalMouseButtonDown(MouseButtonLeft, false);
    CHECK(!api.isMouseButtonDown(MouseButtonRight));
}

TEST_F(DefaultWin32Api, KeysAndPointerAsTheHostReportsThem) {
    api.setKeyDown(VkLeftShift, true);
    api.setKeyDown(-1, true);
    api.setKeyDown(kVirtualKeyCount, true);
    CHECK(api.isKeyDown(VkLeftShift));
    CHECK(!api.isKeyDown(VkShift));
    CHECK(!api.isKeyDown(-1));
    CHECK(!api.isKeyDown(kVirtualKeyCount));
    api.setKeyDown(VkLeftShift, false);
    CHECK(!api.isKeyDown(VkLeftShift));
    WindowPoint point{1, 2};
    CHECK(!api.cursorScreenPosition(&point));
    CHECK_EQUAL(1, point.x);
    api.setCursorScreenPosition(WindowPoint{-5, 9});
    CHECK(api.cursorScreenPosition(&point));
    CHECK_EQUAL(-5, point.x);
    CHECK_EQUAL(9, point.y);
}
