// MemberSummary: the span of an aggregate's members.
#include "engine/MemberSummary.h"

#include <algorithm>
#include <cwchar>

#include "definitions/SobInstance.h"
#include "values/Symbol.h"

namespace {

// Where an aggregate's members start from: straight up, a little over 3 m a step.
constexpr Vec3 kAggregateLaunchVelocity{0.0f, 3.1234f, 0.0f};

}  // namespace

// A member without launches counts as standing at the origin, so it pulls the mean x towards 0 and
// takes part in the least y and z.
void MemberSummary::add(const SobInstance& member) {
    const Vec3 p = member.numLaunches() > 0 ? member.launches()[0].position : Vec3{};
    sumX += p.x;
    minY = std::min(minY.value_or(p.y), p.y);
    minZ = std::min(minZ.value_or(p.z), p.z);
    const Symbol* text = member.caliberName();
    // The text that sorts first by character code wins, whatever order members are added in. Only
    // the pointer is kept, so the symbol's text must outlive this summary.
    if (text != nullptr && (caliber == nullptr || std::wcscmp(text->name, caliber) < 0)) {
        caliber = text->name;
    }
    ++count;
    earliestLaunch = std::min(earliestLaunch, member.launchTime());
    // The sum is signed and 64 bits wide so that a negative one is held at 0 instead of wrapping
    // to a huge time: launch 100 with prefire -150 gives -50, stored as 0.
    const int64_t effect = int64_t{member.launchTime()} + member.prefireTu();
    earliestEffect =
        std::min<uint32_t>(earliestEffect, static_cast<uint32_t>(std::max<int64_t>(effect, 0)));
    latestEndStep = std::max<uint32_t>(
        latestEndStep,
        member.launchStep() + static_cast<uint32_t>(std::max(member.maxVisibleSteps(), 0)));
}

void MemberSummary::describe(ScriptPlayer::NewAggregate* aggregate) const {
    // The mean divides by count, so at least one member must have been added.
    aggregate->launchPosition = {sumX / static_cast<float>(count), minY.value_or(0.0f),
                                 minZ.value_or(0.0f)};
    aggregate->launchVelocity = kAggregateLaunchVelocity;
    aggregate->caliberText = caliber;
    aggregate->effectTime = earliestEffect;
    aggregate->launchTime = earliestLaunch;
    aggregate->visibleSteps = static_cast<int32_t>(latestEndStep - earliestLaunch / StepTu);
}
