// Tests of the Script model: inserting instances by id, the filters over flat shows, nested
// Groups and a Cake inside a Group with undo, iteration, the launch-step search and the Group
// test; then bucket order, launch steps, selection families, definitions, the cache and what
// the Script refuses.
#include <string>

#include "definitions/ConfigInterpreter.h"
#include "definitions/ScriptTestHelpers.h"
#include "values/UvalChain.h"
#include "values/UvalReader.h"

namespace {

// The definition that setUp adds to the fixture's script, so a test can insert its fireworks
// without adding one first.
constexpr int32_t kDef0 = 0;
// Names no parent, children or variation, so an item inserted with it is a root and a family of
// its own.
constexpr wchar_t kPlain[] = L"(sobInstance)";

}  // namespace

struct ScriptFixture : ScriptFixtureBase {};

TEST_F(Script, InsertingFireworks) {
    CHECK_EQUAL(0, insert(1, GroupSobDefId, 0, kPlain));
    CHECK_EQUAL(0, insert(2, kDef0, 0, kPlain));
    // A null result ends the test here, because the checks that follow read through the pointer.
    CHECK_OR_RETURN(script->sobInstanceById(2) != nullptr, );
    CHECK_EQUAL(2, script->sobInstanceById(2)->id());
    CHECK_EQUAL(kDef0, script->sobInstanceById(2)->sobDefId());
    CHECK_OR_RETURN(script->sobInstanceById(1) != nullptr, );
    CHECK_EQUAL(1, script->sobInstanceById(1)->id());
    CHECK_EQUAL(GroupSobDefId, script->sobInstanceById(1)->sobDefId());
    CHECK_EQUAL(nullptr, script->sobInstanceById(3));
}

// Step 0 holds one Group and one firework, neither with a parent. All and roots therefore agree at
// 2, and leaving out Groups gives 1.
TEST_F(Script, SobInstanceFilter) {
    CHECK_EQUAL(0, insert(1, GroupSobDefId, 0, kPlain));
    CHECK_EQUAL(0, insert(2, kDef0, 0, kPlain));
    CHECK_EQUAL(2, script->countSobInstancesAtStep(0, ScriptFilterAll));
    CHECK_EQUAL(2, script->countSobInstancesAtStep(0, ScriptFilterRoots));
    CHECK_EQUAL(1, script->countSobInstancesAtStep(0, ScriptFilterNoGroups));
    CHECK_EQUAL(0, script->countSobInstancesAtStep(0, ScriptFilterSelected));
    // The two items are not related, so each selection adds exactly one to the filtered count: 0,
    // then 1, then 2.
    script->selectSobInstanceById(2);
    CHECK_EQUAL(1, script->countSobInstancesAtStep(0, ScriptFilterSelected));
    script->selectSobInstanceById(1);
    CHECK_EQUAL(2, script->countSobInstancesAtStep(0, ScriptFilterSelected));
    script->clearSelectionSet();
    CHECK_EQUAL(0, script->countSobInstancesAtStep(0, ScriptFilterSelected));
}

