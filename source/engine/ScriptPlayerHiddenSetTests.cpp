// Tests of the hidden set and the selection: hiding once, hiding a chain component group with a
// child of a field-chain cake, the filter as a table of cases, clearing, the selection refused
// for hidden instances, the repaints asked for, and the selected aggregate.
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "engine/ScriptPlayerFixture.h"
#include "values/IntHashTable.h"

namespace {

constexpr int32_t kDef0 = 0;
// Definition 0 as a fountain, so that a field-chain child of it is a device chain component.
constexpr int32_t kFountainDef = 7;
constexpr wchar_t kPlain[] = L"(sobInstance)";

// The dummy window, counting what the player asks of it.
class CountingPixelWindow : public DummyPixelWindow {
public:
    void invalidate() override { ++invalidations; }
    void update() override { ++updates; }

    int32_t invalidations = 0;
    int32_t updates = 0;
};

std::wstring FountainDefText() {
    std::wstring text = BuiltInFireworkDef0Text();
    const std::wstring head = L"(fireworkDef 0";
    return L"(fireworkDef 7 (category fountains)" + text.substr(head.size());
}

// The pcs of a child of the aggregate with the id, with a chain component group.
std::wstring ChildPcs(int32_t parentId, const wchar_t* group) {
    return L"(sobInstance (parentSobInstanceId " + std::to_wstring(parentId) +
           L") (chainInfo \"x (chainComponentGroupId " + group + L") y\"))";
}

}  // namespace

// A paused player on a counting window with definition 0, a fountain definition and the
// instances: 1 to 4 children of the field-chain cake 10 in chain component groups 3, 3, 4 and
// 31; 5 a plain firework; 6 a device chain component, the only child of the field-chain cake
// 11; 12 a field-chain cake without children; the Group 30 with the child 31; and 40 an
// instance of the built-in test definition 2.
struct ScriptPlayerHiddenSetFixture : ScriptPlayerFixture {
    CountingPixelWindow window;
    ScriptPlayer* player = nullptr;

    void setUp() override {
        ScriptPlayerFixture::setUp();
        player = newScriptPlayer(&window, 128, 128, 2, Stepper::kVirtualClock, EmptyScriptKind,
                                 true, false, 365.76f, ScriptPlayerBottomMargin);
        Script& script = *player->script();
        CHECK_EQUAL(0, script.addSobDefFromText(BuiltInFireworkDef0Text(), 0));
        CHECK_EQUAL(0, script.addSobDefFromText(FountainDefText().c_str(), 0));
        CHECK_EQUAL(0, script.addSobDefFromText(BuiltInFireworkDef2Text(), 0));
        const wchar_t* kGroups[] = {L"3", L"3", L"4", L"31"};
        for (int32_t id = 1; id <= 4; ++id) {
            CHECK_EQUAL(0, insert(id, kDef0, ChildPcs(10, kGroups[id - 1]).c_str()));
        }
        CHECK_EQUAL(0,
                    insert(10, CakeSobDefId,
                           L"(sobInstance (isFieldChain true) (childSobInstanceIdList 1 2 3 4))"));
        CHECK_EQUAL(0, insert(5, kDef0, kPlain));
        CHECK_EQUAL(0, insert(6, kFountainDef,
                              L"(sobInstance (isFieldChain true) (parentSobInstanceId 11) "
                              L"(chainInfo \"c\"))"));
        CHECK_EQUAL(0, insert(11, CakeSobDefId,
                              L"(sobInstance (isFieldChain true) (childSobInstanceIdList 6))"));
        CHECK_EQUAL(0, insert(12, CakeSobDefId, L"(sobInstance (isFieldChain true))"));
        CHECK_EQUAL(0, insert(31, kDef0, L"(sobInstance (parentSobInstanceId 30))"));
        CHECK_EQUAL(0, insert(30, GroupSobDefId, L"(sobInstance (childSobInstanceIdList 31))"));
        CHECK_EQUAL(0, insert(40, UncachedSobDefId, kPlain));
        window.invalidations = 0;
    }
    void tearDown() override {
        DeleteTestScriptPlayer(player);
        ScriptPlayerFixture::tearDown();
    }

