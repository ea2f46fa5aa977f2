// ShellDefSobSimulation: the simulation that sob instances use in the running system: the
// process-wide shell-def factory, the shell definitions and shells of the simulation, and its
// star flight. Simulators are reached through SimulatorApi; one that is also a wind generator
// (the Simulator) gives the wind that predicted markers fly in.
#pragma once

#include "definitions/SobSimulationApi.h"

class ShellDefSobSimulation final : public SobSimulationApi {
public:
    ShellDef* sharedShellDef(const ShellDefParams& params, TrailDefApi* const* trailDefs,
                             int32_t numTrailDefs, ShellDef* const* shellDefs,
                             int32_t index) override;
    Result copyShellDefParams(ShellDefParams* out, const ShellDef* shellDef) override;
    void releaseShellDef(ShellDef* shellDef) override;
    int32_t storedLengthSteps(const ShellDef* shellDef) override;
    int32_t defaultLengthSteps(const ShellDef* shellDef) override;
    int32_t numGerbs(const ShellDef* shellDef) override;
    GerbOfShellDef firstGerb(const ShellDef* shellDef) override;
    float windResistance(const ShellDef* shellDef) override;
    float randomWindResistanceIncrease(const ShellDef* shellDef) override;
    int32_t numBreaks(const ShellDef* shellDef) override;
    bool firstBreakEmits(const ShellDef* shellDef) override;
    float flightValue(const ShellDef* shellDef) override;
    Shell* launchShell(SimulatorApi* simulator, ShellDef* shellDef, int32_t launchStep,
                       int32_t seed, int32_t randomSeed, const LaunchParams& launch,
                       const Vec3& velocity) override;
    void burnOutShell(Shell* shell) override;
    void releaseShell(Shell* shell) override;
    StarState shellStar(const Shell* shell) override;
    float shellFlightValue(const Shell* shell) override;
    void flyStar(StarState& star, int32_t breakStep, float flightA, float flightB,
                 SimulatorApi* windSource, int32_t startStep, bool flagA, bool flagB,
                 int32_t* stepsOut) override;
    void flyStarWithShellDef(StarState& star, const ShellDef* shellDef, SimulatorApi* windSource,
                             int32_t startStep, bool flagA, bool flagB, int32_t seed,
                             int32_t* stepsOut, float flightValue) override;
};

// The start-up installs the process-wide one for sob instances, and its twin uninstalls it.
void StartUpSobSimulation();
void ShutDownSobSimulation();
