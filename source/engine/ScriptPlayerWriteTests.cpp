// Tests of writing show texts: the show text's bindings and their order, the first burst, the
// launch groups and the references that link the items, the copy text of a selection, the
// definition list, reading a written show back, and the rebuild around a new default firework.
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "engine/ShowTextFixture.h"
#include "simulation/Simulator.h"
#include "values/AttributeList.h"
#include "values/Symbol.h"
#include "values/WellKnownSymbols.h"

namespace {

// A cake at 1000 with a prefire of two steps and one child launched earlier, and a firework
// at 5000.
constexpr wchar_t kCakeShow[] =
    L"(script (launches"
    L" (10 (sobInstance (sobDef 0) (randomSeed 4) (:launchPosition #(1.0 0.0 0.0))"
    L" (parentSobInstanceRef 1)))"
    L" (1000 (sobInstance (sobDef 44) (randomSeed 8) (variation (:prefire 0.1))"
    L" (childSobInstanceRefList 0)))"
    L" (5000 (sobInstance (sobDef 0) (randomSeed 12)))))";

const Uval* ValueOf(const Uval* chain, const Symbol* key) {
    const Uval* head = chain != nullptr ? chain->findAttributeBinding(key) : nullptr;
    return head != nullptr ? head->cdr() : nullptr;
}

// The items of a written text's launches, each the element chain of its (sobInstance ...).
std::vector<const Uval*> WrittenItems(const Uval* text) {
    std::vector<const Uval*> items;
    for (const Uval* group = ValueOf(text, symLaunches); group != nullptr; group = group->cdr()) {
        for (const Uval* item = group->listValue()->cdr(); item != nullptr; item = item->cdr()) {
            items.push_back(item->listValue());
        }
    }
    return items;
}

}  // namespace

// A new show flies in the default wind of 0.2 m a step, which its file keeps as 4 m/s.
TEST_F(ShowText, AnEmptyShowWritesItsSettingsAndEmptyLists) {
    CHECK_EQUAL(
        "(script (firstBurstTu 0) (backgroundImage \"Evening Sky.jpg\") (windVelocity #(4.0 0.0 "
        "0.0)) (viewportHeightMeters 365.76) (portraitOrientation true) (fireworks) (launches))",
        written());
    CHECK(player->collectSobInstancePcs(ScriptPlayer::WriteWholeShow) == nullptr);
    CHECK_EQUAL("((firstBurstTu 0) (fireworks) (launches))",
                PrintedAndFreed(player->writeScriptText(ScriptPlayer::WriteSelection)));
}

TEST_F(ShowText, WritesTheShowsSettings) {
    CHECK_EQUAL(0,
                open(L"(script (music (track \"Thump.mp3\" 0 0 0)) (backgroundImage \"Night.jpg\")"
                     L" (windVelocity #(-10.0 2.0 0.0)) (viewportHeightMeters 243.84)"
                     L" (portraitOrientation false))"));
    CHECK_EQUAL(
        "(script (firstBurstTu 0) (music (track \"Thump.mp3\" 0 0 0)) (backgroundImage "
        "\"Night.jpg\") (windVelocity #(-10.0 2.0 0.0)) (viewportHeightMeters 243.84) "
        "(portraitOrientation false) (fireworks) (launches))",
        written());
}

// The earliest burst of a root, on the grid of 18 time units: the cake's launch at 1000 plus its
// 180 of prefire; the earlier child is no root.
TEST_F(ShowText, TheFirstBurstIsTheEarliestRootsBurst) {
    CHECK_EQUAL(0, open(kCakeShow));
    const std::vector<SobInstance*> items = instances();
    CHECK_EQUAL(3, static_cast<int32_t>(items.size()));
    if (items.size() != 3) return;
    CHECK_EQUAL(180, items[1]->prefireTu());
    const UvalOwner text(player->writeScriptText(ScriptPlayer::WriteWholeShow));
    CHECK_EQUAL(1170, attributeIntValue(text.chain, symFirstBurstTu, -1));
}

