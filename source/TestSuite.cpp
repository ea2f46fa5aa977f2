// The suite runner and the wrapped stand-alone unit tests.
#include "TestSuite.h"

#include <cstdio>

#include "CppUnitLite/TestHarness.h"
#include "TestResultLog.h"
#include "app/FireworksAppTest.h"
#include "app/LocalUserAccountServiceUnitTest.h"
#include "app/LocalZebServiceUnitTest.h"
#include "app/TaskManagerUnitTest.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/ConfigInterpreterUnitTest.h"
#include "definitions/FireworkDefKeywords.h"
#include "definitions/LabelEvaluator.h"
#include "definitions/Pfd.h"
#include "definitions/PobUnitTest.h"
#include "definitions/Script.h"
#include "definitions/ScriptUnitTest.h"
#include "definitions/SobInstance.h"
#include "engine/FireWindowUnitTest.h"
#include "engine/ScriptPlayerUnitTest.h"
#include "engine/SoundPlayerTest.h"
#include "engine/StepperUnitTest.h"
#include "maths/Common.h"
#include "maths/FloorIntFromFloat.h"
#include "maths/MathsUnitTests.h"
#include "pixmaps/Bottlenecks.h"
#include "pixmaps/Pixel.h"
#include "platform/DataDirectory.h"
#include "platform/FileUnitTests.h"
#include "platform/HiResTimer.h"
#include "platform/RunningTestSuite.h"
#include "platform/StackWindowDbl.h"
#include "platform/Win32DatabaseTests.h"
#include "platform/WindowTestDoubles.h"
#include "platform/WindowUnitTests.h"
#include "plugin/MozillaPluginTest.h"
#include "simulation/ShellUnitTests.h"
#include "simulation/SimulationUnitTests.h"
#include "simulation/TrailDefUnitTests.h"
#include "values/CommonStringTests.h"
#include "values/ExpressionUnitTest.h"
#include "values/GrowBuffer.h"
#include "values/Log.h"
#include "values/ParserUnitTest.h"
#include "values/StringLocalizerTests.h"
#include "values/SymbolTable.h"
#include "values/TextEncoding.h"
#include "values/Uval.h"
#include "values/UvalReader.h"
#include "values/WcsUnitTest.h"

namespace {

// Calling each anchor keeps its test file, and the tests it registers, in the linked program.
void CallLinkAnchors() {
    SoundPlayerTestAnchor();
    BottlenecksTestAnchor();
    RegisterPixelTests();
    StringLocalizerTestsAnchor();
    CommonStringTestsAnchor();
    Win32DatabaseTestsAnchor();
    MozillaPluginTestAnchor();
    LinkFireworksAppTests();
}

void LogChars(const char* text, int32_t length) {
    wchar_t* wide = NewByteWcsFromChars(text, length);
    LogWcs(wide);
    FreeWcs(&wide);
}

}  // namespace

void PrewarmTestSuite() {
    // What the system otherwise makes on first use and keeps for the run (interned names, the
    // keyword lists) is made before any fixture counts the live cells.
    for (const wchar_t* text :
         {BuiltInFireworkDef0Text(), BuiltInFireworkDef1Text(),
          L"(fireworkInstance (fireworkDef 1) (randomSeed 131) (:launchPosition #(-20.0 0.0 "
          L"0.0)))"}) {
        Uval* tree = NewTreeFromWcs(text);
        FreeUval(&tree);
    }
    InitFireworkDefKeywordLists();
    InitExpressionFunctionSymbols();
    // A sob instance of built-in definition 0, configured from its text, interns its display
    // names and what evaluating the definition interns.
    if (Pfd* pfd = NewPfdFromText(BuiltInFireworkDef0Text(), 0, nullptr, nullptr)) {
        if (SobInstance* instance = pfd->newSobInstanceFromTextWithNewId(
                L"(fireworkInstance (fireworkDef 0) (randomSeed 131))", 0, nullptr)) {
            instance->release();
        }
        pfd->release();
    }
    // New scripts parse the built-in Group, Cake and Chain and configure the test fireworks.
    for (const int32_t kind : {1, 2, 3}) DeleteScript(NewScript(kind));
    // The strings of the label evaluator's self-test, which compares raw cell counts.
    for (const wchar_t* text : {L"5.0 ", L"5", L"5.0x", L"5.0d"}) internSymbol(text);
    // The error text of the definition service's self-test, which compares raw cell counts too.
    PrewarmLocalZebServiceUnitTest();
    // The tests find their data, and write their files, under the data directory.
    FindDataDirectory();
}

