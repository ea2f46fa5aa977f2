// Tests of the timing log's view: the bars of frames and lanes, the white pixmap without a log,
// and the freeing of entries that scrolled out of the shown seconds.
#include <chrono>
#include <thread>

#include "CppUnitLite/TestHarness.h"
#include "pixmaps/PixmapTestHelpers.h"
#include "platform/PlatformTestHelpers.h"
#include "platform/TimingLog.h"
#include "platform/TimingLogView.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"

namespace {

constexpr uint32_t kBackground = 0x101010;
constexpr int32_t kWidth = 40;
constexpr int32_t kHeight = 100;

// Where a colour stands in the pixmap: its pixel count and bounding box.
struct Area {
    int32_t count = 0;
    int32_t left = kWidth;
    int32_t top = kHeight;
    int32_t right = -1;
    int32_t bottom = -1;
};

Area AreaOf(const Pixmap& pixmap, uint32_t color) {
    Area area;
    for (int32_t y = 0; y < pixmap.height; ++y) {
        for (int32_t x = 0; x < pixmap.width; ++x) {
            if (pixmap.pixelAtPosition(x, y) != color) continue;
            ++area.count;
            area.left = std::min(area.left, x);
            area.top = std::min(area.top, y);
            area.right = std::max(area.right, x);
            area.bottom = std::max(area.bottom, y);
        }
    }
    return area;
}

void CheckArea(const Area& area, int32_t count, int32_t left, int32_t top, int32_t right,
               int32_t bottom) {
    CHECK_EQUAL(count, area.count);
    CHECK_EQUAL(left, area.left);
    CHECK_EQUAL(top, area.top);
    CHECK_EQUAL(right, area.right);
    CHECK_EQUAL(bottom, area.bottom);
}

}  // namespace

struct TimingLogViewFixture : TestFixture {
    void setUp() override {
        frame = internSymbol(L"frame");
        step = internSymbol(L"step");
        target.pixmap = Pixmap::create(kWidth, kHeight);
        target.pixmap.fill(kBackground);
        liveCells = Uval::numLiveNodes();
    }
    void tearDown() override { CHECK_EQUAL(liveCells, Uval::numLiveNodes()); }

    Symbol* frame = nullptr;
    Symbol* step = nullptr;
    OwnedPixmap target;
    int32_t liveCells = 0;
};

TEST_F(TimingLogView, WithoutALogThePixmapIsWhite) {
    const TimingLogView view;
    CHECK_EQUAL(0, view.render(target.pixmap));
    CheckArea(AreaOf(target.pixmap, 0xFFFFFF), kWidth * kHeight, 0, 0, kWidth - 1, kHeight - 1);
}

// Entries made while the log is paused end at the time the view is drawn, so their rows follow
// from their durations alone: 50 rows a second on 100 rows showing 2 seconds.
TEST_F(TimingLogView, FramesAndLanesAreBarsAtTheRightEdge) {
    TimingLog log;
    TimingLogView view;
    view.setLog(&log);
    CHECK_EQUAL(0, log.setPaused(true));
    CHECK_EQUAL(0, log.beginFrame(frame, 0xAA0000));
    CHECK_EQUAL(0, log.add(step, 1, 0x00BB00, 0.4f));
    CHECK_EQUAL(0, log.add(step, 3, 0x0000CC, 0.5f));
    // Too short for a bar inside its end rows.
    CHECK_EQUAL(0, log.add(step, 2, 0x00DDDD, 0.03f));
    CHECK_EQUAL(0, log.endFrame());
    CHECK_EQUAL(1, view.render(target.pixmap));
    // The frame lasted no time: its line is empty and only the top tick is on the pixmap.
    CheckArea(AreaOf(target.pixmap, 0xAA0000), 7, 24, 0, 30, 0);
    CheckArea(AreaOf(target.pixmap, 0x00BB00), 3 * 18, 27, 1, 29, 18);
    CheckArea(AreaOf(target.pixmap, 0x0000CC), 3 * 23, 35, 1, 37, 23);
    CHECK_EQUAL(0, AreaOf(target.pixmap, 0x00DDDD).count);
    CHECK_EQUAL(kWidth * kHeight - 7 - 54 - 69, AreaOf(target.pixmap, kBackground).count);
    CHECK_EQUAL(4, TimingLogEntryCount(log));
}

// The first entry older than the shown seconds is still drawn, cut at the pixmap's edge; all
// older ones are freed. The test waits for the log's clock to pass the shown seconds.
TEST_F_NUMBERED(TimingLogView, EntriesOlderThanTheShownSecondsAreFreed, 1) {
    TimingLog log;
    TimingLogView view;
    view.setLog(&log);
    CHECK_EQUAL(0, log.setPaused(true));
    const double started = log.now();
    CHECK_EQUAL(0, log.beginFrame(frame, 0xAA0000));
    CHECK_EQUAL(0, log.add(step, 1, 0x00BB00, 0.1f));
    CHECK_EQUAL(0, log.add(step, 2, 0x0000CC, 0.3f));
    CHECK_EQUAL(0, log.setPaused(false));
    while (log.now() < started + 2.5) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    CHECK_EQUAL(0, log.setPaused(true));
    CHECK_EQUAL(0, log.add(step, 3, 0x00DDDD, 0.5f));
    CHECK_EQUAL(0, log.endFrame());
    const int32_t cellsOfFour = Uval::numLiveNodes();
    CHECK_EQUAL(0, view.render(target.pixmap));
    // The frame's line runs from the top past the bottom edge; its lower tick is off the pixmap.
    CheckArea(AreaOf(target.pixmap, 0xAA0000), kHeight + 6, 24, 0, 30, kHeight - 1);
    CheckArea(AreaOf(target.pixmap, 0x00DDDD), 3 * 23, 35, 1, 37, 23);
    CHECK_EQUAL(0, AreaOf(target.pixmap, 0x0000CC).count);
    CHECK_EQUAL(3, TimingLogEntryCount(log));
    CHECK_EQUAL(cellsOfFour - 6, Uval::numLiveNodes());
}
