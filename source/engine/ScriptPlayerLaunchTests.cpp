// Tests of launching: the Pobs a step makes for the fireworks of its step and their order, how
// long a Pob stays, the launch filter of the hidden set, the rebuild that replays from the replay
// start step, the update modes around it, and steps that only launch while the user edits.
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/Pob.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "engine/ScriptPlayerFixture.h"
#include "engine/SimulationUpdateMode.h"
#include "simulation/Shell.h"
#include "simulation/Simulator.h"

namespace {

constexpr int32_t kDef0 = 0;
constexpr wchar_t kPlain[] = L"(sobInstance)";

// The ids of the Pobs in list order, newest first.
std::vector<int32_t> PobIds(const ScriptPlayer& player) {
    std::vector<int32_t> ids;
    for (const Pob* pob = player.pobs(); pob != nullptr; pob = pob->next()) {
        ids.push_back(pob->sobInstance()->id());
    }
    return ids;
}

// The ids of a step's instances in the Script's order.
std::vector<int32_t> ScriptOrderAt(Script& script, uint32_t step) {
    std::vector<int32_t> ids;
    const uint32_t count = script.countSobInstancesAtStep(step, ScriptFilterAll);
    script.seekIterationStep(step, ScriptFilterAll);
    for (uint32_t i = 0; i < count; ++i, script.advanceWithinStep()) {
        ids.push_back(script.iterationCursor()->id());
    }
    return ids;
}

}  // namespace

// A paused test player whose Script holds built-in definition 0; everything in flight, every
// instance and shell is gone again after each test.
struct ScriptPlayerLaunchFixture : ScriptPlayerLaunchingFixture {
    void setUp() override {
        ScriptPlayerLaunchingFixture::setUp();
        player = NewTestScriptPlayer();
        player->setUpdateMode(ScriptPlayerPause);
        CHECK_EQUAL(0, player->script()->addSobDefFromText(BuiltInFireworkDef0Text(), 0));
    }
    void tearDown() override {
        SetSimulationUpdateMode(SimulationUpdatePhysics);
        ScriptPlayerLaunchingFixture::tearDown();
    }

    Result insert(int32_t id, int32_t sobDefId, uint32_t step, const wchar_t* pcs) {
        return player->script()->insertSobInstanceFromText(id, nullptr, sobDefId, step * StepTu,
                                                           pcs);
    }
    // The life of a Pob of the instance, in steps, counted from its launch step.
    [[nodiscard]] int32_t pobLife(int32_t id) const {
        return player->script()->sobInstanceById(id)->maxVisibleSteps() + 6;
    }
};

TEST_F(ScriptPlayerLaunch, StepLaunchesTheFireworksOfItsStep) {
    CHECK_EQUAL(0, insert(1, kDef0, 0, kPlain));
    CHECK_EQUAL(0, insert(2, kDef0, 0, kPlain));
    CHECK_EQUAL(0, insert(3, kDef0, 1, kPlain));
    const int32_t changes = player->pobListChangeCount();
    player->step();
    CHECK_EQUAL(StepTu, player->time());
    CHECK_EQUAL(changes + 1, player->pobListChangeCount());
    // Launched in the Script's order, so the one launched last heads the list.
    std::vector<int32_t> order = ScriptOrderAt(*player->script(), 0);
    CHECK_OR_RETURN(order.size() == 2, );
    const std::vector<int32_t> launched = PobIds(*player);
    CHECK_OR_RETURN(launched.size() == 2, );
    CHECK_EQUAL(order[1], launched[0]);
    CHECK_EQUAL(order[0], launched[1]);
    CHECK(player->sobInstanceIsLaunched(1) != nullptr);
    CHECK(player->sobInstanceIsLaunched(2) != nullptr);
    CHECK_EQUAL(nullptr, player->sobInstanceIsLaunched(3));
    CHECK_EQUAL(2, player->simulator()->shellCount());
    player->step();
    CHECK_EQUAL(3, PobIds(*player)[0]);
    CHECK_EQUAL(3, static_cast<int32_t>(PobIds(*player).size()));
}

TEST_F(ScriptPlayerLaunch, PobLivesItsVisibleStepsAndSixMore) {
    CHECK_EQUAL(0, insert(1, kDef0, 2, kPlain));
    player->step();
    player->step();
    CHECK_EQUAL(nullptr, player->sobInstanceIsLaunched(1));
    const int32_t life = pobLife(1);
    for (int32_t i = 0; i < life; ++i) player->step();
    const Pob* pob = player->sobInstanceIsLaunched(1);
    CHECK_OR_RETURN(pob != nullptr, );
    CHECK_EQUAL(0, pob->remainingSteps());
    player->step();
    CHECK_EQUAL(nullptr, player->sobInstanceIsLaunched(1));
    CHECK_EQUAL(nullptr, player->pobs());
}

