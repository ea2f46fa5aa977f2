// The running system's simulation for sob instances, over the shell-def factory, shells, stars
// and simulators.
#include "definitions/ShellDefSobSimulation.h"

#include "simulation/BreakRec.h"
#include "simulation/LaunchParams.h"
#include "simulation/Shell.h"
#include "simulation/ShellDef.h"
#include "simulation/ShellDefFactory.h"
#include "simulation/ShellDefParams.h"
#include "simulation/SimulatorApi.h"
#include "simulation/Star.h"
#include "simulation/WaveEmitterRec.h"
#include "simulation/WindGeneratorApi.h"

namespace {

// The one object that StartUpSobSimulation installs. It has no data members of its own, so all sob
// instances can share it; what state there is lives in the factory, the definitions and the
// shells.
ShellDefSobSimulation processSimulation;

// A simulator that also gives wind (the Simulator does) drags the predicted flight toward it.
WindGeneratorApi* WindOf(SimulatorApi* windSource) {
    // A cast across from one interface to the other, decided by the object's real type. A null
    // simulator, or one that gives no wind, yields null, and the flight functions are then called
    // with a null wind.
    return dynamic_cast<WindGeneratorApi*>(windSource);
}

// The step counts are signed in StarState and unsigned in Star, so they must not be negative here:
// -1 would become 4294967295 steps.
Star StarOf(const StarState& state) {
    Star star;
    star.velocity = state.velocity;
    star.position = state.position;
    star.stepsLeft = static_cast<uint32_t>(state.stepsLeft);
    star.totalSteps = static_cast<uint32_t>(state.totalSteps);
    star.windResistance = state.windResistance;
    return star;
}

// The inverse of StarOf, used to hand a flown star back. The two must cover the same five fields,
// or a value would be lost on the way through flyStar.
StarState StateOf(const Star& star) {
    StarState state;
    state.velocity = star.velocity;
    state.position = star.position;
    state.stepsLeft = static_cast<int32_t>(star.stepsLeft);
    state.totalSteps = static_cast<int32_t>(star.totalSteps);
    state.windResistance = star.windResistance;
    return state;
}

}  // namespace

// Equal requests can give the same definition to several instances, so a caller gives it back
// through releaseShellDef and never deletes it. Without a factory the result is null.
ShellDef* ShellDefSobSimulation::sharedShellDef(const ShellDefParams& params,
                                                TrailDefApi* const* trailDefs, int32_t numTrailDefs,
                                                ShellDef* const* shellDefs, int32_t index) {
    ShellDefFactory* factory = ShellDefFactory::instance();
    if (factory == nullptr) return nullptr;
    return factory->getSharedShellDef(params, trailDefs, static_cast<uint32_t>(numTrailDefs),
                                      shellDefs, static_cast<uint32_t>(index));
}

// Without a factory this fails and leaves *out as it was.
Result ShellDefSobSimulation::copyShellDefParams(ShellDefParams* out, const ShellDef* shellDef) {
    ShellDefFactory* factory = ShellDefFactory::instance();
    if (factory == nullptr) return 1;
    return factory->copyParamsOf(*out, shellDef);
}

void ShellDefSobSimulation::releaseShellDef(ShellDef* shellDef) {
    shellDef->release();
}

int32_t ShellDefSobSimulation::storedLengthSteps(const ShellDef* shellDef) {
    return static_cast<int32_t>(shellDef->durationSteps());
}

int32_t ShellDefSobSimulation::defaultLengthSteps(const ShellDef* shellDef) {
    return static_cast<int32_t>(shellDef->defaultLengthSteps());
}

int32_t ShellDefSobSimulation::numGerbs(const ShellDef* shellDef) {
    return static_cast<int32_t>(shellDef->gerbCount());
}

// The definition must have at least one gerb, as the count is not tested here; numGerbs tells. The
// result is a copy of the gerb's fields, with the delay turned into a signed count.
GerbOfShellDef ShellDefSobSimulation::firstGerb(const ShellDef* shellDef) {
    const WaveEmitterRec& gerb = shellDef->gerb(0);
    GerbOfShellDef result;
    result.up = gerb.up;
    result.emitted = gerb.child;
    result.speed = gerb.speed;
    result.delaySteps = static_cast<int32_t>(gerb.delaySteps);
    result.waveRandomSpeedReduction = gerb.waveRandomSpeedReduction;
    return result;
}

