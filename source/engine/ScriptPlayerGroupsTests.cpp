// Tests of grouping and ungrouping: a Group holds the selected roots without changing any of
// them (times, cue markers, a chain and its member), one undo record each way, and comes back
// from the show's text; a Group attached to a cue marker hands it to the members that have none;
// and the refusals.
#include <cstdint>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "engine/ScriptPlayerEditsFixture.h"
#include "engine/ScriptPlayerFixture.h"
#include "values/AttributeList.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

// What grouping must leave as it was, and the parent it gives.
struct Member {
    int32_t id;
    uint32_t launchTime;
    int32_t cueMarkerId;
    bool isFieldChain;
    bool inGroup;  // else under its chain, 50
};

constexpr Member kMembers[] = {
    {40, 1800, 3, false, true},
    {41, 900, 0, false, true},
    {50, 1260, 0, true, true},
    {51, 1260, 0, true, false},
};

}  // namespace

TEST_F(ScriptPlayerEdits, AGroupHoldsTheSelectedRootsAsTheyWere) {
    Script& script = *player->script();
    CHECK_EQUAL(0, addDefinition0());
    CHECK_EQUAL(0, addInstance(40, 1800, L"(cueMarkerId 3)"));
    CHECK_EQUAL(0, addInstance(41, 900));
    CHECK_EQUAL(0, script.insertSobInstanceFromText(
                       50, nullptr, CakeSobDefId, 1260,
                       L"(sobInstance (sobDef 44) (isFieldChain true) (childSobInstanceIdList 51))"));
    CHECK_EQUAL(0, addInstance(51, 1260, L"(parentSobInstanceId 50) (isFieldChain true)"));
    CHECK_EQUAL(0, addInstance(42, 3600));
    // Selecting the chain's member selects the chain with it.
    for (const int32_t id : {40, 51, 41}) CHECK_EQUAL(0, player->selectSobInstance(id, false, false));
    const int32_t records = undoRecords();
    const UvalOwner variation(NewTreeFromWcs(L"((:name \"Ours\"))"));
    CHECK_EQUAL(0, player->groupSelectedRoots(variation.chain));
    CHECK_EQUAL(records + 1, undoRecords());
    int32_t category = 0;
    const int32_t groupId = player->selectedAggregateId(&category);
    CHECK_EQUAL(GroupSobDefId, category);
    const auto grouped = [&] {
        const SobInstance* group = instance(groupId);
        CHECK_OR_RETURN(group != nullptr, );
        // It launches with its earliest member, which it lists first.
        CHECK_EQUAL(900u, group->launchTime());
        CHECK_EQUAL(-1, group->parentId());
        CHECK_EQUAL(3, group->numChildren());
        CHECK_EQUAL(41, group->childId(0));
        CHECK_EQUAL("Ours", AsciiFromWcs(attributeWcsValue(group->variation(), kwName, L"")).c_str());
        for (const Member& m : kMembers) {
            const SobInstance* member = instance(m.id);
            CHECK_OR_RETURN(member != nullptr, );
            CHECK_EQUAL(m.inGroup ? groupId : 50, member->parentId());
            CHECK_EQUAL(m.launchTime, member->launchTime());
            CHECK_EQUAL(m.cueMarkerId, member->cueMarkerId());
            CHECK_EQUAL(m.isFieldChain, member->isFieldChain());
        }
        CHECK_EQUAL(1, instance(50)->numChildren());
    };
    const auto apart = [&] {
        CHECK(instance(groupId) == nullptr);
        for (const Member& m : kMembers) {
            const SobInstance* member = instance(m.id);
            CHECK_OR_RETURN(member != nullptr, );
            CHECK_EQUAL(m.inGroup ? -1 : 50, member->parentId());
            CHECK_EQUAL(m.launchTime, member->launchTime());
            CHECK_EQUAL(m.cueMarkerId, member->cueMarkerId());
            CHECK_EQUAL(m.isFieldChain, member->isFieldChain());
        }
    };
    grouped();
    CHECK_EQUAL(false, instance(42)->isSelected());
    CHECK_EQUAL(-1, instance(42)->parentId());
    CHECK_EQUAL(0, player->undo());
    apart();
    CHECK_EQUAL(0, player->redo());
    grouped();
    // Selecting one member selects its Group, which is dissolved as one record.
    CHECK_EQUAL(0, player->clearSelection());
    CHECK_EQUAL(0, player->selectSobInstance(51, false, false));
    CHECK_EQUAL(0, player->ungroupSelectedGroups(0, nullptr, false));
    CHECK_EQUAL(records + 2, undoRecords());
    apart();
    CHECK_EQUAL(0, player->undo());
    grouped();
    // The show's text holds the Group and its members, and gives them back when opened.
    const UvalOwner text(player->writeScriptText(ScriptPlayer::WriteWholeShow));
    DeleteTestScriptPlayer(player);
    player = NewPausedTestScriptPlayer(EmptyScriptKind);
    CHECK_EQUAL(0, player->loadScript(text.chain, nullptr, definitions.chain,
                                      ScriptPlayer::LoadModeOpen, ScriptPlayer::OpenTimeLimitTu,
                                      nullptr, nullptr, nullptr, nullptr, false, false, false));
    const SobInstance* readGroup = nullptr;
    for (const SobInstance* read : instances()) {
        if (read->sobDefId() == GroupSobDefId) readGroup = read;
    }
    CHECK_OR_RETURN(readGroup != nullptr, );
    CHECK_EQUAL(3, readGroup->numChildren());
    int32_t attached = 0;
    for (int32_t i = 0; i < readGroup->numChildren(); ++i) {
        const SobInstance* member = instance(readGroup->childId(i));
        CHECK_OR_RETURN(member != nullptr, );
        CHECK_EQUAL(readGroup->id(), member->parentId());
        attached += member->cueMarkerId();
    }
    CHECK_EQUAL(3, attached);
}

