// AppTimeConstants: the limits as step counts times the step's 90 Tu.
#include "app/AppTimeConstants.h"

#include <algorithm>

namespace {

constexpr Tu kStepTu = 90;
constexpr Tu kNewShowPlayheadSteps = 200;
// 71999 steps are 6,479,910 Tu, one step short of an hour.
constexpr Tu kMaxShowDurationSteps = 71999;
constexpr Tu kMinHalvedShowDurationSteps = 600;

}  // namespace

// All three are 0 until StartUpAppTimeConstants has run; before that, CappedShowDurationTu turns
// every duration into 0.
Tu newShowPlayheadTu = 0;
Tu maxShowDurationTu = 0;
Tu minHalvedShowDurationTu = 0;

void StartUpAppTimeConstants() {
    newShowPlayheadTu = kNewShowPlayheadSteps * kStepTu;
    maxShowDurationTu = kMaxShowDurationSteps * kStepTu;
    minHalvedShowDurationTu = kMinHalvedShowDurationSteps * kStepTu;
}

Tu CappedShowDurationTu(Tu duration) {
    return std::clamp(duration, Tu{0}, maxShowDurationTu);
}
