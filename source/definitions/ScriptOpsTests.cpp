// Tests of script operations: undo and redo of inserts, moves and removals, merged steps,
// rolled-back op lists, the update count, the ends of both lists, and the places undone items
// come back to.
#include <cstdint>
#include <vector>

#include "definitions/ScriptTestHelpers.h"
#include "definitions/SobInstance.h"
#include "values/Symbol.h"
#include "values/UvalChain.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

namespace {

constexpr int32_t kDef0 = 0;
constexpr wchar_t kPlain[] = L"(sobInstance)";

// The head symbol of the first op of the list's newest entry.
Symbol* NewestOpKind(const Uval* list) {
    // Gives null for an empty list, and also for an entry that lacks the scriptOp head or has no
    // op after it, so a malformed entry fails the comparison in a test instead of crashing it.
    if (list == nullptr) return nullptr;
    const Uval* head = list->listValue();
    if (head == nullptr || head->symbolValue() != symScriptOp || head->cdr() == nullptr) {
        return nullptr;
    }
    return head->cdr()->listValue()->symbolValue();
}

}  // namespace

struct ScriptOpsFixture : ScriptFixtureBase {};

TEST_F(ScriptOps, UndoAndRedoAnInsert) {
    const int32_t updates = script->scriptUpdateCount();
    CHECK_EQUAL(0, insert(18, kDef0, 32, L"(sobInstance (sobDef 0) (randomSeed 9))"));
    CHECK_EQUAL(symAddSobInstance, NewestOpKind(script->undoList()));
    // undoScriptOp and redoScriptOp return false when they did something and true when their list
    // was empty.
    CHECK_EQUAL(false, script->undoScriptOp());
    CHECK_EQUAL(nullptr, script->sobInstanceById(18));
    CHECK_EQUAL(nullptr, script->undoList());
    // The redo entry holds the remove op: (removeSobInstance 18 2880 (pcs) 0 -1).
    CHECK_EQUAL(symRemoveSobInstance, NewestOpKind(script->redoList()));
    // The path goes from the newest entry to its scriptOp head, on to the first op cell and into
    // that op's fields, where field 0 is the kind.
    const Uval* op = script->redoList()->listValue()->cdr()->listValue();
    CHECK_EQUAL(18, nthUval(1, const_cast<Uval*>(op))->intValue());
    // Launch step 32 stands for launch time 2880, 90 to a step.
    CHECK_EQUAL(2880, nthUval(2, const_cast<Uval*>(op))->intValue());
    CHECK_EQUAL(symSobInstance, nthUval(3, const_cast<Uval*>(op))->listValue()->symbolValue());
    CHECK_EQUAL(0, nthUval(4, const_cast<Uval*>(op))->intValue());
    CHECK_EQUAL(false, script->redoScriptOp());
    // The instance is looked up afresh because the undo removed the first one and the redo added
    // another. Its seed of 9 comes from the pcs kept in the remove op.
    const SobInstance* again = script->sobInstanceById(18);
    CHECK_OR_RETURN(again != nullptr, );
    CHECK_EQUAL(9, again->randomSeed());
    CHECK_EQUAL(2880, again->launchTime());
    // Undo and redo both revert with selecting on, so an item that is put back ends up selected.
    CHECK_EQUAL(true, again->isSelected());
    CHECK_EQUAL(symAddSobInstance, NewestOpKind(script->undoList()));
    // The insert, the undo and the redo each push one op list, and each push counts once.
    CHECK_EQUAL(updates + 3, script->scriptUpdateCount());
}

TEST_F(ScriptOps, RedoSelectsTheWholeFamily) {
    CHECK_EQUAL(0, insert(1, kDef0, 4, L"(sobInstance (parentSobInstanceId 2))"));
    CHECK_EQUAL(0, insert(2, GroupSobDefId, 4, L"(sobInstance (childSobInstanceIdList 1))"));
    // Only the newest entry, the insertion of the group, is undone and redone.
    CHECK_EQUAL(false, script->undoScriptOp());
    CHECK_EQUAL(false, script->redoScriptOp());
    // The redo clears the selection before it reverts the ops, so the child can only be selected
    // here through the redo itself.
    CHECK_EQUAL(true, script->isSobInstanceSelected(1));
    CHECK_EQUAL(true, script->isSobInstanceSelected(2));
}

