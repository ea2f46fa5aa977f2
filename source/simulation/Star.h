// Star: one flying point and the one step that everything in the sky moves by. A shell rising to
// its break, a star of a break, a spark of a gerb, the launch solver's trial flights and the
// player's flight previews all take this same step, so they agree to the last bit. The step works
// in whole simulation steps (1/20 s): velocities are metres per step, gravity is metres per step
// per step.
#pragma once

#include <algorithm>
#include <cstdint>

#include "maths/ScalarMath.h"
#include "maths/Vec3.h"

class ShellDef;
class WindGeneratorApi;

struct Star {
    // The drag curve's horizon lies this many steps past the end of life, so the end-of-life size
    // is approached and never reached.
    static constexpr uint32_t kSizeHorizonSteps = 10;

    Vec3 velocity;
    Vec3 position;
    uint32_t stepsLeft = 0;  // the star moves only while this is non-zero
    uint32_t totalSteps = 0;
    // The fraction of the difference to the air velocity that one step removes at full size.
    float windResistance = 0.0f;

    // What one raw step reports: the index of the step within the life (0 first) and the
    // vertical velocity before it.
    struct StepReport {
        uint32_t stepIndex;
        float verticalVelocityBefore;
    };

    void init(const Vec3& initialVelocity, uint32_t steps, float resistance,
              const Vec3& initialPosition);
    // Drag toward the air, gravity, the extra velocity, then the move by the new velocity. The
    // drag grows as the star burns down toward sizeAtEndOfLife. An ended star does not move and
    // reports its last index.
    StepReport integrate(float gravity, float sizeAtEndOfLife, const Vec3& air, const Vec3& extra);
    // The drag of the next step: the share of the difference to the air velocity it removes. It
    // hangs on the step's index alone, not on where the star is or how it moves, so a caller that
    // steps the star again and again can take it a step ahead, off the path of the move.
    [[nodiscard]] float nextDrag(float sizeAtEndOfLife) const;
    // integrate with the drag that nextDrag gave before the step.
    StepReport integrateWithDrag(float drag, float gravity, const Vec3& air, const Vec3& extra);
    // integrate, then the ground rule and the apex rule where asked; the step index.
    uint32_t step(float gravity, float sizeAtEndOfLife, const Vec3& air, const Vec3& extra,
                  bool endAtGround, bool endAtApex);
    // Below ground the star ends on the ground with a tenth of its fall speed as a bounce.
    void stopAtGround();
    // Ends the star on the step its vertical velocity turns from rising to not rising.
    void stopAtApex(float verticalVelocityBefore);
    // True at the goal step, or when the star ended before it could get there.
    [[nodiscard]] bool reachedStep(uint32_t goalStep, uint32_t stepIndex) const;
    // Flies through the life, or to breakStep (-1 for none); the wind is sampled at the star
    // before each step from timeOffset on. The number of whole rounds flown (the one that
    // reached the break is not counted).
    uint32_t fly(int32_t breakStep, float gravity, float sizeAtEndOfLife, WindGeneratorApi* wind,
                 int32_t timeOffset, bool endAtApex, bool endAtGround);
    // fly to the def's first break (none without breaks) under the def's size curve.
    uint32_t flyWithShellDef(const ShellDef& def, WindGeneratorApi* wind, int32_t timeOffset,
                             bool endAtApex, bool endAtGround, int32_t variation, float gravity);
};

// Every flying thing takes these in every step: they are inline.

inline float Star::nextDrag(float sizeAtEndOfLife) const {
    constexpr float kSizeCurveExponent = 0.25f;
    const float horizon = static_cast<float>(totalSteps + kSizeHorizonSteps);
    const float size = PowerRemap(0.0f, horizon, 1.0f, sizeAtEndOfLife, kSizeCurveExponent,
                                  static_cast<float>(totalSteps - stepsLeft));
    // The size stays above 0 (its horizon lies past the end of life); a size below the
    // resistance only saturates the drag, and the star takes the air velocity.
    return std::min(windResistance / size, 1.0f);
}

inline Star::StepReport Star::integrateWithDrag(float drag, float gravity, const Vec3& air,
                                                const Vec3& extra) {
    if (stepsLeft == 0) return {totalSteps - 1, velocity.y};
    --stepsLeft;
    const StepReport report{totalSteps - stepsLeft - 1, velocity.y};
    velocity.x += (air.x - velocity.x) * drag;
    velocity.y += (air.y - velocity.y) * drag;
    velocity.z += (air.z - velocity.z) * drag;
    velocity.y += gravity;
    velocity.x += extra.x;
    velocity.y += extra.y;
    velocity.z += extra.z;
    position.x += velocity.x;
    position.y += velocity.y;
    position.z += velocity.z;
    return report;
}

inline Star::StepReport Star::integrate(float gravity, float sizeAtEndOfLife, const Vec3& air,
                                        const Vec3& extra) {
    if (stepsLeft == 0) return {totalSteps - 1, velocity.y};
    return integrateWithDrag(nextDrag(sizeAtEndOfLife), gravity, air, extra);
}

inline void Star::stopAtGround() {
    constexpr float kGroundBounce = 0.1f;
    if (!(position.y < 0.0f)) return;
    stepsLeft = 0;
    position.y = 0.0f;
    if (velocity.y < 0.0f) velocity.y = -velocity.y * kGroundBounce;
}

inline void Star::stopAtApex(float verticalVelocityBefore) {
    if (verticalVelocityBefore > 0.0f && velocity.y <= 0.0f) stepsLeft = 0;
}

inline uint32_t Star::step(float gravity, float sizeAtEndOfLife, const Vec3& air, const Vec3& extra,
                           bool endAtGround, bool endAtApex) {
    const StepReport report = integrate(gravity, sizeAtEndOfLife, air, extra);
    if (endAtGround) stopAtGround();
    if (endAtApex) stopAtApex(report.verticalVelocityBefore);
    return report.stepIndex;
}
