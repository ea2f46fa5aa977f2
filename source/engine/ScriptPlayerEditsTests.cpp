// Tests of the show player's undoable edits: every edit kind undone gives back the show it
// changed and redone the edited one; a command that fails part way leaves nothing behind; merged
// records undo as one; undo and redo past the ends say so; a new variation carries a changed
// default speed into an aimed launch.
#include <cmath>
#include <cstdint>
#include <functional>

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

// Launch times of the fireworks the edits start from, in Tu.
constexpr int32_t kFirstTu = 900;
constexpr int32_t kSecondTu = 1800;

// Two loose fireworks of definition 1, both selected.
Result TwoSelectedFireworks(ScriptPlayerEditsFixture& f) {
    // Each insertion overwrites lastId, so the first id is saved before the second goes in.
    // Afterwards newestId() names the second firework, which the cases below rely on, and
    // selecting the first adds it to the selection.
    if (f.insertFirework(1, kFirstTu, {-20.0f, 0.0f, -50.0f}) != Ok) return 1;
    const int32_t first = f.newestId();
    if (f.insertFirework(1, kSecondTu, {20.0f, 0.0f, -50.0f}) != Ok) return 1;
    return f.player->selectSobInstance(first, false, false);
}

// A cake of two members, selected with them.
Result SelectedCake(ScriptPlayerEditsFixture& f) {
    return f.insertCake(kTwoMembers, kFirstTu);
}

// The members of a cake made a field chain, selected.
Result SelectedChain(ScriptPlayerEditsFixture& f) {
    if (TwoSelectedFireworks(f) != Ok) return 1;
    return f.player->makeChain(CakeSobDefId, 0, nullptr, 0, nullptr, false, true);
}

// Lets the loop call setUp without a check for the cases that insert into an empty show.
Result NoSetUp(ScriptPlayerEditsFixture&) {
    return Ok;
}

// A marker whose time lies nearest the second firework's effect.
constexpr wchar_t kMarkers[] = L"((1000 3))";
// A launch position away from both fireworks.
constexpr wchar_t kPositions[] = L"((#(10.0 0.0 -60.0) 4))";

// Two selected fireworks, the second on marker 3 and launch position 4.
Result AttachedFireworks(ScriptPlayerEditsFixture& f) {
    // Four undo records result: two insertions, the marker and the position. Tests starting from
    // here must therefore count records relative to this state.
    if (TwoSelectedFireworks(f) != Ok) return 1;
    const UvalOwner markers(NewTreeFromWcs(kMarkers));
    const UvalOwner positions(NewTreeFromWcs(kPositions));
    // 216000 Tu is the length of the test show: 2400 steps of 90 Tu.
    if (f.player->setSobInstanceCueMarkerId(f.newestId(), 216000, markers.chain, 3, false) != Ok) {
        return 1;
    }
    return f.player->setSobInstanceLaunchPos(f.newestId(), 4, 0, positions.chain, 2);
}

// One firework of definition 1 in front of the camera, selected alone.
Result OneFirework(ScriptPlayerEditsFixture& f) {
    return f.insertFirework(1, kFirstTu, {0.0f, 0.0f, -50.0f});
}

// One row of the table: setUp builds the starting show, and edit must succeed, change the written
// show and add exactly one undo record.
struct EditCase {
    const char* name;
    Result (*setUp)(ScriptPlayerEditsFixture&);
    std::function<Result(ScriptPlayerEditsFixture&)> edit;
    // Whether the redone edit leaves instances to select (a deletion does not).
    bool selects = true;
};

}  // namespace