bool RunTestSuiteWith(TestResultLog& log, const std::function<bool(const Test&)>& accepts) {
    HiResTimer runTimer;
    CallLinkAnchors();
    PrewarmTestSuite();
    SetRunningTestSuite(true);
    TestRegistry::instance().runIf(log, accepts);
    SetRunningTestSuite(false);
    char line[512];
    const int length =
        std::snprintf(line, sizeof line, "Total time: %.0fms\n", runTimer.elapsed() * 1000.0);
    LogChars(line, length);
    return log.failureCount() != 0;
}

bool RunTestSuite(bool numberZeroOnly) {
    TestResultLog log;
    if (numberZeroOnly) {
        return RunTestSuiteWith(log, [](const Test& test) { return test.getNumber() == 0; });
    }
    return RunTestSuiteWith(log, [](const Test&) { return true; });
}

// The wrapped stand-alone unit tests, in their registration order; the registry runs them in the
// reverse of this order.
TEST_NUMBERED(FloorUnitTest, 0) {
    CHECK(Ok == FloorUnitTest());
}

TEST_NUMBERED(WcsUnitTest, 0) {
    CHECK(Ok == WcsUnitTest());
}

TEST_NUMBERED(ExpressionUnitTest, 0) {
    CHECK(Ok == ExpressionUnitTest());
}

TEST_NUMBERED(RandomUnitVectorGeneratorUnitTest, 0) {
    CHECK(Ok == RandomUnitVectorGeneratorUnitTest());
}

TEST_NUMBERED(GrowBufferUnitTest, 0) {
    CHECK(Ok == GrowBufferUnitTest());
}

TEST_NUMBERED(SphereBreakPatternUnitTest, 0) {
    CHECK(Ok == SphereBreakPatternUnitTest());
}

TEST_NUMBERED(FireWindowEditingUnitTest, 0) {
    CHECK(Ok == FireWindowEditingUnitTest());
}

TEST_NUMBERED(FireWindowEngineApiUnitTest, 1) {
    CHECK(Ok == FireWindowEngineApiUnitTest());
}

TEST_NUMBERED(FireWindowEngineApiInsertUnitTest, 0) {
    CHECK(Ok == FireWindowEngineApiInsertUnitTest());
}

TEST_NUMBERED(SymbolUnitTest, 0) {
    CHECK(Ok == SymbolUnitTest());
}

TEST_NUMBERED(Random8UnitTest, 1) {
    CHECK(Ok == Random8UnitTest());
}

TEST_NUMBERED(BumpUnitTest, 0) {
    CHECK(Ok == BumpUnitTest());
}

TEST_NUMBERED(ParserUnitTest, 0) {
    CHECK(Ok == ParserUnitTest());
}

TEST_NUMBERED(ConfigInterpreterUnitTest, 0) {
    CHECK(Ok == ConfigInterpreterUnitTest());
}

TEST_NUMBERED(LabelEvaluatorUnitTest, 0) {
    CHECK(Ok == LabelEvaluatorUnitTest());
}

TEST_NUMBERED(Vec3UnitTest, 0) {
    CHECK(Ok == Vec3UnitTest());
}

TEST_NUMBERED(StackWindowDblUnitTest, 0) {
    CHECK(Ok == StackWindowDblUnitTest());
}

TEST_NUMBERED(NormalizeIntensityUnitTest, 0) {
    CHECK(Ok == NormalizeIntensityUnitTest());
}

