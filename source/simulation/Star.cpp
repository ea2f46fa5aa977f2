// Star: the flight step and its stop rules.
#include "simulation/Star.h"

#include <algorithm>

#include "maths/ScalarMath.h"
#include "simulation/ShellDef.h"
#include "simulation/WindGeneratorApi.h"

namespace {

// The drag curve's horizon lies this many steps past the end of life, so the end-of-life size is
// approached and never reached.
constexpr uint32_t kSizeHorizonSteps = 10;
constexpr float kSizeCurveExponent = 0.25f;
constexpr float kGroundBounce = 0.1f;

}  // namespace

void Star::init(const Vec3& initialVelocity, uint32_t steps, float resistance,
                const Vec3& initialPosition) {
    velocity = initialVelocity;
    stepsLeft = steps;
    totalSteps = steps;
    windResistance = resistance;
    position = initialPosition;
}

Star::StepReport Star::integrate(float gravity, float sizeAtEndOfLife, const Vec3& air,
                                 const Vec3& extra) {
    if (stepsLeft == 0) return {totalSteps - 1, velocity.y};
    --stepsLeft;
    const StepReport report{totalSteps - stepsLeft - 1, velocity.y};
    const float horizon = static_cast<float>(totalSteps + kSizeHorizonSteps);
    const float size = PowerRemap(0.0f, horizon, 1.0f, sizeAtEndOfLife, kSizeCurveExponent,
                                  static_cast<float>(report.stepIndex));
    // The size stays above 0 (its horizon lies past the end of life); a size below the
    // resistance only saturates the drag, and the star takes the air velocity.
    const float t = std::min(windResistance / size, 1.0f);
    velocity.x += (air.x - velocity.x) * t;
    velocity.y += (air.y - velocity.y) * t;
    velocity.z += (air.z - velocity.z) * t;
    velocity.y += gravity;
    velocity.x += extra.x;
    velocity.y += extra.y;
    velocity.z += extra.z;
    position.x += velocity.x;
    position.y += velocity.y;
    position.z += velocity.z;
    return report;
}

uint32_t Star::step(float gravity, float sizeAtEndOfLife, const Vec3& air, const Vec3& extra,
                    bool endAtGround, bool endAtApex) {
    const StepReport report = integrate(gravity, sizeAtEndOfLife, air, extra);
    if (endAtGround) stopAtGround();
    if (endAtApex) stopAtApex(report.verticalVelocityBefore);
    return report.stepIndex;
}

void Star::stopAtGround() {
    if (!(position.y < 0.0f)) return;
    stepsLeft = 0;
    position.y = 0.0f;
    if (velocity.y < 0.0f) velocity.y = -velocity.y * kGroundBounce;
}

void Star::stopAtApex(float verticalVelocityBefore) {
    if (verticalVelocityBefore > 0.0f && velocity.y <= 0.0f) stepsLeft = 0;
}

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