    Result insert(int32_t id, int32_t sobDefId, const wchar_t* pcs) {
        return player->script()->insertSobInstanceFromText(id, nullptr, sobDefId, 0, pcs);
    }
    [[nodiscard]] bool hidden(int32_t id) const {
        Uval value;
        return player->hiddenSet()->get(id, &value) == Ok;
    }
    // The selection's ids, one selected at a time after a cleared selection.
    void selectOnly(const std::vector<int32_t>& ids) {
        player->clearSelection();
        for (const int32_t id : ids) player->selectSobInstance(id, false, false);
    }
};

TEST_F(ScriptPlayerHiddenSet, HidingTwiceChangesOnce) {
    CHECK_EQUAL(0, player->addToHiddenSet(5));
    CHECK_EQUAL(1, player->hiddenSetChangeCount());
    CHECK_EQUAL(1, window.invalidations);
    CHECK(player->needsUpdate());
    CHECK_EQUAL(1, player->addToHiddenSet(5));
    CHECK_EQUAL(1, player->hiddenSetChangeCount());
    CHECK_EQUAL(1, player->numHiddenSobInstances());
    // An id no instance has is kept, and nothing else happens.
    CHECK_EQUAL(0, player->addToHiddenSet(99));
    CHECK_EQUAL(2, player->hiddenSetCount());
    CHECK_EQUAL(1, player->hiddenSetChangeCount());
}

// The group text runs from the word to the parenthesis, compared over its own length only.
TEST_F(ScriptPlayerHiddenSet, HidingAChainComponentHidesItsGroup) {
    CHECK_EQUAL(0, player->addToHiddenSet(1));
    CHECK(hidden(1));
    CHECK(hidden(2));
    CHECK(!hidden(3));
    CHECK(hidden(4));
    CHECK_EQUAL(3, player->numHiddenSobInstances());
    CHECK_EQUAL(1, player->hiddenSetChangeCount());
    // Group 4 is alone in its group; group 31 is longer than 3 and does not take it along.
    CHECK_EQUAL(0, player->clearHiddenSet());
    CHECK_EQUAL(0, player->addToHiddenSet(3));
    CHECK_EQUAL(1, player->numHiddenSobInstances());
    CHECK_EQUAL(0, player->clearHiddenSet());
    CHECK_EQUAL(0, player->addToHiddenSet(4));
    CHECK_EQUAL(1, player->numHiddenSobInstances());
}

TEST_F(ScriptPlayerHiddenSet, FilterCases) {
    // With nothing hidden every id passes, even one no instance has.
    for (const int32_t id : {1, 5, 12, 99}) CHECK(player->passesHiddenSetFilter(id));
    CHECK_EQUAL(0, player->addToHiddenSet(30));
    CHECK_EQUAL(0, player->addToHiddenSet(2));
    struct Case {
        int32_t id;
        bool passes;
    };
    constexpr Case kCases[] = {
        {30, false},  // hidden
        {31, false},  // its parent is hidden
        {99, false},  // no instance
        {5, true},    // visible
        {10, true},   // a field-chain cake with visible members
        {11, false},  // a field-chain cake whose only member is a device chain component
        {12, false},  // a field-chain cake without members
        {6, true},    // the device chain component itself
    };
    for (const Case& c : kCases) {
        CHECK_EQUAL(c.id * 10 + (c.passes ? 1 : 0),
                    c.id * 10 + (player->passesLaunchFilter(c.id) ? 1 : 0));
    }
    // Once all its members are hidden, the cake is too.
    CHECK_EQUAL(0, player->addToHiddenSet(3));
    CHECK(!player->passesHiddenSetFilter(10));
}

TEST_F(ScriptPlayerHiddenSet, ClearingChangesOnlyAFullSet) {
    CHECK_EQUAL(0, player->clearHiddenSet());
    CHECK_EQUAL(0, player->hiddenSetChangeCount());
    CHECK_EQUAL(0, window.invalidations);
    CHECK_EQUAL(0, player->addToHiddenSet(5));
    CHECK_EQUAL(0, player->clearHiddenSet());
    CHECK_EQUAL(2, player->hiddenSetChangeCount());
    CHECK_EQUAL(0, player->numHiddenSobInstances());
    CHECK_EQUAL(2000, player->hiddenSet()->numBuckets());
    CHECK(player->passesHiddenSetFilter(5));
}

