// Tests of inserting fireworks and aggregates: refused insertions change nothing and leave their
// trees with the caller; where an effect time puts the launch; where members go in time and
// place; the aggregate's visible span; one undo for the whole insertion; the player's time as
// the launch time; the tilt.
#include <cmath>
#include <cstdint>

#include "CppUnitLite/TestHarness.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalOwner.h"
#include "engine/ScriptPlayerEditsFixture.h"
#include "values/Uval.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

namespace {

// One insertion's arguments, as a row changes them from a good insertion of a cake of
// definition 1 members, with definition 1 among the extra definitions.
struct Insertion {
    const wchar_t* fireworkDef = nullptr;
    int32_t sobDefId = CakeSobDefId;
    const wchar_t* variation = L"((numComponents 2)(component 0 (zeb 1 1))(component 1 (zeb 1 1)))";
    const wchar_t* extraDefinitions = nullptr;  // null: definition 1 as ((tree) 1)
    Vec3 position{0.0f, 0.0f, -50.0f};
    float tilt = 0.0f;
    int32_t showSteps = kEditShowSteps;
    int32_t launchTime = 900;
};

struct RefusedCase {
    const char* name;
    Insertion insertion;
};

Insertion With(void (*change)(Insertion&)) {
    Insertion insertion;
    change(insertion);
    return insertion;
}

}  // namespace

TEST_F(ScriptPlayerEdits, RefusedInsertionsChangeNothing) {
    const RefusedCase cases[] = {
        {"no show", With([](Insertion& i) { i.showSteps = 0; })},
        {"negative show", With([](Insertion& i) { i.showSteps = -3; })},
        {"time before -1", With([](Insertion& i) { i.launchTime = -2; })},
        {"past the longest show", With([](Insertion& i) { i.launchTime = 7000000; })},
        {"unknown definition", With([](Insertion& i) {
             i.sobDefId = 77;
             i.variation = nullptr;
         })},
        {"no definition tree", With([](Insertion& i) {
             i.fireworkDef = L"(notADefinition 9)";
             i.sobDefId = 9;
             i.variation = nullptr;
         })},
        {"negative count", With([](Insertion& i) { i.variation = L"((numComponents -1))"; })},
        {"count of a symbol", With([](Insertion& i) { i.variation = L"((numComponents many))"; })},
        {"missing component",
         With([](Insertion& i) { i.variation = L"((numComponents 3)(component 0 (zeb 1 1)))"; })},
        {"component without definition", With([](Insertion& i) {
             i.variation = L"((numComponents 1)(component 0 (launchDelayTu 9)))";
         })},
        {"test definition member",
         With([](Insertion& i) { i.variation = L"((numComponents 1)(component 0 (zeb 2 1)))"; })},
        {"second member unknown", With([](Insertion& i) {
             i.variation = L"((numComponents 2)(component 0 (zeb 1 1))(component 1 (zeb 9 1)))";
         })},
        {"bad extra definitions", With([](Insertion& i) { i.extraDefinitions = L"((3))"; })},
        {"position not a number", With([](Insertion& i) { i.position.x = std::nanf(""); })},
        {"tilt not a number", With([](Insertion& i) { i.tilt = std::nanf(""); })},
    };
    // A firework at 900 is selected and one undone insertion can be redone.
    CHECK_EQUAL(0, insertFirework(0, 900, {}));
    const int32_t selected = newestId();
    CHECK_EQUAL(0, insertFirework(0, 1800, {}));
    CHECK_EQUAL(0, player->undo());
    CHECK_EQUAL(0, player->selectSobInstance(selected, false, false));
    const SimpleString before = written();
    const int32_t livePfds = Pfd::liveCount();
    for (const RefusedCase& c : cases) {
        const Insertion& i = c.insertion;
        Uval* tree = i.fireworkDef != nullptr ? NewTreeFromWcs(i.fireworkDef) : nullptr;
        Uval* variation = i.variation != nullptr ? NewTreeFromWcs(i.variation) : nullptr;
        Uval* extra = i.extraDefinitions != nullptr
                          ? NewTreeFromWcs(i.extraDefinitions)
                          : NewDefinitionList({BuiltInFireworkDef1Text()}, 1);
        CHECK_EQUAL(
            1, player->insertSobInstance(tree, i.sobDefId, 1, 0, variation, 0, 0, false, L"", L"",
                                         extra, i.position, 0.0f, false, i.showSteps, -1, false,
                                         false, 0, i.launchTime, i.tilt));
        CHECK_EQUAL(before, written());
        CHECK_EQUAL(1, undoRecords());
        CHECK_EQUAL(1, Uval::length(player->script()->redoList()));
        CHECK_EQUAL(livePfds, Pfd::liveCount());
        CHECK(!player->script()->hasSobDef(1));
        CHECK(player->script()->isSobInstanceSelected(selected));
        // The trees are still the caller's.
        FreeUval(&tree);
        FreeUval(&variation);
        FreeUval(&extra);
    }
}

