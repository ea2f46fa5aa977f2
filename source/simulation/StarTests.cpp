// Tests of the flight step: counts and indices, the closed form without drag, the drag curve,
// the stop rules and flying to a break.
#include <cmath>

#include "CppUnitLite/TestHarness.h"
#include "simulation/Star.h"
#include "simulation/WindGeneratorApi.h"

namespace {

// Checks the step, its stop rules and fly on short flights whose results can be worked out by
// hand. Launched puts a star on the vertical axis with only a vertical velocity, so a sideways
// motion comes from the air or from the test itself. SteadyWind supplies that air and shows which
// step fly asked for.
Star Launched(float vy, uint32_t steps, float resistance, float y = 0.0f) {
    Star star;
    star.init(Vec3{0.0f, vy, 0.0f}, steps, resistance, Vec3{0.0f, y, 0.0f});
    return star;
}

// A steady air velocity, recording the steps it was asked for.
class SteadyWind final : public WindGeneratorApi {
public:
    Vec3 windAt(int32_t step, float /*x*/) override {
        // Keeps just the latest step, which is enough to tell where fly stopped sampling.
        lastStep = step;
        return air;
    }
    Vec3 air{2.0f, 0.0f, 0.0f};
    int32_t lastStep = -1;
};

}  // namespace

struct StarFixture : TestFixture {};

TEST_F(Star, MovesOncePerStepOfItsLife) {
    Star star = Launched(1.0f, 3, 0.0f);
    for (uint32_t expected = 0; expected < 3; ++expected) {
        CHECK_EQUAL(expected, star.step(0.0f, 1.0f, Vec3{}, Vec3{}, false, false));
    }
    const Vec3 stopped = star.position;
    // A fourth step on a life of three reports the last index, 2, again and leaves the position
    // alone.
    CHECK_EQUAL(2u, star.step(0.0f, 1.0f, Vec3{}, Vec3{}, false, false));
    CHECK(star.position.equals(stopped));
    CHECK_EQUAL(0u, star.stepsLeft);
}

TEST_F(Star, FollowsTheClosedFormWithoutDrag) {
    const float u = 12.0f;
    const float g = -0.25f;  // exact in binary, so the sums are exact too
    Star star = Launched(u, 20, 0.0f);
    for (int n = 1; n <= 20; ++n) {
        star.step(g, 0.3f, Vec3{}, Vec3{}, false, false);
        CHECK(star.velocity.y == u + static_cast<float>(n) * g);
        // Gravity is added before the move, so the sum is n(n + 1) / 2 and not n * n / 2: the
        // first step already rises 11.75, not 12.
        CHECK(star.position.y ==
              static_cast<float>(n) * u + g * static_cast<float>(n * (n + 1)) / 2);
    }
}

TEST_F(Star, DragFollowsTheSizeCurve) {
    // Size 1 all life: the fraction removed is exactly the resistance on every step.
    Star plain = Launched(0.0f, 50, 0.25f);
    plain.velocity.x = 8.0f;
    for (int i = 0; i < 3; ++i) plain.step(0.0f, 1.0f, Vec3{}, Vec3{}, false, false);
    // 8 goes to 6, 4.5 and 3.375 in still air.
    CHECK(plain.velocity.x == 8.0f * 0.75f * 0.75f * 0.75f);
    // A resistance of 1 takes the air velocity at once, before gravity; a shrinking star
    // cannot push the fraction above 1.
    Star taken = Launched(5.0f, 50, 1.0f);
    taken.step(-0.5f, 0.0f, Vec3{3.0f, 1.0f, -2.0f}, Vec3{}, false, false);
    // Drag takes the vertical velocity from 5 to the air's 1, then gravity brings it to 0.5.
    CHECK(taken.velocity.equals(Vec3{3.0f, 0.5f, -2.0f}));
    for (int i = 0; i < 49; ++i)
        taken.step(-0.5f, 0.0f, Vec3{3.0f, 1.0f, -2.0f}, Vec3{}, false, false);
    // Each of the remaining 49 steps returns to the air velocity and adds gravity once, so the
    // result does not drift.
    CHECK(taken.velocity.equals(Vec3{3.0f, 0.5f, -2.0f}));
    // A burning-down star is braked harder late in life.
    Star early = Launched(0.0f, 40, 0.1f);
    Star late = Launched(0.0f, 40, 0.1f);
    // Starting at rest in still air, the star stays at rest for 30 steps; only its step index then
    // sets it apart from early.
    for (int i = 0; i < 30; ++i) late.step(0.0f, 0.2f, Vec3{}, Vec3{}, false, false);
    early.velocity.x = late.velocity.x = 10.0f;
    early.step(0.0f, 0.2f, Vec3{}, Vec3{}, false, false);
    late.step(0.0f, 0.2f, Vec3{}, Vec3{}, false, false);
    CHECK(late.velocity.x < early.velocity.x);
}

