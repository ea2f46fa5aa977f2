// ScriptTestHelpers: the fixture of the Script tests: a Script of the built-in Group, Cake and
// Chain definitions plus built-in definition 0, deleted after each test, with the live counts of
// cells, trail and shell definitions, sob instances and pfds compared with those before it.
#pragma once

#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/Pfd.h"
#include "definitions/Script.h"
#include "definitions/SharedSimulationDefinitions.h"
#include "definitions/SobInstance.h"
#include "simulation/ShellDef.h"
#include "simulation/TrailDef.h"
#include "values/Uval.h"

struct ScriptFixtureBase : TestFixture {
    Script* script = nullptr;
    int32_t uvals = 0;
    int32_t trailDefs = 0;
    int32_t shellDefs = 0;
    int32_t instances = 0;
    int32_t pfds = 0;

    void setUp() override {
        ReleaseSharedSimulationDefinitions();
        uvals = Uval::numUvals();
        trailDefs = TrailDef::liveCount();
        shellDefs = ShellDef::liveCount();
        instances = SobInstance::liveCount();
        pfds = Pfd::liveCount();
        script = NewScript(4);
        CHECK_EQUAL(0, script->addSobDefFromText(BuiltInFireworkDef0Text(), 0));
    }
    void tearDown() override {
        DeleteScript(script);
        ReleaseSharedSimulationDefinitions();
        CHECK_EQUAL(uvals, Uval::numUvals());
        CHECK_EQUAL(trailDefs, TrailDef::liveCount());
        CHECK_EQUAL(shellDefs, ShellDef::liveCount());
        CHECK_EQUAL(instances, SobInstance::liveCount());
        CHECK_EQUAL(pfds, Pfd::liveCount());
    }

    // Inserts the instance at the launch step with the pcs text.
    Result insert(int32_t id, int32_t sobDefId, uint32_t step, const wchar_t* pcs) {
        return script->insertSobInstanceFromText(id, nullptr, sobDefId, step * StepTu, pcs);
    }
    // The items of a full filtered iteration.
    int32_t iterated(int32_t filter) {
        int32_t items = 0;
        for (script->beginIteration(filter); script->iterationItem() != nullptr;
             script->advanceIteration()) {
            ++items;
        }
        return items;
    }
};
