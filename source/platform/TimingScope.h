// TimingScope: a stack object that records the time it lived as one span of the current
// TimingLog, in its lane and colour; inactive when there was no current log at its start.
#pragma once

#include <cstdint>

struct Symbol;

class TimingScope {
public:
    TimingScope(Symbol* name, int32_t lane, int32_t color);
    TimingScope(const TimingScope&) = delete;
    TimingScope& operator=(const TimingScope&) = delete;
    // Adds the span to the log that is current now (recorded only inside a frame).
    ~TimingScope();

private:
    Symbol* name_ = nullptr;
    bool active_ = false;
    int32_t lane_ = 0;
    int32_t color_ = 0;
    float start_ = 0.0f;
};