// Runs each edit from a fresh show and compares the whole written text before the edit, after it,
// after undo and after redo, so a leftover in any instance shows up, not just in the one edited.
TEST_F(ScriptPlayerEdits, EachEditUndoneAndRedone) {
    const EditCase cases[] = {
        {"firework", NoSetUp, [](auto& f) { return f.insertFirework(1, kFirstTu, {}); }},
        {"cake", NoSetUp, [](auto& f) { return f.insertCake(kTwoMembers, kFirstTu); }},
        {"chain", TwoSelectedFireworks,
         [](auto& f) {
             // Differs from the next case only in the last flag, which selects the field chain.
             return f.player->makeChain(CakeSobDefId, 0, nullptr, 0, nullptr, false, false);
         }},
        {"field chain", TwoSelectedFireworks,
         [](auto& f) {
             return f.player->makeChain(CakeSobDefId, 0, nullptr, 0, nullptr, false, true);
         }},
        {"cake broken", SelectedCake,
         [](auto& f) { return f.player->breakApartCakeOrChain(CakeSobDefId, 0, nullptr, false); }},
        {"chain broken", SelectedChain,
         [](auto& f) { return f.player->breakApartCakeOrChain(CakeSobDefId, 0, nullptr, false); }},
        {"moved", TwoSelectedFireworks,
         [](auto& f) { return f.player->moveSelectionInTime(360, 216000, nullptr, false, false); }},
        {"variation", TwoSelectedFireworks,
         [](auto& f) {
             const UvalOwner variation(NewTreeFromWcs(L"((:trailDuration 9))"));
             // Finds its firework by id, so only the second of the two selected ones takes the
             // variation.
             return f.player->setVariationStringFromAggregateVariationString(f.newestId(), 0,
                                                                             variation.chain);
         }},
        {"cue marker attached", TwoSelectedFireworks,
         [](auto& f) {
             const UvalOwner markers(NewTreeFromWcs(kMarkers));
             // Takes no instance id and works on the selection: both fireworks go to the one
             // marker, yet a single undo record must cover them.
             return f.player->attachToNearestCueMarkers(216000, false, markers.chain, false);
         }},
        {"cue marker set", TwoSelectedFireworks,
         [](auto& f) {
             const UvalOwner markers(NewTreeFromWcs(kMarkers));
             // Names the firework and marker 3 outright instead of searching by time, and passes
             // true for the last flag where AttachedFireworks passes false.
             return f.player->setSobInstanceCueMarkerId(f.newestId(), 216000, markers.chain, 3,
                                                        true);
         }},
        {"cue marker detached", AttachedFireworks,
         [](auto& f) { return f.player->detachFromCueMarker(3); }},
        {"launch position", TwoSelectedFireworks,
         [](auto& f) {
             const UvalOwner positions(NewTreeFromWcs(kPositions));
             return f.player->setSobInstanceLaunchPos(f.newestId(), 4, 0, positions.chain, 2);
         }},
        {"nearest launch position", TwoSelectedFireworks,
         [](auto& f) {
             const UvalOwner positions(NewTreeFromWcs(kPositions));
             // Unlike the previous case, no instance id is given, so the edit goes by the
             // selection.
             return f.player->attachToNearestLaunchPositions(4, 0.0f, 0.0f, nullptr,
                                                             positions.chain, 1);
         }},
        {"aimed", OneFirework,
         [](auto& f) {
             // The firework stands at (0, 0, -50) and the target lies at x = 15, so the aim has to
             // lean sideways and the written show must change.
             return f.player->aimSobInstanceAtPoint({15.0f, 0.0f, 0.0f}, 0.0f, f.newestId(),
                                                    false);
         }},
        {"launch angle", TwoSelectedFireworks,
         [](auto& f) { return f.player->setSobInstanceLaunchAngle(f.newestId(), 20.0f, 1, 1); }},
        {"launch time set", TwoSelectedFireworks,
         [](auto& f) { return f.player->setSobInstanceLaunchTu(f.newestId(), 2700, 216000, 2); }},
        {"arranged", TwoSelectedFireworks,
         [](auto& f) {
             return f.player->arrangeSelection(90.0f, 30.0f, true, true, false, 1, 0, 216000,
                                               nullptr, false);
         }},
        {"settings reset", AttachedFireworks,
         [](auto& f) { return f.player->resetSelectedSobInstanceSettings(); }},
        {"deleted", TwoSelectedFireworks,
         [](auto& f) { return f.player->deleteSelectedFireworks(216000, nullptr, false); },
         false},
        {"cake deleted", SelectedCake,
         [](auto& f) { return f.player->deleteSelectedFireworks(216000, nullptr, false); },
         false},
    };
    for (const EditCase& c : cases) {
        // The reset also drops the definitions and instances of the previous case, which keeps the
        // cases independent of their order.
        player->reset();
        CHECK_EQUAL(0, c.setUp(*this));
        const SimpleString before = written();
        // Counted after setUp, whose own insertions and edits have left records behind.
        const int32_t records = undoRecords();
        CHECK_EQUAL(0, c.edit(*this));
        const SimpleString after = written();
        // Without this, an edit that returned Ok but did nothing would pass both text comparisons
        // below.
        CHECK_NOT_EQUAL(before, after);
        // However many instances the edit touched, as with a cake and its members, it must be one
        // step for undo.
        CHECK_EQUAL(records + 1, undoRecords());
        CHECK_EQUAL(0, player->undo());
        CHECK_EQUAL(before, written());
        CHECK_EQUAL(0, player->redo());
        CHECK_EQUAL(after, written());
        // The edited instances are selected again.
        CHECK_EQUAL(c.selects ? 0 : 1, player->selectionSetEmpty() ? 1 : 0);
    }
}