namespace {

// Group 4 holding device 2 (children 0 and 1) and firework 3, all at step 20.
void InsertNestedDevice(ScriptFixtureBase& f, int32_t deviceDef) {
    // The device names parent 4 and children 0 and 1 before any of them exists. Family links are
    // plain ids, so members can be inserted in any order.
    CHECK_EQUAL(0, f.insert(2, deviceDef, 20,
                            L"(sobInstance (parentSobInstanceId 4) (childSobInstanceIdList 0 1))"));
    CHECK_EQUAL(0, f.insert(0, kDef0, 20, L"(sobInstance (parentSobInstanceId 2))"));
    CHECK_EQUAL(0, f.insert(1, kDef0, 20, L"(sobInstance (parentSobInstanceId 2))"));
    CHECK_EQUAL(0, f.insert(3, kDef0, 20, L"(sobInstance (parentSobInstanceId 4))"));
    // Group 4 goes in last so that one undo takes back this insertion alone.
    // ReinsertUnderOuterGroup depends on that, since an id already in the script is refused.
    CHECK_EQUAL(0, f.insert(4, GroupSobDefId, 20, L"(sobInstance (childSobInstanceIdList 2 3))"));
}

// Group 4 again, now under Group 5 at step 10.
void ReinsertUnderOuterGroup(ScriptFixtureBase& f) {
    // Needs id 4 to be free, so the callers undo its first insertion before coming here. Its
    // children still name 4 as their parent and need no change.
    CHECK_EQUAL(0, f.insert(4, GroupSobDefId, 20,
                            L"(sobInstance (parentSobInstanceId 5) (childSobInstanceIdList 2 3))"));
    // The outer Group launches ten steps before its child, so the root is counted at step 10 and
    // step 20 is left with no root at all.
    CHECK_EQUAL(0, f.insert(5, GroupSobDefId, 10, L"(sobInstance (childSobInstanceIdList 4))"));
}

// What one step should hold under three filters. The row {20, 5, 1, 3} reads: at step 20, five
// items, one root, three left without Groups.
struct StepCounts {
    uint32_t step;
    uint32_t all;
    uint32_t roots;
    uint32_t noGroups;
};

void CheckCounts(Script& script, const StepCounts& expected) {
    CHECK_EQUAL(expected.all, script.countSobInstancesAtStep(expected.step, ScriptFilterAll));
    CHECK_EQUAL(expected.roots, script.countSobInstancesAtStep(expected.step, ScriptFilterRoots));
    CHECK_EQUAL(expected.noGroups,
                script.countSobInstancesAtStep(expected.step, ScriptFilterNoGroups));
}

}  // namespace

// Ids 0 to 4 make five items at step 20. Only 4 has no parent, and dropping Groups 2 and 4 leaves
// 0, 1 and 3. Under Group 5 the five remain, but none of them is a root any more.
TEST_F(Script, SobInstanceFilterWithGroups) {
    InsertNestedDevice(*this, GroupSobDefId);
    CheckCounts(*script, {20, 5, 1, 3});
    CHECK_EQUAL(false, script->undoScriptOp());
    ReinsertUnderOuterGroup(*this);
    CheckCounts(*script, {10, 1, 1, 0});
    CheckCounts(*script, {20, 5, 0, 3});
}

// The same nesting with a Cake as device 2 gives 2 without Groups, where a Group gave 3, so the
// filter treats a Cake and its children differently from a Group and its children.
TEST_F(Script, SobInstanceFilterWithCakes) {
    CHECK_EQUAL(0, iterated(ScriptFilterAll));
    InsertNestedDevice(*this, CakeSobDefId);
    CheckCounts(*script, {20, 5, 1, 2});
    // A full iteration has to visit as many items as the step counts add up to: 5 here, and 5 + 1
    // once Group 5 stands at step 10.
    CHECK_EQUAL(5, iterated(ScriptFilterAll));
    CHECK_EQUAL(2, iterated(ScriptFilterNoGroups));
    CHECK_EQUAL(false, script->undoScriptOp());
    ReinsertUnderOuterGroup(*this);
    CheckCounts(*script, {10, 1, 1, 0});
    CheckCounts(*script, {20, 5, 0, 2});
    CHECK_EQUAL(6, iterated(ScriptFilterAll));
    CHECK_EQUAL(2, iterated(ScriptFilterNoGroups));
    struct Case {
        uint32_t bound;
        int32_t sobDefId;
    };
    // Instance 0 launches at step 20, so bounds 20 and 100 find its definition 0, while 5 and 10
    // stop short and give -1. Bound 0 finds it too, so zero does not act as a limit.
    constexpr Case kCases[] = {{20, 0}, {5, -1}, {10, -1}, {100, 0}, {0, 0}};
    for (const Case& c : kCases) {
        CHECK_EQUAL(c.sobDefId, script->sobDefIdOfInstanceUpToStep(0, c.bound));
    }
    // Group 4 also launches at step 20, yet it is recognised under bounds 5 and 10, unlike the
    // definition lookup above.
    for (const uint32_t bound : {20u, 10u, 5u, 100u, 0u}) {
        CHECK_EQUAL(true, script->isGroupSobInstance(4, bound));
    }
}

