// TimingScope: spans of the current timing log.
#include "platform/TimingScope.h"

#include "platform/TimingLog.h"

// Reads the current log's clock at both ends of the scope's life and adds the difference as a
// span, looking the log up anew since it may have gone.
TimingScope::TimingScope(Symbol* name, int32_t lane, int32_t color) {
    const TimingLog* log = TimingLog::current();
    if (log == nullptr) return;
    name_ = name;
    active_ = true;
    lane_ = lane;
    color_ = color;
    start_ = static_cast<float>(log->now());
}

TimingScope::~TimingScope() {
    TimingLog* log = TimingLog::current();
    if (log == nullptr || !active_) return;
    log->add(name_, lane_, color_, static_cast<float>(log->now() - start_));
}