TEST_F(ScriptPlayerEdits, AnEffectTimeBeforeThePrefireLaunchesAtZero) {
    struct Case {
        int32_t effectTu;
        int32_t launchTu;
    };
    // Definition 0 breaks nowhere: its effect comes six steps, 540 Tu, after its launch.
    constexpr Case kCases[] = {{100, 0}, {540, 0}, {900, 360}, {5410, 4860}};
    for (const Case& c : kCases) {
        CHECK_EQUAL(0, insertFirework(0, c.effectTu, {}, true));
        CHECK_EQUAL(540, instance(newestId())->prefireTu());
        CHECK_EQUAL(c.launchTu, static_cast<int32_t>(instance(newestId())->launchTime()));
    }
}

TEST_F(ScriptPlayerEdits, MembersGoInTimeAndPlaceAfterTheAggregate) {
    player->setUpdateMode(ScriptPlayerStop);
    CHECK_EQUAL(0, insertCake(L"((numComponents 3)(component 0 (zeb 1 1))"
                              L"(component 1 (zeb 1 1)(launchDelayTu 36))"
                              L"(component 2 (zeb 1 1)(launchDelayTu 100)"
                              L"(customizations (:launchPosition #(1.0 2.0 3.0)))))",
                              910, {10.0f, 0.0f, -50.0f}));
    const SobInstance* cake = instance(newestId());
    CHECK_EQUAL(900, static_cast<int32_t>(cake->launchTime()));
    CHECK_EQUAL(3, cake->numChildren());
    // Component i is the child at i; the last has the highest launch.
    constexpr int32_t kLaunches[] = {900, 936, 990};
    int32_t lastEnd = 0;
    for (int32_t i = 0; i < 3; ++i) {
        const SobInstance* member = instance(cake->childId(i));
        CHECK_EQUAL(kLaunches[i], static_cast<int32_t>(member->launchTime()));
        CHECK_EQUAL(cake->id(), member->parentId());
        lastEnd = std::max(lastEnd,
                           static_cast<int32_t>(member->launchStep()) + member->maxVisibleSteps());
    }
    CHECK_EQUAL(lastEnd - 10, cake->maxVisibleSteps());
    const Vec3 moved = instance(cake->childId(2))->launches()[0].position;
    const Vec3 placed = instance(cake->childId(0))->launches()[0].position;
    CHECK(moved.x == 11.0f && moved.y == 2.0f && moved.z == -50.0f);
    CHECK(placed.x == 10.0f && placed.y == 0.0f && placed.z == -50.0f);
}

TEST_F(ScriptPlayerEdits, OneUndoTakesTheWholeInsertion) {
    const SimpleString before = written();
    // Paused, the cake is moved so that its first effect falls on the time: a second record,
    // merged into the insertion's.
    CHECK_EQUAL(0, insertCake(kTwoMembers, 9000));
    CHECK_EQUAL(1, undoRecords());
    CHECK_EQUAL(3, instanceCount());
    CHECK_EQUAL(0, player->undo());
    CHECK_EQUAL(before, written());
    CHECK_EQUAL(0, instanceCount());
}

TEST_F(ScriptPlayerEdits, TheLaunchTimeOfThePlayer) {
    CHECK_EQUAL(0, player->setTime(1000));
    CHECK_EQUAL(0, insertFirework(0, -1, {}));
    CHECK_EQUAL(990, static_cast<int32_t>(instance(newestId())->launchTime()));
}

TEST_F(ScriptPlayerEdits, ATiltTurnsTheLaunch) {
    CHECK_EQUAL(0, insertFirework(0, 900, {}, false, 30.0f));
    const SobInstance* firework = instance(newestId());
    CHECK(firework->isPathCustomizedByUser());
    const Uval* velocity = firework->customizationValue(kwLaunchVelocity);
    CHECK(velocity != nullptr);
    const Vec3 v = velocity->vec3Value();
    // Turned by -30 degrees about z: toward +x, 30 degrees from the vertical.
    CHECK(std::fabs(std::atan2(v.x, v.y) * 180.0f / 3.1415927f - 30.0f) < 1e-3f);
    CHECK(v.z == 0.0f);
}
