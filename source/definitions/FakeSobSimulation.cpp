// The fake simulation of the show model's tests.
#include "definitions/FakeSobSimulation.h"

#include <algorithm>
#include <cstring>

#include "simulation/LaunchParams.h"
#include "simulation/SimulatorApi.h"

namespace {

// Stands in for the real simulation with reference-counted shell definitions and shells whose
// flight can be worked out by hand. A definition comes from sharedShellDef, launchShell turns it
// into a shell held by both the caller and a simulator, and step moves the simulator's shells
// until they run out of steps. The live counters follow creation and final release, so tests can
// check that every reference was given back. Seeds, wind and flight values have no effect on the
// motion.
constexpr float kGravityPerStep = -0.2f;

// One step: straight along the velocity, which gravity then bends.
void StepStar(StarState& star) {
    // The position moves with the old velocity before gravity changes it: a star rising at 1.0
    // climbs 1.0, then 0.8. The steps left are not checked here, so callers must make sure that
    // some remain.
    star.position = {star.position.x + star.velocity.x, star.position.y + star.velocity.y,
                     star.position.z + star.velocity.z};
    star.velocity.y += kGravityPerStep;
    --star.stepsLeft;
}

}  // namespace

// Starts with the reference of the caller that first asked for it. The trail and child pointers
// serve for comparison and lookup, and no references are taken on them.
struct FakeSobSimulation::FakeShellDef {
    int32_t refCount = 1;
    ShellDefParams params;
    std::vector<TrailDefApi*> trailDefs;
    std::vector<ShellDef*> shellDefs;
};

// The first reference belongs to the caller of launchShell, which adds a second for the simulator.
struct FakeSobSimulation::FakeShell {
    int32_t refCount = 1;
    StarState star;
    float flightValue = 1.0f;
};

class FakeSobSimulation::FakeSobSimulator final : public SimulatorApi {
public:
    bool project(const Vec3& /*world*/, Vec2& /*screen*/) override { return false; }
    void addSkyLight(float /*amount*/) override {}
    // Shells come from FakeSobSimulation::launchShell, never from here.
    Shell* launchShell(ShellDef* /*def*/, int32_t /*frameNumber*/, int32_t /*seed*/,
                       int32_t /*variation*/, const Vec3& /*position*/, const Vec3& /*velocity*/,
                       uint32_t /*elapsedSteps*/) override {
        return nullptr;
    }
    SoundEffectPlayerApi* soundPlayer() override { return nullptr; }
    [[nodiscard]] float sceneHeight() const override { return 100.0f; }

    std::vector<FakeShell*> shells;  // one reference each
};

// deleteSimulator takes the simulator out of the vector, which is what ends this loop. Definitions
// still listed are then deleted whatever their reference count.
FakeSobSimulation::~FakeSobSimulation() {
    while (!simulators_.empty()) deleteSimulator(simulators_.back());
    for (FakeShellDef* def : shellDefs_) delete def;
}

// A ShellDef pointer from this fake is really the address of a FakeShellDef, so only pointers
// handed out by sharedShellDef may come in here.
FakeSobSimulation::FakeShellDef& FakeSobSimulation::defOf(const ShellDef* shellDef) {
    return *reinterpret_cast<FakeShellDef*>(const_cast<ShellDef*>(shellDef));
}

// The same disguise for shells: the pointer must come from launchShell.
FakeSobSimulation::FakeShell& FakeSobSimulation::shellOf(const Shell* shell) {
    return *reinterpret_cast<FakeShell*>(const_cast<Shell*>(shell));
}

SimulatorApi* FakeSobSimulation::newSimulator() {
    simulators_.push_back(new FakeSobSimulator());
    return simulators_.back();
}

// Gives back only the simulator's reference, so a shell that a test still holds outlives its
// simulator.
void FakeSobSimulation::deleteSimulator(SimulatorApi* simulator) {
    auto* fake = static_cast<FakeSobSimulator*>(simulator);
    for (FakeShell* shell : fake->shells) releaseFakeShell(shell);
    std::erase(simulators_, fake);
    delete fake;
}