TEST_F(ScriptPlayerHiddenSet, HiddenInstancesAreNotSelectedWhenAsked) {
    CHECK_EQUAL(0, player->addToHiddenSet(5));
    const int32_t repaints = window.invalidations;
    CHECK_EQUAL(1, player->selectSobInstance(5, true, false));
    CHECK_EQUAL(1, player->selectSobInstance(5, false, true));
    CHECK(player->selectionSetEmpty());
    CHECK_EQUAL(repaints, window.invalidations);
    CHECK_EQUAL(0, player->selectSobInstance(5, false, false));
    CHECK(player->script()->isSobInstanceSelected(5));
    CHECK_EQUAL(repaints + 1, window.invalidations);
    CHECK_EQUAL(1, player->removeFromSelectionSet(5, true, false));
    CHECK_EQUAL(1, player->removeFromSelectionSet(5, false, true));
    CHECK(player->script()->isSobInstanceSelected(5));
    CHECK_EQUAL(0, player->removeFromSelectionSet(5, false, false));
    CHECK(player->selectionSetEmpty());
    CHECK_EQUAL(repaints + 2, window.invalidations);
    // A child of a hidden Group may be selected by itself, but not through the launch filter.
    CHECK_EQUAL(0, player->addToHiddenSet(30));
    CHECK_EQUAL(1, player->selectSobInstance(31, false, true));
}

TEST_F(ScriptPlayerHiddenSet, ClearingAnEmptySelectionAsksForNoRepaint) {
    CHECK_EQUAL(1, player->clearSelection());
    CHECK_EQUAL(0, window.invalidations);
    CHECK_EQUAL(0, player->selectSobInstance(5, false, false));
    CHECK_EQUAL(0, player->clearSelection());
    CHECK_EQUAL(2, window.invalidations);
    CHECK(player->selectionSetEmpty());
}

TEST_F(ScriptPlayerHiddenSet, SelectedAggregateIsTheOneRootGroupOrCake) {
    struct Case {
        std::vector<int32_t> selected;
        int32_t id;
        int32_t category;
    };
    const Case kCases[] = {
        {{}, -1, 77},
        {{10}, 10, CakeSobDefId},   // a cake with its members
        {{31}, 30, GroupSobDefId},  // a member selects its Group too
        {{5}, -1, 77},              // a plain firework
        {{10, 5}, -1, 77},          // two roots
        {{10, 40}, -1, 77},         // the test definition never joins an aggregate
    };
    for (const Case& c : kCases) {
        selectOnly(c.selected);
        int32_t category = 77;
        const int32_t id = player->selectedAggregateId(&category);
        CHECK_EQUAL(c.id * 100 + c.category, id * 100 + category);
    }
}

// While hibernating, the player asks its window for nothing.
TEST(ScriptPlayerHibernatingAsksForNoRepaint) {
    CountingPixelWindow window;
    ScriptPlayer* player =
        newScriptPlayer(&window, 128, 128, 2, Stepper::kVirtualClock, EmptyScriptKind, true, true,
                        365.76f, ScriptPlayerBottomMargin);
    CHECK(player->isHibernating());
    player->script()->insertSobInstanceFromText(1, nullptr, GroupSobDefId, 0, kPlain);
    CHECK_EQUAL(0, player->selectSobInstance(1, false, false));
    CHECK_EQUAL(0, player->addToHiddenSet(1));
    CHECK(player->needsUpdate());
    player->setUpdateMode(ScriptPlayerStop);
    player->setUpdateMode(ScriptPlayerPlay);
    player->setUpdateMode(ScriptPlayerPause);
    CHECK_EQUAL(0, window.invalidations);
    CHECK_EQUAL(0, window.updates);
    DeleteTestScriptPlayer(player);
}