TEST_F(Star, StopsAtTheGroundWithABounce) {
    Star star = Launched(-2.0f, 10, 0.0f, 0.5f);
    star.step(0.0f, 1.0f, Vec3{}, Vec3{}, true, false);
    CHECK(star.position.y == 0.0f);
    // The fall from 0.5 by 2 ends at -1.5, below ground: the height is set to 0 and the fall speed
    // 2 becomes 0.2 upward.
    CHECK(std::fabs(star.velocity.y - 0.2f) < 1e-6f);
    CHECK_EQUAL(0u, star.stepsLeft);
    Star through = Launched(-2.0f, 10, 0.0f, 0.5f);
    through.step(0.0f, 1.0f, Vec3{}, Vec3{}, false, false);
    // Without the ground rule the same fall goes on below 0 and uses up one ordinary step.
    CHECK(through.position.y == -1.5f);
    CHECK_EQUAL(9u, through.stepsLeft);
}

TEST_F(Star, StopsAtTheApex) {
    Star star = Launched(1.0f, 100, 0.0f);
    uint32_t steps = 0;
    while (star.stepsLeft != 0) {
        star.step(-0.25f, 1.0f, Vec3{}, Vec3{}, false, true);
        ++steps;
    }
    CHECK_EQUAL(4u, steps);  // 0.75, 0.5, 0.25, then 0: the first velocity not rising
    CHECK(star.velocity.y == 0.0f);
    Star falling = Launched(0.0f, 5, 0.0f, 100.0f);
    for (int i = 0; i < 3; ++i) falling.step(-0.25f, 1.0f, Vec3{}, Vec3{}, false, true);
    // A star that starts at vertical velocity 0 was never rising, so the apex rule leaves it
    // flying: 5 steps less 3.
    CHECK_EQUAL(2u, falling.stepsLeft);
}

TEST_F(Star, ReachesAStepOrEndsBeforeIt) {
    Star star = Launched(1.0f, 20, 0.0f);
    CHECK(!star.reachedStep(10, 7));
    CHECK(!star.reachedStep(5, 7));
    CHECK(star.reachedStep(7, 7));
    star.stepsLeft = 0;
    // Once the star has ended, goal 10 counts as reached at index 7 because it can no longer be
    // met; goal 5 still does not.
    CHECK(star.reachedStep(10, 7));
    CHECK(!star.reachedStep(5, 7));
}

TEST_F(Star, FliesToItsBreakInTheWind) {
    Star star = Launched(10.0f, 30, 0.1f);
    CHECK_EQUAL(0u, star.fly(0, -0.2f, 1.0f, nullptr, 0, false, false));
    // A break at step 0 counts no rounds, yet the step itself was taken.
    CHECK_EQUAL(29u, star.stepsLeft);

    SteadyWind wind;
    Star windy = Launched(10.0f, 30, 0.1f);
    CHECK_EQUAL(12u, windy.fly(12, -0.2f, 1.0f, &wind, 100, false, false));
    // The breaking step is sampled too: offset 100 plus index 12.
    CHECK_EQUAL(112, wind.lastStep);
    CHECK(windy.velocity.x > 0.0f);
    Star whole = Launched(10.0f, 30, 0.1f);
    CHECK_EQUAL(30u, whole.fly(-1, -0.2f, 1.0f, nullptr, 0, false, false));
    Star grounded = Launched(1.0f, 30, 0.0f);
    // The heights run 0.75, 1.25, 1.5, 1.5, 1.25, 0.75, 0 and -1. Exactly 0 is not below ground,
    // so the star ends on the eighth step.
    CHECK_EQUAL(8u, grounded.fly(-1, -0.25f, 1.0f, nullptr, 0, false, true));
}

TEST_F(Star, ExtremeValuesStayFinite) {
    struct Case {
        float vy;
        uint32_t steps;
        float resistance;
        float gravity;
        float size;
    };
    // The first case has no steps, so fly's loop is never entered. The last climbs 1e6 a step for
    // 2,400 steps, about 2.4e9, far inside the range of a float.
    const Case cases[] = {
        {0.0f, 0, 0.0f, 0.0f, 0.0f},        {100.0f, 2400, 0.2f, -1.0f, 0.0f},
        {-100.0f, 2400, 0.2f, 1.0f, 10.0f}, {0.0f, 1, 0.0f, -1.0f, 0.0f},
        {1e6f, 2400, 0.0f, 0.0f, 10.0f},
    };
    for (const Case& c : cases) {
        Star star = Launched(c.vy, c.steps, c.resistance);
        star.fly(-1, c.gravity, c.size, nullptr, 0, false, true);
        CHECK(star.position.isFinite());
        CHECK(star.velocity.isFinite());
    }
}
