// Tests of the Stepper: what an unconfigured or badly configured one hands out, the outlier
// count, the lateness samples a delivery records and the statistics computed from them, the
// per-second sums, and the virtual clock.
#include <cmath>
#include <limits>

#include "CppUnitLite/TestHarness.h"
#include "engine/Stepper.h"

namespace {

// Four steps a second: every delivery time of these tests is an exact binary fraction, so the
// on-time samples are exactly 0.
constexpr double kRate = 4.0;
constexpr double kPeriod = 0.25;
constexpr int32_t kRealClock = 1;

// Each statistic in thousandths, so that the checks compare integers.
int32_t Thousandths(double value) {
    return static_cast<int32_t>(std::lround(value * 1000.0));
}

}  // namespace

struct StepperFixture : TestFixture {
    Stepper stepper;

    // Ten samples, one outlier, late at twice the typical lateness.
    void configureSmall() { stepper.configure(10, 0.1, 2.0, kRate, kRealClock); }
    // One step on time at each period from the first to the count-th.
    void deliverOnTime(int32_t count) {
        for (int32_t i = 1; i <= count; ++i) CHECK_EQUAL(1, stepper.stepsDueAt(i * kPeriod));
    }
};

TEST_F(Stepper, UnconfiguredHandsOutNothing) {
    CHECK(!stepper.isConfigured());
    CHECK_EQUAL(0, stepper.stepsDue());
    CHECK_EQUAL(0, stepper.stepsDueAt(1000.0));
    CHECK(stepper.statisticsNotReady());
    CHECK_EQUAL(0, Thousandths(stepper.typicalLateness()));
    CHECK_EQUAL(0, Thousandths(stepper.lateFraction()));
    CHECK_EQUAL(0, Thousandths(stepper.lagInSteps()));
    CHECK_EQUAL(0, Thousandths(stepper.meanLagInSteps()));
    CHECK_EQUAL(0, Thousandths(stepper.meanJitterFraction()));
}

// A rate that is not positive and finite would divide by zero or never end a step: the Stepper
// stays (or becomes) unconfigured and hands out nothing, on either clock.
TEST_F(Stepper, RateThatIsNotPositiveLeavesItUnconfigured) {
    const double kRates[] = {0.0, -20.0, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()};
    for (const double rate : kRates) {
        stepper.configureDefault(20.0, Stepper::kVirtualClock);
        CHECK_EQUAL(1, stepper.stepsDue());
        stepper.configure(60, 0.1, 4.0, rate, Stepper::kVirtualClock);
        CHECK(!stepper.isConfigured());
        CHECK_EQUAL(0, stepper.stepsDue());
        CHECK_EQUAL(0, stepper.stepsDueAt(100.0));
    }
}

TEST_F(Stepper, OutlierCountFollowsTheSampleCount) {
    struct Case {
        uint32_t samples;
        double fraction;
        uint32_t excluded;
    };
    // Reconfigured in this order: an unchanged count keeps the old outlier count whatever the
    // fraction; a fraction beyond 1 or not a number cannot ask for more than the ring holds.
    constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
    constexpr Case kCases[] = {{60, 0.1, 6},    {60, 0.5, 6}, {5, 0.1, 1},         {100, 0.1, 10},
                               {100, 0.25, 10}, {7, 3.0, 7},  {8, kNotANumber, 1}, {0, 0.1, 1}};
    for (const Case& c : kCases) {
        stepper.configure(c.samples, c.fraction, 4.0, 20.0, kRealClock);
        CHECK_EQUAL(c.excluded, stepper.excludedCount());
    }
}

TEST_F(Stepper, LateDeliveryIsOneLateSampleAndEarlyOnes) {
    configureSmall();
    deliverOnTime(6);
    // Three periods late: four steps at once, the first late by three periods, the other three a
    // period early.
    CHECK_EQUAL(4, stepper.stepsDueAt(2.5));
    CHECK(!stepper.statisticsNotReady());
    // The late sample is the one outlier; the three early ones make the typical lateness.
    const double typical = std::sqrt(3.0 * kPeriod * kPeriod / 10.0);
    CHECK_EQUAL(Thousandths(typical), Thousandths(stepper.typicalLateness()));
    CHECK_EQUAL(Thousandths(typical * kRate), Thousandths(stepper.lagInSteps()));
    // Only the late sample lies at twice the typical lateness or more.
    CHECK_EQUAL(100, Thousandths(stepper.lateFraction()));
}

