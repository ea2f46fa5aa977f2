// SimulatorApi: what shells in flight ask of the simulator they fly in: the camera's projection,
// the sky light of breaks, room for the stars and sparks they launch, and the sound player their
// sound triggers play through. The Simulator implements it; tests pass doubles or none.
#pragma once

#include <cstdint>

#include "maths/Vec2.h"
#include "maths/Vec3.h"

class Shell;
class ShellDef;
class SoundEffectPlayerApi;

class SimulatorApi {
public:
    // The pixel of a world point; false when the point lies behind the viewer.
    virtual bool project(const Vec3& world, Vec2& screen) = 0;
    // Adds a break's flash to the sky light of this step.
    virtual void addSkyLight(float amount) = 0;
    // A new shell at the head of the simulator's list, with a second reference for the caller;
    // null, the list unchanged, without a definition.
    virtual Shell* launchShell(ShellDef* def, int32_t frameNumber, int32_t seed, int32_t variation,
                               const Vec3& position, const Vec3& velocity,
                               uint32_t elapsedSteps) = 0;
    // The attached player, or null.
    virtual SoundEffectPlayerApi* soundPlayer() = 0;
    // The height of the scene in metres; sounds are panned across its width.
    [[nodiscard]] virtual float sceneHeight() const = 0;
    virtual ~SimulatorApi() = default;
};
