// Tests of the ScriptPlayer's creation, reset and small operations: what a new player holds,
// serial numbers, what a reset keeps, the view settings that mark the simulation changed, the
// sound player link and its silent device, seeds, the per-instance state text, undo records and
// the copy buffer check.
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/DefinitionTestHelpers.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "engine/RealSoundPlayerEnv.h"
#include "engine/ScriptPlayerFixture.h"
#include "engine/SoundPlayerFixture.h"
#include "maths/RandomGenerator8.h"
#include "platform/WindowApi.h"
#include "platform/audio/OwnedAudioPtr.h"
#include "simulation/Simulator.h"
#include "values/IntHashTable.h"
#include "values/SymbolTable.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

namespace {

constexpr int32_t kDef0 = 0;

// The player with built-in definition 0, and an instance of it at the step with the pcs text.
Result InsertDef0(ScriptPlayer& player, int32_t id, uint32_t step, const wchar_t* pcs) {
    Script& script = *player.script();
    if (!script.hasSobDef(kDef0)) script.addSobDefFromText(BuiltInFireworkDef0Text(), 0);
    return script.insertSobInstanceFromText(id, nullptr, kDef0, step * StepTu, pcs);
}

// A row's label and its outcome as one text, so that a failing row names itself.
SimpleString Outcome(const std::string& label, const std::string& outcome) {
    return SimpleString((label + " " + outcome).c_str());
}

SimpleString Text(const wchar_t* text) {
    return SimpleString(AsciiFromWcs(text).c_str());
}

}  // namespace

struct ScriptPlayerLifecycleFixture : ScriptPlayerFixture {
    ScriptPlayer* player = nullptr;

    void setUp() override {
        ScriptPlayerFixture::setUp();
        player = NewTestScriptPlayer();
    }
    void tearDown() override {
        DeleteTestScriptPlayer(player);
        ScriptPlayerFixture::tearDown();
    }
};

TEST_F(ScriptPlayerLifecycle, NewPlayerStandsPausedAtTheStart) {
    ScriptPlayer* fresh =
        newScriptPlayer(&TheDummyPixelWindow(), 128, 128, 2, Stepper::kVirtualClock,
                        EmptyScriptKind, true, false, 365.76f, ScriptPlayerBottomMargin);
    CHECK(fresh->isInitialised());
    CHECK_EQUAL(ScriptPlayerPause, fresh->updateMode());
    CHECK_EQUAL(0, fresh->time());
    CHECK(fresh->smoothness() == 1.0);
    CHECK_EQUAL(0, fresh->numHiddenSobInstances());
    CHECK_EQUAL(2000, fresh->hiddenSet()->numBuckets());
    CHECK(fresh->hasSoundPlayer());
    CHECK_EQUAL(symEveningSkyJpg, fresh->backgroundImage());
    CHECK_EQUAL(nullptr, fresh->getMusic());
    CHECK_EQUAL(nullptr, fresh->pobs());
    CHECK(!fresh->needsUpdate());
    // The empty show holds the Group, the Cake and the Chain and nothing else.
    CHECK(fresh->script()->hasSobDef(GroupSobDefId));
    CHECK(fresh->script()->hasSobDef(CakeSobDefId));
    CHECK(fresh->script()->hasSobDef(45));
    CHECK_EQUAL(0, fresh->script()->countUsedSobDefs());
    CHECK_EQUAL(4, fresh->aspectRatio().width);
    CHECK_EQUAL(5, fresh->aspectRatio().height);
    CHECK_EQUAL(128, fresh->simulator()->viewWidth());
    CHECK(fresh->viewTarget().equals(Vec3{0.2f, 0.0f, 0.0f}));
    CHECK(fresh->playClock().isConfigured());
    CHECK_EQUAL(Stepper::kVirtualClock, fresh->playClock().clockMode());
    CHECK_EQUAL(-1, fresh->lastCueStep());
    DeleteTestScriptPlayer(fresh);
}