// A hidden instance is not launched; shown again, it waits for its launch step to come round
// again, or for a rebuild.
TEST_F(ScriptPlayerLaunch, HiddenInstanceIsNotLaunched) {
    CHECK_EQUAL(0, insert(1, kDef0, 0, kPlain));
    CHECK_EQUAL(0, insert(2, kDef0, 0, kPlain));
    CHECK_EQUAL(0, player->addToHiddenSet(2));
    player->step();
    CHECK(player->sobInstanceIsLaunched(1) != nullptr);
    CHECK_EQUAL(nullptr, player->sobInstanceIsLaunched(2));
    CHECK_EQUAL(0, player->clearHiddenSet());
    player->step();
    CHECK_EQUAL(nullptr, player->sobInstanceIsLaunched(2));
    player->updateSimulator();
    CHECK_EQUAL(2 * StepTu, player->time());
    CHECK(player->sobInstanceIsLaunched(1) != nullptr);
    CHECK(player->sobInstanceIsLaunched(2) != nullptr);
}

TEST_F(ScriptPlayerLaunch, ChildrenOfAHiddenGroupAreNotLaunched) {
    CHECK_EQUAL(0, insert(1, kDef0, 0, L"(sobInstance (parentSobInstanceId 3))"));
    CHECK_EQUAL(0, insert(2, kDef0, 0, L"(sobInstance (parentSobInstanceId 3))"));
    CHECK_EQUAL(0, insert(3, GroupSobDefId, 0, L"(sobInstance (childSobInstanceIdList 1 2))"));
    CHECK_EQUAL(0, insert(4, kDef0, 0, kPlain));
    CHECK_EQUAL(0, player->addToHiddenSet(3));
    player->step();
    CHECK_EQUAL(1, static_cast<int32_t>(PobIds(*player).size()));
    CHECK(player->sobInstanceIsLaunched(4) != nullptr);
}

// The rebuild replays from the earliest launch step still burning at the current step: what
// burnt out before it is not launched again, and the time keeps its offset within the step.
TEST_F(ScriptPlayerLaunch, RebuildReplaysFromTheReplayStartStep) {
    CHECK_EQUAL(0, insert(1, kDef0, 0, kPlain));
    CHECK_EQUAL(0, insert(2, kDef0, 100, kPlain));
    const int32_t now = 110 * StepTu + 5;
    player->storeTime(now);
    CHECK_EQUAL(100, player->replayStartStep(110));
    CHECK_EQUAL(0, player->replayStartStep(20));
    player->updateSimulator();
    CHECK(!player->needsUpdate());
    CHECK_EQUAL(now, player->time());
    CHECK_EQUAL(nullptr, player->sobInstanceIsLaunched(1));
    const Pob* pob = player->sobInstanceIsLaunched(2);
    CHECK_OR_RETURN(pob != nullptr, );
    // Launched at step 100 and counted down in each of the ten steps since, that one included.
    CHECK_EQUAL(pobLife(2) - 10, pob->remainingSteps());
    CHECK(player->accBufferHasFlaggedTile());
}

TEST_F(ScriptPlayerLaunch, StopEmptiesTheSkyAndPlayStartsAgain) {
    CHECK_EQUAL(0, insert(1, kDef0, 0, kPlain));
    player->storeTime(5 * StepTu);
    player->updateSimulator();
    CHECK(player->pobs() != nullptr);
    player->setUpdateMode(ScriptPlayerStop);
    CHECK_EQUAL(nullptr, player->pobs());
    CHECK_EQUAL(0, player->simulator()->shellCount());
    CHECK_EQUAL(0, player->time());
    CHECK_EQUAL(0, player->replayStartStep(5));
    // Stopped, the time cannot be set.
    player->storeTime(9 * StepTu);
    CHECK_EQUAL(0, player->time());
    player->setUpdateMode(ScriptPlayerPlay);
    CHECK_EQUAL(ScriptPlayerPlay, player->updateMode());
    CHECK_EQUAL(0, player->time());
    CHECK_EQUAL(nullptr, player->pobs());
    // Paused, the sky is rebuilt at the time reached.
    player->runSteps(3);
    player->setUpdateMode(ScriptPlayerPause);
    CHECK_EQUAL(3 * StepTu, player->time());
    CHECK(player->sobInstanceIsLaunched(1) != nullptr);
}

TEST_F(ScriptPlayerLaunch, ModesOutOfRangeChangeNothing) {
    player->storeTime(4 * StepTu);
    for (const int32_t mode : {0, 4, -1, 1000}) {
        player->setUpdateMode(mode);
        CHECK_EQUAL(ScriptPlayerPause, player->updateMode());
        CHECK_EQUAL(4 * StepTu, player->time());
    }
}

// While the user drags or edits, steps launch and count down but leave the physics alone.
TEST_F(ScriptPlayerLaunch, InteractiveStepsOnlyLaunch) {
    CHECK_EQUAL(0, insert(1, kDef0, 0, kPlain));
    SetSimulationUpdateMode(SimulationUpdateInteractive);
    player->runSteps(5);
    CHECK(player->sobInstanceIsLaunched(1) != nullptr);
    CHECK(!player->accBufferHasFlaggedTile());
    const Shell* shell = player->simulator()->firstShell();
    CHECK_OR_RETURN(shell != nullptr, );
    const uint32_t stepsLeft = shell->stepsLeft();
    SetSimulationUpdateMode(SimulationUpdatePhysics);
    player->runSteps(5);
    CHECK_EQUAL(stepsLeft - 5, shell->stepsLeft());
    CHECK(player->accBufferHasFlaggedTile());
}
