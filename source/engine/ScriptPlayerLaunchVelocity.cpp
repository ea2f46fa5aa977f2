// ScriptPlayer: the launch velocities that carry a shell to a goal, through the launch velocity
// solver under the player's wind, and the launch information of an instance.
#include <cstdint>
#include <limits>

#include "definitions/SobInstance.h"
#include "definitions/SobSimulationApi.h"
#include "engine/ScriptPlayer.h"
#include "maths/RandomGenerator8.h"
#include "simulation/LaunchVelocitySolver.h"
#include "simulation/ShellDef.h"
#include "simulation/Simulator.h"

namespace {

// The speed reduction of a launch draws from the seed at this distance from the tilt's draw.
constexpr int32_t kSpeedSeedOffset = 1553;
// A solver run with no break to stop the flight flies the whole life of the star.
constexpr int32_t kNoBreakLimit = std::numeric_limits<int32_t>::max();

// The solver's velocity when it reaches the goal within the tolerance; otherwise, a miss that is
// not a number included, the goal's nominal velocity.
Vec3 SolvedOrFallback(const LaunchGoal& goal) {
    LaunchVelocitySolver solver;
    const LaunchSolution solution = solver.solve(goal);
    if (solution.miss <= ScriptPlayer::LaunchMissToleranceMetres) return solution.velocity;
    return goal.nominalVelocity;
}

uint32_t LaunchStepOf(const SobInstance& instance) {
    return instance.launchTime() / StepTu;
}

int32_t SeedSum(int32_t seed, int32_t offset) {
    return static_cast<int32_t>(static_cast<uint32_t>(seed) + static_cast<uint32_t>(offset));
}

}  // namespace

// The life a shell of the def is launched with: a shell that breaks loses the seed's two low
// bits of it, but never below 2, as Shell::create shortens it.
int32_t LaunchCountOf(const ShellDef& shellDef, int32_t valuesSeed, int32_t breakSeed) {
    const auto count =
        static_cast<int32_t>(shellDef.randomizedLaunchValues(valuesSeed).durationSteps);
    if (shellDef.breakCount() == 0 || count <= 2) return count;
    const int32_t shortened = count - (breakSeed & 3);
    return shortened < 2 ? 2 : shortened;
}

Vec3 ScriptPlayer::solveLaunchVelocity(const ShellDef* shellDef, int32_t breakSeed,
                                       int32_t valuesSeed, const Vec3& start,
                                       const Vec3& fallbackVelocity, uint32_t launchStep,
                                       const Vec3& goal, int32_t launchCount) const {
    if (shellDef == nullptr) return fallbackVelocity;
    const ShellLaunchValues values = shellDef->randomizedLaunchValues(valuesSeed);
    if (launchCount == 0) launchCount = LaunchCountOf(*shellDef, valuesSeed, breakSeed);
    LaunchGoal flight;
    flight.start = start;
    flight.goal = goal;
    flight.durationSteps = launchCount;
    flight.windResistance = values.windResistance;
    flight.gravity = values.gravity;
    flight.sizeAtEndOfLife = shellDef->sizeAtEndOfLife();
    flight.breakDelaySteps = shellDef->breakCount() > 0
                                 ? static_cast<int32_t>(shellDef->firstBreakDelaySteps(breakSeed))
                                 : launchCount;
    flight.wind = simulator_.get();
    flight.timeOffset = static_cast<int32_t>(launchStep);
    flight.nominalVelocity = fallbackVelocity;
    return SolvedOrFallback(flight);
}

Vec3 ScriptPlayer::solveInstanceLaunchVelocity(const SobInstance& instance, const Vec3& goal,
                                               int32_t launchCount) const {
    if (instance.numLaunches() == 0) return Vec3{};
    const int32_t seed = instance.randomSeed();
    return solveLaunchVelocity(instance.launchShellDef(), seed, seed,
                               instance.launches()[0].position, instance.launchVelocity(),
                               LaunchStepOf(instance), goal, launchCount);
}

