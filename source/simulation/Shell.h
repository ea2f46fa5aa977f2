// Shell: one flying object of a show: a launched shell, a star of a break or a spark of a gerb.
// It moves as its Star, looks and acts as its shared ShellDef says, and keeps a few choices drawn
// from its seed. The simulator keeps shells in a singly linked list and steps each once per
// simulation step; the step moves the shell, steers its body frame, lays its trail and light
// into the accumulation buffer, drives its gerbs, fires its breaks and plays its sounds. Random
// decisions reseed one shared generator, so a shell is a fixed-size record that allocates
// nothing after its creation.
#pragma once

#include <array>
#include <cstdint>

#include "maths/Quaternion.h"
#include "maths/Vec2.h"
#include "maths/Vec3.h"
#include "simulation/ShellDefParams.h"
#include "simulation/Star.h"

class AccBuffer;
class ShellDef;
class SimulatorApi;
struct TrailDefSlot;

class Shell {
public:
    static constexpr uint32_t kLiveMarker = 0x12345678u;

    // A shell of the def (which gets a reference) at step frameNumber, whose life is the def's
    // randomised life less elapsedSteps (at least 1), linked before next. One reference, for
    // the caller that links it in. Null without a def.
    static Shell* create(ShellDef* def, int32_t frameNumber, int32_t seed, int32_t variation,
                         const Vec3& position, const Vec3& velocity, uint32_t elapsedSteps,
                         Shell* next);
    // Shells alive.
    static int32_t liveCount() { return liveCount_; }

    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    void addReference() { ++referenceCount_; }
    // Drops one reference; the last destroys the shell and frees it.
    void release();
    // *link = next, then release; returns link.
    Shell** unlinkAndRelease(Shell** link);
    // Ends the flight: the next step takes the shell out of its list.
    void burnOut() { star_.stepsLeft = 0; }

    // One simulation step of the shell held by *link; returns the link to continue with (the
    // same link when the shell was taken out, else its next link). Without a simulator the
    // screen is x * pixelsPerMetre + offset.x, offset.y - y * pixelsPerMetre; without a buffer
    // nothing is drawn.
    Shell** step(SimulatorApi* simulator, AccBuffer* buffer, float pixelsPerMetre, Vec2 offset,
                 const Vec3& air, Shell** link);

    [[nodiscard]] bool hasNoStepsLeft() const { return star_.stepsLeft == 0; }
    [[nodiscard]] uint32_t stepsLeft() const { return star_.stepsLeft; }
    [[nodiscard]] const Star& star() const { return star_; }
    // Velocity added on the next step only; other code may add to it.
    Vec3& pendingImpulse() { return pendingImpulse_; }
    [[nodiscard]] bool isBelowGround() const { return star_.position.y < 0.0f; }
    [[nodiscard]] Shell* next() const { return next_; }
    [[nodiscard]] int32_t frameNumber() const { return frameNumber_; }
    [[nodiscard]] int32_t seed() const { return seed_; }
    [[nodiscard]] int32_t referenceCount() const { return referenceCount_; }
    [[nodiscard]] uint32_t liveMarker() const { return liveMarker_; }
    [[nodiscard]] const ShellDef* def() const { return def_; }
    [[nodiscard]] const Quaternion& orientation() const { return orientation_; }
    [[nodiscard]] uint32_t lightFrame() const { return lightFrame_; }

private:
    Shell() = default;
    ~Shell() = default;

    void destroy();
    [[nodiscard]] Vec3 propulsion() const;
    void steer();
    Vec2 screenOf(const Vec3& p, float pixelsPerMetre, Vec2 offset) const;
    // What a step hands its trail emitters: the stamp of what it lays, its move on screen from s0
    // by d (of length lambda) and the scale.
    struct ScreenMove {
        int32_t n;
        Vec2 s0;
        Vec2 d;
        float lambda;
        float pixelsPerMetre;
    };
    // Draws every trail emitter's window of this shell: its draws depend on the seed alone.
    void drawTrailWindows();
    void emitTrails(AccBuffer& buffer, const ScreenMove& move, uint32_t idx);
    void emitTrail(AccBuffer& buffer, const ScreenMove& move, const TrailDefSlot& emitter,
                   uint32_t k, int32_t emitterSeed, uint32_t length);
    [[nodiscard]] float spinAngle() const;
    void emitLight(AccBuffer& buffer, int32_t n, Vec2 s1, uint32_t idx, float pixelsPerMetre);
    void advanceLightCycle(uint32_t idx);
    // The light counter for the next hold: base plus a draw below random (none for 0).
    uint32_t lightHoldSteps(uint32_t base, uint32_t random);
    void fireBreaks(SimulatorApi* simulator, AccBuffer* buffer, int32_t n, Vec2 s1, const Vec3& p1,
                    uint32_t idx, float pixelsPerMetre);

    static inline int32_t liveCount_ = 0;

    int32_t frameNumber_ = 0;
    Shell* next_ = nullptr;
    uint32_t liveMarker_ = kLiveMarker;
    int32_t referenceCount_ = 1;
    int32_t seed_ = 0;
    int32_t variation_ = 0;
    Vec3 pendingImpulse_;
    uint32_t lightCounter_ = 0;
    uint32_t lightEarlyTermination_ = 0;
    int32_t lightState_ = 3;
    uint32_t lightFrame_ = 0xFFFFFFFFu;
    ShellDef* def_ = nullptr;
    Star star_;
    // The drag of the star's next step (Star::nextDrag).
    float drag_ = 0.0f;
    uint32_t propulsionDelaySteps_ = 0;
    float gravity_ = 0.0f;
    Quaternion orientation_;

    // The steps in which a trail emitter lays particles, from start on, and its seed, with the
    // generator's position after their draws: fixed for the shell, drawn on its first step.
    struct TrailWindow {
        uint64_t start = 0;
        uint32_t steps = 0;
        int32_t emitterSeed = 0;
        uint32_t positionAfter = 0;
    };
    std::array<TrailWindow, ShellDefTrailEmittersMax> trailWindows_{};
    bool trailWindowsDrawn_ = false;
};