TEST_F(ShowText, ItemsLinkByTheirPlaceInTheText) {
    CHECK_EQUAL(0, open(kCakeShow));
    const UvalOwner text(player->writeScriptText(ScriptPlayer::WriteWholeShow));
    CHECK_EQUAL("(fireworks (0 1) (44 1))",
                PrintedValue(text.chain->findAttributeBindingList(symFireworks)));
    const std::vector<const Uval*> items = WrittenItems(text.chain);
    CHECK_EQUAL(3, static_cast<int32_t>(items.size()));
    if (items.size() != 3) return;
    CHECK_EQUAL("(1)", PrintedChain(ValueOf(items[0], symParentSobInstanceRef)));
    CHECK_EQUAL("(0)", PrintedChain(ValueOf(items[1], symChildSobInstanceRefList)));
    CHECK(ValueOf(items[2], symParentSobInstanceRef) == nullptr);
    // Ids are no part of a written text.
    for (const Uval* item : items) {
        CHECK(item->findAttributeBinding(symParentSobInstanceId) == nullptr);
        CHECK(item->findAttributeBinding(symChildSobInstanceIdList) == nullptr);
    }
}

TEST_F(ShowText, EachLaunchTimeIsAGroup) {
    CHECK_EQUAL(0, open(L"(script (launches (900 (sobInstance (sobDef 0) (randomSeed 4))"
                        L" (sobInstance (sobDef 0) (randomSeed 8)))"
                        L" (918 (sobInstance (sobDef 0) (randomSeed 12)))"
                        L" (1800 (sobInstance (sobDef 1) (randomSeed 16)))))"));
    const UvalOwner text(player->writeScriptText(ScriptPlayer::WriteWholeShow));
    std::vector<int32_t> groups;
    for (const Uval* group = ValueOf(text.chain, symLaunches); group != nullptr;
         group = group->cdr()) {
        groups.push_back(group->listValue()->intValue());
        groups.push_back(Uval::length(group->listValue()->cdr()));
    }
    CHECK(groups == std::vector<int32_t>({900, 2, 918, 1, 1800, 1}));
}

// The Script puts a cake it links before the cakes of its launch time: written in the order they
// were read, they are read back in the same order.
TEST_F(ShowText, CakesOfOneTimeAreWrittenInTheOrderTheyWereRead) {
    constexpr wchar_t kCakes[] =
        L"(script (launches (900 (sobInstance (sobDef 44) (randomSeed 8))"
        L" (sobInstance (sobDef 44) (randomSeed 12)) (sobInstance (sobDef 42) (randomSeed 16))"
        L" (sobInstance (sobDef 0) (randomSeed 20)))))";
    CHECK_EQUAL(0, open(kCakes));
    const SimpleString first = written();
    const UvalOwner text(player->writeScriptText(ScriptPlayer::WriteWholeShow));
    std::vector<int32_t> seeds;
    for (const Uval* item : WrittenItems(text.chain)) {
        seeds.push_back(attributeIntValue(item, symRandomSeed, -1));
    }
    CHECK(seeds == std::vector<int32_t>({8, 12, 16, 20}));
    const UvalOwner list(player->collectSobInstancePcs(ScriptPlayer::WriteWholeShow));
    CHECK_EQUAL(0, player->loadScript(text.chain, nullptr, list.chain, ScriptPlayer::LoadModeOpen,
                                      ScriptPlayer::OpenTimeLimitTu, nullptr, nullptr, nullptr,
                                      nullptr, false, false, false));
    CHECK_EQUAL(first, written());
}

// The copy text of a child without its parent links the child to the first item.
TEST_F(ShowText, TheCopyOfASelectionHoldsItAlone) {
    CHECK_EQUAL(0, open(kCakeShow));
    const std::vector<SobInstance*> items = instances();
    if (items.size() != 3) return;
    const SobInstance& child = *items[0];
    SobInstance& cake = *items[1];
    const SobInstance& firework = *items[2];
    player->clearSelection();
    // Selecting the child selects its cake too; the copy is to hold the child alone.
    player->selectSobInstance(child.id(), false, false);
    player->selectSobInstance(firework.id(), false, false);
    cake.setSelected(false);
    const UvalOwner text(player->writeScriptText(ScriptPlayer::WriteSelection));
    CHECK(text.chain->symbolValue() != symScript);
    CHECK(ValueOf(text.chain, symWindVelocity) == nullptr);
    const std::vector<const Uval*> written = WrittenItems(text.chain);
    CHECK_EQUAL(2, static_cast<int32_t>(written.size()));
    if (written.size() == 2) {
        CHECK_EQUAL("(0)", PrintedChain(ValueOf(written[0], symParentSobInstanceRef)));
    }
    // The firework is the copy's one root.
    const auto burst =
        (firework.launchTime() + static_cast<uint32_t>(firework.prefireTu())) / 18 * 18;
    CHECK_EQUAL(static_cast<int32_t>(burst), attributeIntValue(text.chain, symFirstBurstTu, -1));
}