// The insertion order is the reverse of what is wanted for the devices: the Group goes in last and
// must come out first, then the Cake. The two plain fireworks keep the order in which they were
// inserted.
TEST_F(Script, CakesAndGroupsLaunchBeforeItemsOfTheirTime) {
    CHECK_EQUAL(0, insert(1, kDef0, 5, kPlain));
    CHECK_EQUAL(0, insert(2, kDef0, 5, kPlain));
    CHECK_EQUAL(0, insert(3, CakeSobDefId, 5, kPlain));
    CHECK_EQUAL(0, insert(4, GroupSobDefId, 5, kPlain));
    const int32_t kOrder[] = {4, 3, 1, 2};
    const SobInstance* instance = script->bucket(5).first;
    for (const int32_t id : kOrder) {
        CHECK_OR_RETURN(instance != nullptr, );
        CHECK_EQUAL(id, instance->id());
        instance = instance->next();
    }
    // The list must end after the fourth item, so nothing is linked into the bucket twice.
    CHECK_EQUAL(nullptr, instance);
}

TEST_F(Script, LaunchStepsFollowMovesAndRemovals) {
    CHECK_EQUAL(0, insert(1, kDef0, 30, kPlain));
    CHECK_EQUAL(0, insert(2, kDef0, 12, kPlain));
    // The later step was inserted first, so this is the largest launch step and not that of the
    // newest item.
    CHECK_EQUAL(30, script->lastLaunchStep());
    SobInstance* last = script->sobInstanceById(1);
    Uval* pcs = last->pcs();
    // The item's own pcs goes back in, so that the launch time is what changes. Step 30 is then
    // empty and the last launch falls to 20.
    CHECK_EQUAL(0, script->customizeSobInstanceInto(last, 20 * StepTu, pcs, nullptr, false));
    FreeUval(&pcs);
    CHECK_EQUAL(20, script->lastLaunchStep());
    CHECK_EQUAL(0, script->countSobInstancesAtStep(30, ScriptFilterAll));
    CHECK_EQUAL(1, script->countSobInstancesAtStep(20, ScriptFilterAll));
    // The star of definition 0 stays visible 47 steps after its launch.
    CHECK_EQUAL(67, script->endStepOfLastLaunch());
    // The margin adds six steps to the plain end: 67 + 6 = 73.
    CHECK_EQUAL(73, script->bucket(20).endStepWithMargin);
    // This was the only item at step 20, so its bucket's end returns to 0 and the last launch
    // falls back to the item at step 12.
    CHECK_EQUAL(0, script->removeSobInstance(nullptr, script->sobInstanceById(1)));
    CHECK_EQUAL(12, script->lastLaunchStep());
    CHECK_EQUAL(0, script->bucket(20).endStep);
    // A step far past the last launch counts as empty, and seeking it leaves a null cursor.
    CHECK_EQUAL(0, script->countSobInstancesAtStep(1000000, ScriptFilterAll));
    script->seekIterationStep(1000000, ScriptFilterAll);
    CHECK_EQUAL(nullptr, script->iterationCursor());
    // Firework 2 still launches at step 12, so the 0 shows that a filter value of 99 finds no
    // item.
    CHECK_EQUAL(0, script->lastLaunchStep(99));
}