TEST_F(ScriptPlayerLifecycle, SerialsCountUpAndResetKeepsThem) {
    ScriptPlayer* next = NewTestScriptPlayer();
    CHECK_EQUAL(player->serial() + 1, next->serial());
    DeleteTestScriptPlayer(next);

    CHECK_EQUAL(0, InsertDef0(*player, 1, 4, L"(sobInstance)"));
    player->setUpdateMode(ScriptPlayerPause);
    player->setSceneHeight(243.84f);
    const int32_t serial = player->serial();
    player->reset();
    CHECK(player->isInitialised());
    CHECK_EQUAL(serial, player->serial());
    CHECK(player->script() != nullptr);
    CHECK_EQUAL(nullptr, player->script()->sobInstanceById(1));
    CHECK_EQUAL(ScriptPlayerPause, player->updateMode());
    CHECK(player->sceneHeight() == 243.84f);
    CHECK(player->portraitAspect());
    CHECK_EQUAL(128, player->simulator()->viewWidth());
    CHECK_EQUAL(128, player->simulator()->viewHeight());
    CHECK_EQUAL(Stepper::kVirtualClock, player->playClock().clockMode());
    CHECK(player->hasSoundPlayer());
}

TEST(DeleteScriptPlayerOfNullDoesNothing) {
    deleteScriptPlayer(nullptr);
}

// Each setter with the value the player has changes nothing; with another it marks the
// simulation for a rebuild.
TEST_F(ScriptPlayerLifecycle, ViewSettingsMarkTheSimulationChanged) {
    struct Case {
        const char* name;
        void (*set)(ScriptPlayer&, bool other);
    };
    const Case kCases[] = {
        {"cameraX", [](ScriptPlayer& p, bool other) { p.setCameraX(other ? 10.0f : 0.0f); }},
        {"viewerDistance",
         [](ScriptPlayer& p, bool other) {
             p.setMinimumViewerDistance(other ? 200.0f : Simulator::kDefaultMinimumViewerDistance);
         }},
        {"sceneHeight",
         [](ScriptPlayer& p, bool other) { p.setSceneHeight(other ? 243.84f : 365.76f); }},
        {"transition",
         [](ScriptPlayer& p, bool other) {
             p.setCameraTransition(other ? 1 : 0, other ? 0.5f : 0.0f, 0.0f);
         }},
        {"portrait", [](ScriptPlayer& p, bool other) { p.setPortraitAspect(!other); }},
        {"viewSize",
         [](ScriptPlayer& p, bool other) { p.setViewSize(other ? 256 : 128, other ? 200 : 128); }},
    };
    for (const Case& c : kCases) {
        ScriptPlayer* fresh = NewTestScriptPlayer();
        c.set(*fresh, false);
        CHECK_EQUAL(Outcome(c.name, "kept"),
                    Outcome(c.name, fresh->needsUpdate() ? "changed" : "kept"));
        c.set(*fresh, true);
        CHECK_EQUAL(Outcome(c.name, "changed"),
                    Outcome(c.name, fresh->needsUpdate() ? "changed" : "kept"));
        DeleteTestScriptPlayer(fresh);
    }
    // The view target is the player's own and always counts as a change.
    player->setViewTarget(Vec3{0.2f, 0.0f, 0.0f});
    CHECK(player->needsUpdate());
    player->setPortraitAspect(false);
    CHECK_EQUAL(5, player->aspectRatio().width);
    CHECK_EQUAL(3, player->aspectRatio().height);
    player->setDebugMode(1);
    CHECK_EQUAL(1, player->debugMode());
    CHECK_EQUAL(1, player->simulator()->debugMode());
}

// A player made while the self-tests run gets a sound player on the silent device, whether or
// not the machine has a sound card.
TEST_F(ScriptPlayerLifecycle, SoundPlayerOfTheSelfTestsIsSilent) {
    CHECK(player->hasSoundPlayer());
    audiere::OwnedAudioPtr<audiere::AudioDevice> device(
        RealSoundPlayerEnv::instance().openDevice("", ""));
    CHECK_OR_RETURN(device, );
    CHECK_EQUAL("null", device->getName());
}

