// Tests of the built-in definitions' texts and of the definition number: each text reads as a
// definition list of its own number; the instance and script texts; new scripts of each kind.
#include <vector>
#include "CppUnitLite/TestHarness.h"

#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/DefinitionTestHelpers.h"
#include "definitions/Pfd.h"
#include "definitions/Script.h"
#include "definitions/ScriptTestHelpers.h"
#include "definitions/SobDefId.h"
#include "definitions/SobInstance.h"
#include "values/AttributeList.h"
#include "values/Symbol.h"
#include "values/Uval.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

// Checks that the built-in texts parse into lists with the expected numbers, lengths and values,
// and that scripts built from them hold the right definitions and launches. The first three tests
// turn texts into trees and compare Uval::numUvals before and after, so a tree that is not freed
// makes them fail. The last two work on whole scripts and check the definition list, the step
// buckets and what an instance takes from its definition.
TEST(BuiltInFireworkDefTextsReadAsTheirNumbers) {
    struct Case {
        const wchar_t* text;
        int32_t id;
        int32_t elements;
    };
    // The lengths count the head symbol and the number as well: the Group has 9 lists after those
    // two, which makes 11.
    const Case kCases[] = {
        {BuiltInFireworkDef0Text(), 0, 20}, {BuiltInFireworkDef1Text(), 1, 13},
        {BuiltInFireworkDef2Text(), 2, 20}, {BuiltInGroupDefText(), 42, 11},
        {BuiltInCakeDefText(), 44, 26},     {BuiltInChainDefText(), 45, 18},
    };
    const int32_t cells = Uval::numUvals();
    for (const Case& c : kCases) {
        Uval* tree = NewTreeFromWcs(c.text);
        CHECK_EQUAL(c.id, SobDefIdFromPfd(tree));
        CHECK_EQUAL(c.elements, Uval::length(tree));
        FreeUval(&tree);
    }
    CHECK_EQUAL(cells, Uval::numUvals());
}

TEST(SobDefIdsOfDefinitionChains) {
    struct Case {
        const wchar_t* text;
        int32_t id;
    };
    // Both fireworkDef and sobDef are accepted as heads, and a fraction is cut off, so 7.9 gives
    // 7. A missing number, a string, another head or a number in first place gives -1.
    constexpr Case kCases[] = {
        {L"(fireworkDef 3 (name \"a\"))", 3},
        {L"(sobDef 44)", 44},
        {L"(fireworkDef 7.9)", 7},
        {L"(fireworkDef)", -1},
        {L"(fireworkDef \"3\")", -1},
        {L"(fireworkInstance 3)", -1},
        {L"(3 fireworkDef)", -1},
    };
    const int32_t cells = Uval::numUvals();
    for (const Case& c : kCases) {
        Uval* tree = NewTreeFromWcs(c.text);
        CHECK_EQUAL(c.id, SobDefIdFromPfd(tree));
        FreeUval(&tree);
    }
    CHECK_EQUAL(-1, SobDefIdFromPfd(nullptr));
    CHECK_EQUAL(cells, Uval::numUvals());
}

TEST(BuiltInInstanceAndScriptTexts) {
    // The nearest values outside the ranges: definition 3, and the seeds just below 131 and just
    // above 135.
    CHECK_EQUAL(nullptr, BuiltInFireworkInstanceText(3, 131));
    CHECK_EQUAL(nullptr, BuiltInFireworkInstanceText(0, 130));
    CHECK_EQUAL(nullptr, BuiltInFireworkInstanceText(0, 136));
    CHECK_EQUAL(
        "(fireworkInstance (fireworkDef 2) (randomSeed 135) (:launchPosition "
        "#(-20.0 0.0 0.0)))",
        AsciiFromWcs(BuiltInFireworkInstanceText(2, 135)).c_str());
    const int32_t cells = Uval::numUvals();
    for (const int32_t id : {0, 1, 2}) {
        for (int32_t seed = BuiltInFirstSeed; seed <= BuiltInLastSeed; ++seed) {
            Uval* pcs = NewTreeFromWcs(BuiltInFireworkInstanceText(id, seed));
            CHECK_EQUAL(id, attributeIntValue(pcs, symFireworkDef, -1));
            CHECK_EQUAL(seed, attributeIntValue(pcs, symRandomSeed, -1));
            FreeUval(&pcs);
        }
    }
    Uval* script = NewTreeFromWcs(BuiltInTestScriptText());
    const Uval* fireworks = script->findAttributeBinding(symFireworks);
    // A binding is the whole list with its head, so the first cell after the head holds the pair
    // (2 1).
    const Uval* pair = fireworks != nullptr && fireworks->cdr() != nullptr
                           ? fireworks->cdr()->listValue()
                           : nullptr;
    CHECK_OR_RETURN(pair != nullptr && pair->cdr() != nullptr, );
    CHECK_EQUAL(2, pair->intValue());
    CHECK_EQUAL(1, pair->cdr()->intValue());
    const Uval* launches = script->findAttributeBinding(symLaunches);
    CHECK_OR_RETURN(launches != nullptr, );
    // Counting from the cdr leaves out the head symbol, so the result is the number of launches
    // alone.
    CHECK_EQUAL(5, Uval::length(launches->cdr()));
    int32_t time = 0x10;
    int32_t seed = BuiltInFirstSeed;
    for (const Uval* launch = launches->cdr(); launch != nullptr; launch = launch->cdr()) {
        CHECK_EQUAL(time, launch->listValue()->intValue());
        // A launch is a time followed by an instance, so the second cell holds the instance list.
        const Uval* pcs = launch->listValue()->cdr()->listValue();
        CHECK_EQUAL(seed, attributeIntValue(pcs, symRandomSeed, -1));
        time += 0x10;
        ++seed;
    }
    // The pair and the launches lead into this tree, so it is freed only after the last check on
    // them.
    FreeUval(&script);
    CHECK_EQUAL(cells, Uval::numUvals());
}