// A firework that burns long, launched early and inserted after shorter later ones, is still
// found burning far beyond them; once removed, nothing is.
TEST_F(Script, TheEarliestStepStillActiveReachesBackToALongFirework) {
    CHECK_EQUAL(0, insert(1, kDef0, 100, kPlain));
    CHECK_EQUAL(0, insert(2, kDef0, 200, kPlain));
    CHECK_EQUAL(0, insert(3, CakeSobDefId, 10, L"(sobInstance (variation (:maxVisibleSteps 250)))"));
    // Launch step 10 plus the 250 visible steps set by the variation.
    CHECK_EQUAL(260u, script->bucket(10).endStep);
    // A step at which nothing burns answers itself. The Cake ends at 260, so 259 still reaches
    // back to 10 and 262 does not. With six steps of margin the end is 266, so 262 reaches back
    // and 266 answers itself. Firework 2 is out by 200 + 47 = 247, so at 250 the Cake alone is
    // burning.
    const struct {
        uint32_t step;
        uint32_t active;
        uint32_t activeWithMargin;
    } rows[] = {{120, 10, 10}, {250, 10, 10}, {259, 10, 10}, {262, 262, 10}, {266, 266, 266}};
    for (const auto& row : rows) {
        CHECK_EQUAL(row.active, script->earliestStepActiveAt(row.step));
        CHECK_EQUAL(row.activeWithMargin, script->earliestStepActiveWithMarginAt(row.step));
    }
    // Without the Cake, step 120 reaches back only to firework 1, which burns from 100 to 147, and
    // step 300 finds nothing and answers itself.
    CHECK_EQUAL(0, script->removeSobInstance(nullptr, script->sobInstanceById(3)));
    CHECK_EQUAL(100u, script->earliestStepActiveAt(120));
    CHECK_EQUAL(300u, script->earliestStepActiveAt(300));
}

TEST_F(Script, SelectingOneMemberSelectsItsFamily) {
    InsertNestedDevice(*this, CakeSobDefId);
    // Selection starts at a child of the Cake and deselection below at firework 3 in another
    // branch, so both walks have to go up through Group 4 and down again.
    CHECK_EQUAL(0, script->selectSobInstanceById(0));
    for (const int32_t id : {0, 1, 2, 3, 4}) CHECK_EQUAL(true, script->isSobInstanceSelected(id));
    // The single id is given only when the set holds exactly one cell; with five it is -1, as it
    // is for an empty set.
    CHECK_EQUAL(-1, script->singleSelectedSobInstanceId());
    CHECK_EQUAL(20, script->lastLaunchStep(ScriptFilterSelected));
    CHECK_EQUAL(0, script->deselectSobInstanceById(3));
    for (const int32_t id : {0, 1, 2, 3, 4}) CHECK_EQUAL(false, script->isSobInstanceSelected(id));
    CHECK_EQUAL(true, script->isSelectionSetEmpty());
    // Item 7 has no family, so it becomes the single member of the set.
    CHECK_EQUAL(0, script->insertSobInstanceFromText(7, nullptr, kDef0, 0, kPlain));
    CHECK_EQUAL(0, script->selectSobInstanceById(7));
    CHECK_EQUAL(7, script->singleSelectedSobInstanceId());
    CHECK_EQUAL(7, script->selectedSobInstanceIdAt(0));
    CHECK_EQUAL(-1, script->selectedSobInstanceIdAt(1));
    // Removing a selected item takes it out of the selection.
    CHECK_EQUAL(0, script->removeSobInstance(nullptr, script->sobInstanceById(7)));
    CHECK_EQUAL(true, script->isSelectionSetEmpty());
}

