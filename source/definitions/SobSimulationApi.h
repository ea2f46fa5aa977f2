// SobSimulationApi: what sob instances and their pobs use of the simulation: the process-wide
// shared shell definitions and the few of their properties that the show model reads, shells
// launched into a simulator, and stars flown to predict where a launch goes. The show model holds
// shell definitions, shells and simulators only as handles it passes back here.
#pragma once

#include <cstdint>

#include "maths/Common.h"
#include "maths/Vec3.h"

class Shell;
class ShellDef;
class SimulatorApi;
class TrailDefApi;
struct LaunchParams;
struct ShellDefParams;

inline Vec3 ScaledVec3(const Vec3& v, float factor) {
    return {v.x * factor, v.y * factor, v.z * factor};
}

// The first gerb of a shell definition as the show model reads it.
struct GerbOfShellDef {
    Vec3 up;
    ShellDef* emitted = nullptr;  // the shell definition it emits, not referenced
    float speed = 0.0f;
    int32_t delaySteps = 0;
    float waveRandomSpeedReduction = 0.0f;
};

// A flying point as the show model sets it up and reads it back.
struct StarState {
    Vec3 velocity;
    Vec3 position;
    int32_t stepsLeft = 0;
    int32_t totalSteps = 0;
    float windResistance = 0.0f;

    // Star::init: the velocity, both step counts, the wind resistance and the launch's position.
    void init(const Vec3& starVelocity, int32_t steps, float starWindResistance,
              const Vec3& launchPosition) {
        velocity = starVelocity;
        stepsLeft = steps;
        totalSteps = steps;
        windResistance = starWindResistance;
        position = launchPosition;
    }
};

class SobSimulationApi {
public:
    virtual ~SobSimulationApi() = default;

    // The shared shell definition of equal parameters and references, with one reference for
    // the caller (ShellDefFactory::getSharedShellDef of the process-wide factory).
    virtual ShellDef* sharedShellDef(const ShellDefParams& params, TrailDefApi* const* trailDefs,
                                     int32_t numTrailDefs, ShellDef* const* shellDefs,
                                     int32_t index) = 0;
    // 0 with the definition's parameters, 1 when it is none of the factory's.
    virtual Result copyShellDefParams(ShellDefParams* out, const ShellDef* shellDef) = 0;
    virtual void releaseShellDef(ShellDef* shellDef) = 0;

    // Properties: the stored length in steps (which defaultLengthSteps adds 1 to when there are
    // breaks), the length a launch of it lasts, its gerbs, wind resistance, breaks and flight.
    virtual int32_t storedLengthSteps(const ShellDef* shellDef) = 0;
    virtual int32_t defaultLengthSteps(const ShellDef* shellDef) = 0;
    virtual int32_t numGerbs(const ShellDef* shellDef) = 0;
    virtual GerbOfShellDef firstGerb(const ShellDef* shellDef) = 0;
    virtual float windResistance(const ShellDef* shellDef) = 0;
    virtual float randomWindResistanceIncrease(const ShellDef* shellDef) = 0;
    virtual int32_t numBreaks(const ShellDef* shellDef) = 0;
    // Whether the first break emits anything: a shell count above 0 or a primary trail def.
    virtual bool firstBreakEmits(const ShellDef* shellDef) = 0;
    virtual float flightValue(const ShellDef* shellDef) = 0;

    // Simulator::launchShell: a shell at the head of the simulator's list, for the caller.
    virtual Shell* launchShell(SimulatorApi* simulator, ShellDef* shellDef, int32_t launchStep,
                               int32_t seed, int32_t randomSeed, const LaunchParams& launch,
                               const Vec3& velocity) = 0;
    virtual void burnOutShell(Shell* shell) = 0;
    virtual void releaseShell(Shell* shell) = 0;
    virtual StarState shellStar(const Shell* shell) = 0;
    // The flight value drawn from the shell's definition when the shell was made.
    virtual float shellFlightValue(const Shell* shell) = 0;

    // Star::fly: steps the star while it has steps left, stopping at the break step when it is
    // not -1; the steps taken go to stepsOut when given.
    virtual void flyStar(StarState& star, int32_t breakStep, float flightA, float flightB,
                         SimulatorApi* windSource, int32_t startStep, bool flagA, bool flagB,
                         int32_t* stepsOut) = 0;
    // Star::flyWithShellDef: flies up to the definition's first break delay.
    virtual void flyStarWithShellDef(StarState& star, const ShellDef* shellDef,
                                     SimulatorApi* windSource, int32_t startStep, bool flagA,
                                     bool flagB, int32_t seed, int32_t* stepsOut,
                                     float flightValue) = 0;
};

// The simulation that sob instances use; null until one is installed, and then instances make
// no shell definitions and pobs launch no shells.
SobSimulationApi* SobSimulation();
// Installs the simulation (null uninstalls); gives the one installed before.
SobSimulationApi* InstallSobSimulation(SobSimulationApi* simulation);
