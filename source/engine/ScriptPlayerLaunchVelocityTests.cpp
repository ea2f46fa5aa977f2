// Tests of the launch velocity helpers: the solver's answer is kept only when it reaches the
// goal within 4 m, the launch count a shell is given, and the launch information of shells,
// aggregates and stationary devices.
#include <cmath>
#include <limits>

#include "CppUnitLite/TestHarness.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "engine/ScriptPlayerFixture.h"
#include "maths/RandomGenerator8.h"
#include "simulation/LaunchVelocitySolver.h"
#include "simulation/Shell.h"
#include "simulation/ShellDef.h"
#include "simulation/Simulator.h"

namespace {

constexpr int32_t kDef0 = 0;
constexpr int32_t kFountainDef = 1;
// No velocity reaches a goal at an infinite height: the miss is infinite.
constexpr float kInfinite = std::numeric_limits<float>::infinity();
constexpr Vec3 kOutOfReach{0.0f, kInfinite, 0.0f};
constexpr Vec3 kWithinReach{15.0f, 60.0f, 0.0f};

int32_t Thousandths(float value) {
    return static_cast<int32_t>(std::lround(value * 1000.0f));
}

}  // namespace

// A paused player with built-in definitions 0 and 1 and these instances: 1 a shell of definition
// 0; 2 the same on a path the user customised; 3 a Cake with a launch velocity of its own; 4 a
// Group; 5 the fountain of definition 1 standing on the ground; 6 a shell of definition 0
// standing still; all at step 3.
struct ScriptPlayerLaunchVelocityFixture : ScriptPlayerFixture {
    ScriptPlayer* player = nullptr;

    void setUp() override {
        ScriptPlayerFixture::setUp();
        player = NewTestScriptPlayer();
        player->setUpdateMode(ScriptPlayerPause);
        Script& script = *player->script();
        CHECK_EQUAL(0, script.addSobDefFromText(BuiltInFireworkDef0Text(), 0));
        CHECK_EQUAL(0, script.addSobDefFromText(BuiltInFireworkDef1Text(), 0));
        CHECK_EQUAL(0, insert(1, kDef0, L"(sobInstance (randomSeed 1234))"));
        CHECK_EQUAL(
            0, insert(2, kDef0, L"(sobInstance (randomSeed 1234) (:pathCustomizedByUser true))"));
        CHECK_EQUAL(0, insert(3, CakeSobDefId, L"(sobInstance (:launchVelocity #(1.0 2.0 0.0)))"));
        CHECK_EQUAL(0, insert(4, GroupSobDefId, L"(sobInstance)"));
        CHECK_EQUAL(0, insert(5, kFountainDef,
                              L"(sobInstance (randomSeed 8) (:launchVelocity #(0.0 0.0 0.0)))"));
        CHECK_EQUAL(0, insert(6, kDef0, L"(sobInstance (:launchVelocity #(0.0 0.0 0.0)))"));
    }
    void tearDown() override {
        DeleteTestScriptPlayer(player);
        ScriptPlayerFixture::tearDown();
    }

    Result insert(int32_t id, int32_t sobDefId, const wchar_t* pcs) {
        return player->script()->insertSobInstanceFromText(id, nullptr, sobDefId, 3 * StepTu, pcs);
    }
    [[nodiscard]] const SobInstance& instance(int32_t id) const {
        return *player->script()->sobInstanceById(id);
    }
    [[nodiscard]] LaunchInfo info(int32_t id, float aimHeight, int32_t seed) const {
        LaunchInfo out;
        CHECK_EQUAL(0, player->launchInfo(instance(id), aimHeight, Vec3{}, seed, &out));
        return out;
    }
};

// Out of reach, the instance keeps its own velocity; within reach, the velocity found flies
// the shell's launch to the goal within the tolerance.
TEST_F(ScriptPlayerLaunchVelocity, SolverAnswerIsKeptOnlyWithin4Metres) {
    const SobInstance& shell = instance(1);
    const Vec3 own = shell.launchVelocity();
    CHECK(player->solveInstanceLaunchVelocity(shell, kOutOfReach, 0).equals(own));
    const Vec3 aimed = player->solveInstanceLaunchVelocity(shell, kWithinReach, 0);
    CHECK(!aimed.equals(own));
    CHECK(aimed.z == 0.0f);
    CHECK(aimed.x > 0.0f);
    const ShellDef& def = *shell.launchShellDef();
    const ShellLaunchValues values = def.randomizedLaunchValues(shell.randomSeed());
    LaunchGoal flight;
    flight.start = shell.launches()[0].position;
    flight.goal = kWithinReach;
    flight.durationSteps = static_cast<int32_t>(values.durationSteps);
    flight.windResistance = values.windResistance;
    flight.gravity = values.gravity;
    flight.sizeAtEndOfLife = def.sizeAtEndOfLife();
    flight.breakDelaySteps = flight.durationSteps;
    flight.wind = player->simulator();
    flight.timeOffset = 3;
    flight.nominalVelocity = own;
    LaunchVelocitySolver solver;
    CHECK(solver.missDistance(aimed, flight) <= ScriptPlayer::LaunchMissToleranceMetres);

    // With flight values of the caller's the same rule holds: a drag that gives the star the
    // air's speed at once leaves the launch no say, and the search ends a finite miss away.
    CHECK(player->solveLaunchVelocityWith(shell, kWithinReach, 40, 1.0f, -0.2f, 0.2f, nullptr)
              .equals(own));
    CHECK(!player->solveLaunchVelocityWith(shell, kWithinReach, 40, 0.05f, -0.2f, 0.2f, nullptr)
               .equals(own));
    // Without a shell def there is nothing to solve.
    CHECK(player->solveLaunchVelocity(nullptr, 1, 1, Vec3{}, own, 0, kWithinReach, 0).equals(own));
}