TEST_F(Script, EachFamilyMemberIsSelectedByIdInTurn) {
    InsertNestedDevice(*this, CakeSobDefId);
    // From 0: its parent 2, whose parent 4 and then 4's children 2 and 3 (3 asks for 4 again),
    // then 2's children 0 and 1 (1 asks for 2 again): nine selections by id, 0's own included.
    const int32_t updates = script->selectionSetUpdateCount();
    CHECK_EQUAL(0, script->selectSobInstanceById(0));
    // The ids visited after 0 are 2, 4, 2, 3, 4, 0, 1 and 2. Four of these find their instance
    // already selected but still count, because the counter rises before that test.
    CHECK_EQUAL(updates + 9, script->selectionSetUpdateCount());
    // Newest first: the members in the order the walk reached them, reversed.
    Uval* ids = script->selectedSobInstanceIds();
    CHECK_EQUAL(5, Uval::length(ids));
    const Uval* id = ids;
    for (const int32_t expected : {1, 3, 4, 2, 0}) {
        CHECK_OR_RETURN(id != nullptr, );
        CHECK_EQUAL(expected, id->intValue());
        id = id->cdr();
    }
    // The returned chain belongs to the caller. Left unfreed, its cells would fail the count in
    // tearDown.
    FreeUval(&ids);
    // Deselecting counts only the members it takes out: 3, its parent 4, then 2, 0 and 1.
    const int32_t selected = script->selectionSetUpdateCount();
    CHECK_EQUAL(0, script->deselectSobInstanceById(3));
    // Here the counter rises after the test for being selected, so repeated requests, such as 2
    // asking for 4 again, add nothing.
    CHECK_EQUAL(selected + 5, script->selectionSetUpdateCount());
    CHECK_EQUAL(true, script->isSelectionSetEmpty());
}

// A show file's parent and child ids may chain any number of instances: selecting one walks
// the whole chain without running out of stack.
TEST_F_NUMBERED(Script, AFamilyChainedDeeperThanTheStackSelectsWhole, 1) {
    constexpr int32_t kMembers = 200000;
    // Each id names the next as parent and the one before as child. Ids 0 and 200001 are named at
    // the ends but never inserted, so the walk also has to pass over ids that find no instance.
    for (int32_t id = 1; id <= kMembers; ++id) {
        const std::wstring pcs = L"(sobInstance (parentSobInstanceId " + std::to_wstring(id + 1) +
                                 L") (childSobInstanceIdList " + std::to_wstring(id - 1) + L"))";
        CHECK_OR_RETURN(insert(id, GroupSobDefId, 1, pcs.c_str()) == Ok, );
    }
    // Up the parents from the first, then down the children from the last.
    CHECK_EQUAL(0, script->selectSobInstanceById(1));
    CHECK_EQUAL(true, script->isSobInstanceSelected(kMembers / 2));
    CHECK_EQUAL(true, script->isSobInstanceSelected(kMembers));
    // Starting from the last member sends the walk down through the children, the opposite way to
    // the selection.
    CHECK_EQUAL(0, script->deselectSobInstanceById(kMembers));
    CHECK_EQUAL(false, script->isSobInstanceSelected(1));
    CHECK_EQUAL(true, script->isSelectionSetEmpty());
}

TEST_F(Script, SelectionCursorWalksNewestFirst) {
    CHECK_EQUAL(0, insert(1, kDef0, 1, kPlain));
    CHECK_EQUAL(0, insert(2, kDef0, 2, kPlain));
    script->selectSobInstanceById(1);
    script->selectSobInstanceById(2);
    Uval* ids = script->selectedSobInstanceIds();
    CHECK_EQUAL(2, Uval::length(ids));
    CHECK_EQUAL(2, ids->intValue());
    CHECK_EQUAL(1, ids->cdr()->intValue());
    FreeUval(&ids);
    // New cells go in at the head, so rewinding puts the cursor on 2, the item selected last.
    script->rewindSelectionSet();
    CHECK_EQUAL(2, script->currentInSelectionSet()->id());
    script->nextInSelectionSet();
    CHECK_EQUAL(1, script->currentInSelectionSet()->id());
    // The cursor stands on the cell about to be freed, so deselecting sets it to null first. Item
    // 2 is still selected, but a new walk needs another rewind.
    CHECK_EQUAL(0, script->deselectSobInstanceById(1));
    CHECK_EQUAL(nullptr, script->currentInSelectionSet());
}

