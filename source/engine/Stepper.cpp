// Stepper: the steps due at a rate, and the lateness statistics of their delivery.
#include "engine/Stepper.h"

#include <algorithm>
#include <cmath>

#include "maths/Common.h"

namespace {

// The ages left out as outliers: ceil(count x fraction), at least one and never more than the
// ring holds, so that a fraction out of range cannot ask for an array larger than the ring (or
// for a NaN's conversion).
uint32_t ExcludedCountFor(uint32_t sampleCount, double fraction) {
    const double wanted = std::ceil(static_cast<double>(sampleCount) * fraction);
    if (!(wanted > 1.0)) return 1;
    return static_cast<uint32_t>(std::min(wanted, static_cast<double>(std::max(sampleCount, 1u))));
}

}  // namespace

void Stepper::configure(uint32_t sampleCount, double fraction, double multiple, double rate,
                        int32_t clockMode) {
    clockMode_ = clockMode;
    fraction_ = fraction;
    multiple_ = multiple;
    if (!(std::isfinite(rate) && rate > 0.0)) {
        rate_ = 0.0;
        period_ = 0.0;
        outlierIndices_ = {};
        samples_.setCapacity(0);
        reset();
        return;
    }
    rate_ = rate;
    period_ = 1.0 / rate;
    const auto capacity = static_cast<int32_t>(sampleCount);
    if (isConfigured() && capacity != samples_.capacity()) outlierIndices_ = {};
    if (!isConfigured()) {
        samples_.setCapacity(capacity);
        excludedCount_ = ExcludedCountFor(sampleCount, fraction);
        outlierIndices_.assign(excludedCount_, 0);
    }
    reset();
}

void Stepper::configureDefault(double rate, int32_t clockMode) {
    configure(60, 0.1, 4.0, rate, clockMode);
}

void Stepper::reset() {
    timer_ = HiResTimer();
    virtualTime_ = 0.0;
    stepsDone_ = 0.0;
    lastTime_ = 0.0;
    resetStatistics();
}

void Stepper::resetStatistics() {
    if (isConfigured()) samples_.clear();
    secondsCounted_ = 0.0;
    statisticsSamples_ = 0;
    lagSum_ = 0.0;
    jitterSum_ = 0.0;
}

uint32_t Stepper::stepsDue() {
    if (!isConfigured()) return 0;
    double t = timer_.elapsed();
    if (clockMode_ == kVirtualClock) {
        virtualTime_ += period_;
        t = virtualTime_;
    }
    return stepsDueAt(t);
}

uint32_t Stepper::stepsDueAt(double t) {
    if (!isConfigured()) return 0;
    const int32_t n = Int32TruncatedFromDouble(std::floor(t * rate_) - stepsDone_);
    if (n <= 0) return 0;
    // The first step came late by whatever exceeds one period since the last delivery; the
    // others of the same call came a whole period early. Once the ring has been filled with the
    // early ones, further pushes of the same value would not change it.
    samples_.push(t - lastTime_ - period_);
    const int32_t early = std::min(n - 1, samples_.capacity());
    for (int32_t i = 0; i < early; ++i) samples_.push(-period_);
    lastTime_ = t;
    stepsDone_ += n;
    const double seconds = std::floor(t);
    if (seconds > secondsCounted_) {
        secondsCounted_ = seconds;
        ++statisticsSamples_;
        lagSum_ += lagInSteps();
        jitterSum_ += lateFraction();
    }
    return static_cast<uint32_t>(n);
}

bool Stepper::statisticsNotReady() const {
    if (!isConfigured()) return true;
    const int32_t capacity = samples_.capacity();
    return samples_.count() < capacity || capacity <= static_cast<int32_t>(excludedCount_);
}

double Stepper::typicalLateness() const {
    if (statisticsNotReady()) return 0.0;
    const int32_t n = samples_.capacity();
    const auto k = static_cast<int32_t>(excludedCount_);
    for (int32_t j = 0; j < k; ++j) outlierIndices_[j] = static_cast<uint32_t>(j);
    // The array ends up holding the ages of the k samples of largest magnitude.
    for (int32_t age = k; age < n; ++age) {
        int32_t smallest = 0;
        for (int32_t j = 1; j < k; ++j) {
            if (std::fabs(samples_.get(static_cast<int32_t>(outlierIndices_[j]))) <
                std::fabs(samples_.get(static_cast<int32_t>(outlierIndices_[smallest])))) {
                smallest = j;
            }
        }
        if (std::fabs(samples_.get(age)) >
            std::fabs(samples_.get(static_cast<int32_t>(outlierIndices_[smallest])))) {
            outlierIndices_[smallest] = static_cast<uint32_t>(age);
        }
    }
    double sum = 0.0;
    for (int32_t age = 0; age < n; ++age) {
        const auto begin = outlierIndices_.begin();
        if (std::find(begin, begin + k, static_cast<uint32_t>(age)) != begin + k) continue;
        const double sample = samples_.get(age);
        sum += sample * sample;
    }
    // Divided by the whole ring, outliers included: the statistic reads lower than a mean over
    // the kept samples would.
    return std::sqrt(sum / n);
}

double Stepper::lateFraction() const {
    if (statisticsNotReady()) return 0.0;
    const double threshold = typicalLateness() * multiple_;
    const int32_t n = samples_.capacity();
    int32_t late = 0;
    for (int32_t age = 0; age < n; ++age) {
        if (std::fabs(samples_.get(age)) >= threshold) ++late;
    }
    return static_cast<double>(late) / n;
}

double Stepper::lagInSteps() const {
    if (statisticsNotReady()) return 0.0;
    return typicalLateness() * rate_;
}

double Stepper::meanLagInSteps() const {
    return statisticsSamples_ == 0 ? 0.0 : lagSum_ / statisticsSamples_;
}

double Stepper::meanJitterFraction() const {
    return statisticsSamples_ == 0 ? 0.0 : jitterSum_ / statisticsSamples_;
}