TEST_NUMBERED(TrailDefUnitTest, 0) {
    CHECK(Ok == TrailDefUnitTest());
}

TEST_NUMBERED(TrailDefHandleUnitTest, 0) {
    CHECK(Ok == TrailDefHandleUnitTest());
}

TEST_NUMBERED(TrailDefFactoryUnitTest, 0) {
    CHECK(Ok == TrailDefFactoryUnitTest());
}

TEST_NUMBERED(TrailDef3x3UnitTest, 0) {
    CHECK(Ok == TrailDef3x3UnitTest());
}

TEST_NUMBERED(ShellDefUnitTest, 0) {
    CHECK(Ok == ShellDefUnitTest());
}

TEST_NUMBERED(ShellUnitTest, 0) {
    CHECK(Ok == ShellUnitTest());
}

TEST_NUMBERED(SimulatorUnitTest, 0) {
    CHECK(Ok == SimulatorUnitTest());
}

TEST_NUMBERED(WindGeneratorUnitTest, 0) {
    CHECK(Ok == WindGeneratorUnitTest());
}

TEST_NUMBERED(PobUnitTest, 0) {
    CHECK(Ok == PobUnitTest());
}

TEST_NUMBERED(ScriptUnitTest, 0) {
    CHECK(Ok == ScriptUnitTest());
}

TEST_NUMBERED(ScriptSelectionSetUnitTest, 0) {
    CHECK(Ok == ScriptSelectionSetUnitTest());
}

TEST_NUMBERED(ScriptPlayerUnitTest, 1) {
    CHECK(Ok == ScriptPlayerUnitTest());
}

TEST_NUMBERED(ShellDefFactoryUnitTest, 0) {
    CHECK(Ok == ShellDefFactoryUnitTest());
}

TEST_NUMBERED(StepperUnitTest, 0) {
    CHECK(Ok == StepperUnitTest());
}

TEST_NUMBERED(FileUnitTest, 0) {
    CHECK(Ok == FileUnitTest());
}

TEST_NUMBERED(PerformanceReadTreeTest, 0) {
    CHECK(Ok == PerformanceReadTreeTest());
}

TEST_NUMBERED(LoadBinaryFileOptionallyCompressedTestUncompressedData, 0) {
    CHECK(Ok == LoadBinaryFileOptionallyCompressedTestUncompressedData());
}

TEST_NUMBERED(LoadBinaryFileOptionallyCompressedTestCompressedData, 0) {
    CHECK(Ok == LoadBinaryFileOptionallyCompressedTestCompressedData());
}

TEST_NUMBERED(FireworksAppApiOpenShowUnitTest, 0) {
    CHECK(Ok == FireworksAppApiOpenShowUnitTest());
}

TEST_NUMBERED(LocalUserAccountServiceUnitTest, 0) {
    CHECK(Ok == LocalUserAccountServiceUnitTest());
}

TEST_NUMBERED(LocalZebServiceUnitTest, 0) {
    CHECK(Ok == LocalZebServiceUnitTest());
}

TEST_NUMBERED(TaskManagerUnitTest, 0) {
    CHECK(Ok == TaskManagerUnitTest());
}

TEST_NUMBERED(Win32WindowUnitTest, 0) {
    CHECK(Ok == Win32WindowUnitTest());
}

// On the fake desktop the window has an in-memory menu bar, so both parts of the test run.
TEST_NUMBERED(PixelWindowUnitTest, 0) {
    FakeDesktop desktop;
    LogCapture log;
    CHECK(Ok == PixelWindowUnitTest());
    CHECK_EQUAL("[Passed] Test 1: Add/remove menus.\n[Passed] Test 2: Changing menu information.\n",
                log.stop().c_str());
    CHECK(desktop.lastWindow_ == nullptr);
}

TEST_NUMBERED(FireWindowUnitTest, 1) {
    CHECK(Ok == FireWindowUnitTest());
}

TEST_NUMBERED(LaunchVelocitySolverUnitTest, 1) {
    CHECK(Ok == LaunchVelocitySolverUnitTest());
}