TEST_F(ScriptOps, UndoAndRedoAMove) {
    CHECK_EQUAL(0, insert(17, kDef0, 32, L"(sobInstance (sobDef 0) (randomSeed 4))"));
    SobInstance* instance = script->sobInstanceById(17);
    Uval* pcs = NewTreeFromWcs(L"(sobInstance (sobDef 0) (randomSeed 8))");
    ScriptOpList* ops = Script::newScriptOpList();
    // One customization changes both the time, from step 32 to step 64, and the seed, from 4 to 8;
    // the single modify op has to bring both back.
    CHECK_EQUAL(0, script->customizeSobInstance(ops, instance, 5760, pcs, false));
    // Recording takes over the op list and deletes it, whereas the pcs tree still belongs to the
    // test and is freed next.
    script->recordScriptOp(ops);
    FreeUval(&pcs);
    CHECK_EQUAL(5760, instance->launchTime());
    CHECK_EQUAL(8, instance->randomSeed());
    CHECK_EQUAL(symModifySobInstance, NewestOpKind(script->undoList()));
    CHECK_EQUAL(false, script->undoScriptOp());
    // A modify op works on the existing instance, so the pointer taken before the move still
    // serves after undo and redo.
    CHECK_EQUAL(2880, instance->launchTime());
    CHECK_EQUAL(4, instance->randomSeed());
    CHECK_EQUAL(1, script->countSobInstancesAtStep(32, ScriptFilterAll));
    // The move was made with the flag false, which lets the revert select the item.
    CHECK_EQUAL(true, instance->isSelected());
    CHECK_EQUAL(false, script->redoScriptOp());
    CHECK_EQUAL(5760, instance->launchTime());
    CHECK_EQUAL(1, script->countSobInstancesAtStep(64, ScriptFilterAll));
    CHECK_EQUAL(0, script->countSobInstancesAtStep(32, ScriptFilterAll));
}

TEST_F(ScriptOps, MergedStepsUndoAsOne) {
    CHECK_EQUAL(0, insert(1, kDef0, 2, kPlain));
    CHECK_EQUAL(0, insert(2, kDef0, 3, kPlain));
    // Asking for more entries than the list holds, or for none, is refused with 1 and leaves the
    // list as it was, as the length of 2 shows.
    CHECK_EQUAL(1, script->mergeNewestScriptOps(3));
    CHECK_EQUAL(1, script->mergeNewestScriptOps(0));
    CHECK_EQUAL(2, Uval::length(script->undoList()));
    CHECK_EQUAL(0, script->mergeNewestScriptOps(2));
    CHECK_EQUAL(1, Uval::length(script->undoList()));
    // The merged entry is one scriptOp head followed by the two add ops, the newer first, which
    // makes 3 cells.
    CHECK_EQUAL(3, Uval::length(script->undoList()->listValue()));
    CHECK_EQUAL(false, script->undoScriptOp());
    CHECK_EQUAL(nullptr, script->sobInstanceById(1));
    CHECK_EQUAL(nullptr, script->sobInstanceById(2));
    // The undo recorded both removals as one redo entry, so a single redo brings both items back.
    CHECK_EQUAL(false, script->redoScriptOp());
    CHECK(script->sobInstanceById(1) != nullptr && script->sobInstanceById(2) != nullptr);
}

TEST_F(ScriptOps, ANewStepEmptiesTheRedoList) {
    CHECK_EQUAL(0, insert(1, kDef0, 2, kPlain));
    CHECK_EQUAL(false, script->undoScriptOp());
    CHECK(script->redoList() != nullptr);
    // Recording a new step clears the redo list, because its ops were the inverses of a state that
    // the new step has left.
    CHECK_EQUAL(0, insert(2, kDef0, 2, kPlain));
    CHECK_EQUAL(nullptr, script->redoList());
    CHECK_EQUAL(true, script->redoScriptOp());
}

TEST_F(ScriptOps, PastEitherEndNothingChanges) {
    const int32_t updates = script->scriptUpdateCount();
    CHECK_EQUAL(true, script->undoScriptOp());
    CHECK_EQUAL(true, script->redoScriptOp());
    // With an empty list the call returns before any op list is made, so the count stays put.
    CHECK_EQUAL(updates, script->scriptUpdateCount());
    CHECK_EQUAL(0, insert(1, kDef0, 2, kPlain));
    CHECK_EQUAL(false, script->undoScriptOp());
    CHECK_EQUAL(true, script->undoScriptOp());
    CHECK_EQUAL(false, script->redoScriptOp());
    CHECK_EQUAL(true, script->redoScriptOp());
    // Of the calls since the count was taken, only the insert, the successful undo and the
    // successful redo are counted.
    CHECK_EQUAL(updates + 3, script->scriptUpdateCount());
    // A discarded op list counts too.
    script->pushScriptOpList(Script::newScriptOpList(), nullptr);
    CHECK_EQUAL(updates + 4, script->scriptUpdateCount());
}

