// ScriptPlayerFixture: what the ScriptPlayer tests share: the leak check of value cells, the
// engine's seeds reset so that every test draws the same ones whatever ran before it, and the
// test player with its disposal.
#pragma once

#include <cstdint>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/Pob.h"
#include "definitions/Script.h"
#include "definitions/SharedSimulationDefinitions.h"
#include "definitions/SobInstance.h"
#include "engine/EngineCounters.h"
#include "engine/ScriptPlayer.h"
#include "platform/DummyPixelWindow.h"
#include "simulation/Shell.h"
#include "values/Uval.h"

struct ScriptPlayerFixture : TestFixture {
    int32_t uvals = 0;

    void setUp() override {
        ResetEngineSeeds();
        uvals = Uval::numUvals();
    }
    void tearDown() override { CHECK_EQUAL(uvals, Uval::numUvals()); }
};

// The test player of the script kind: 128 x 128 pixels on the dummy window, clocks on their
// virtual time, portrait, awake, a scene 365.76 m high above a bar of 94 pixels, paused.
inline ScriptPlayer* NewPausedTestScriptPlayer(int32_t scriptKind) {
    return newScriptPlayer(&TheDummyPixelWindow(), 128, 128, 2, Stepper::kVirtualClock, scriptKind,
                           true, false, 365.76f, ScriptPlayerBottomMargin);
}

// The test player with an empty Script, stopped.
inline ScriptPlayer* NewTestScriptPlayer() {
    ScriptPlayer* player = NewPausedTestScriptPlayer(EmptyScriptKind);
    player->setUpdateMode(ScriptPlayerStop);
    return player;
}

// Deletes the player, then lets go of the shell and trail definitions that only the factories
// still hold, so that the leak check counts none of them.
inline void DeleteTestScriptPlayer(ScriptPlayer* player) {
    deleteScriptPlayer(player);
    ShellDefFactory::instance()->releaseUnused();
    TrailDefFactory::instance()->releaseUnused();
}

// Adds definition 0 (a rising star with its trail) and definition 1 (a fountain whose sparks are
// shells too) to the player's Script.
inline Result AddTestFireworkDefs(ScriptPlayer& player) {
    if (player.script()->addSobDefFromText(BuiltInFireworkDef0Text(), 0) != Ok) return 1;
    return player.script()->addSobDefFromText(BuiltInFireworkDef1Text(), 0);
}

// An instance of the definition launched at the step from x metres along the launch line.
inline Result InsertTestFirework(ScriptPlayer& player, int32_t id, int32_t sobDefId, int32_t step,
                                 float x) {
    const std::wstring pcs =
        L"(sobInstance (:launchPosition #(" + std::to_wstring(x) + L" 0.0 0.0)))";
    return player.script()->insertSobInstanceFromText(
        id, nullptr, sobDefId, static_cast<uint32_t>(step * StepTu), pcs.c_str());
}

// The test show over the definitions: rising stars and, every third, a fountain, launched every
// seven steps from step 0 to 196 across the site.
inline Result InsertTestShow(ScriptPlayer& player) {
    for (int32_t i = 0; i < 29; ++i) {
        if (InsertTestFirework(player, i + 1, i % 3 == 2 ? 1 : 0, i * 7,
                               static_cast<float>(i % 9) * 20.0f - 80.0f) != Ok) {
            return 1;
        }
    }
    return Ok;
}

// The fixture of the tests that launch fireworks: the player the test makes in its setUp goes
// in tearDown, and with it everything in flight, every instance and every shell.
struct ScriptPlayerLaunchingFixture : ScriptPlayerFixture {
    ScriptPlayer* player = nullptr;
    int32_t pobs = 0;
    int32_t instances = 0;
    int32_t shells = 0;

    void setUp() override {
        ScriptPlayerFixture::setUp();
        pobs = Pob::liveCount();
        instances = SobInstance::liveCount();
        shells = Shell::liveCount();
    }
    void tearDown() override {
        DeleteTestScriptPlayer(player);
        player = nullptr;
        CHECK_EQUAL(pobs, Pob::liveCount());
        CHECK_EQUAL(instances, SobInstance::liveCount());
        CHECK_EQUAL(shells, Shell::liveCount());
        ScriptPlayerFixture::tearDown();
    }
};