TEST_F(ScriptPlayerEdits, AGroupsCueMarkerGoesToItsMembersThatHaveNone) {
    Script& script = *player->script();
    CHECK_EQUAL(0, addDefinition0());
    CHECK_EQUAL(0, script.insertSobInstanceFromText(
                       60, nullptr, GroupSobDefId, 900,
                       L"(sobInstance (sobDef 42) (cueMarkerId 7) (childSobInstanceIdList 61 62))"));
    CHECK_EQUAL(0, addInstance(61, 900, L"(parentSobInstanceId 60)"));
    CHECK_EQUAL(0, addInstance(62, 1800, L"(parentSobInstanceId 60) (cueMarkerId 8)"));
    CHECK_EQUAL(0, player->selectSobInstance(60, false, false));
    CHECK_EQUAL(0, player->ungroupSelectedGroups(0, nullptr, false));
    CHECK(instance(60) == nullptr);
    CHECK_EQUAL(7, instance(61)->cueMarkerId());
    CHECK_EQUAL(8, instance(62)->cueMarkerId());
    CHECK_EQUAL(-1, instance(61)->parentId());
    CHECK_EQUAL(-1, instance(62)->parentId());
}

// Nothing to group (no selection, or one root with its family) or to dissolve (no Group among
// the selected) is refused, and no undo record is left.
TEST_F(ScriptPlayerEdits, GroupingAndUngroupingAreRefused) {
    const UvalOwner variation(NewTreeFromWcs(L"((:name \"G\"))"));
    CHECK_EQUAL(1, player->groupSelectedRoots(variation.chain));
    CHECK_EQUAL(1, player->ungroupSelectedGroups(0, nullptr, false));
    CHECK_EQUAL(0, insertCake(kTwoMembers, 900));
    CHECK_EQUAL(1, player->groupSelectedRoots(variation.chain));
    CHECK_EQUAL(1, player->ungroupSelectedGroups(0, nullptr, false));
    const int32_t records = undoRecords();
    CHECK_EQUAL(0, insertFirework(0, 1800, {}));
    CHECK_EQUAL(1, player->ungroupSelectedGroups(0, nullptr, false));
    CHECK_EQUAL(records + 1, undoRecords());
}
