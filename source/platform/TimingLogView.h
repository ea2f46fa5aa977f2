// TimingLogView: draws the last seconds of a TimingLog as bars at the right edge of a pixmap,
// the newest at the top row: frames as a line with ticks at both ends, the spans timed inside
// them as bars in their lanes beside it. It draws only the bars; the caller prepares the
// background. Entries that have scrolled out of the shown seconds are freed as it goes.
#pragma once

#include "maths/Common.h"

struct Pixmap;
class TimingLog;

class TimingLogView {
public:
    TimingLogView() = default;

    // The log to show; not owned.
    void setLog(TimingLog* log) { log_ = log; }

    // Without a log paints the whole pixmap white and gives 0. With one, 0 when the entries ran
    // past the shown seconds (the older ones are then freed), 1 when they ran out first.
    Result render(const Pixmap& pixmap) const;

private:
    float secondsShown_ = 2.0f;
    TimingLog* log_ = nullptr;
};
