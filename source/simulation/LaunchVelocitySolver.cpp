// LaunchVelocitySolver: alternating damped secant searches over trial flights.
#include "simulation/LaunchVelocitySolver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "simulation/WindGeneratorApi.h"
#include "values/Log.h"

namespace {

// Finds a launch velocity by flying trial stars and correcting one speed at a time. begin() stores
// the goal and fixes the number of steps per trial, so it must run before missAlong() or search().
// solve() then alternates the vertical and horizontal searches, each feeding its result to the
// other, until the miss is small or the rounds run out. All trials reuse the one star_, so a
// solver can serve only one search at a time.
constexpr int32_t kOuterRounds = 12;
constexpr int32_t kFirstInnerLimit = 2;
// A secant step is never stretched more than this, so a flat stretch of the error cannot throw
// the search far away.
constexpr float kMaxCorrection = 100.0f;
// Smallest change of error the secant may divide by; below it the old stretch is kept.
constexpr float kFlat = 1e-6f;

}  // namespace

void LaunchVelocitySolver::begin(const LaunchGoal& goal) {
    goal_ = goal;
    goal_.durationSteps = std::max(goal.durationSteps, 0);
    const uint32_t breakDelay = static_cast<uint32_t>(std::max(goal.breakDelaySteps, 1));
    // Flying past the break delay cannot change the minimum below, so the nominal flight stops
    // there.
    const uint32_t longest = std::min(static_cast<uint32_t>(goal_.durationSteps), breakDelay);
    star_.init(goal_.nominalVelocity, static_cast<uint32_t>(goal_.durationSteps),
               goal_.windResistance, goal_.start);
    const uint32_t flown = runSteps(longest, goal_.breakAtApex);
    // At least one step, since the searches divide by this number; a shell with no life would
    // otherwise give zero.
    flightSteps_ = std::max(std::min(flown, breakDelay), 1u);
}

// Returns the steps really flown, which may be fewer than n if the star's life ends first. The
// wind is sampled at the launch's time offset plus the step, so each trial meets the same moments.
uint32_t LaunchVelocitySolver::runSteps(uint32_t n, bool endAtApex) {
    const Vec3 still{};
    uint32_t done = 0;
    while (done < n && star_.stepsLeft != 0) {
        const Vec3 air = goal_.wind != nullptr
                             ? goal_.wind->windAt(static_cast<int32_t>(done) + goal_.timeOffset,
                                                  star_.position.x)
                             : still;
        star_.step(goal_.gravity, goal_.sizeAtEndOfLife, air, still, false, endAtApex);
        ++done;
    }
    return done;
}

// The apex stop is off here, so trials are not cut short at their own apex and their errors stay
// comparable.
float LaunchVelocitySolver::missAlong(Axis axis, float vx, float vy) {
    star_.init({vx, vy, 0.0f}, static_cast<uint32_t>(goal_.durationSteps), goal_.windResistance,
               goal_.start);
    runSteps(flightSteps_, false);
    return axis == Axis::X ? goal_.goal.x - star_.position.x : goal_.goal.y - star_.position.y;
}

