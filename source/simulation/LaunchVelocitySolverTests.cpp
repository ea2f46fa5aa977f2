// Tests of the launch velocity solver: the flight length, goals it reaches, goals out of reach
// and bad numbers, and the wind it flies in.
#include <cmath>
#include <limits>

#include "CppUnitLite/TestHarness.h"
#include "simulation/LaunchVelocitySolver.h"
#include "simulation/WindGeneratorApi.h"

namespace {

LaunchGoal PlainGoal(const Vec3& goal) {
    LaunchGoal g;
    g.goal = goal;
    g.durationSteps = 2400;
    g.windResistance = 0.02f;
    g.gravity = -0.1f;
    g.sizeAtEndOfLife = 1.0f;
    g.breakDelaySteps = 60;
    g.nominalVelocity = {0.0f, 10.0f, 0.0f};
    return g;
}

// A steady side wind that counts how often it is asked.
class CountingWind final : public WindGeneratorApi {
public:
    Vec3 windAt(int32_t, float) override {
        ++calls;
        return {0.2f, 0.0f, 0.0f};
    }
    int64_t calls = 0;
};

// Trials of one search: the nominal flight, the two first guesses, then per round two searches
// of at most limit + 2 trials each.
constexpr int64_t kMostTrials = 1 + 2 + 2 * (12 * 4 + 66);

}  // namespace

struct LaunchVelocitySolverFixture : TestFixture {};

TEST_F(LaunchVelocitySolver, FlightLengthIsTheBreakDelayOrTheApex) {
    struct Case {
        int32_t breakDelay;
        float nominalUp;
        bool breakAtApex;
        uint32_t flightSteps;
    };
    // Rising at 0.45 under -0.1 the nominal flight turns at its fifth step.
    constexpr Case kCases[] = {
        {30, 0.45f, true, 5}, {30, 0.45f, false, 30}, {3, 0.45f, true, 3},
        {0, 10.0f, false, 1}, {-4, 10.0f, false, 1},  {30, -1.0f, true, 30},
    };
    for (const Case& c : kCases) {
        LaunchGoal g = PlainGoal({10.0f, 20.0f, 0.0f});
        g.windResistance = 0.0f;
        g.breakDelaySteps = c.breakDelay;
        g.nominalVelocity = {0.0f, c.nominalUp, 0.0f};
        g.breakAtApex = c.breakAtApex;
        LaunchVelocitySolver solver;
        solver.missDistance({}, g);
        CHECK_EQUAL(c.flightSteps, solver.flightSteps());
    }
}

TEST_F(LaunchVelocitySolver, ReachesGoalsUnderDragAndWind) {
    CountingWind wind;
    const Vec3 goals[] = {{0.0f, 120.0f, 0.0f}, {-150.0f, 200.0f, 0.0f}, {300.0f, 40.0f, 0.0f}};
    for (const Vec3& goal : goals) {
        for (WindGeneratorApi* air :
             {static_cast<WindGeneratorApi*>(nullptr), static_cast<WindGeneratorApi*>(&wind)}) {
            LaunchGoal g = PlainGoal(goal);
            g.start = {5.0f, 0.0f, 0.0f};
            g.wind = air;
            LaunchVelocitySolver solver;
            const LaunchSolution s = solver.solve(g);
            CHECK(s.miss < LaunchVelocitySolver::kGoodEnough);
            CHECK(s.velocity.z == 0.0f);
            // Flown again, the velocity lands where the search said.
            CHECK(solver.missDistance(s.velocity, g) < 0.2f);
        }
    }
    CHECK(wind.calls > 0);
}

TEST_F(LaunchVelocitySolver, GoalsOutOfReachEndWithTheirMiss) {
    // A drag that takes the star to the air speed at once leaves the launch velocity no say;
    // a shell without steps never moves.
    LaunchGoal heavy = PlainGoal({100.0f, 100.0f, 0.0f});
    heavy.windResistance = 1.0f;
    LaunchGoal lifeless = PlainGoal({100.0f, 100.0f, 0.0f});
    lifeless.durationSteps = 0;
    LaunchGoal backwards = PlainGoal({100.0f, 100.0f, 0.0f});
    backwards.durationSteps = -5;
    for (LaunchGoal g : {heavy, lifeless, backwards}) {
        CountingWind wind;
        g.wind = &wind;
        LaunchVelocitySolver solver;
        const LaunchSolution s = solver.solve(g);
        CHECK(s.miss > 1.0f);
        CHECK(std::isfinite(s.miss));
        CHECK(wind.calls <= kMostTrials * static_cast<int64_t>(solver.flightSteps()));
    }
}

TEST_F(LaunchVelocitySolver, NumbersThatAreNotFiniteGiveNoVelocity) {
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    LaunchGoal nanGoal = PlainGoal({kNan, 100.0f, 0.0f});
    LaunchGoal farGoal = PlainGoal({0.0f, kInf, 0.0f});
    LaunchGoal nanGravity = PlainGoal({0.0f, 100.0f, 0.0f});
    nanGravity.gravity = kNan;
    for (const LaunchGoal& g : {nanGoal, farGoal, nanGravity}) {
        LaunchVelocitySolver solver;
        const LaunchSolution s = solver.solve(g);
        CHECK(std::isinf(s.miss));
        CHECK(s.velocity.x == 0.0f && s.velocity.y == 0.0f && s.velocity.z == 0.0f);
    }
}