TEST_F(ScriptPlayerLifecycle, MusicNeedsASoundPlayer) {
    CHECK_EQUAL(0, player->releaseSoundPlayer());
    CHECK(!player->hasSoundPlayer());
    CHECK_EQUAL(0, player->releaseSoundPlayer());
    CHECK_EQUAL(1, player->setMusic(internSymbol(L"drama.mp3")));
    CHECK_EQUAL(nullptr, player->getMusic());
    CHECK_EQUAL(0, player->getMusicDuration());
    CHECK_EQUAL(0, player->resetSoundPlayer());
    CHECK(player->hasSoundPlayer());
    {
        FakeSoundPlayerEnv env;
        const DefaultSoundPlayerEnvScope scope(env);
        CHECK_EQUAL(0, player->resetSoundPlayer());
        Symbol* music = internSymbol(L"drama.mp3");
        CHECK_EQUAL(0, player->setMusic(music));
        CHECK_EQUAL(music, player->getMusic());
        CHECK_EQUAL_SUFFIX("sound/drama.mp3", env.lastFileName);
        // The fake music lasts 42 s.
        CHECK_EQUAL(42 * 1800, player->getMusicDuration());
        CHECK_EQUAL(0, player->setMusic(nullptr));
        CHECK_EQUAL(nullptr, player->getMusic());
        CHECK_EQUAL(0, player->getMusicDuration());
        player->releaseSoundPlayer();
    }
    // No audio recording runs.
    CHECK_EQUAL(1, player->advanceAudioRecording(50));
}

// Whatever keeps the envelope from being read, the caller's buffer comes back zeroed.
TEST_F(ScriptPlayerLifecycle, RecordedAudioBufferIsAlwaysDefined) {
    struct Case {
        const char* name;
        int32_t mode;
        bool soundPlayer;
        int32_t divisor;
    };
    constexpr Case kCases[] = {{"no sound player", ScriptPlayerPause, false, 20},
                               {"playing", ScriptPlayerPlay, true, 20},
                               {"bad divisor", ScriptPlayerPause, true, 0},
                               {"no music", ScriptPlayerPause, true, 20}};
    for (const Case& c : kCases) {
        player->setUpdateMode(c.mode);
        if (!c.soundPlayer) player->releaseSoundPlayer();
        uint8_t buffer[16];
        std::memset(buffer, 0xAB, sizeof buffer);
        CHECK_EQUAL(0, player->readRecordedAudio(0, c.divisor, buffer, sizeof buffer));
        int32_t nonZero = 0;
        for (const uint8_t byte : buffer) nonZero += byte != 0 ? 1 : 0;
        CHECK_EQUAL(Outcome(c.name, "0"), Outcome(c.name, std::to_string(nonZero)));
        player->setUpdateMode(ScriptPlayerStop);
        player->resetSoundPlayer();
    }
}

// The seeds of new instances: the seed counter plus the next byte of the engine's generator, the
// counter also moved on by idle ticks; the same sequence after every reset of the seeds.
TEST_F(ScriptPlayerLifecycle, RandomSeedsAreTheCounterAndAByte) {
    RandomGenerator8 bytes;
    bytes.setPosition(0);
    std::vector<int32_t> kept;
    for (int32_t i = 0; i < 6; ++i) kept.push_back(ScriptPlayer::newRandomSeed(true));
    for (int32_t i = 0; i < 6; ++i) CHECK_EQUAL(1 + i + bytes.nextByte(), kept[i]);
    ResetEngineSeeds();
    for (int32_t i = 0; i < 6; ++i) {
        const int32_t seed = ScriptPlayer::newRandomSeed(false);
        CHECK_EQUAL(0, seed % 4);
        CHECK_EQUAL(kept[i] & ~3, seed);
    }
    ResetEngineSeeds();
    CountEngineIdleTick();
    bytes.setPosition(0);
    CHECK_EQUAL(2 + bytes.nextByte(), ScriptPlayer::newRandomSeed(true));
}

TEST_F(ScriptPlayerLifecycle, PerInstanceStateIsTheEditInfoCutToFit) {
    CHECK_EQUAL(0, InsertDef0(*player, 1, 0, L"(sobInstance (editInfo \"{\\\"a\\\":1}\"))"));
    CHECK_EQUAL(0, InsertDef0(*player, 2, 0, L"(sobInstance)"));
    wchar_t buffer[16];
    CHECK_EQUAL(0, player->perInstanceState(1, buffer, 16));
    CHECK_EQUAL("{\"a\":1}", Text(buffer));
    CHECK_EQUAL(0, player->perInstanceState(1, buffer, 4));
    CHECK_EQUAL("{\"a", Text(buffer));
    CHECK_EQUAL(0, player->perInstanceState(2, buffer, 16));
    CHECK_EQUAL("", Text(buffer));
    buffer[0] = L'x';
    CHECK_EQUAL(1, player->perInstanceState(3, buffer, 16));
    CHECK_EQUAL(1, player->perInstanceState(1, buffer, 0));
    CHECK_EQUAL(L'x', buffer[0]);
}

