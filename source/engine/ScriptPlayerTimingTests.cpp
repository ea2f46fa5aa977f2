// Tests of moving the selection in time: the grid, the ends of the show, the members of a cake
// moving with it, and roots snapping onto the cue markers their effects fall on.
#include <cstdint>

#include "CppUnitLite/TestHarness.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalOwner.h"
#include "engine/ScriptPlayerEditsFixture.h"
#include "values/Uval.h"
#include "values/UvalReader.h"

TEST_F(ScriptPlayerEdits, MovingTheSelectionInTime) {
    struct Case {
        int32_t from;
        int32_t shift;
        uint32_t showEnd;
        int32_t to;
    };
    constexpr Case kCases[] = {
        {900, 35, 216000, 918},     // 935 rounded down to the grid
        {900, -35, 216000, 864},    // 865, down to the grid toward earlier times
        {900, -100000, 216000, 0},  // never before the show
        {900, 5000, 900, 810},      // the last start of a show of ten steps
        {900, 5000, 50, 5886},      // a show shorter than a step sets no last start
        {4500, 0, 3000, 2880},      // a time past the last start is brought back to it
    };
    for (const Case& c : kCases) {
        player->reset();
        CHECK_EQUAL(0, insertFirework(0, c.from, {}));
        CHECK_EQUAL(0, player->moveSelectionInTime(c.shift, c.showEnd, nullptr, false, false));
        CHECK_EQUAL(c.to, static_cast<int32_t>(instance(newestId())->launchTime()));
    }
    player->clearSelection();
    CHECK_EQUAL(1, player->moveSelectionInTime(90, 216000, nullptr, false, false));
}

TEST_F(ScriptPlayerEdits, ACakeMovesWithItsMembers) {
    player->setUpdateMode(ScriptPlayerStop);
    CHECK_EQUAL(0, insertCake(kTwoMembers, 900));
    const SobInstance* cake = instance(newestId());
    const int32_t first = cake->childId(0);
    const int32_t second = cake->childId(1);
    CHECK_EQUAL(0, player->moveSelectionInTime(-360, 216000, nullptr, false, false));
    CHECK_EQUAL(540, static_cast<int32_t>(instance(cake->id())->launchTime()));
    CHECK_EQUAL(540, static_cast<int32_t>(instance(first)->launchTime()));
    CHECK_EQUAL(900, static_cast<int32_t>(instance(second)->launchTime()));
    CHECK_EQUAL(2, undoRecords());
}

TEST_F(ScriptPlayerEdits, RootsSnapOntoCueMarkers) {
    // Definition 0's effect comes 540 Tu after its launch.
    const UvalOwner markers(NewTreeFromWcs(L"((1440 7) (900.0 5) (2000 8))"));
    Script& script = *player->script();
    CHECK_EQUAL(0, script.addSobDefFromText(BuiltInFireworkDef0Text(), 1));
    CHECK_EQUAL(0, script.insertSobInstanceFromText(30, nullptr, 0, 360,
                                                    L"(sobInstance (sobDef 0) (cueMarkerId 5))"));
    struct Case {
        int32_t shift;
        int32_t launch;
        int32_t marker;
    };
    constexpr Case kCases[] = {
        {540, 900, 7},   // the effect falls on 1440: marker 7, leaving marker 5
        {18, 918, 0},    // off every marker: none
        {-558, 360, 5},  // back on 900, which the list gives as a float
    };
    CHECK_EQUAL(0, player->selectSobInstance(30, false, false));
    for (const Case& c : kCases) {
        CHECK_EQUAL(0, player->moveSelectionInTime(c.shift, 216000, markers.chain, true, false));
        CHECK_EQUAL(c.launch, static_cast<int32_t>(instance(30)->launchTime()));
        CHECK_EQUAL(c.marker, instance(30)->cueMarkerId());
    }
    // Without snapping the marker stays whatever the effect time.
    CHECK_EQUAL(0, player->moveSelectionInTime(540, 216000, markers.chain, false, false));
    CHECK_EQUAL(5, instance(30)->cueMarkerId());
}
