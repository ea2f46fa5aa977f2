// Star: the goal-step test and the flights through a life or to a break (the step itself is inline
// in the header).
#include "simulation/Star.h"

#include "simulation/ShellDef.h"
#include "simulation/WindGeneratorApi.h"

// Sets up a star's life and flies it: flyWithShellDef turns the def into a goal step, fly repeats
// step, and reachedStep judges each index. init must come first, with stepsLeft equal to
// totalSteps, because their difference is the step index.
void Star::init(const Vec3& initialVelocity, uint32_t steps, float resistance,
                const Vec3& initialPosition) {
    velocity = initialVelocity;
    stepsLeft = steps;
    totalSteps = steps;
    windResistance = resistance;
    position = initialPosition;
}

// A goal already passed does not count, even for an ended star: goal 5 at index 7 is false.
bool Star::reachedStep(uint32_t goalStep, uint32_t stepIndex) const {
    return stepIndex == goalStep || (goalStep > stepIndex && stepsLeft == 0);
}

uint32_t Star::fly(int32_t breakStep, float gravity, float sizeAtEndOfLife, WindGeneratorApi* wind,
                   int32_t timeOffset, bool endAtApex, bool endAtGround) {
    const uint32_t total = totalSteps;
    const Vec3 still{};
    uint32_t i = 0;
    while (i < total && stepsLeft != 0) {
        const Vec3 air = wind != nullptr
                             ? wind->windAt(timeOffset + static_cast<int32_t>(i), position.x)
                             : still;
        const uint32_t index = step(gravity, sizeAtEndOfLife, air, still, endAtGround, endAtApex);
        // Leaves before ++i, so a break at step 12 returns 12 after 13 moves. Without the -1 test,
        // the cast would make a huge goal that an ended star meets, and the last step would go
        // uncounted.
        if (breakStep != -1 && reachedStep(static_cast<uint32_t>(breakStep), index)) break;
        ++i;
    }
    return i;
}

uint32_t Star::flyWithShellDef(const ShellDef& def, WindGeneratorApi* wind, int32_t timeOffset,
                               bool endAtApex, bool endAtGround, int32_t variation, float gravity) {
    const int32_t breakStep =
        def.breakCount() > 0 ? static_cast<int32_t>(def.firstBreakDelaySteps(variation)) : -1;
    return fly(breakStep, gravity, def.sizeAtEndOfLife(), wind, timeOffset, endAtApex, endAtGround);
}