TEST_F(ScriptPlayerLifecycle, UndoRecordsCombine) {
    player->pushEmptyUndoRecord();
    player->pushEmptyUndoRecord();
    player->pushEmptyUndoRecord();
    CHECK_EQUAL(3, Uval::length(player->script()->undoList()));
    CHECK_EQUAL(0, player->combineTopUndoRecords(2));
    CHECK_EQUAL(2, Uval::length(player->script()->undoList()));
    CHECK_EQUAL(1, player->combineTopUndoRecords(3));
    CHECK_EQUAL(2, Uval::length(player->script()->undoList()));
}

TEST_F(ScriptPlayerLifecycle, ShowDurationAndUnusedDefinitions) {
    CHECK_EQUAL(0, InsertDef0(*player, 1, 10, L"(sobInstance)"));
    const SobInstance* instance = player->script()->sobInstanceById(1);
    CHECK_OR_RETURN(instance != nullptr, );
    CHECK_EQUAL(10 + instance->maxVisibleSteps(), player->activeShowDuration());
    CHECK_EQUAL(1, player->removeUnusedSobDef(kDef0));
    player->script()->addSobDefFromText(BuiltInFireworkDef1Text(), 0);
    CHECK_EQUAL(0, player->removeUnusedSobDef(1));
    CHECK(!player->script()->hasSobDef(1));
}

// A paste can read launch groups of a time and its items; anything else is no copy buffer.
TEST_F(ScriptPlayerLifecycle, CopyBufferHasItemsWhenItsLaunchGroupsAreReadable) {
    struct Case {
        const wchar_t* bindings;
        bool hasItems;
    };
    constexpr Case kCases[] = {
        {L"((firstBurstTu 0) (launches (0 (sobInstance (sobDef 0)))))", true},
        {L"((launches (0 (sobInstance (sobDef 0))) (90.0 (sobInstance (sobDef 0)))))", true},
        {L"((launches))", true},
        {L"((firstBurstTu 0) (fireworks (0 1)))", false},
        {L"((launches (sobInstance (sobDef 0))))", false},
        {L"((launches ()))", false},
        {L"((launches (0 sobInstance)))", false},
        {L"((launches (0 ())))", false},
    };
    for (const Case& c : kCases) {
        Uval* tree = NewTreeFromWcs(c.bindings);
        CHECK_OR_RETURN(tree != nullptr, );
        const std::string label = AsciiFromWcs(c.bindings);
        CHECK_EQUAL(Outcome(label, c.hasItems ? "has items" : "none"),
                    Outcome(label, player->copyBufferHasItems(tree) ? "has items" : "none"));
        FreeUval(&tree);
    }
    CHECK(!player->copyBufferHasItems(nullptr));
}

TEST_F(ScriptPlayerLifecycle, SnapshotWindowShowsTheView) {
    WindowApi* window = player->showSnapshotWindow();
    CHECK_OR_RETURN(window != nullptr, );
    CHECK_EQUAL(128, window->clientSize().width);
    CHECK_EQUAL(128, window->clientSize().height);
    window->destroy();
}

// A view the Simulator cannot fit leaves a player without buffers that still plays; a time at
// the end of the clock's range stops there instead of wrapping round, and a negative one
// launches nothing.
TEST_F(ScriptPlayerLifecycle, BadViewsAndTimesAreHarmless) {
    ScriptPlayer* unfit =
        newScriptPlayer(&TheDummyPixelWindow(), 0, -5, 2, Stepper::kVirtualClock, EmptyScriptKind,
                        false, false, 365.76f, ScriptPlayerBottomMargin);
    CHECK(unfit->isInitialised());
    CHECK(unfit->isHibernating());
    CHECK_EQUAL(0, InsertDef0(*unfit, 1, 0, L"(sobInstance)"));
    unfit->setUpdateMode(ScriptPlayerPause);
    unfit->storeTime(-500);
    unfit->runSteps(3);
    CHECK_EQUAL(nullptr, unfit->pobs());
    unfit->storeTime(std::numeric_limits<int32_t>::max() - 5);
    unfit->runSteps(3);
    CHECK(unfit->time() > 0);
    unfit->storeTime(0);
    unfit->updateSimulator();
    unfit->runSteps(2);
    CHECK(unfit->sobInstanceIsLaunched(1) != nullptr);
    DeleteTestScriptPlayer(unfit);
}