TEST_F(Script, DefinitionsInUse) {
    // Three refusals: a definition already present, a list of another kind, and text whose list is
    // never closed.
    CHECK_EQUAL(1, script->addSobDefFromText(BuiltInFireworkDef0Text(), 3));
    CHECK_EQUAL(1, script->addSobDefFromText(L"(fireworkInstance 3)", 0));
    CHECK_EQUAL(1, script->addSobDefFromText(L"(fireworkDef", 0));
    CHECK_EQUAL(0, script->sobDefVersion(0));
    CHECK_EQUAL(1, script->sobDefVersion(CakeSobDefId));
    CHECK_EQUAL(0, script->countUsedSobDefs());
    CHECK_EQUAL(0, insert(1, kDef0, 3, kPlain));
    CHECK_EQUAL(1, script->countUsedSobDefs());
    CHECK_EQUAL(script->findSobDef(0), script->firstUsedSobDef());
    CHECK_EQUAL(nullptr, script->nextUsedSobDef());
    // Instance 1 uses definition 0, so it must stay. Definition 45 has no instance: its first
    // removal succeeds, and the second finds nothing to remove.
    CHECK_EQUAL(1, script->removeUnusedSobDef(0));
    CHECK_EQUAL(true, script->hasSobDef(0));
    CHECK_EQUAL(0, script->removeUnusedSobDef(45));
    CHECK_EQUAL(false, script->hasSobDef(45));
    CHECK_EQUAL(1, script->removeUnusedSobDef(45));
    Uval* parameters = nullptr;
    // The result code tells an unknown instance (1) from a known one that has no parameters (0
    // with a null list).
    CHECK_EQUAL(1, script->variationParametersOfSobInstance(9, &parameters));
    CHECK_EQUAL(0, script->variationParametersOfSobInstance(1, &parameters));
    CHECK_EQUAL(nullptr, parameters);  // definition 0 has no variationParameters section
    int32_t delay = 0;
    float zoom = 0.0f;
    CHECK_EQUAL(1, script->iconPreferences(77, nullptr, &delay, &zoom));
    CHECK_EQUAL(0, script->iconPreferences(CakeSobDefId, nullptr, &delay, &zoom));
    // Sixty steps for three seconds, at 20 steps a second.
    CHECK_EQUAL(60, delay);  // the Cake's snapshot delay of 3 seconds
}

TEST_F(Script, CacheSharesOneRecordPerDefinitionAndVariation) {
    CHECK_EQUAL(0, insert(1, kDef0, 1, kPlain));
    CHECK_EQUAL(0, insert(2, kDef0, 2, L"(sobInstance (sobDef 0) (randomSeed 5))"));
    // The test has cached nothing itself, so this record comes from inserting the fireworks. The
    // two null results below show that a lookup does not build what it lacks.
    ConfigInterpreter* plain = script->cachedConfigInterpreter(kDef0, nullptr);
    CHECK(plain != nullptr);
    Uval* variation = NewTreeFromWcs(L"((:trailDuration 9))");
    CHECK_EQUAL(nullptr, script->cachedConfigInterpreter(kDef0, variation->listValue()));
    CHECK_EQUAL(nullptr, script->cachedConfigInterpreter(CakeSobDefId, nullptr));
    // An entry of another definition under the same key is not taken for it.
    const Uval* key = variation->listValue();
    // Picks an id for which id plus variation hash comes to the same sum as for kDef0 with this
    // variation. The arithmetic is unsigned, so a difference below zero wraps instead of
    // overflowing.
    const auto alias = static_cast<int32_t>(static_cast<uint32_t>(kDef0) + uvalTreeHash(key) -
                                            uvalTreeHash(nullptr));
    CHECK_EQUAL(Script::configCacheKey(kDef0, key), Script::configCacheKey(alias, nullptr));
    script->cacheConfigInterpreter(alias, nullptr, new ConfigInterpreter());
    CHECK_EQUAL(nullptr, script->cachedConfigInterpreter(kDef0, key));
    // The entry is present under its own id, so the null above comes from comparing entries and
    // not from an empty slot.
    CHECK(script->cachedConfigInterpreter(alias, nullptr) != nullptr);
    // key points into this tree, so it can be freed only after the last lookup that uses key.
    FreeUval(&variation);
    script->clearConfigCache();
    CHECK_EQUAL(nullptr, script->cachedConfigInterpreter(kDef0, nullptr));
}