void FakeSobSimulation::step(SimulatorApi* simulator) {
    auto* fake = static_cast<FakeSobSimulator*>(simulator);
    std::vector<FakeShell*> flying;
    for (FakeShell* shell : fake->shells) {
        // Tested before the move, so a shell stays listed for one call after its last step. With 1
        // step left, the first call moves it and keeps it at 0, and the second drops it.
        if (shell->star.stepsLeft == 0) {
            releaseFakeShell(shell);
            continue;
        }
        StepStar(shell->star);
        flying.push_back(shell);
    }
    // The survivors replace the old list in their launch order.
    fake->shells.swap(flying);
}

int32_t FakeSobSimulation::shellCount(const SimulatorApi* simulator) const {
    return static_cast<int32_t>(static_cast<const FakeSobSimulator*>(simulator)->shells.size());
}

int32_t FakeSobSimulation::referenceCount(const ShellDef* shellDef) const {
    return defOf(shellDef).refCount;
}

// Returns an existing definition with one more reference when parameters, trails and children all
// match, else a new one. Either way the caller owes one releaseShellDef. Here index is the number
// of child definitions.
ShellDef* FakeSobSimulation::sharedShellDef(const ShellDefParams& params,
                                            TrailDefApi* const* trailDefs, int32_t numTrailDefs,
                                            ShellDef* const* shellDefs, int32_t index) {
    const std::vector<TrailDefApi*> trails(trailDefs, trailDefs + numTrailDefs);
    const std::vector<ShellDef*> children(shellDefs, shellDefs + index);
    for (FakeShellDef* def : shellDefs_) {
        // The parameter blocks are compared byte by byte, so padding counts too, and 0.0 and -0.0
        // differ. Children match by address and order.
        if (std::memcmp(&def->params, &params, sizeof params) == 0 && def->trailDefs == trails &&
            def->shellDefs == children) {
            ++def->refCount;
            return reinterpret_cast<ShellDef*>(def);
        }
    }
    auto* def = new FakeShellDef();
    def->params = params;
    def->trailDefs = trails;
    def->shellDefs = children;
    shellDefs_.push_back(def);
    ++liveShellDefs_;
    return reinterpret_cast<ShellDef*>(def);
}

Result FakeSobSimulation::copyShellDefParams(ShellDefParams* out, const ShellDef* shellDef) {
    const auto* fake = reinterpret_cast<const FakeShellDef*>(shellDef);
    // The pointer is looked up among the live definitions before it is read. An unknown one gives
    // 1 and leaves out untouched.
    if (std::find(shellDefs_.begin(), shellDefs_.end(), fake) == shellDefs_.end()) return 1;
    *out = fake->params;
    return Ok;
}

void FakeSobSimulation::releaseShellDef(ShellDef* shellDef) {
    FakeShellDef& def = defOf(shellDef);
    if (--def.refCount > 0) return;
    // Unlisted before it is deleted, so that a later sharedShellDef cannot compare against freed
    // memory.
    std::erase(shellDefs_, &def);
    delete &def;
    --liveShellDefs_;
}

int32_t FakeSobSimulation::storedLengthSteps(const ShellDef* shellDef) {
    return static_cast<int32_t>(defOf(shellDef).params.durationSteps);
}

// With breaks, a stored duration of 40 gives 41. Without any, the answer is 6 whatever the
// duration.
int32_t FakeSobSimulation::defaultLengthSteps(const ShellDef* shellDef) {
    return numBreaks(shellDef) > 0 ? storedLengthSteps(shellDef) + 1 : 6;
}

int32_t FakeSobSimulation::numGerbs(const ShellDef* shellDef) {
    return static_cast<int32_t>(defOf(shellDef).params.numGerbs);
}

GerbOfShellDef FakeSobSimulation::firstGerb(const ShellDef* shellDef) {
    const FakeShellDef& def = defOf(shellDef);
    const WaveEmitterParams& gerb = def.params.gerbs[0];
    GerbOfShellDef result;
    result.up = gerb.up;
    result.speed = gerb.speed;
    result.delaySteps = static_cast<int32_t>(gerb.delaySteps);
    result.waveRandomSpeedReduction = gerb.waveRandomSpeedReduction;
    // The gerb names its emitted shell by index into the definition's children. An index outside
    // them, such as -1, leaves emitted at its default.
    if (gerb.shellDef >= 0 && static_cast<size_t>(gerb.shellDef) < def.shellDefs.size()) {
        result.emitted = def.shellDefs[static_cast<size_t>(gerb.shellDef)];
    }
    return result;
}

