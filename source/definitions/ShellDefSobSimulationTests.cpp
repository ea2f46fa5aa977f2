// Tests of sob instances and pobs on the running system's simulation: shared shell defs from
// the process-wide factory, shells launched into a simulator and markers flown by the star's
// physics.
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/SharedSimulationDefinitions.h"
#include "definitions/ShellDefSobSimulation.h"
#include "definitions/ShowModelTestHelpers.h"
#include "simulation/FakeSimulator.h"
#include "simulation/Shell.h"
#include "simulation/ShellDef.h"
#include "simulation/Simulator.h"

namespace {

// Names sobDef 0, the definition that the fixture's pfd is read from. The marker checks below
// compare against this position's x of 3 and z of -50.
constexpr wchar_t kStarPcs[] =
    L"(sobInstance (sobDef 0) (randomSeed 9) "
    L"(:launchPosition #(3.0 0.0 -50.0)))";

}  // namespace

// Runs each test on a local ShellDefSobSimulation and checks afterwards that every shell, shell
// def, pob, instance, pfd and cell made on the way is gone again.
struct ShellDefSobSimulationFixture : TestFixture {
    ShellDefSobSimulation simulation;
    SobSimulationApi* previous = nullptr;
    ShowModelCounts counts;
    int32_t shellDefs = 0;
    int32_t shells = 0;
    Pfd* pfd = nullptr;

    void setUp() override {
        previous = InstallSobSimulation(&simulation);
        // Must come before the counts are taken: tearDown releases unused definitions too, and
        // leftovers counted here but freed there would make the totals differ.
        ReleaseSharedSimulationDefinitions();
        counts = ShowModelCounts();
        shellDefs = ShellDef::liveCount();
        shells = Shell::liveCount();
        // Made after the counts, so that a pfd or cell left behind shows up in tearDown.
        pfd = NewPfdFromText(BuiltInFireworkDef0Text(), 0, nullptr, nullptr);
    }
    void tearDown() override {
        // The test's own objects go first, as the factories let go only of definitions that are no
        // longer used. The counts are compared after both.
        if (pfd != nullptr) pfd->release();
        ReleaseSharedSimulationDefinitions();
        InstallSobSimulation(previous);
        CHECK_EQUAL(shells, Shell::liveCount());
        CHECK_EQUAL(shellDefs, ShellDef::liveCount());
        CHECK_EQUAL(counts.pobs, Pob::liveCount());
        CHECK_EQUAL(counts.instances, SobInstance::liveCount());
        CHECK_EQUAL(counts.pfds, Pfd::liveCount());
        CHECK_EQUAL(counts.uvals, Uval::numUvals());
    }
};

TEST_F(ShellDefSobSimulation, InstancesShareTheFactorysShellDefs) {
    // Leaves the test at once, since the lines below would dereference a null pfd. The empty last
    // argument is the return value of a void test.
    CHECK_OR_RETURN(pfd != nullptr, );
    SobInstance* first = pfd->newSobInstanceFromTextWithNewId(kStarPcs, 1440, nullptr);
    SobInstance* second = pfd->newSobInstanceFromTextWithNewId(kStarPcs, 2880, nullptr);
    CHECK_OR_RETURN(first != nullptr && second != nullptr, );
    ShellDef* shellDef = first->launchShellDef();
    CHECK_OR_RETURN(shellDef != nullptr, );
    // The same pointer, not just equal contents: instances that differ only in their time, 1440
    // and 2880, share one definition.
    CHECK_EQUAL(shellDef, second->launchShellDef());
    CHECK_EQUAL(ShellDef::kLiveMarker, shellDef->liveMarker());
    CHECK_EQUAL(40, simulation.storedLengthSteps(shellDef));
    CHECK_EQUAL(540, first->prefireTu());
    CHECK(!first->isGerbDevice());
    CHECK(first->isNotStationary());
    ShellDefParams params;
    CHECK_EQUAL(Ok, simulation.copyShellDefParams(&params, shellDef));
    // The block the factory kept agrees with the 40 steps stored in the definition itself.
    CHECK_EQUAL(40, static_cast<int32_t>(params.durationSteps));
    first->release();
    second->release();
}