TEST_F(ScriptOps, OpsOfItemsThatAreGoneAreSkipped) {
    CHECK_EQUAL(0, insert(1, kDef0, 2, kPlain));
    SobInstance* instance = script->sobInstanceById(1);
    Uval* pcs = instance->pcs();
    // With no target the move to 900 leaves no undo entry; only the next move, to 1800, is
    // recorded.
    CHECK_EQUAL(0, script->customizeSobInstanceInto(instance, 900, pcs, nullptr, false));
    ScriptOpList* ops = Script::newScriptOpList();
    CHECK_EQUAL(0, script->customizeSobInstance(ops, instance, 1800, pcs, false));
    FreeUval(&pcs);
    script->recordScriptOp(ops);
    // The item goes without a record; undoing its move, and then its insertion, finds nothing.
    CHECK_EQUAL(0, script->removeSobInstance(nullptr, instance));
    // The entry is used up although its item is gone, so the undo still reports success and the
    // next one reaches the insertion.
    CHECK_EQUAL(false, script->undoScriptOp());
    CHECK_EQUAL(nullptr, script->sobInstanceById(1));
    CHECK_EQUAL(false, script->undoScriptOp());
    CHECK_EQUAL(nullptr, script->sobInstanceById(1));
    // A remove op whose id is taken again adds nothing.
    CHECK_EQUAL(0, insert(1, kDef0, 7, kPlain));
    CHECK_EQUAL(false, script->undoScriptOp());
    CHECK_EQUAL(0, insert(1, kDef0, 9, kPlain));
    script->clearRedoList();
    CHECK_EQUAL(0, script->removeSobInstance(nullptr, script->sobInstanceById(1)));
    CHECK_EQUAL(0, insert(1, kDef0, 5, kPlain));
    CHECK_EQUAL(0, script->countSobInstancesAtStep(7, ScriptFilterAll));
    CHECK_EQUAL(1, script->countSobInstancesAtStep(5, ScriptFilterAll));
}

TEST_F(ScriptOps, RollingBackUndoesWithoutRecording) {
    CHECK_EQUAL(0, insert(1, kDef0, 2, kPlain));
    const int32_t updates = script->scriptUpdateCount();
    ScriptOpList* ops = Script::newScriptOpList();
    CHECK_EQUAL(0, script->addSobInstance(ops, 2, nullptr, kDef0, 900, nullptr));
    CHECK_EQUAL(0, script->removeSobInstance(ops, script->sobInstanceById(1)));
    // The ops are reverted newest first: item 1 is put back, then item 2 is removed. No inverses
    // are recorded and the list is freed, so ops must not be used afterwards.
    script->rollBackScriptOpList(ops);
    CHECK_EQUAL(nullptr, script->sobInstanceById(2));
    CHECK(script->sobInstanceById(1) != nullptr);
    // Rolling back does not go through pushScriptOpList, so neither the update count nor the undo
    // list changes; the one entry left is the insertion of item 1.
    CHECK_EQUAL(updates, script->scriptUpdateCount());
    CHECK_EQUAL(1, Uval::length(script->undoList()));
}

TEST_F(ScriptOps, AFailedCustomizationReportsItAndFallsBackToTheDefaults) {
    CHECK_EQUAL(0, insert(1, kDef0, 2, L"(sobInstance (sobDef 0) (randomSeed 3))"));
    SobInstance* instance = script->sobInstanceById(1);
    Uval* wrong = NewTreeFromWcs(L"(sobInstance (sobDef 44))");
    Uval* undo = nullptr;
    // The tree names sobDef 44 while the item was made from definition 0, so the call returns 1.
    // The move takes place all the same, to step 20, and the seed falls from 3 to 0.
    CHECK_EQUAL(1, script->customizeSobInstanceInto(instance, 1800, wrong, &undo, false));
    FreeUval(&wrong);
    CHECK_EQUAL(1800, instance->launchTime());
    CHECK_EQUAL(0, instance->randomSeed());
    CHECK_EQUAL(1, script->countSobInstancesAtStep(20, ScriptFilterAll));
    // The fallback is recorded, so it can be undone.
    CHECK_EQUAL(1, Uval::length(undo));
    FreeUval(&undo);
}

