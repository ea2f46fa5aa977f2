// Tests of the default Win32Api: timers pumped on a fake clock, including timers that change
// the table from their procedure, and the input state fed by the host.
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "platform/DefaultWin32Api.h"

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

// The timer procedure that kills the window's timer 2 and itself.
DefaultWin32Api* killingApi = nullptr;
void KillTwoAndSelf(WindowHandle window, uint32_t message, uintptr_t id, uint32_t time) {
    RecordTick(window, message, id, time);
    killingApi->KillTimer(window, 2);
    killingApi->KillTimer(window, id);
}

int windowA = 0;
WindowHandle const kWindow = &windowA;

}  // namespace

struct DefaultWin32ApiFixture : TestFixture {
    void setUp() override {
        fakeNow = 1000;
        ticks.clear();
    }
    void tearDown() override { killingApi = nullptr; }
    DefaultWin32Api api{FakeClock};
};

TEST_F(DefaultWin32Api, TimersTickWhenThePumpFindsThemDue) {
    CHECK_EQUAL(-1, static_cast<int32_t>(api.millisecondsToNextTimer()));
    CHECK_EQUAL(7, static_cast<int32_t>(api.SetTimer(kWindow, 7, 100, RecordTick)));
    fakeNow = 1050;
    api.pumpTimers();
    CHECK_EQUAL(0, static_cast<int32_t>(ticks.size()));
    CHECK_EQUAL(50, static_cast<int32_t>(api.millisecondsToNextTimer()));
    fakeNow = 1100;
    api.pumpTimers();
    api.pumpTimers();
    CHECK(ticks.size() == 1);
    CHECK(ticks[0].window == kWindow);
    CHECK_EQUAL(275, ticks[0].message);
    CHECK_EQUAL(7, static_cast<int32_t>(ticks[0].id));
    CHECK_EQUAL(1100, ticks[0].time);
    // A late pump ticks once, not once per missed interval, and counts on from then.
    fakeNow = 1450;
    api.pumpTimers();
    CHECK_EQUAL(2, static_cast<int32_t>(ticks.size()));
    CHECK_EQUAL(100, static_cast<int32_t>(api.millisecondsToNextTimer()));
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
    // Setting a window's timer again restarts it rather than adding another.
    api.SetTimer(kWindow, 3, 100, RecordTick);
    api.SetTimer(kWindow, 3, 500, RecordTick);
    CHECK_EQUAL(3, static_cast<int32_t>(api.timerCount()));
    fakeNow = 1100;
    api.pumpTimers();
    CHECK_EQUAL(2, static_cast<int32_t>(ticks.size()));
    CHECK_EQUAL(1, api.KillTimer(nullptr, first));
    CHECK_EQUAL(0, api.KillTimer(nullptr, first));
    CHECK_EQUAL(0, api.KillTimer(kWindow, 4));
    CHECK_EQUAL(2, static_cast<int32_t>(api.timerCount()));
}

TEST_F(DefaultWin32Api, RefusedAndShortTimers) {
    CHECK_EQUAL(0, static_cast<int32_t>(api.SetTimer(kWindow, 1, 100, nullptr)));
    CHECK_EQUAL(0, static_cast<int32_t>(api.timerCount()));
    api.SetTimer(kWindow, 1, 0, RecordTick);
    CHECK_EQUAL(10, static_cast<int32_t>(api.millisecondsToNextTimer()));
}

TEST_F(DefaultWin32Api, AProcedureMayKillTimersDuringThePump) {
    killingApi = &api;
    api.SetTimer(kWindow, 1, 100, KillTwoAndSelf);
    api.SetTimer(kWindow, 2, 100, RecordTick);
    api.SetTimer(kWindow, 3, 100, RecordTick);
    fakeNow = 1100;
    api.pumpTimers();
    // Timer 2 was due too, but is gone before its turn.
    CHECK(ticks.size() == 2);
    CHECK_EQUAL(1, static_cast<int32_t>(ticks[0].id));
    CHECK_EQUAL(3, static_cast<int32_t>(ticks[1].id));
    CHECK_EQUAL(1, static_cast<int32_t>(api.timerCount()));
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
