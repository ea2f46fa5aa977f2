// Tests of deleting the selected fireworks and of the per-instance settings: a cake deleted with
// its members and brought back by one undo, a member taking its whole cake or chain with it, a
// marker's group re-timed after a deletion, settings reset to the definition's, the field-chain
// flag cleared on a chain and its members, the state text and its mark characters.
#include <cstdint>
#include <functional>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/DefinitionTestHelpers.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalOwner.h"
#include "engine/ScriptPlayerEditsFixture.h"
#include "values/Uval.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

namespace {

struct ScriptPlayerSettingsFixture : ScriptPlayerEditsFixture {
    void setUp() override {
        ScriptPlayerEditsFixture::setUp();
        addDefinition0();
    }
    // An instance of definition 0 under the id at 900 Tu with the pcs's further entries.
    Result add(int32_t id, const wchar_t* entries, int32_t launchTu = 900) {
        return addInstance(id, launchTu, entries);
    }
    [[nodiscard]] SimpleString stateOf(int32_t id) const {
        wchar_t text[16];
        if (player->perInstanceState(id, text, 16) != Ok) return SimpleString("none");
        return SimpleString(AsciiFromWcs(text).c_str());
    }
};

}  // namespace

TEST_F(ScriptPlayerSettings, ACakeIsDeletedWithItsMembers) {
    CHECK_EQUAL(1, player->deleteSelectedFireworks(216000, nullptr, false));
    CHECK_EQUAL(0, insertCake(kTwoMembers, 900));
    const int32_t cake = newestId();
    const int32_t member = instance(cake)->childId(0);
    const SimpleString before = written();
    CHECK_EQUAL(0, player->deleteSelectedFireworks(216000, nullptr, false));
    CHECK_EQUAL(0, instanceCount());
    CHECK_EQUAL(0, player->undo());
    CHECK_EQUAL(before, written());
    CHECK(player->script()->isSobInstanceSelected(cake));
    CHECK(player->script()->isSobInstanceSelected(member));
}

TEST_F(ScriptPlayerSettings, DeletingAMemberTakesItsWholeAggregate) {
    // Selecting a member selects its aggregate and the other members, so none is left behind
    // as an aggregate missing a member or a member without its aggregate.
    const auto cake = [this] { return insertCake(kTwoMembers, 900); };
    const auto chain = [this]() -> Result {
        if (insertFirework(1, 900, {-20.0f, 0.0f, -50.0f}) != Ok) return 1;
        const int32_t first = newestId();
        if (insertFirework(1, 1800, {20.0f, 0.0f, -50.0f}) != Ok) return 1;
        if (player->selectSobInstance(first, false, false) != Ok) return 1;
        return player->makeChain(CakeSobDefId, 0, nullptr, 0, nullptr, false, false);
    };
    const std::function<Result()> aggregates[] = {cake, chain};
    for (const auto& make : aggregates) {
        CHECK_EQUAL(0, make());
        int32_t category = 0;
        const int32_t aggregate = player->selectedAggregateId(&category);
        CHECK(instance(aggregate) != nullptr);
        const int32_t member = instance(aggregate)->childId(1);
        player->clearSelection();
        CHECK_EQUAL(0, player->selectSobInstance(member, false, false));
        CHECK(player->script()->isSobInstanceSelected(aggregate));
        const SimpleString before = written();
        CHECK_EQUAL(0, player->deleteSelectedFireworks(216000, nullptr, false));
        CHECK_EQUAL(0, instanceCount());
        CHECK_EQUAL(0, player->undo());
        CHECK_EQUAL(before, written());
        CHECK_EQUAL(0, player->redo());
        CHECK_EQUAL(0, instanceCount());
    }
}

TEST_F(ScriptPlayerSettings, DeletingRetimesTheMarkersGroup) {
    // Two fireworks of marker 3 aligned on it; the one left is timed to it alone.
    const UvalOwner markers(NewTreeFromWcs(L"((1440 3))"));
    CHECK_EQUAL(0, add(10, L"(cueMarkerId 3)", 900));
    CHECK_EQUAL(0, add(11, L"(cueMarkerId 3)", 1000));
    CHECK_EQUAL(0, player->selectSobInstance(10, false, false));
    CHECK_EQUAL(0, player->deleteSelectedFireworks(216000, markers.chain, true));
    CHECK(instance(10) == nullptr);
    CHECK_EQUAL(900, static_cast<int32_t>(instance(11)->launchTime()));
}