TEST_F(Script, RefusedInsertionsLeaveTheScriptUnchanged) {
    CHECK_EQUAL(0, insert(1, kDef0, 3, kPlain));
    const int32_t updates = script->scriptUpdateCount();
    const int32_t live = SobInstance::liveCount();
    CHECK_EQUAL(1, insert(1, kDef0, 4, kPlain));                        // the id is taken
    CHECK_EQUAL(1, insert(2, 77, 4, kPlain));                           // no such definition
    CHECK_EQUAL(1, insert(3, kDef0, 4, L"(sobInstance (sobDef 44))"));  // another definition's pcs
    CHECK_EQUAL(1, script->insertSobInstanceFromText(4, nullptr, kDef0, 0, L"(sobInstance"));
    CHECK_EQUAL(1, script->insertSobInstanceFromText(4, nullptr, kDef0, 0, nullptr));
    // Launch times beyond the longest show would size the buckets by the show file's whim.
    CHECK_EQUAL(0,
                script->insertSobInstanceFromText(5, nullptr, kDef0, ScriptLaunchTimeMax, kPlain));
    // Taken after the latest allowed launch has been accepted, so any growth from here on would
    // come from a refused one.
    const int32_t buckets = script->numBuckets();
    CHECK_EQUAL(
        1, script->insertSobInstanceFromText(6, nullptr, kDef0, ScriptLaunchTimeMax + 1, kPlain));
    CHECK_EQUAL(1, script->insertSobInstanceFromText(6, nullptr, kDef0, 0xFFFFFFFFu, kPlain));
    CHECK_EQUAL(nullptr, script->newSobInstanceFromPcs(kDef0, nullptr, ScriptLaunchTimeMax + 1));
    // Moving is held to the same limit as inserting, and a refused move leaves the item at its old
    // step 3.
    SobInstance* moved = script->sobInstanceById(1);
    CHECK_EQUAL(
        1, script->customizeSobInstance(nullptr, moved, ScriptLaunchTimeMax + 90, nullptr, false));
    CHECK_EQUAL(3 * StepTu, moved->launchTime());
    CHECK_EQUAL(buckets, script->numBuckets());
    // Only item 5 was accepted since the counts were taken, so both have risen by exactly one and
    // no refused instance is left alive.
    CHECK_EQUAL(live + 1, SobInstance::liveCount());
    CHECK_EQUAL(updates + 1, script->scriptUpdateCount());
    CHECK_EQUAL(1, script->removeSobInstance(nullptr, nullptr));
    CHECK_EQUAL(1, script->customizeSobInstance(nullptr, nullptr, 0, nullptr, false));
}

TEST_F(Script, ItemsHeldBeyondTheScriptForgetIt) {
    SobInstance* kept = nullptr;
    // A second script, so that it can be deleted in mid-test while the fixture's own stays for
    // tearDown.
    Script* closing = NewScript(4);
    CHECK_EQUAL(0, closing->addSobDefFromText(BuiltInFireworkDef0Text(), 0));
    CHECK_EQUAL(0, closing->insertSobInstanceFromText(1, &kept, kDef0, 0, kPlain));
    CHECK_OR_RETURN(kept != nullptr, );
    // This reference keeps the item alive through DeleteScript. The release at the end gives it
    // back, or the instance count in tearDown would be one too high.
    kept->addRef();
    DeleteScript(closing);
    CHECK_EQUAL(nullptr, kept->pfd()->script());
    CHECK_EQUAL(0, kept->pfd()->showChangeCount());
    Uval* pcs = NewTreeFromWcs(L"(sobInstance (sobDef 0) (randomSeed 5))");
    // Customizing still works once the script is gone, and the new seed is taken from the pcs.
    CHECK_EQUAL(0, kept->customize(1800, pcs, false));
    FreeUval(&pcs);
    CHECK_EQUAL(5, kept->randomSeed());
    kept->release();
}
