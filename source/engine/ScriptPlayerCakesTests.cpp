// Tests of making cakes and chains and breaking them apart: the refusals, the names the members
// of a field chain take and give back, a cake's launch and prefire from its members, and a built
// cake's members named as coming from it.
#include <cstdint>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/DefinitionTestHelpers.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "engine/ScriptPlayerEditsFixture.h"
#include "values/AttributeList.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

// Exercises making and breaking through the player and checks the resulting script: return codes,
// names, parent links, launch times and undo records. Names are read here from the variation
// alone, so an instance named only by its definition reads as empty. The tests rely on selecting
// an aggregate to bring its members into the selection as well, because breaking handles only
// selected members.
SimpleString NameOf(const SobInstance& instance) {
    const wchar_t* name = attributeWcsValue(instance.variation(), kwName, L"");
    return SimpleString(AsciiFromWcs(name).c_str());
}

}  // namespace

TEST_F(ScriptPlayerEdits, MakingAndBreakingAreRefused) {
    CHECK_EQUAL(1, player->makeChain(CakeSobDefId, 0, nullptr, 0, nullptr, false, false));
    CHECK_EQUAL(1, player->breakApartCakeOrChain(CakeSobDefId, 0, nullptr, false));
    CHECK_EQUAL(0, insertFirework(0, 900, {}));
    // The new firework is still selected, so it is the definition id, 45 instead of the cake's,
    // that causes the refusal.
    CHECK_EQUAL(1, player->makeChain(45, 0, nullptr, 0, nullptr, false, false));
    // A loose firework is no aggregate to break.
    CHECK_EQUAL(1, player->breakApartCakeOrChain(CakeSobDefId, 0, nullptr, false));
    // The one record is the insertion's; the refused commands added none.
    CHECK_EQUAL(1, undoRecords());
}

TEST_F(ScriptPlayerEdits, FieldChainMembersAreNamedAndNamedBack) {
    struct Case {
        const wchar_t* name;
        const char* chained;
        const char* broken;
    };
    // Each row gives the name before, in the chain and after breaking. White does not get its
    // first name back: "(chained) " is kept on joining and turns into "(from) " on leaving. Gold
    // matches no mark of its own on joining, so it gets a second one in front and loses just that
    // one.
    constexpr Case kCases[] = {
        {L"(from) Red", "(chained) Red", "(from) Red"},
        {L"Blue", "(CHAINED) Blue", "Blue"},
        {L"(CHAINED) Green", "(CHAINED) Green", "Green"},
        {L"(chained) White", "(chained) White", "(from) White"},
        {L"(to be chained) Gold", "(CHAINED) (to be chained) Gold", "(to be chained) Gold"},
    };
    Script& script = *player->script();
    CHECK_EQUAL(0, script.addSobDefFromText(BuiltInFireworkDef0Text(), 1));
    int32_t id = 40;
    for (const Case& c : kCases) {
        const std::wstring pcs =
            std::wstring(L"(sobInstance (sobDef 0) (variation (:name \"") + c.name + L"\")))";
        CHECK_EQUAL(0, script.insertSobInstanceFromText(id, nullptr, 0, 900, pcs.c_str()));
        // The selection grows with each call, so all five fireworks, 40 to 44, go into the chain.
        CHECK_EQUAL(0, player->selectSobInstance(id++, false, false));
    }
    CHECK_EQUAL(0, player->makeChain(CakeSobDefId, 0, nullptr, 0, nullptr, false, true));
    id = 40;
    for (const Case& c : kCases) CHECK_EQUAL(c.chained, NameOf(*instance(id++)));
    // Nothing is selected again in between: makeChain leaves the new chain selected.
    CHECK_EQUAL(0, player->breakApartCakeOrChain(CakeSobDefId, 0, nullptr, false));
    id = 40;
    for (const Case& c : kCases) CHECK_EQUAL(c.broken, NameOf(*instance(id++)));
}

TEST_F(ScriptPlayerEdits, ACakeLaunchesWithItsFirstMember) {
    // Effects at 1440 and 1560 of launches at 900 and 1020.
    CHECK_EQUAL(0, insertFirework(0, 1020, {}));
    // The later firework is inserted first, so the cake's launch cannot simply come from the first
    // one inserted.
    const int32_t later = newestId();
    CHECK_EQUAL(0, insertFirework(0, 900, {}));
    CHECK_EQUAL(0, player->selectSobInstance(later, false, false));
    CHECK_EQUAL(0, player->makeChain(CakeSobDefId, 0, nullptr, 0, nullptr, false, false));
    int32_t category = 0;
    const SobInstance* cake = instance(player->selectedAggregateId(&category));
    CHECK_EQUAL(900, static_cast<int32_t>(cake->launchTime()));
    // The earliest effect less the earliest launch: 1440 - 900 = 540.
    CHECK_EQUAL(540, cake->prefireTu());
    CHECK_EQUAL(2, cake->numChildren());
    // Its members became its device components.
    CHECK_EQUAL("(device component)", NameOf(*instance(later)));
    // The link is checked from both sides: the cake's child count above and the member's parent id
    // here.
    CHECK_EQUAL(cake->id(), instance(later)->parentId());
}

TEST_F(ScriptPlayerEdits, BuiltCakeMembersComeFromIt) {
    Script& script = *player->script();
    CHECK_EQUAL(0, script.addSobDefFromText(BuiltInFireworkDef0Text(), 1));
    // The cake lists 51 as its child before 51 exists; the next insertion supplies the other half
    // of the link.
    CHECK_EQUAL(0, script.insertSobInstanceFromText(
                       50, nullptr, CakeSobDefId, 900,
                       L"(sobInstance (sobDef 44) (childSobInstanceIdList 51))"));
    CHECK_EQUAL(0, script.insertSobInstanceFromText(
                       51, nullptr, 0, 900,
                       L"(sobInstance (sobDef 0) (parentSobInstanceId 50) (variation (:name "
                       L"\"(part of cake) Gold\")))"));
    CHECK_EQUAL(0, player->selectSobInstance(50, false, false));
    CHECK_EQUAL(0, player->breakApartCakeOrChain(CakeSobDefId, 0, nullptr, false));
    CHECK(instance(50) == nullptr);
    // The renaming shows that this cake counts as a built one; members of a device cake keep their
    // names.
    CHECK_EQUAL("(from cake) Gold", NameOf(*instance(51)));
    CHECK_EQUAL(-1, instance(51)->parentId());
}