Vec3 ScriptPlayer::solveLaunchVelocityWith(const SobInstance& instance, const Vec3& goal,
                                           int32_t launchCount, float windResistance, float gravity,
                                           float sizeAtEndOfLife,
                                           WindGeneratorApi* windSource) const {
    if (instance.numLaunches() == 0) return Vec3{};
    LaunchGoal flight;
    flight.start = instance.launches()[0].position;
    flight.goal = goal;
    flight.durationSteps = launchCount;
    flight.windResistance = windResistance;
    flight.gravity = gravity;
    flight.sizeAtEndOfLife = sizeAtEndOfLife;
    flight.breakDelaySteps = kNoBreakLimit;
    flight.wind = windSource;
    flight.timeOffset = static_cast<int32_t>(LaunchStepOf(instance));
    flight.nominalVelocity = instance.launchVelocity();
    return SolvedOrFallback(flight);
}

Result ScriptPlayer::gerbLiftVelocity(const SobInstance& instance, float heightGain,
                                      Vec3* direction, float* speed) const {
    ShellDef* emitted = nullptr;
    int32_t count = 0;
    Vec3 velocity;
    if (instance.numLaunches() == 0 ||
        instance.firstGerbVelocity(&emitted, &count, &velocity) != Ok) {
        return 1;
    }
    const Vec3 start = instance.launches()[0].position;
    Vec3 goal = start;
    goal.y += heightGain;
    const int32_t seed = instance.randomSeed();
    const Vec3 solved = solveLaunchVelocity(emitted, seed, seed, start, velocity,
                                            LaunchStepOf(instance), goal, count);
    // A fountain throws straight up; only the speed follows the height asked for.
    *direction = YAxis;
    *speed = solved.length();
    return Ok;
}

void ScriptPlayer::angleAndLength(const Vec3& vector, float* angle, float* length) {
    *angle = Vec3::angleFromVerticalDegrees(vector);
    *length = vector.length();
}

Result ScriptPlayer::launchInfo(const SobInstance& instance, float aimHeight, const Vec3& target,
                                int32_t seed, LaunchInfo* out) const {
    LaunchInfo info;
    info.prefireSteps = static_cast<int32_t>(static_cast<uint32_t>(instance.prefireTu()) / StepTu);
    info.velocity = instance.numLaunches() > 0 ? instance.launchVelocity() : Vec3{};
    info.gerbDirection = YAxis;
    info.gerbSpeed = 1.0f;
    if (info.velocity.equals(Vec3{})) {
        // A stationary device: a fountain's gerb gives its direction and speed.
        if (!instance.isGerbDevice()) {
            *out = info;
            return Ok;
        }
        if (aimHeight > 0.0f) {
            info.isGerb =
                gerbLiftVelocity(instance, aimHeight, &info.gerbDirection, &info.gerbSpeed) == Ok;
        } else {
            ShellDef* emitted = nullptr;
            float windResistance = 0.0f;
            float scale = 0.0f;
            info.isGerb =
                instance.firstGerbParameters(&emitted, &info.gerbDirection, &info.gerbSpeed,
                                             &windResistance, &scale) == Ok;
        }
    } else if (instance.sobDefId() == GroupSobDefId || instance.sobDefId() == CakeSobDefId) {
        // An aggregate's own velocity is only where its members start from.
    } else if (aimHeight > 0.0f) {
        Vec3 goal = target;
        goal.y += aimHeight;
        info.velocity = solveInstanceLaunchVelocity(instance, goal, 0);
    } else {
        if (!instance.isPathCustomizedByUser()) {
            // A tilt in the x-y plane of at most half the launch cone either way.
            const float cone = instance.launchConeAngle() * Pi / 180.0f;
            const float angle = (RandomUnitFloatNearHalfFromSeed(seed) - 0.5f) * cone;
            Vec3 turned;
            turned.rotateAboutAxis(info.velocity, ZAxis, angle);
            info.velocity = turned;
        }
        const float factor =
            1.0f - RandomUnitFloatLowBiasedFromSeed(SeedSum(seed, kSpeedSeedOffset)) *
                       instance.launchRandomSpeedReduction();
        info.velocity = ScaledVec3(info.velocity, factor);
    }
    *out = info;
    return Ok;
}