TEST_F(ScriptPlayerEdits, UndoAndRedoPastTheEnds) {
    player->setUpdateMode(ScriptPlayerStop);
    // Brings the simulator up to date first, so that the needsUpdate() check below can only be met
    // by the undo call, which reports a change even when it finds nothing to undo.
    player->updateSimulatorIfNeeded();
    CHECK_EQUAL(1, player->undo());
    CHECK(player->needsUpdate());
    CHECK_EQUAL(1, player->redo());
    CHECK_EQUAL(0, insertFirework(1, kFirstTu, {}));
    const SimpleString inserted = written();
    CHECK_EQUAL(0, player->undo());
    const SimpleString empty = written();
    // The only record is already undone, so this call must report 1 and leave the text alone.
    CHECK_EQUAL(1, player->undo());
    CHECK_EQUAL(empty, written());
    CHECK_EQUAL(0, player->redo());
    CHECK_EQUAL(1, player->redo());
    CHECK_EQUAL(inserted, written());
    // A new edit leaves nothing to redo.
    CHECK_EQUAL(0, player->undo());
    // The undone insertion of definition 1 could still be redone at this point; inserting
    // definition 0 instead has to discard it, so the redo below reports 1.
    CHECK_EQUAL(0, insertFirework(0, kSecondTu, {}));
    CHECK_EQUAL(1, player->redo());
}

TEST_F(ScriptPlayerEdits, MergedRecordsUndoAsOne) {
    const SimpleString empty = written();
    // Three insertions, at 900, 1800 and 2700 Tu, leave three separate records.
    for (const int32_t t : {kFirstTu, kSecondTu, kSecondTu + kFirstTu}) {
        CHECK_EQUAL(0, insertFirework(1, t, {}));
    }
    const SimpleString three = written();
    // Only three records exist, so merging four is refused, and so is merging none. Both refusals
    // must leave the records whole, or the merge of three after them would fail.
    CHECK_EQUAL(1, player->combineTopUndoRecords(4));
    CHECK_EQUAL(1, player->combineTopUndoRecords(0));
    CHECK_EQUAL(0, player->combineTopUndoRecords(3));
    CHECK_EQUAL(1, undoRecords());
    // A single undo must now take away all three fireworks, and a single redo bring them all back.
    CHECK_EQUAL(0, player->undo());
    CHECK_EQUAL(empty, written());
    CHECK_EQUAL(0, player->redo());
    CHECK_EQUAL(three, written());
}

TEST_F(ScriptPlayerEdits, AFailedCommandLeavesNothing) {
    // The second of the selected fireworks would move past the longest show, so neither moves.
    CHECK_EQUAL(0, insertFirework(1, 0, {}));
    const int32_t first = newestId();
    CHECK_EQUAL(0, insertFirework(1, 100000, {}));
    CHECK_EQUAL(0, player->selectSobInstance(first, false, false));
    const SimpleString before = written();
    const int32_t records = undoRecords();
    // The shift would put the fireworks at 6400000 and 6500000 Tu. As the command fails as a
    // whole, any move already made for the first one has to be rolled back too.
    CHECK_EQUAL(1, player->moveSelectionInTime(6400000, 0, nullptr, false, false));
    CHECK_EQUAL(before, written());
    // A rolled-back list must not be recorded, or the next undo would step through an edit that
    // never took place.
    CHECK_EQUAL(records, undoRecords());
    CHECK(player->script()->isSobInstanceSelected(first));
    // A variation the definition cannot take is refused: the firework keeps its own.
    const UvalOwner bad(NewTreeFromWcs(L"((:trailDuration 5000))"));
    // Here the op list is already open when the customization is refused, so the 1 comes by way of
    // rollBackEdit.
    CHECK_EQUAL(1, player->setVariationStringFromAggregateVariationString(first, 0, bad.chain));
    CHECK_EQUAL(before, written());
    CHECK_EQUAL(records, undoRecords());
    // No instance has the id -5, so the command returns before it opens an op list or looks at the
    // null variation.
    CHECK_EQUAL(1, player->setVariationStringFromAggregateVariationString(-5, 0, nullptr));
}