TEST_F(Stepper, StatisticsWaitForAFullRing) {
    configureSmall();
    deliverOnTime(9);
    CHECK(stepper.statisticsNotReady());
    CHECK_EQUAL(0, Thousandths(stepper.typicalLateness()));
    CHECK_EQUAL(0, Thousandths(stepper.lateFraction()));
    // The seconds passed so far were counted with nothing to add.
    CHECK_EQUAL(2, stepper.statisticsSamples());
    CHECK_EQUAL(0, Thousandths(stepper.meanLagInSteps()));
    CHECK_EQUAL(1, stepper.stepsDueAt(2.5));
    CHECK(!stepper.statisticsNotReady());
    // A ring no larger than the outliers it leaves out never gives statistics.
    stepper.configure(1, 0.1, 2.0, kRate, kRealClock);
    deliverOnTime(5);
    CHECK(stepper.statisticsNotReady());
}

TEST_F(Stepper, SecondsPassedInOneCallGiveOneStatisticsSample) {
    configureSmall();
    deliverOnTime(10);
    const int32_t before = stepper.statisticsSamples();
    CHECK_EQUAL(2, before);
    CHECK_EQUAL(12, stepper.stepsDueAt(5.5));
    CHECK_EQUAL(before + 1, stepper.statisticsSamples());
    // Eleven early samples followed the late one, so the ring holds ten early ones, each a
    // period in magnitude, one of them left out: that lag entered the sum.
    const double typical = std::sqrt(9.0 * kPeriod * kPeriod / 10.0);
    CHECK_EQUAL(Thousandths(typical * kRate / 3.0), Thousandths(stepper.meanLagInSteps()));
    CHECK_EQUAL(0, Thousandths(stepper.lateFraction()));
}

// A question that gets no step leaves the time of the last delivery: the next delivery is
// measured from the one before, and comes out on time.
TEST_F(Stepper, NoStepDueRecordsNothing) {
    configureSmall();
    CHECK_EQUAL(0, stepper.stepsDueAt(0.2));
    CHECK_EQUAL(1, stepper.stepsDueAt(0.25));
    CHECK_EQUAL(0, stepper.stepsDueAt(0.25));
    CHECK_EQUAL(0, stepper.stepsDueAt(0.1));
    CHECK_EQUAL(1, stepper.stepsDueAt(0.5));
    CHECK_EQUAL(0, stepper.stepsDueAt(0.3));
    for (int32_t i = 3; i <= 10; ++i) CHECK_EQUAL(1, stepper.stepsDueAt(i * kPeriod));
    CHECK(!stepper.statisticsNotReady());
    CHECK_EQUAL(0, Thousandths(stepper.typicalLateness()));
}

// After a long gap the call hands out every step due at once without pushing each one.
TEST_F(Stepper, LongGapHandsOutEveryStep) {
    stepper.configureDefault(kRate, kRealClock);
    CHECK_EQUAL(4000000, stepper.stepsDueAt(1.0e6));
    CHECK_EQUAL(1, stepper.stepsDueAt(1.0e6 + kPeriod));
}

TEST_F(Stepper, VirtualClockAdvancesOnePeriodPerQuestion) {
    stepper.configureDefault(20.0, Stepper::kVirtualClock);
    uint32_t total = 0;
    for (int32_t i = 1; i <= 400; ++i) {
        const uint32_t due = stepper.stepsDue();
        CHECK(due <= 2);
        total += due;
        // Rounding may hand a step out one question late, never early.
        CHECK(total == static_cast<uint32_t>(i) || total + 1 == static_cast<uint32_t>(i));
    }
    stepper.reset();
    CHECK(stepper.stepsDue() <= 1);
    CHECK_EQUAL(0, stepper.statisticsSamples());
}