TEST_F(ShellDefSobSimulation, PobLaunchesIntoTheSimulator) {
    CHECK_OR_RETURN(pfd != nullptr, );
    SobInstance* instance = pfd->newSobInstanceFromTextWithNewId(kStarPcs, 1440, nullptr);
    CHECK_OR_RETURN(instance != nullptr, );
    auto* simulator = new FakeSimulator();
    ::Pob* pob = instance->newPob(simulator, 16, nullptr, nullptr);
    CHECK_EQUAL(1, pob->numShells());
    CHECK_OR_RETURN(pob->shell(0) != nullptr, );
    CHECK_EQUAL(shells + 1, Shell::liveCount());
    CHECK_EQUAL(pob->shell(0), simulator->head);
    // One reference belongs to the pob and one to the simulator's list. Releasing the pob below
    // takes this from 2 to 1.
    CHECK_EQUAL(2, pob->shell(0)->referenceCount());
    // The marker is where the shell's star ends its flight: above its launch position.
    const Vec3 marker = pob->markerPosition();
    // The star starts at height 0 and must have risen. With nothing pushing it sideways, x and z
    // stay exactly those of the launch.
    CHECK(marker.y > 10.0f && marker.x == 3.0f && marker.z == -50.0f);
    const Vec3 start = pob->positionOfKind(PobPositionShell);
    CHECK(start.x == 3.0f && start.y == 0.0f && start.z == -50.0f);
    CHECK(!pob->isShellAtOrigin(false));
    pob->release();
    CHECK_EQUAL(1, simulator->head->referenceCount());
    // The shell that stays behind in the simulator no longer flies once its pob is gone.
    CHECK(simulator->head->hasNoStepsLeft());
    // Drops the last reference to the shell, which tearDown needs for its live count. The pob is
    // released before its simulator goes.
    delete simulator;
    instance->release();
}

TEST_F(ShellDefSobSimulation, FountainMarkerStandsAtTheSparksApex) {
    Pfd* fountain = NewPfdFromText(BuiltInFireworkDef1Text(), 0, nullptr, nullptr);
    CHECK_OR_RETURN(fountain != nullptr, );
    SobInstance* instance = fountain->newSobInstanceFromTextWithNewId(
        L"(sobInstance (sobDef 1) (:launchVelocity #(0 0 0)) (:launchPosition #(2 0 -60)))", 1440,
        nullptr);
    // Released before the check below, so that an early return does not leave it alive. The
    // instance is used from here on without the caller's reference to its pfd.
    fountain->release();
    CHECK_OR_RETURN(instance != nullptr, );
    CHECK(instance->isGerbDevice());
    // The fountain's shell def has no breaks: six steps before it shows.
    CHECK_EQUAL(540, instance->prefireTu());
    auto* simulator = new FakeSimulator();
    ::Pob* pob = instance->newPob(simulator, 16, nullptr, nullptr);
    CHECK_EQUAL(1, pob->numShells());
    // A spark thrown straight up at 6.4 m per step under the spark's gravity and drag.
    const Vec3 marker = pob->markerPosition();
    CHECK(marker.x == 2.0f && marker.z == -60.0f);
    // One step at full speed gives the lower bound of 6.4. The upper one, 6.4 * 40 = 256, is the
    // height after 40 steps with nothing slowing the spark.
    CHECK(marker.y > 6.4f && marker.y < 6.4f * 40.0f);
    // It stands on the ground, so the marker, not the shell, is where it is seen.
    CHECK(pob->isShellAtOrigin(false));
    CHECK(pob->hasPositionOfKind(PobPositionMarker, false));
    pob->release();
    delete simulator;
    instance->release();
}

TEST_F(ShellDefSobSimulation, MarkersFlyInTheSimulatorsWind) {
    CHECK_OR_RETURN(pfd != nullptr, );
    SobInstance* instance = pfd->newSobInstanceFromTextWithNewId(kStarPcs, 1440, nullptr);
    CHECK_OR_RETURN(instance != nullptr, );
    // The two simulators are made alike, so that the wind set below is the only difference between
    // the two markers.
    Simulator* still = NewSimulator(16, 16, 4, 3, 0, false, 365.76f, 94);
    Simulator* windy = NewSimulator(16, 16, 4, 3, 0, false, 365.76f, 94);
    CHECK_OR_RETURN(still != nullptr && windy != nullptr, );
    // Set before the pob is made, so that its predicted flight has the wind from the start.
    windy->setWind(Vec3{0.5f, 0.0f, 0.0f});
    ::Pob* calm = instance->newPob(still, 16, nullptr, nullptr);
    ::Pob* blown = instance->newPob(windy, 16, nullptr, nullptr);
    // Exact equality holds because without wind nothing moves the star along x. The wind blows
    // toward positive x, so the other marker must lie beyond 3.
    CHECK(calm->markerPosition().x == 3.0f);
    CHECK(blown->markerPosition().x > 3.0f);
    calm->release();
    blown->release();
    delete still;
    delete windy;
    instance->release();
}
