// TimedSection: a named stretch of work that logs its duration when it ran too long; behind the
// "Slow tick" and "Slow frame" warnings of the plug-in.
#pragma once

#include "platform/HiResTimer.h"

class TimedSection {
public:
    // Starts timing now. The name is not owned and must outlive the section.
    TimedSection(const wchar_t* name, double thresholdSeconds);

    // Logs "<name> <seconds> \n" (seconds as "%f") when more than the threshold has passed.
    void logIfSlow() const;

private:
    HiResTimer timer_;
    const wchar_t* name_;
    double thresholdSeconds_;
};
