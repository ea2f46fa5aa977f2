// FakeSobSimulation: a small simulation behind SobSimulationApi for the tests of sob instances
// and pobs: shared shell definitions kept by equal parameter blocks, shells that fly straight
// under a fixed gravity for their definition's duration, and a simulator that steps them.
// Installed for the length of one test by FakeSobSimulationScope.
#pragma once

#include <cstdint>
#include <vector>

#include "definitions/SobSimulationApi.h"
#include "simulation/ShellDefParams.h"

class FakeSobSimulation final : public SobSimulationApi {
public:
    FakeSobSimulation() = default;
    FakeSobSimulation(const FakeSobSimulation&) = delete;
    FakeSobSimulation& operator=(const FakeSobSimulation&) = delete;
    ~FakeSobSimulation() override;

    // Simulators of this simulation, which only these operations use; the fake owns them.
    SimulatorApi* newSimulator();
    void deleteSimulator(SimulatorApi* simulator);
    // Steps every shell of the simulator once; a shell with no steps left leaves it.
    void step(SimulatorApi* simulator);
    [[nodiscard]] int32_t shellCount(const SimulatorApi* simulator) const;

    [[nodiscard]] int32_t liveShellDefCount() const { return liveShellDefs_; }
    [[nodiscard]] int32_t liveShellCount() const { return liveShells_; }
    // References held on the shell definition.
    [[nodiscard]] int32_t referenceCount(const ShellDef* shellDef) const;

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

private:
    struct FakeShellDef;
    struct FakeShell;
    class FakeSobSimulator;
    static FakeShellDef& defOf(const ShellDef* shellDef);
    static FakeShell& shellOf(const Shell* shell);
    void releaseFakeShell(FakeShell* shell);

    std::vector<FakeShellDef*> shellDefs_;
    std::vector<FakeSobSimulator*> simulators_;
    int32_t liveShellDefs_ = 0;
    int32_t liveShells_ = 0;
};

// Installs a fake simulation for its lifetime and puts back the one before.
class FakeSobSimulationScope {
public:
    FakeSobSimulationScope() : previous_(InstallSobSimulation(&simulation_)) {}
    FakeSobSimulationScope(const FakeSobSimulationScope&) = delete;
    FakeSobSimulationScope& operator=(const FakeSobSimulationScope&) = delete;
    ~FakeSobSimulationScope() { InstallSobSimulation(previous_); }
    FakeSobSimulation& simulation() { return simulation_; }

private:
    FakeSobSimulation simulation_;
    SobSimulationApi* previous_;
};
