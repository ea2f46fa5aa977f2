// LaunchVelocitySolver: the launch velocity that carries a shell from its launch position to the
// break point a show asks for, under the very step the shell will fly by (gravity, drag toward
// the wind, the burning-down size). It works in the vertical plane of the launch (no z speed) and
// searches the horizontal and vertical speeds in turn by damped secant steps, each trial a whole
// flight of a fixed number of steps. Every loop is bounded, so a goal out of reach ends with a
// large miss rather than a hang.
#pragma once

#include <cstdint>

#include "maths/Vec3.h"
#include "simulation/Star.h"

class WindGeneratorApi;

// What a search is asked: the flight of one shell from start toward goal (only x and y matter).
struct LaunchGoal {
    Vec3 start;
    Vec3 goal;
    int32_t durationSteps = 0;  // the shell's life; negative counts as 0
    float windResistance = 0.0f;
    float gravity = 0.0f;
    float sizeAtEndOfLife = 1.0f;
    int32_t breakDelaySteps = 0;  // steps to the break; 0 counts as 1
    WindGeneratorApi* wind = nullptr;
    int32_t timeOffset = 0;  // step number of the launch, for sampling the wind
    // Flown only to decide how long every trial flies (to its apex when breakAtApex).
    Vec3 nominalVelocity;
    bool breakAtApex = false;
};

struct LaunchSolution {
    Vec3 velocity;  // z is always 0
    // The planar distance by which the velocity misses the goal; infinite when the search met
    // values that are not finite (the velocity is then zero).
    float miss = 0.0f;
};

class LaunchVelocitySolver {
public:
    // Searches are within this distance of the goal once they stop early.
    static constexpr float kGoodEnough = 0.1f;

    LaunchSolution solve(const LaunchGoal& goal);
    // Flies the velocity and returns the planar distance between goal and end point.
    float missDistance(const Vec3& velocity, const LaunchGoal& goal);
    // The number of steps every trial of the last search flew.
    [[nodiscard]] uint32_t flightSteps() const { return flightSteps_; }

    // Trace switches, off by default; they write every round through the log.
    bool traceVySearch = false;
    bool traceVxSearch = false;
    bool traceOuterLoop = false;
    bool traceAll = false;

private:
    enum class Axis { X, Y };

    void begin(const LaunchGoal& goal);
    uint32_t runSteps(uint32_t n, bool endAtApex);
    // goal less end point along the axis after a trial with velocity (vx, vy, 0).
    float missAlong(Axis axis, float vx, float vy);
    // Varies one component with the other fixed; returns it and reports its last error.
    float search(Axis axis, float v, float other, int32_t limit, float& error);

    LaunchGoal goal_;
    uint32_t flightSteps_ = 1;
    Star star_;
};