TEST_F(ScriptPlayerSettings, ResettingGivesTheDefinitionsSettings) {
    CHECK_EQUAL(0, add(10,
                       L"(cueMarkerId 3) (launchPosId 4) (editInfo \"ab\") (chainInfo "
                       L"\"(x)\") (:launchVelocity #(3.0 4.0 0.0)) (:pathCustomizedByUser "
                       L"true)",
                       1800));
    CHECK_EQUAL(1, player->resetSelectedSobInstanceSettings());
    CHECK_EQUAL(0, player->selectSobInstance(10, false, false));
    CHECK_EQUAL(0, player->resetSelectedSobInstanceSettings());
    const SobInstance& reset = *instance(10);
    CHECK_EQUAL(0, reset.cueMarkerId());
    CHECK_EQUAL(0, reset.launchPosId());
    CHECK_EQUAL(0, reset.numCustomizations());
    CHECK_EQUAL("", stateOf(10));
    CHECK_EQUAL(1800, static_cast<int32_t>(reset.launchTime()));
    CHECK(!reset.isPathCustomizedByUser());
}

TEST_F(ScriptPlayerSettings, ClearingAFieldChain) {
    CHECK_EQUAL(0, insertFirework(0, 900, {}));
    const int32_t first = newestId();
    CHECK_EQUAL(0, insertFirework(0, 1800, {}));
    CHECK_EQUAL(0, player->selectSobInstance(first, false, false));
    CHECK_EQUAL(0, player->makeChain(CakeSobDefId, 0, nullptr, 0, nullptr, false, true));
    int32_t category = 0;
    const int32_t chain = player->selectedAggregateId(&category);
    CHECK(instance(first)->isFieldChain());
    CHECK_EQUAL(0, player->clearIsFieldChain(chain));
    CHECK(!instance(chain)->isFieldChain());
    CHECK(!instance(first)->isFieldChain());
    CHECK_EQUAL(1, player->clearIsFieldChain(12345));
}

TEST_F(ScriptPlayerSettings, TheStateTextAndItsMarks) {
    CHECK_EQUAL(0, add(10, L"(editInfo \"ac\")"));
    CHECK_EQUAL(0, add(11, L"(editInfo \"b\")"));
    CHECK_EQUAL(0, add(12, L"(editInfo \"xb\")"));
    CHECK_EQUAL(1, player->setPerInstanceState(99, L"q"));
    CHECK_EQUAL(0, player->selectSobInstance(10, false, false));
    CHECK_EQUAL(0, player->selectSobInstance(11, false, false));
    const int32_t records = undoRecords();
    CHECK_EQUAL(0, player->addStateCharacter(L'b', false));
    CHECK_EQUAL("abc", stateOf(10));
    CHECK_EQUAL("b", stateOf(11));
    CHECK_EQUAL("xb", stateOf(12));
    // No selected instance lacks it any more.
    CHECK_EQUAL(1, player->addStateCharacter(L'b', false));
    CHECK_EQUAL(1, player->addStateCharacter(L'\0', false));
    CHECK_EQUAL(records + 1, undoRecords());
    // Removed from every instance, which become the selection.
    player->clearSelection();
    CHECK_EQUAL(0, player->removeStateCharacter(L'b', true));
    CHECK_EQUAL("ac", stateOf(10));
    CHECK_EQUAL("", stateOf(11));
    CHECK_EQUAL("x", stateOf(12));
    for (const int32_t id : {10, 11, 12}) CHECK(player->script()->isSobInstanceSelected(id));
    CHECK_EQUAL(0, player->setPerInstanceState(11, L"zz"));
    CHECK_EQUAL("zz", stateOf(11));
    CHECK_EQUAL(0, player->undo());
    CHECK_EQUAL("", stateOf(11));
}