float ShellDefSobSimulation::windResistance(const ShellDef* shellDef) {
    return shellDef->windResistance();
}

float ShellDefSobSimulation::randomWindResistanceIncrease(const ShellDef* shellDef) {
    // The definition keeps only its drawn values; the factory keeps the block it was made from.
    ShellDefParams params;
    // Where the block cannot be had, the answer is 0, which means no random increase, and the
    // caller is not told of the failure.
    if (copyShellDefParams(&params, shellDef) != Ok) return 0.0f;
    return params.randomWindResistanceIncrease;
}

int32_t ShellDefSobSimulation::numBreaks(const ShellDef* shellDef) {
    return static_cast<int32_t>(shellDef->breakCount());
}

bool ShellDefSobSimulation::firstBreakEmits(const ShellDef* shellDef) {
    // Tested first so that breakAt(0) is asked for only when there is a break.
    if (shellDef->breakCount() == 0) return false;
    const BreakRec& first = shellDef->breakAt(0);
    // Shells or a trail are enough. Only the first trail slot is looked at, so a break with
    // numShells 0 and a trail def in slot 0 still counts as emitting.
    return first.numShells > 0 || first.trailDefs[0] != nullptr;
}

float ShellDefSobSimulation::flightValue(const ShellDef* shellDef) {
    return shellDef->gravity();
}

Shell* ShellDefSobSimulation::launchShell(SimulatorApi* simulator, ShellDef* shellDef,
                                          int32_t launchStep, int32_t seed, int32_t randomSeed,
                                          const LaunchParams& launch, const Vec3& velocity) {
    // Only the position is taken from the launch parameters; the velocity comes as an argument of
    // its own.
    return simulator->launchShell(shellDef, launchStep, seed, randomSeed, launch.position, velocity,
                                  0);
}

// This leaves the caller's reference in place; releaseShell gives that up.
void ShellDefSobSimulation::burnOutShell(Shell* shell) {
    shell->burnOut();
}

void ShellDefSobSimulation::releaseShell(Shell* shell) {
    shell->release();
}

StarState ShellDefSobSimulation::shellStar(const Shell* shell) {
    return StateOf(shell->star());
}

float ShellDefSobSimulation::shellFlightValue(const Shell* shell) {
    // The gravity drawn for this shell's own seed, whereas flightValue gives the definition's
    // value, which is the same for all its shells.
    return shell->def()->randomizedLaunchValues(shell->seed()).gravity;
}

void ShellDefSobSimulation::flyStar(StarState& star, int32_t breakStep, float flightA,
                                    float flightB, SimulatorApi* windSource, int32_t startStep,
                                    bool flagA, bool flagB, int32_t* stepsOut) {
    // The flight runs on a local Star, and the result is written back afterwards, so the caller's
    // state is both the start and the end of the flight.
    Star flying = StarOf(star);
    const uint32_t steps =
        flying.fly(breakStep, flightA, flightB, WindOf(windSource), startStep, flagA, flagB);
    star = StateOf(flying);
    // A caller that does not need the number of steps flown passes null.
    if (stepsOut != nullptr) *stepsOut = static_cast<int32_t>(steps);
}

void ShellDefSobSimulation::flyStarWithShellDef(StarState& star, const ShellDef* shellDef,
                                                SimulatorApi* windSource, int32_t startStep,
                                                bool flagA, bool flagB, int32_t seed,
                                                int32_t* stepsOut, float flight) {
    // The same copy in, fly and copy back as in flyStar, but the definition and the seed go to the
    // star in place of a break step and two flight values.
    Star flying = StarOf(star);
    const uint32_t steps = flying.flyWithShellDef(*shellDef, WindOf(windSource), startStep, flagA,
                                                  flagB, seed, flight);
    star = StateOf(flying);
    if (stepsOut != nullptr) *stepsOut = static_cast<int32_t>(steps);
}

void StartUpSobSimulation() {
    InstallSobSimulation(&processSimulation);
}

void ShutDownSobSimulation() {
    // Uninstalls only its own object, so a simulation that someone else has installed since, such
    // as a test's, stays in place.
    if (SobSimulation() == &processSimulation) InstallSobSimulation(nullptr);
}
