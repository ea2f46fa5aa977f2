// TimingLog: the show engine's recorder of named, coloured time spans. Spans are recorded inside
// frames: a frame is lane 0, the scopes timed within it (TimingScope) lanes 1 and up.
// TimingLogView draws the last seconds of it. One log is current at a time: the one constructed
// last, until it is destroyed.
#pragma once

#include <cstdint>

#include "maths/Common.h"
#include "platform/HiResTimer.h"

class Uval;
struct Symbol;

class TimingLog {
public:
    TimingLog();
    TimingLog(const TimingLog&) = delete;
    TimingLog& operator=(const TimingLog&) = delete;
    ~TimingLog();

    // The current log, or null.
    static TimingLog* current();

    // Seconds on the log's clock; while paused, the time of pausing.
    [[nodiscard]] double now() const;
    // Stops or restarts the log's time; on resuming it jumps to the clock's reading. 0.
    Result setPaused(bool paused);

    // Opens a frame; 1 when one is open already (its start is kept).
    Result beginFrame(Symbol* name, int32_t color);
    // Closes the open frame and records it; 1 when none is open.
    Result endFrame();
    // Records a span that ends now; 1, nothing recorded, outside a frame.
    Result add(Symbol* name, int32_t lane, int32_t color, float durationSeconds);

    // Iteration from the newest entry, for the view.
    void resetCursor();
    // The next older entry's fields; 1 once there are no more. A name that is no symbol reads
    // as null.
    Result nextEntry(Symbol** name, int32_t* lane, int32_t* color, float* endSeconds,
                     float* durationSeconds);
    // Frees every entry older than the one the cursor is on.
    void trimAfterCursor();

private:
    void prepend(Symbol* name, int32_t lane, int32_t color, float endSeconds,
                 float durationSeconds);

    // Entries newest first; each a list of name, lane, colour, end and duration.
    Uval* entries_ = nullptr;
    HiResTimer clock_;
    float frameStart_ = 0.0f;
    Symbol* frameName_ = nullptr;
    bool frameOpen_ = false;
    int32_t frameColor_ = 0;
    bool paused_ = false;
    double pausedTime_ = 0.0;
    Uval* cursor_ = nullptr;
    bool finished_ = true;
};
