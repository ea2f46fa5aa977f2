// Tests of pobs: what a launch makes in the simulator, its life and countdown, its marker and
// positions, and the references it holds on its instance and shells.
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/ShowModelTestHelpers.h"

namespace {

constexpr uint32_t kLaunchTime = 1440;

// The star of built-in definition 0 under id 3 with its visible steps given, and with a second
// launch when asked (one without a shell def).
std::wstring StarDefinition(const std::wstring& maxVisibleSteps, bool secondLaunch = false) {
    std::wstring text = L"(fireworkDef 3" + std::wstring(BuiltInFireworkDef0Text() + 14);
    const std::wstring visible = L"(maxVisibleSteps (+ :starDuration :trailDuration))";
    text.replace(text.find(visible), visible.size(), L"(maxVisibleSteps " + maxVisibleSteps + L")");
    if (secondLaunch) {
        const std::wstring launches = L"(numLaunches 1)";
        text.replace(text.find(launches), launches.size(),
                     L"(numLaunches 3) (launch 1 (shellDef -1)) (launch 2 (shellDef 0))");
    }
    return text;
}

}  // namespace

struct PobFixture : ShowModelFixtureBase {
    Pfd* pfd = nullptr;
    SimulatorApi* simulator = nullptr;

    void setUp() override {
        ShowModelFixtureBase::setUp();
        simulator = fake.simulation().newSimulator();
    }
    void tearDown() override {
        fake.simulation().deleteSimulator(simulator);
        if (pfd != nullptr) pfd->release();
        ShowModelFixtureBase::tearDown();
    }
    SobInstance* instanceOf(const std::wstring& definition, const wchar_t* pcs = nullptr) {
        if (pfd != nullptr) pfd->release();
        pfd = pfdOf(definition.c_str());
        return pfd != nullptr ? pfd->newSobInstanceFromTextWithNewId(pcs, kLaunchTime, nullptr)
                              : nullptr;
    }
};

TEST_F(Pob, LivesItsVisibleStepsAndSixMore) {
    SobInstance* instance = instanceOf(StarDefinition(L"10"));
    CHECK_OR_RETURN(instance != nullptr, );
    ::Pob* list = instance->newPob(simulator, 16, this, nullptr);
    ::Pob* pob = list;
    CHECK_EQUAL(ShowModelMagic, pob->magic());
    CHECK_EQUAL(16, pob->remainingSteps());
    CHECK_EQUAL(pob, instance->currentPob());
    CHECK_EQUAL(this, pob->owner());
    CHECK_EQUAL(counts.pobs + 1, ::Pob::liveCount());
    // Sixteen steps it stays, giving its own next link (null here) to walk on.
    for (int32_t i = 0; i < 16; ++i) {
        ::Pob** link = pob->countDown(&list);
        CHECK(link != &list && *link == nullptr);
    }
    CHECK_EQUAL(pob, list);
    CHECK_EQUAL(&list, pob->countDown(&list));
    CHECK(list == nullptr);
    CHECK_EQUAL(counts.pobs, ::Pob::liveCount());
    CHECK(instance->currentPob() == nullptr);
    instance->release();
}