// Without drag, one unit of speed moves the end point by F units, so error / F is the natural
// step. Drag makes that fall short, and c learns the stretch needed. Throughout the loop delta
// equals e / F * c for the current speed v.
float LaunchVelocitySolver::search(Axis axis, float v, float other, int32_t limit, float& error) {
    const bool isX = axis == Axis::X;
    const bool trace = traceAll || (isX ? traceVxSearch : traceVySearch);
    const auto F = static_cast<float>(flightSteps_);
    auto miss = [&](float value) {
        return isX ? missAlong(axis, value, other) : missAlong(axis, other, value);
    };
    // A miss of 30 over 60 steps adds 0.5 to the speed; the two lines after measure the error
    // left.
    v += miss(v) / F;
    float e = miss(v);
    float a = std::fabs(e);
    float delta = e / F;
    float c = 1.0f;
    for (int32_t i = 0; i < limit; ++i) {
        const float e1 = miss(v + delta);
        const float a1 = std::fabs(e1);
        if (a1 < kGoodEnough) {
            v += delta;
            e = e1;  // the error reported is the one of the speed returned
            break;
        }
        if (e1 * e >= 0.0f || a1 < a) {
            // No sign change, or a sign change to a smaller error: take the step and stretch the
            // next by the secant through the last two errors.
            const bool secant = e1 * e >= 0.0f ? a - a1 > kFlat : std::fabs(e - e1) > kFlat;
            // Needs the old e, so it comes before e is overwritten. An error falling from 10 to 5
            // doubles c; one going from 10 to -5 shrinks it to two thirds.
            if (secant) c = std::min(kMaxCorrection, c * e / (e - e1));
            e = e1;
            a = a1;
            v += delta;
            delta = (e1 / F) * c;
        } else {
            // Overshot to a larger error: halve the step and stay.
            delta *= 0.5f;
            // Halved along with delta, so the next secant starts from the stretch really used.
            c *= 0.5f;
        }
        if (trace) {
            LogWcs(isX ? L"   Find vx iteration #" : L"   Find vy iteration #");
            LogInt(i);
            LogWcs(L". Correction = ");
            LogDouble(c);
            LogWcs(isX ? L". Vx = " : L". Vy = ");
            LogDouble(v);
            LogWcs(L". Error = ");
            LogDouble(e);
            LogWcs(L".\n");
        }
    }
    if (trace) {
        LogWcs(isX ? L"Find vx = " : L"Find vy = ");
        LogDouble(v);
        LogWcs(L". Delta to goal = ");
        LogDouble(e);
        LogWcs(L".\n");
    }
    error = e;
    return v;
}

LaunchSolution LaunchVelocitySolver::solve(const LaunchGoal& goal) {
    begin(goal);
    const auto F = static_cast<float>(flightSteps_);
    // The first guesses come from a flight launched at rest, whose miss already includes the drift
    // by gravity and wind. The vertical guess then flies with the new vx.
    float vx = missAlong(Axis::X, 0.0f, 0.0f) / F;
    float vy = missAlong(Axis::Y, vx, 0.0f) / F;
    float miss = std::numeric_limits<float>::infinity();
    for (int32_t round = 0; round < kOuterRounds; ++round) {
        // Early rounds stay short because the other speed is still rough: the limit grows from 2
        // to 13.
        const int32_t limit = kFirstInnerLimit + round;
        float ey = 0.0f;
        float ex = 0.0f;
        vy = search(Axis::Y, vy, vx, limit, ey);
        vx = search(Axis::X, vx, vy, limit, ex);
        miss = std::sqrt(ey * ey + ex * ex);
        if (traceAll || traceOuterLoop) {
            LogWcs(L"Outer iteration #");
            LogInt(round);
            LogWcs(L". vel = ");
            LogDouble(vx);
            LogWcs(L", ");
            LogDouble(vy);
            LogWcs(L".\n");
        }
        if (miss < kGoodEnough) break;
    }
    // NaN fails every comparison, so such a search runs through all its rounds and is caught only
    // here.
    if (!std::isfinite(vx) || !std::isfinite(vy) || !std::isfinite(miss)) {
        return {Vec3{}, std::numeric_limits<float>::infinity()};
    }
    return {Vec3{vx, vy, 0.0f}, miss};
}

// The trial length comes from the goal's nominal flight, not from the velocity passed in, so the
// result matches what solve() measured for the same goal. It also replaces flightSteps_.
float LaunchVelocitySolver::missDistance(const Vec3& velocity, const LaunchGoal& goal) {
    begin(goal);
    star_.init(velocity, static_cast<uint32_t>(goal_.durationSteps), goal_.windResistance,
               goal_.start);
    runSteps(flightSteps_, false);
    const float dx = goal_.goal.x - star_.position.x;
    const float dy = goal_.goal.y - star_.position.y;
    return std::sqrt(dx * dx + dy * dy);
}
