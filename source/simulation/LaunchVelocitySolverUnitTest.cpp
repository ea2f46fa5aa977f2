// LaunchVelocitySolverUnitTest: over 250 random launches the solver's miss stays below a metre.
#include <cmath>

#include "maths/RandomGenerator8.h"
#include "simulation/LaunchVelocitySolver.h"
#include "simulation/SimulationUnitTests.h"
#include "values/Log.h"

namespace {

// Draws random launches, solves each and keeps the largest miss, which alone decides the result.
// One solver serves all cases, as every solve starts afresh from its goal. With traceAll set, each
// new worst case is logged with its inputs and solved again.
constexpr int32_t kCases = 250;
// Ten times the solver's own stopping distance, which leaves room for searches that use up their
// rounds.
constexpr float kMostMiss = 1.0f;

// The shells of a show live far longer than any break delay drawn here, so every trial flies
// the whole delay.
LaunchGoal CaseGoal(const Vec3& start, const Vec3& goal, float resistance, float gravity,
                    float size, int32_t breakDelay) {
    LaunchGoal g;
    g.start = start;
    g.goal = goal;
    g.durationSteps = 2400;
    g.windResistance = resistance;
    g.gravity = gravity;
    g.sizeAtEndOfLife = size;
    g.breakDelaySteps = breakDelay;
    g.nominalVelocity = {0.0f, 10.0f, 0.0f};
    return g;
}

// Logs the goal relative to the start, the offset the shell has to cover.
void LogWorstCase(const LaunchGoal& g, float miss, int32_t index) {
    LogWcs(L"\nDelta = (");
    LogDouble(g.goal.x - g.start.x);
    LogWcs(L", ");
    LogDouble(g.goal.y - g.start.y);
    LogWcs(L"),\nGravity = ");
    LogDouble(g.gravity);
    LogWcs(L".\nWind resistance = ");
    LogDouble(g.windResistance);
    LogWcs(L".\nSize at end of life = ");
    LogDouble(g.sizeAtEndOfLife);
    LogWcs(L".\nBreak delay = ");
    LogInt(g.breakDelaySteps);
    LogWcs(L".\n\nWorst error = ");
    LogDouble(miss);
    LogWcs(L". i = ");
    LogInt(index);
    LogWcs(L"\n");
}

}  // namespace

Result LaunchVelocitySolverUnitTest() {
    LaunchVelocitySolver solver;
    // A fixed launch whose result is dropped; it does not count toward the worst miss.
    solver.solve(CaseGoal({}, {100.0f, 100.0f, 0.0f}, 0.03f, -0.1f, 1.0f, 30));
    RandomGenerator8 random;
    float worst = 0.0f;
    for (int32_t i = 0; i < kCases; ++i) {
        const Vec3 goal{random.uniform(-1000.0f, 1000.0f), random.uniform(0.0f, 1000.0f), 0.0f};
        const Vec3 start{random.uniform(-1000.0f, 1000.0f), 0.0f, 0.0f};
        const float resistance = random.uniform(0.0f, 0.2f);
        // Negated so that gravity pulls down, or is zero.
        const float gravity = -random.uniform(0.0f, 1.0f);
        const float size = random.uniform(0.0f, 10.0f);
        const int32_t breakDelay = 10 + random.nextBelow(200);
        const LaunchGoal g = CaseGoal(start, goal, resistance, gravity, size, breakDelay);
        const float miss = solver.solve(g).miss;
        // The first case is always taken, so worst starts from a measured miss. An infinite miss
        // from a failed search also passes and makes the test fail.
        if (i != 0 && !(miss > worst)) continue;
        worst = miss;
        if (solver.traceAll) {
            LogWorstCase(g, miss, i);
            // Repeats the search so that its trace follows the logged inputs.
            solver.solve(g);
        }
    }
    return worst < kMostMiss ? Ok : 1;
}