TEST_F(ShowText, TheDefinitionListNamesEachDefinitionOnceInFirstUse) {
    CHECK_EQUAL(0, open(L"(script (launches (0 (sobInstance (sobDef 1) (randomSeed 4)))"
                        L" (90 (sobInstance (sobDef 0) (randomSeed 8)))"
                        L" (180 (sobInstance (sobDef 1) (randomSeed 12)))))"));
    const UvalOwner list(player->collectSobInstancePcs(ScriptPlayer::WriteWholeShow));
    CHECK_EQUAL(2, Uval::length(list.chain));
    int32_t index = 0;
    for (const Uval* entry = list.chain; entry != nullptr; entry = entry->cdr(), ++index) {
        const Uval* tree = entry->listValue();
        const int32_t id = index == 0 ? 1 : 0;
        CHECK(tree->listValue()->deepEquals(player->script()->findSobDef(id)->tree()));
        CHECK_EQUAL(1, tree->cdr()->intValue());
    }
}

// A show text read back writes the same text: items, links, times, settings and definitions.
TEST_F(ShowText, AWrittenShowReadsBackToTheSameShow) {
    CHECK_EQUAL(0, open((std::wstring(L"(script (viewportHeightMeters 243.84) (portraitOrientation "
                                      L"true) (windVelocity #(4.0 0.0 0.0)) (music (track "
                                      L"\"Thump.mp3\" 0 0 0)) ") +
                         (kCakeShow + 8))
                            .c_str()));
    const SimpleString first = written();
    const UvalOwner text(player->writeScriptText(ScriptPlayer::WriteWholeShow));
    const UvalOwner list(player->collectSobInstancePcs(ScriptPlayer::WriteWholeShow));
    CHECK_EQUAL(0, player->loadScript(text.chain, nullptr, list.chain, ScriptPlayer::LoadModeOpen,
                                      ScriptPlayer::OpenTimeLimitTu, nullptr, nullptr, nullptr,
                                      nullptr, false, false, false));
    CHECK_EQUAL(first, written());
    CHECK_EQUAL(3, instanceCount());
}

TEST_F(ShowText, TheDefaultFireworkIsReplacedWhereItFits) {
    // The third demonstration show holds five instances of the default firework.
    DeleteTestScriptPlayer(player);
    player = NewPausedTestScriptPlayer(3);
    player->setTime(1800);
    std::wstring text = BuiltInFireworkDef2Text();
    text.replace(text.find(L"(:starDuration 40"), 17, L"(:starDuration 55");
    const UvalOwner longer(NewTreeFromWcs(text.c_str()));
    const UvalOwner own(NewTreeFromWcs(BuiltInFireworkDef2Text()));
    const SimpleString before = written();
    // Asking whether it fits leaves the show with its own definition.
    CHECK(player->defaultFireworkDefFits(longer.chain));
    CHECK(player->script()->findSobDef(2)->tree()->deepEquals(own.chain));
    CHECK_EQUAL(before, written());
    // A tree that is no default firework does not fit, and the show stays as it was.
    const UvalOwner other(NewTreeFromWcs(L"(fireworkDef 3 (numLaunches 0))"));
    CHECK(!player->defaultFireworkDefFits(other.chain));
    CHECK_EQUAL(1, player->replaceDefaultFireworkDef(other.chain));
    CHECK_EQUAL(before, written());
    CHECK_EQUAL(0, player->replaceDefaultFireworkDef(longer.chain));
    CHECK(player->script()->findSobDef(2)->tree()->deepEquals(longer.chain));
    CHECK_EQUAL(5, instanceCount());
    CHECK_EQUAL(1800, player->time());
    // A show without an instance of the default firework has none to configure again.
    CHECK_EQUAL(0, open(kCakeShow));
    const SimpleString cakes = written();
    CHECK_EQUAL(0, player->replaceDefaultFireworkDef(longer.chain));
    CHECK_EQUAL(cakes, written());
    CHECK_EQUAL(3, instanceCount());
}
