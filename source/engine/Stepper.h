// Stepper: the fixed-rate clock of the show engine. It answers how many simulation steps are due
// now at its rate, on real time or on a virtual clock that advances by one step period per
// question (so that the self-tests play a show the same way every time), and keeps statistics of
// how irregularly the steps were delivered: a ring of lateness samples and, once per whole second
// of clock time, running sums of the typical lateness in steps and of the fraction of late steps.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/HiResTimer.h"
#include "platform/StackWindowDbl.h"

class Stepper {
public:
    // The clock mode that advances by one period per stepsDue instead of reading the stopwatch.
    static constexpr int32_t kVirtualClock = 2;

    // Unconfigured: no steps and no statistics until configure.
    Stepper() = default;
    Stepper(const Stepper&) = delete;
    Stepper& operator=(const Stepper&) = delete;

    // Stores the settings and resets. A changed sample count makes a new ring and outlier array;
    // an unchanged one keeps them, and with them the old outlier count. A rate that is not a
    // positive finite number leaves the Stepper unconfigured, so it never divides by it.
    void configure(uint32_t sampleCount, double fraction, double multiple, double rate,
                   int32_t clockMode);
    // 60 samples, fraction 0.1, multiple 4.0.
    void configureDefault(double rate, int32_t clockMode);
    // The clock starts again from 0; the statistics are forgotten.
    void reset();
    // Forgets the samples and sums; the clock runs on.
    void resetStatistics();

    // The number of steps the caller must run now; 0 while unconfigured.
    uint32_t stepsDue();
    // stepsDue at clock time t (seconds since the reset), whichever clock gave it.
    uint32_t stepsDueAt(double t);

    // True while unconfigured, while the ring is not full, or while it holds no more samples
    // than are left out as outliers.
    [[nodiscard]] bool statisticsNotReady() const;
    // The root mean square lateness in seconds over the ring without its largest samples; 0
    // while not ready.
    [[nodiscard]] double typicalLateness() const;
    // The fraction of samples at least multiple times the typical lateness; 0 while not ready.
    [[nodiscard]] double lateFraction() const;
    [[nodiscard]] double lagInSteps() const;
    // Means over the per-second samples; 0 before the first.
    [[nodiscard]] double meanLagInSteps() const;
    [[nodiscard]] double meanJitterFraction() const;

    [[nodiscard]] bool isConfigured() const { return !outlierIndices_.empty(); }
    [[nodiscard]] int32_t clockMode() const { return clockMode_; }
    [[nodiscard]] double rate() const { return rate_; }
    [[nodiscard]] uint32_t excludedCount() const { return excludedCount_; }
    [[nodiscard]] int32_t statisticsSamples() const { return statisticsSamples_; }

private:
    StackWindowDbl samples_;
    // Work space of typicalLateness, sized once by configure: the ages of the samples left out.
    // Empty exactly while the Stepper is unconfigured.
    mutable std::vector<uint32_t> outlierIndices_;
    uint32_t excludedCount_ = 0;
    HiResTimer timer_;
    double stepsDone_ = 0.0;
    double secondsCounted_ = 0.0;
    double lastTime_ = 0.0;
    double rate_ = 0.0;
    double period_ = 0.0;
    int32_t clockMode_ = 0;
    double virtualTime_ = 0.0;
    int32_t statisticsSamples_ = 0;
    double lagSum_ = 0.0;
    double jitterSum_ = 0.0;
    double fraction_ = 0.1;
    double multiple_ = 4.0;
};
