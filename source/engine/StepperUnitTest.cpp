// StepperUnitTest: 1,000 questions to a Stepper of 15 steps a second on its virtual clock hand
// out 1,000 steps give or take one, never more than two at a time, with hardly any lag or
// jitter; the first question after a reset again gets at most two.
#include "engine/StepperUnitTest.h"

#include "engine/Stepper.h"
#include "simulation/SelfTestPassFlag.h"

Result StepperUnitTest() {
    SelfTestPassFlag flag;
    Stepper stepper;
    stepper.configure(100, 0.1, 3.0, 15.0, Stepper::kVirtualClock);
    uint32_t total = 0;
    for (int32_t i = 0; i < 1000; ++i) {
        const uint32_t due = stepper.stepsDue();
        flag.check(due <= 2);
        total += due;
    }
    flag.check(stepper.meanLagInSteps() <= 0.01);
    flag.check(stepper.meanJitterFraction() <= 0.01);
    flag.check(total >= 999 && total <= 1001);
    stepper.reset();
    flag.check(stepper.stepsDue() <= 2);
    return flag.result();
}