float FakeSobSimulation::windResistance(const ShellDef* shellDef) {
    return defOf(shellDef).params.windResistance;
}

float FakeSobSimulation::randomWindResistanceIncrease(const ShellDef* shellDef) {
    return defOf(shellDef).params.randomWindResistanceIncrease;
}

int32_t FakeSobSimulation::numBreaks(const ShellDef* shellDef) {
    return static_cast<int32_t>(defOf(shellDef).params.numBreaks);
}

// A first break counts when it throws shells or has a primary trail, where -1 means no trail.
bool FakeSobSimulation::firstBreakEmits(const ShellDef* shellDef) {
    const BreakParams& first = defOf(shellDef).params.breaks[0];
    return numBreaks(shellDef) > 0 && (first.numShells > 0 || first.primaryTrailDef != -1);
}

float FakeSobSimulation::flightValue(const ShellDef* /*shellDef*/) {
    return 1.0f;
}

Shell* FakeSobSimulation::launchShell(SimulatorApi* simulator, ShellDef* shellDef,
                                      int32_t /*launchStep*/, int32_t /*seed*/,
                                      int32_t /*randomSeed*/, const LaunchParams& launch,
                                      const Vec3& velocity) {
    auto* shell = new FakeShell();
    // A definition with a duration of 0 still flies for one step.
    shell->star.init(velocity, std::max(1, storedLengthSteps(shellDef)), 0.0f, launch.position);
    ++liveShells_;
    ++shell->refCount;  // the simulator's
    static_cast<FakeSobSimulator*>(simulator)->shells.push_back(shell);
    return reinterpret_cast<Shell*>(shell);
}

// The shell is not removed at once: the simulator drops it at its next step, and the caller's
// reference stays valid.
void FakeSobSimulation::burnOutShell(Shell* shell) {
    shellOf(shell).star.stepsLeft = 0;
}

// Both the simulator and the callers release through here, and whichever comes last deletes the
// shell.
void FakeSobSimulation::releaseFakeShell(FakeShell* shell) {
    if (--shell->refCount > 0) return;
    delete shell;
    --liveShells_;
}

void FakeSobSimulation::releaseShell(Shell* shell) {
    releaseFakeShell(&shellOf(shell));
}

// Returns a copy, so later steps do not change a state already read.
StarState FakeSobSimulation::shellStar(const Shell* shell) {
    return shellOf(shell).star;
}

float FakeSobSimulation::shellFlightValue(const Shell* shell) {
    return shellOf(shell).flightValue;
}

void FakeSobSimulation::flyStar(StarState& star, int32_t breakStep, float /*flightA*/,
                                float /*flightB*/, SimulatorApi* /*windSource*/, int32_t startStep,
                                bool /*flagA*/, bool /*flagB*/, int32_t* stepsOut) {
    int32_t steps = 0;
    // Flies until the star has no steps left, has flown its total, or reaches breakStep, where -1
    // means no break. The break step itself is not flown: from step 5 with a break at 8, steps 5,
    // 6 and 7 run and stepsOut gets 3.
    for (int32_t stepNumber = startStep; star.stepsLeft > 0 && steps < star.totalSteps;
         ++stepNumber) {
        if (breakStep != -1 && stepNumber >= breakStep) break;
        StepStar(star);
        ++steps;
    }
    if (stepsOut != nullptr) *stepsOut = steps;
}

// Flies without a break step, so only the star's own step counts end the flight. The shell
// definition is ignored.
void FakeSobSimulation::flyStarWithShellDef(StarState& star, const ShellDef* /*shellDef*/,
                                            SimulatorApi* windSource, int32_t startStep, bool flagA,
                                            bool flagB, int32_t /*seed*/, int32_t* stepsOut,
                                            float flight) {
    flyStar(star, -1, flight, flight, windSource, startStep, flagA, flagB, stepsOut);
}