// Holds the checks that several kinds of script share; each takes the script to look at as an
// argument.
struct NewScriptFixture : ScriptFixtureBase {
    // The definition ids of the script's list, in order.
    static std::vector<int32_t> SobDefIds(const Script& of) {
        std::vector<int32_t> ids;
        for (const Pfd* pfd = of.firstSobDef(); pfd != nullptr; pfd = pfd->next()) {
            ids.push_back(pfd->sobDefId());
        }
        return ids;
    }
    // Each bucket's instance count from step 0 on, and the definition of the instances.
    static void CheckTestFireworks(const Script& of, int32_t sobDefId) {
        for (int32_t step = 0; step < of.numBuckets(); ++step) {
            // Launches stand at 16, 32, 48, 64 and 80. Step 0 is a multiple of 16 too, so it has
            // to be excluded by itself.
            const uint32_t expected = step > 0 && step % 16 == 0 && step <= 80 ? 1 : 0;
            CHECK_EQUAL(expected, of.countSobInstancesAtStep(step, ScriptFilterAll));
            if (expected == 1) CHECK_EQUAL(sobDefId, of.bucket(step).first->sobDefId());
        }
        // Buckets run from step 0 to the last launch at 80, which makes 81.
        CHECK_EQUAL(81, of.numBuckets());
    }
};

TEST_F(NewScript, KindsHoldTheBuiltInDefinitionsAndTestFireworks) {
    // The argument is a kind and not a definition number: kind 1 launches definition 0, kind 2
    // definition 1 and kind 3 definition 2, while kind 0 has only the three definitions that hold
    // other items.
    Script* empty = NewScript(0);
    CHECK(SobDefIds(*empty) == (std::vector<int32_t>{45, 44, 42}));
    CHECK_EQUAL(1, empty->sobDefVersion(42));
    CHECK_EQUAL(0, empty->countSobInstancesAtStep(0, ScriptFilterAll));
    CHECK_EQUAL(ShowModelMagic, empty->magic());
    CHECK_EQUAL(2, empty->showChangeCount());
    DeleteScript(empty);
    Script* fountains = NewScript(2);
    CHECK(SobDefIds(*fountains) == (std::vector<int32_t>{45, 44, 42, 1, 0}));
    CheckTestFireworks(*fountains, 1);
    // Definition 0 is in this list too but has no instance, so only definition 1 counts as used.
    CHECK_EQUAL(1, fountains->countUsedSobDefs());
    DeleteScript(fountains);
    Script* stars = NewScript(1);
    CheckTestFireworks(*stars, 0);
    CHECK_EQUAL(0, stars->sobDefVersion(0));
    // The star launched at 16 lasts the 40 + 7 = 47 steps of its definition and so ends at 63; the
    // margin adds 6.
    CHECK_EQUAL(63, stars->bucket(16).endStep);
    CHECK_EQUAL(69, stars->bucket(16).endStepWithMargin);
    DeleteScript(stars);
    Script* uncached = NewScript(3);
    CHECK(SobDefIds(*uncached) == (std::vector<int32_t>{45, 44, 42, 2}));
    CheckTestFireworks(*uncached, 2);
    CHECK_EQUAL(nullptr, uncached->cachedConfigInterpreter(2, nullptr));
    DeleteScript(uncached);
}

TEST_F(NewScript, DevicesConfigureFromTheirTexts) {
    // The instance text has no labels of its own, so the name and the number of visible steps
    // checked below come from the definition's starting values.
    CHECK_EQUAL(0, insert(1, CakeSobDefId, 0, L"(sobInstance)"));
    const SobInstance* cake = script->sobInstanceById(1);
    CHECK_OR_RETURN(cake != nullptr && cake->numLaunches() == 1, );
    // The Cake's launch names shellDef -1, which gives no shell definition.
    CHECK_EQUAL(nullptr, cake->launchShellDef());
    CHECK(cake->launches()[0].position.x == 0.0f && cake->launches()[0].position.y == 0.0f);
    CHECK(cake->launchVelocity().x == 0.0f && cake->launchVelocity().y == 3.1234f &&
          cake->launchVelocity().z == 0.0f);
    CHECK_EQUAL(540, cake->prefireTu());
    CHECK_EQUAL(1, cake->maxVisibleSteps());
    CHECK_EQUAL("Cake", AsciiFromWcs(cake->name()->name).c_str());
    CHECK_EQUAL(0, insert(2, GroupSobDefId, 0, L"(sobInstance)"));
    CHECK_EQUAL("Name", AsciiFromWcs(script->sobInstanceById(2)->name()->name).c_str());
    CHECK_EQUAL(0, insert(3, 45, 0, L"(sobInstance)"));
    const SobInstance* chain = script->sobInstanceById(3);
    CHECK_EQUAL("Chain", AsciiFromWcs(chain->name()->name).c_str());
    CHECK(chain->hasZeroLaunchVelocity());
}
