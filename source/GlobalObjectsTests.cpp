// Tests of the start-up function and its release twin: what they build, in which classes, and
// that a release followed by a new start-up leaves the process as it was.
#include "CppUnitLite/TestHarness.h"
#include "GlobalObjects.h"
#include "TestSuite.h"
#include "engine/EngineCounters.h"
#include "engine/FireWindow.h"
#include "engine/ScriptPlayerFixture.h"
#include "maths/RandomGenerator8.h"
#include "plugin/FakeBrowser.h"
#include "plugin/PluginGlobals.h"
#include "plugin/PluginSeams.h"
#include "values/SymbolTable.h"
#include "values/UvalNaryCombiners.h"
#include "values/WellKnownSymbols.h"

struct GlobalObjectsFixture : TestFixture {
    // Whatever a test did, the suite goes on with the objects built.
    void tearDown() override { ConstructGlobalObjects(RunTestSuite); }
};

namespace {

template <class Combiner>
bool IsCombiner(NaryOperator op) {
    return dynamic_cast<const Combiner*>(GlobalCombiner(op)) != nullptr;
}

}  // namespace

TEST_F(GlobalObjects, StartUpBuildsOneCombinerPerOperation) {
    CHECK(IsCombiner<PlusCombiner>(NaryOperator::Plus));
    CHECK(IsCombiner<MinusCombiner>(NaryOperator::Minus));
    CHECK(IsCombiner<TimesCombiner>(NaryOperator::Times));
    CHECK(IsCombiner<DivideCombiner>(NaryOperator::Divide));
    CHECK(IsCombiner<MaxCombiner>(NaryOperator::Max));
    CHECK(IsCombiner<MinCombiner>(NaryOperator::Min));
    CHECK(IsCombiner<OrCombiner>(NaryOperator::Or));
    CHECK(IsCombiner<AndCombiner>(NaryOperator::And));
}

TEST_F(GlobalObjects, ReleaseAndRebuildKeepTheSymbols) {
    const UvalNaryCombinerApi* plus = GlobalCombiner(NaryOperator::Plus);
    ConstructGlobalObjects(RunTestSuite);
    CHECK_EQUAL(GlobalCombiner(NaryOperator::Plus), plus);

    Symbol* const showDuration = symShowDuration;
    const int32_t numSymbols = numDefaultTableSymbols();
    DestroyGlobalObjects();
    CHECK_EQUAL(GlobalCombiner(NaryOperator::Plus), nullptr);
    CHECK_EQUAL(GlobalCombiner(NaryOperator::And), nullptr);
    CHECK_EQUAL(symShowDuration, showDuration);

    ConstructGlobalObjects(RunTestSuite);
    CHECK(IsCombiner<PlusCombiner>(NaryOperator::Plus));
    CHECK(IsCombiner<AndCombiner>(NaryOperator::And));
    CHECK_EQUAL(symShowDuration, showDuration);
    CHECK_EQUAL(numDefaultTableSymbols(), numSymbols);
}

// Start-up numbers the show players and the tasks from 1 and starts the seed maker at its
// counter's 1.
TEST_F(GlobalObjects, StartUpNumbersTheFirstShowPlayerOne) {
    DestroyGlobalObjects();
    ConstructGlobalObjects(RunTestSuite);
    ScriptPlayer* first = NewTestScriptPlayer();
    ScriptPlayer* second = NewTestScriptPlayer();
    CHECK_EQUAL(1, first->serial());
    CHECK_EQUAL(2, second->serial());
    DeleteTestScriptPlayer(second);
    DeleteTestScriptPlayer(first);
    RandomGenerator8 bytes;
    CHECK_EQUAL(1 + bytes.nextByte(), ScriptPlayer::newRandomSeed(true));
    // Task ids count from 1: 0 names no task.
    CHECK_EQUAL(1, TakeTaskSerial());
    CHECK_EQUAL(2, TakeTaskSerial());
}

// The plug-in's rows: its offscreen buffer empty, its window 0 by 0, the fake browser's call log
// of empty texts, and the suite within reach of the page's runTestSuite.
TEST_F(GlobalObjects, StartUpBuildsThePluginsObjects) {
    DestroyGlobalObjects();
    CHECK_EQUAL(false, PluginGlobalsBuilt());
    CHECK_EQUAL(nullptr, fakeBrowserCalls);
    CHECK(InstalledTestSuiteRunner() == nullptr);
    CHECK(InstalledDebugTestSuiteRunner() == nullptr);
    ConstructGlobalObjects(RunTestSuite);
    CHECK_EQUAL(true, PluginGlobalsBuilt());
    const PluginGlobals& plugin = ThePluginGlobals();
    CHECK_EQUAL(false, plugin.offscreen->isCreated());
    CHECK_EQUAL(0, plugin.offscreen->pixmap().width);
    CHECK_EQUAL(0, plugin.windowSize.width);
    CHECK_EQUAL(0, plugin.windowSize.height);
    CHECK_EQUAL(nullptr, plugin.instance);
    CHECK_EQUAL(0, fakeBrowserCallCount);
    for (int32_t i = 0; i < kFakeBrowserCallCapacity; ++i) CHECK_EQUAL("", fakeBrowserCalls[i]);
    CHECK(InstalledTestSuiteRunner() == RunTestSuite);
    CHECK(InstalledDebugTestSuiteRunner() == RunTestSuite);
}