TEST_F(ScriptOps, AModifyRecordedWithTheFlagRevertsWithoutSelecting) {
    CHECK_EQUAL(0, insert(1, kDef0, 2, kPlain));
    SobInstance* instance = script->sobInstanceById(1);
    Uval* pcs = instance->pcs();
    // The two lists stand in for the undo and redo lists, since undoOrRedoScriptOp works on
    // whichever pair it is given.
    Uval* done = nullptr;
    Uval* undone = nullptr;
    // The item goes from 180 to 900 with the flag set, then to 1800 without it, so the newest
    // entry is the one whose revert selects.
    CHECK_EQUAL(0, script->customizeSobInstanceInto(instance, 900, pcs, &done, true));
    CHECK_EQUAL(0, script->customizeSobInstanceInto(instance, 1800, pcs, &done, false));
    FreeUval(&pcs);
    CHECK_EQUAL(2, Uval::length(done));
    CHECK_EQUAL(0, undoOrRedoScriptOp(*script, &done, &undone, true));
    CHECK_EQUAL(900, instance->launchTime());
    CHECK_EQUAL(true, instance->isSelected());
    script->clearSelectionSet();
    CHECK_EQUAL(0, undoOrRedoScriptOp(*script, &done, &undone, true));
    // The older op brings back the insertion time, step 2 at 90 to a step. Its flag is set, so the
    // item stays unselected although selecting is asked for.
    CHECK_EQUAL(180, instance->launchTime());
    CHECK_EQUAL(false, instance->isSelected());
    CHECK_EQUAL(1, undoOrRedoScriptOp(*script, &done, &undone, true));
    // Each successful call moved one entry over: done is now empty and undone holds both inverses.
    CHECK_EQUAL(2, Uval::length(undone));
    FreeUval(&undone);
}

namespace {

// The ids of the instances of the launch step, in their order.
std::vector<int32_t> IdsAtStep(const Script& script, uint32_t step) {
    std::vector<int32_t> ids;
    // Only the starting instance is checked against the script's cursor filter; next() then walks
    // the rest of the step unfiltered.
    for (const SobInstance* cell = script.firstFilteredAtStep(step); cell != nullptr;
         cell = cell->next()) {
        ids.push_back(cell->id());
    }
    return ids;
}

}  // namespace

// Undone removals and moves bring the items back to their places among the others of their
// launch time, so that the show's text keeps its order.
TEST_F(ScriptOps, UndoRestoresThePlaceInTheLaunchStep) {
    for (const int32_t id : {1, 2, 3}) {
        CHECK_EQUAL(0, insert(id, kDef0, 4, L"(sobInstance (sobDef 0))"));
    }
    const std::vector<int32_t> order{1, 2, 3};
    CHECK(IdsAtStep(*script, 4) == order);
    ScriptOpList* ops = Script::newScriptOpList();
    // Item 1 is recorded with successor 2, and item 3, the last of the step, with -1.
    CHECK_EQUAL(0, script->removeSobInstance(ops, script->sobInstanceById(1)));
    CHECK_EQUAL(0, script->removeSobInstance(ops, script->sobInstanceById(3)));
    script->recordScriptOp(ops);
    CHECK(IdsAtStep(*script, 4) == std::vector<int32_t>{2});
    // The undo puts item 3 back at the end first, then item 1 before item 2, which gives 1, 2, 3
    // again.
    CHECK_EQUAL(false, script->undoScriptOp());
    CHECK(IdsAtStep(*script, 4) == order);
    // The redo records the removals anew, so the second undo shows that those fresh ops carry the
    // places too.
    CHECK_EQUAL(false, script->redoScriptOp());
    CHECK_EQUAL(false, script->undoScriptOp());
    CHECK(IdsAtStep(*script, 4) == order);
    // A move to another time and back.
    Uval* pcs = NewTreeFromWcs(L"(sobInstance (sobDef 0))");
    // The earlier list was deleted when it was recorded, so the move needs a new one.
    ops = Script::newScriptOpList();
    CHECK_EQUAL(0, script->customizeSobInstance(ops, script->sobInstanceById(1), 720, pcs, false));
    script->recordScriptOp(ops);
    FreeUval(&pcs);
    CHECK(IdsAtStep(*script, 4) == std::vector<int32_t>({2, 3}));
    // Item 1 had moved from step 4 to step 8; its modify op names item 2 as successor, so it
    // returns to the front and not to the end.
    CHECK_EQUAL(false, script->undoScriptOp());
    CHECK(IdsAtStep(*script, 4) == order);
}