// A shell that breaks is launched with its life shortened by the break seed's low bits, never
// below 2; the solver's flights are as long as the shells that Shell::create makes.
TEST_F(ScriptPlayerLaunchVelocity, LaunchCountIsTheLifeAShellIsGiven) {
    for (const uint32_t steps : {20u, 3u, 2u, 1u}) {
        for (const uint32_t breaks : {0u, 1u}) {
            ShellDef* def = ShellDef::create(0, 0, breaks, SoundDefRef::none(), steps, -0.2f, 0.05f,
                                             1.0f, 0.0f, 0.5f, nullptr);
            CHECK_OR_RETURN(def != nullptr, );
            for (int32_t seed = 0; seed < 8; ++seed) {
                const int32_t breakSeed = seed * 5 + 1;
                Shell* shell = Shell::create(def, 0, seed, breakSeed, Vec3{}, YAxis, 0, nullptr);
                CHECK_OR_RETURN(shell != nullptr, );
                CHECK_EQUAL(static_cast<int32_t>(shell->star().totalSteps),
                            LaunchCountOf(*def, seed, breakSeed));
                shell->release();
            }
            def->release();
        }
    }
}

TEST_F(ScriptPlayerLaunchVelocity, ShellsTurnAndSlowByTheirSeed) {
    const SobInstance& shell = instance(1);
    const float cone = shell.launchConeAngle();
    const float reduction = shell.launchRandomSpeedReduction();
    CHECK(cone > 0.0f);
    CHECK(reduction > 0.0f);
    for (const int32_t seed : {0, 17, 1553, 9999}) {
        const LaunchInfo launch = info(1, 0.0f, seed);
        // The tilt is about +z, so a positive turn leans the velocity toward -x.
        const float tilt = -(RandomUnitFloatNearHalfFromSeed(seed) - 0.5f) * cone;
        const float factor = 1.0f - RandomUnitFloatLowBiasedFromSeed(seed + 1553) * reduction;
        CHECK_EQUAL(Thousandths(tilt),
                    Thousandths(Vec3::angleFromVerticalDegrees(launch.velocity)));
        CHECK_EQUAL(Thousandths(6.5f * factor), Thousandths(launch.velocity.length()));
        CHECK(!launch.isGerb);
        // The same seed gives the same launch.
        CHECK(info(1, 0.0f, seed).velocity.equals(launch.velocity));
        // A path the user set is slowed but not turned.
        const LaunchInfo customised = info(2, 0.0f, seed);
        CHECK(customised.velocity.x == 0.0f);
        CHECK_EQUAL(Thousandths(6.5f * factor), Thousandths(customised.velocity.y));
    }
}

TEST_F(ScriptPlayerLaunchVelocity, AggregatesAndStationaryDevices) {
    const Vec3 cake = instance(3).launchVelocity();
    CHECK(!cake.equals(Vec3{}));
    CHECK(!instance(4).launchVelocity().equals(Vec3{}));
    for (const int32_t seed : {0, 7, 1553}) {
        // An aggregate keeps its velocity whatever the seed.
        CHECK(info(3, 0.0f, seed).velocity.equals(cake));
        // A shell standing still without gerbs throws nothing.
        CHECK(info(4, 0.0f, seed).velocity.equals(instance(4).launchVelocity()));
        const LaunchInfo still = info(6, 0.0f, seed);
        CHECK(still.velocity.equals(Vec3{}));
        CHECK(still.gerbDirection.equals(YAxis));
        CHECK(still.gerbSpeed == 1.0f);
        CHECK(!still.isGerb);
    }
    // A fountain on the ground throws at its gerb's direction and speed.
    const LaunchInfo fountain = info(5, 0.0f, 3);
    CHECK(fountain.isGerb);
    CHECK(fountain.velocity.equals(Vec3{}));
    CHECK(fountain.gerbDirection.equals(YAxis));
    CHECK_EQUAL(6400, Thousandths(fountain.gerbSpeed));
}

// Aimed higher, a fountain throws straight up at the speed that reaches the height; a height
// out of reach keeps the gerb's own speed. A shell aimed out of reach keeps its own velocity,
// without the random turn of its seed.
TEST_F(ScriptPlayerLaunchVelocity, AimedLaunches) {
    const LaunchInfo low = info(5, 10.0f, 3);
    CHECK(low.isGerb);
    CHECK(low.gerbDirection.equals(YAxis));
    CHECK(low.gerbSpeed > 0.0f);
    CHECK(low.gerbSpeed < 6.4f);
    const LaunchInfo high = info(5, kInfinite, 3);
    CHECK(high.isGerb);
    CHECK_EQUAL(6400, Thousandths(high.gerbSpeed));
    CHECK(info(1, kInfinite, 3).velocity.equals(instance(1).launchVelocity()));
    LaunchInfo aimed;
    CHECK_EQUAL(0, player->launchInfo(instance(1), 40.0f, Vec3{15.0f, 20.0f, 0.0f}, 3, &aimed));
    CHECK(aimed.velocity.x > 0.0f);
    CHECK(aimed.velocity.z == 0.0f);
    float angle = 0.0f;
    float length = 0.0f;
    ScriptPlayer::angleAndLength(Vec3{3.0f, 3.0f, 0.0f}, &angle, &length);
    CHECK_EQUAL(45000, Thousandths(angle));
    CHECK_EQUAL(Thousandths(std::sqrt(18.0f)), Thousandths(length));
}