// Checks the last argument of customizeSobInstance: an instance changed with it set is restored by
// undo like the others, but is not selected afterwards.
TEST_F(ScriptPlayerEdits, SideEffectsAreUndoneUnselected) {
    CHECK_EQUAL(0, insertFirework(1, kFirstTu, {}));
    const int32_t moved = newestId();
    CHECK_EQUAL(0, insertFirework(1, kSecondTu, {}));
    const int32_t retimed = newestId();
    Script& script = *player->script();
    ScriptOpList* ops = Script::newScriptOpList();
    for (const int32_t id : {moved, retimed}) {
        SobInstance* instance = script.sobInstanceById(id);
        const UvalOwner pcs(instance->pcs());
        // Both fireworks move by 90 Tu, one step, in the same list; only the flag differs, false
        // for the first and true for the second.
        CHECK_EQUAL(0, script.customizeSobInstance(ops, instance, instance->launchTime() + 90,
                                                   pcs.chain, id == retimed));
    }
    // Recorded on the Script directly, since the list was built here rather than by a player
    // command; the player's undo still finds it.
    script.recordScriptOp(ops);
    CHECK_EQUAL(0, player->undo());
    CHECK_EQUAL(kFirstTu, static_cast<int32_t>(script.sobInstanceById(moved)->launchTime()));
    CHECK_EQUAL(kSecondTu, static_cast<int32_t>(script.sobInstanceById(retimed)->launchTime()));
    CHECK(script.isSobInstanceSelected(moved));
    CHECK(!script.isSobInstanceSelected(retimed));
}

// Starts from a launch customized to (3, 4, 0), speed 5. A variation that changes the default
// speed to 10 keeps the direction and doubles the vector to (6, 8, 0); one that changes only the
// trail leaves the default launch as it was, so the aimed velocity stays.
TEST_F(ScriptPlayerEdits, ANewVariationCarriesItsDefaultSpeed) {
    struct Case {
        const wchar_t* variation;
        Vec3 expected;  // the customized velocity afterwards, aimed at (3, 4, 0) with speed 5
    };
    const Case cases[] = {
        {L"((:launchVelocity #(0.0 10.0 0.0)))", {6.0f, 8.0f, 0.0f}},
        {L"((:trailDuration 9))", {3.0f, 4.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        player->reset();
        // The reset has removed the definition, so it must be added again before an instance can
        // refer to it.
        CHECK_EQUAL(0, player->script()->addSobDefFromText(BuiltInFireworkDef0Text(), 1));
        CHECK_EQUAL(0, player->script()->insertSobInstanceFromText(
                           7, nullptr, 0, kFirstTu,
                           L"(sobInstance (sobDef 0) (:launchVelocity #(3.0 4.0 0.0)))"));
        const UvalOwner variation(NewTreeFromWcs(c.variation));
        CHECK_EQUAL(0,
                    player->setVariationStringFromAggregateVariationString(7, 0, variation.chain));
        // Reads the instance's own customization, not the variation, because that is where the new
        // speed has to arrive.
        const Uval* velocity =
            player->script()->sobInstanceById(7)->customizationValue(kwLaunchVelocity);
        CHECK(velocity != nullptr);
        if (velocity == nullptr) continue;
        const Vec3 v = velocity->vec3Value();
        // The rescaled components may be off by float rounding, hence the tolerance; z starts at
        // zero and stays exactly zero under any scaling.
        CHECK(std::fabs(v.x - c.expected.x) < 1e-5f);
        CHECK(std::fabs(v.y - c.expected.y) < 1e-5f);
        CHECK(v.z == 0.0f);
    }
}