TEST_F(Pob, ShellsForTheLaunchesWithAShellDef) {
    SobInstance* instance = instanceOf(StarDefinition(L"10", true));
    CHECK_OR_RETURN(instance != nullptr, );
    CHECK_EQUAL(3, instance->numLaunches());
    ::Pob* flying = instance->newPob(simulator, 16, nullptr, nullptr);
    ::Pob* bare = instance->newPob(nullptr, 16, nullptr, flying);
    CHECK_EQUAL(flying, bare->next());
    CHECK_EQUAL(bare, instance->currentPob());
    CHECK_EQUAL(2, flying->numShells());
    CHECK(flying->shell(0) != nullptr && flying->shell(1) != nullptr);
    CHECK_EQUAL(2, fake.simulation().shellCount(simulator));
    // Without a simulator the slots are there, all empty.
    CHECK_EQUAL(2, bare->numShells());
    CHECK(bare->shell(0) == nullptr && bare->shell(1) == nullptr);
    CHECK_EQUAL(2, fake.simulation().liveShellCount());
    // An older Pob going clears the current Pob even while a newer one lives.
    flying->release();
    CHECK(instance->currentPob() == nullptr);
    // Its shells are burnt out; the simulator lets them go at its next step.
    CHECK_EQUAL(2, fake.simulation().shellCount(simulator));
    fake.simulation().step(simulator);
    CHECK_EQUAL(0, fake.simulation().shellCount(simulator));
    CHECK_EQUAL(0, fake.simulation().liveShellCount());
    CHECK_EQUAL(2, instance->refCount());
    bare->release();
    CHECK_EQUAL(1, instance->refCount());
    instance->release();
}

TEST_F(Pob, KeepsItsShellAfterTheSimulatorIsDoneWithIt) {
    SobInstance* instance = instanceOf(StarDefinition(L"10"));
    CHECK_OR_RETURN(instance != nullptr, );
    ::Pob* pob = instance->newPob(simulator, 16, nullptr, nullptr);
    instance->release();
    for (int32_t i = 0; i < 100; ++i) fake.simulation().step(simulator);
    CHECK_EQUAL(0, fake.simulation().shellCount(simulator));
    CHECK_EQUAL(1, fake.simulation().liveShellCount());
    CHECK_EQUAL(1, pob->numShells());
    CHECK(pob->isShellAtOrigin(false));
    CHECK_EQUAL(counts.instances + 1, SobInstance::liveCount());
    pob->release();
    CHECK_EQUAL(0, fake.simulation().liveShellCount());
    CHECK_EQUAL(counts.instances, SobInstance::liveCount());
}

TEST_F(Pob, MarkerAndPositions) {
    SobInstance* instance =
        instanceOf(StarDefinition(L"10"), L"(sobInstance (sobDef 3) (:launchPosition #(5 0 -40)))");
    CHECK_OR_RETURN(instance != nullptr, );
    ::Pob* pob = instance->newPob(simulator, 16, nullptr, nullptr);
    // The fake flies the shell's 40 steps straight: up at 6.5 m per step, 0.2 less each step.
    float top = 0.0f;
    float speed = 6.5f;
    for (int32_t step = 0; step < 40; ++step) {
        top += speed;
        speed -= 0.2f;
    }
    const Vec3 marker = pob->markerPosition();
    CHECK(marker.x == 5.0f && marker.z == -40.0f);
    CHECK(marker.y == top);
    const Vec3 launch = pob->positionOfKind(PobPositionLaunch);
    CHECK(launch.x == 5.0f && launch.y == 0.0f && launch.z == -40.0f);
    CHECK(pob->positionOfKind(PobPositionMarker).y == marker.y);
    CHECK(pob->positionOfKind(PobPositionShell).y == 0.0f);
    CHECK(pob->positionOfKind(2).y == 0.0f && pob->positionOfKind(2).x == 0.0f);
    // The shell has steps left: it is in flight, not at the origin, unless asked or selected.
    CHECK(!pob->isShellAtOrigin(false));
    CHECK(pob->isShellAtOrigin(true));
    CHECK(pob->hasPositionOfKind(PobPositionLaunch, false));
    CHECK(!pob->hasPositionOfKind(PobPositionMarker, false));
    CHECK(pob->hasPositionOfKind(PobPositionShell, false));
    CHECK(!pob->hasPositionOfKind(2, false));
    instance->setSelected(true);
    CHECK(pob->isShellAtOrigin(false));
    fake.simulation().step(simulator);
    CHECK(pob->positionOfKind(PobPositionShell).y == 6.5f);
    pob->release();
    instance->release();
}
