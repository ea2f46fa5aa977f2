// Tests of the timing log, its scopes and the slow-section warning. Times are read while the log
// is paused, so no check depends on how fast the machine runs.
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "platform/PlatformTestHelpers.h"
#include "platform/TimedSection.h"
#include "platform/TimingLog.h"
#include "platform/TimingScope.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"

namespace {

struct Entry {
    Symbol* name = nullptr;
    int32_t lane = -1;
    int32_t color = -1;
    float end = -1.0f;
    float duration = -1.0f;
};

Result NextEntry(TimingLog& log, Entry& entry) {
    return log.nextEntry(&entry.name, &entry.lane, &entry.color, &entry.end, &entry.duration);
}

}  // namespace

struct TimingLogFixture : TestFixture {
    void setUp() override {
        frame = internSymbol(L"frame");
        step = internSymbol(L"step");
        liveCells = Uval::numLiveNodes();
    }
    // Every entry is freed with its log.
    void tearDown() override { CHECK_EQUAL(liveCells, Uval::numLiveNodes()); }

    Symbol* frame = nullptr;
    Symbol* step = nullptr;
    int32_t liveCells = 0;
};

TEST_F(TimingLog, SpansAreRecordedOnlyInsideAFrame) {
    TimingLog log;
    CHECK_EQUAL(1, log.add(step, 1, 0x00FF00, 0.5f));
    { const TimingScope outside(step, 2, 0x0000FF); }
    CHECK_EQUAL(0, TimingLogEntryCount(log));
    CHECK_EQUAL(1, log.endFrame());

    CHECK_EQUAL(0, log.setPaused(true));
    const double started = log.now();
    CHECK_EQUAL(0, log.beginFrame(frame, 0xFF0000));
    CHECK_EQUAL(0, log.setPaused(false));
    CHECK_EQUAL(0, log.setPaused(true));
    const double ended = log.now();
    // A second begin is refused and keeps the first start.
    CHECK_EQUAL(1, log.beginFrame(step, 0x123456));
    CHECK_EQUAL(0, log.add(step, 1, 0x00FF00, 0.25f));
    { const TimingScope inside(step, 3, 0x0000FF); }
    CHECK_EQUAL(0, log.endFrame());
    CHECK_EQUAL(1, log.endFrame());

    log.resetCursor();
    Entry entry;
    CHECK_EQUAL(0, NextEntry(log, entry));
    CHECK_EQUAL(frame, entry.name);
    CHECK_EQUAL(0, entry.lane);
    CHECK_EQUAL_HEX(0xFF0000, entry.color);
    CHECK(entry.end == static_cast<float>(ended));
    CHECK(entry.duration == static_cast<float>(ended - static_cast<float>(started)));
    CHECK_EQUAL(0, NextEntry(log, entry));
    CHECK_EQUAL(step, entry.name);
    CHECK_EQUAL(3, entry.lane);
    CHECK(entry.duration == static_cast<float>(ended - static_cast<float>(ended)));
    CHECK_EQUAL(0, NextEntry(log, entry));
    CHECK_EQUAL(1, entry.lane);
    CHECK(entry.duration == 0.25f);
    CHECK(entry.end == static_cast<float>(ended));
    CHECK_EQUAL(1, NextEntry(log, entry));
    CHECK_EQUAL(1, NextEntry(log, entry));
}

TEST_F(TimingLog, PausingStopsTheLogsTime) {
    TimingLog log;
    CHECK_EQUAL(0, log.setPaused(true));
    const double paused = log.now();
    CHECK(log.now() == paused);
    CHECK_EQUAL(0, log.setPaused(true));
    CHECK(log.now() == paused);
    CHECK_EQUAL(0, log.setPaused(false));
    CHECK(log.now() >= paused);
}

TEST_F(TimingLog, TrimmingFreesTheEntriesOlderThanTheCursor) {
    TimingLog log;
    CHECK_EQUAL(0, log.beginFrame(frame, 1));
    for (int32_t lane = 1; lane <= 4; ++lane) CHECK_EQUAL(0, log.add(step, lane, 2, 0.0f));
    const int32_t cellsWithFive = Uval::numLiveNodes();
    log.resetCursor();
    Entry entry;
    CHECK_EQUAL(0, NextEntry(log, entry));
    CHECK_EQUAL(0, NextEntry(log, entry));
    CHECK_EQUAL(3, entry.lane);
    log.trimAfterCursor();
    CHECK_EQUAL(1, NextEntry(log, entry));
    CHECK_EQUAL(2, TimingLogEntryCount(log));
    // Each entry is a list cell and its five fields.
    CHECK_EQUAL(cellsWithFive - 2 * 6, Uval::numLiveNodes());
    CHECK_EQUAL(0, log.endFrame());
    CHECK_EQUAL(3, TimingLogEntryCount(log));
}

TEST_F(TimingLog, TheLastLogMadeIsCurrentUntilItGoes) {
    CHECK(TimingLog::current() == nullptr);
    auto* older = new TimingLog;
    {
        TimingLog newer;
        CHECK(TimingLog::current() == &newer);
        CHECK_EQUAL(0, newer.beginFrame(frame, 1));
        const TimingScope scope(step, 1, 2);
        // The scope reports to the log that is current when it ends, not when it began.
        delete older;
        CHECK(TimingLog::current() == &newer);
    }
    CHECK(TimingLog::current() == nullptr);
    {
        // Without a current log a scope records nothing, whatever log exists at its end.
        const TimingScope inactive(step, 1, 2);
        TimingLog later;
        CHECK_EQUAL(0, later.beginFrame(frame, 1));
    }
    CHECK(TimingLog::current() == nullptr);
}

TEST(TimedSectionLogsOnlyWhenSlow) {
    ScratchFolder scratch(L"timed");
    CHECK(scratch.isReady());
    ConsoleCapture console(scratch.bytes(L"console.txt"));
    CHECK(console.isCapturing());
    const TimedSection slow(L"Slow tick", -1.0);
    slow.logIfSlow();
    const TimedSection fast(L"Slow frame", 1e9);
    fast.logIfSlow();
    const std::string line = console.stop();
    // The name, a blank, the seconds with six decimals, a blank and a line feed; nothing else.
    CHECK_EQUAL_PREFIX("Slow tick ", line.c_str());
    CHECK_EQUAL_SUFFIX(" \n", line.c_str());
    const std::string seconds = line.substr(10, line.size() - 12);
    const size_t point = seconds.find('.');
    CHECK(point != std::string::npos && point > 0 && seconds.size() - point == 7);
    CHECK(seconds.find_first_not_of("0123456789.") == std::string::npos);
}
