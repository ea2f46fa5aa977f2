// Tests of the aggregation helpers: the selection described as one firework or one cake, the
// selections that are neither, the chain info texts and groups, and the pcs rewrites of reading
// and writing a show.
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/Script.h"
#include "definitions/ShowModelTestHelpers.h"
#include "definitions/SobInstance.h"
#include "engine/ScriptPlayerFixture.h"
#include "values/AttributeList.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

namespace {

// The definition the loose fireworks and the cake's children are inserted with, so a single
// described firework must report it back.
constexpr int32_t kDef0 = 0;

// The pcs of a child of the cake 10, launched from x with a name.
std::wstring ChildPcs(const char* name, float x, bool fieldChain, const wchar_t* chainInfo) {
    // The parent id is fixed at 10, the id insertCake gives its cake. The outer list stays open
    // until the return, so the optional entries can still be appended inside it.
    std::wstring pcs = L"(sobInstance (parentSobInstanceId 10) (variation (:name \"";
    // Widens char by char, which holds for the plain ASCII names used here.
    pcs += std::wstring(name, name + std::char_traits<char>::length(name));
    pcs += L"\")) (:launchPosition #(" + std::to_wstring(x) + L" 0.0 0.0))";
    if (fieldChain) pcs += L" (isFieldChain true)";
    // The info becomes a quoted string inside the pcs, so any quotes within it must arrive already
    // escaped with a backslash.
    if (chainInfo != nullptr) pcs += std::wstring(L" (chainInfo \"") + chainInfo + L"\")";
    return pcs + L")";
}

// The value of the binding of the key in the chain, printed.
SimpleString BindingOf(const Uval* chain, const Symbol* key) {
    // The binding list starts with its key, and cdr drops that. A binding (:name "cake") therefore
    // prints as ("cake"), which is why the expected texts below carry parentheses. A null chain
    // and a missing key both print as absent.
    const Uval* list = chain != nullptr ? chain->findAttributeBindingList(key) : nullptr;
    return list != nullptr ? PrintedChain(list->listValue()->cdr()) : SimpleString("absent");
}

}  // namespace

// A paused player whose Script holds definition 0 and the built-in test definition 2.
struct ScriptPlayerAggregationFixture : ScriptPlayerFixture {
    ScriptPlayer* player = nullptr;
    // The last description taken, owned by the fixture: aggregate frees it before taking another,
    // and tearDown frees the final one.
    Uval* variation = nullptr;
    int32_t sobDefId = -1;

    void setUp() override {
        // The base fixture must be up before the player is made; tearDown undoes the two in
        // reverse order.
        ScriptPlayerFixture::setUp();
        player = NewTestScriptPlayer();
        player->setUpdateMode(ScriptPlayerPause);
        CHECK_EQUAL(0, player->script()->addSobDefFromText(BuiltInFireworkDef0Text(), 3));
        CHECK_EQUAL(0, player->script()->addSobDefFromText(BuiltInFireworkDef2Text(), 0));
    }
    void tearDown() override {
        FreeUval(&variation);
        DeleteTestScriptPlayer(player);
        ScriptPlayerFixture::tearDown();
    }

    // The time is cast to unsigned, so callers must pass zero or more.
    Result insert(int32_t id, int32_t sobDefId_, int32_t time, const std::wstring& pcs) {
        return player->script()->insertSobInstanceFromText(
            id, nullptr, sobDefId_, static_cast<uint32_t>(time), pcs.c_str());
    }
    // The cake 10 at time 900 with children 1 to 3 at 1800, 900 and 2700 from x -10, 20 and 50.
    void insertCake(bool fieldChain) {
        // The text is escaped for C++ and once more for the pcs: each quote reaches the reader
        // with a backslash before it, so it does not end the chainInfo string.
        const wchar_t* info = fieldChain ? L"((:name \\\"c\\\") (:productIdentifier \\\"p\\\") "
                                           L"(chainComponentGroupId 0))"
                                         : nullptr;
        // The link is written from both sides: each child names the cake 10 as its parent, and the
        // cake inserted last lists the children 1, 2 and 3.
        CHECK_EQUAL(0, insert(1, kDef0, 1800, ChildPcs("one", -10.0f, fieldChain, info)));
        CHECK_EQUAL(0, insert(2, kDef0, 900, ChildPcs("two", 20.0f, fieldChain, info)));
        CHECK_EQUAL(0, insert(3, kDef0, 2700, ChildPcs("three", 50.0f, fieldChain, info)));
        std::wstring pcs =
            L"(sobInstance (childSobInstanceIdList 1 2 3) (variation (:name "
            L"\"cake\"))";
        if (fieldChain) pcs += L" (isFieldChain true)";
        CHECK_EQUAL(0, insert(10, CakeSobDefId, 900, pcs + L")"));
    }
    // Clears first, so tests that select in a loop start each round from exactly the ids given.
    void select(const std::vector<int32_t>& ids) {
        player->clearSelection();
        for (const int32_t id : ids) CHECK_EQUAL(0, player->selectSobInstance(id, false, false));
    }
    // Drops the previous result first, so that after a refusal a null variation comes from this
    // call and not from an earlier success.
    Result aggregate() {
        FreeUval(&variation);
        sobDefId = -1;
        return player->aggregateSelectedSobInstances(&variation, &sobDefId);
    }
    // The component list of the member with the name.
    [[nodiscard]] const Uval* component(const char* name) const {
        // The description mixes the cake's own bindings with one list per member at the same
        // level, so cells that are no list or start with another symbol are passed over.
        for (const Uval* cell = variation; cell != nullptr; cell = cell->cdr()) {
            const Uval* head = cell->isList() ? cell->listValue() : nullptr;
            if (head == nullptr || head->symbolValue() != symComponent) continue;
            // Skips the component symbol and the one element after it; the member's bindings start
            // there and can be searched like any attribute list.
            const Uval* own = head->cdr()->cdr();
            // Compares the whole printed variation, so a member is found only if its name is the
            // sole attribute there. ChildPcs writes just that.
            if (BindingOf(own, symVariation) ==
                SimpleString((std::string("((:name \"") + name + "\"))").c_str())) {
                return own;
            }
        }
        // Callers check for null and leave the test before using the result.
        return nullptr;
    }
};

TEST_F(ScriptPlayerAggregation, OneFireworkIsItsOwnVariation) {
    CHECK_EQUAL(0, insert(5, kDef0, 0, L"(sobInstance (variation (:name \"solo\")))"));
    // A lone firework yields its definition id and its bare variation, with no component list
    // around it.
    select({5});
    CHECK_EQUAL(0, aggregate());
    CHECK_EQUAL(kDef0, sobDefId);
    CHECK_EQUAL(SimpleString("((:name \"solo\"))"), PrintedChain(variation));
}

// Delays count from the earliest member, launch positions lie about the members' mean x (20;
// y and z as the show site clamps them),
// and the cake's own variation comes first with the maximum visible steps added.
TEST_F(ScriptPlayerAggregation, WholeCakeIsOneComponentListPerMember) {
    insertCake(false);
    // Only the cake's own id is selected, yet all three children must turn up in the description.
    select({10});
    CHECK_EQUAL(0, aggregate());
    CHECK_EQUAL(CakeSobDefId, sobDefId);
    CHECK_EQUAL(SimpleString("(3)"), BindingOf(variation, symNumComponents));
    CHECK_EQUAL(SimpleString("(\"cake\")"), BindingOf(variation, kwName));
    // From step 10 to the end of the last member's visible steps.
    const int32_t visible = player->script()->sobInstanceById(3)->maxVisibleSteps() + 30 - 10;
    // Member 3 at time 2700 starts at step 30 and the earliest member at 900 is step 10, which
    // makes 90 time units a step. The span is thus member 3's own visible steps plus 20.
    CHECK_EQUAL(SimpleString(("(" + std::to_string(visible) + ")").c_str()),
                BindingOf(variation, kwMaxVisibleSteps));
    struct Member {
        const char* name;
        const char* delay;
        const char* position;
    };
    // The children at x -10, 20 and 50 have the mean 20, which leaves -30, 0 and 30. Their times
    // 1800, 900 and 2700 less the earliest, 900, give the delays 900, 0 and 1800.
    const Member members[] = {
        {"one", "(900)", "(#(-30.0 0.0 -30.48))"},
        {"two", "(0)", "(#(0.0 0.0 -30.48))"},
        {"three", "(1800)", "(#(30.0 0.0 -30.48))"},
    };
    for (const Member& m : members) {
        const Uval* own = component(m.name);
        CHECK_OR_RETURN(own != nullptr, );
        CHECK_EQUAL(SimpleString(m.delay), BindingOf(own, symLaunchDelayTu));
        CHECK_EQUAL(SimpleString("(0 3)"), BindingOf(own, symZeb));
        // The launch position sits one level deeper, in the member's customizations, so it takes a
        // second lookup in that list.
        const Uval* customizations = own->findAttributeBindingList(symCustomizations);
        CHECK_OR_RETURN(customizations != nullptr, );
        CHECK_EQUAL(SimpleString(m.position),
                    BindingOf(customizations->listValue()->cdr(), kwLaunchPosition));
        // The children were inserted without chain info, and the description must not make one up.
        CHECK_EQUAL(SimpleString("absent"), BindingOf(own, symChainInfo));
    }
    // Taking the description changed nothing.
    CHECK_EQUAL(1800u, player->script()->sobInstanceById(1)->launchTime());
}

// A field chain counts its members as devices per piece, and its members' chain info loses the
// product's identity.
TEST_F(ScriptPlayerAggregation, FieldChainMembersKeepTheirGroupWithoutTheProduct) {
    // Marks the cake and its children as a field chain and gives each child an info with a name, a
    // product identifier and group 0.
    insertCake(true);
    select({10});
    CHECK_EQUAL(0, aggregate());
    CHECK_EQUAL(SimpleString("(3)"), BindingOf(variation, kwDevicesPerPiece));
    const Uval* own = component("two");
    CHECK_OR_RETURN(own != nullptr, );
    // The info is a text inside the binding, so it is searched by substring: group and name must
    // survive while the product identifier is gone.
    const SimpleString info = BindingOf(own, symChainInfo);
    CHECK(std::string(info.asCharString()).find("chainComponentGroupId 0") != std::string::npos);
    CHECK(std::string(info.asCharString()).find(":name") != std::string::npos);
    CHECK(std::string(info.asCharString()).find("productIdentifier") == std::string::npos);
}

TEST_F(ScriptPlayerAggregation, SelectionsThatAreNoAggregate) {
    // The cake is there so that one case can mix it with a loose firework.
    insertCake(false);
    CHECK_EQUAL(0, insert(5, kDef0, 0, L"(sobInstance)"));
    CHECK_EQUAL(0, insert(6, kDef0, 0, L"(sobInstance)"));
    CHECK_EQUAL(0, insert(7, UncachedSobDefId, 0, L"(sobInstance)"));
    struct Case {
        const char* label;
        std::vector<int32_t> ids;
    };
    const Case cases[] = {
        {"nothing", {}},
        {"two loose fireworks", {5, 6}},
        {"a cake and a loose firework", {10, 5}},
        {"the built-in test definition", {7}},
        {"a firework with the built-in test definition", {5, 7}},
    };
    for (const Case& c : cases) {
        select(c.ids);
        const Result result = aggregate();
        // Label, result code and presence of the variation are joined into one string, so a
        // failure names its case, and a refusal must both return 1 and leave the variation null.
        CHECK_EQUAL(SimpleString((std::string(c.label) + " 1 absent").c_str()),
                    SimpleString((std::string(c.label) + " " + std::to_string(result) +
                                  (variation == nullptr ? " absent" : " given"))
                                     .c_str()));
    }
}

// A cake of 200 members is described; one of 201 is refused.
TEST_F(ScriptPlayerAggregation, MoreThanTwoHundredMembersAreRefused) {
    // Tries both sides of the limit: the greatest allowed count, then one more.
    for (const int32_t members :
         {ScriptPlayer::MostAggregateComponents, ScriptPlayer::MostAggregateComponents + 1}) {
        // Keeps the ids of the two rounds apart: 200 members take 200001 to 200200 under cake
        // 200000, and 201 members take 201001 to 201201 under cake 201000.
        const int32_t cake = 1000 * members;
        std::wstring children;
        for (int32_t i = 1; i <= members; ++i) {
            CHECK_EQUAL(
                0, insert(cake + i, kDef0, 0,
                          L"(sobInstance (parentSobInstanceId " + std::to_wstring(cake) + L"))"));
            // The leading space separates each id from the last one and the first from the list's
            // symbol.
            children += L" " + std::to_wstring(cake + i);
        }
        CHECK_EQUAL(0, insert(cake, CakeSobDefId, 0,
                              L"(sobInstance (childSobInstanceIdList" + children + L"))"));
        select({cake});
        const Result result = aggregate();
        CHECK_EQUAL(members > ScriptPlayer::MostAggregateComponents ? 1 : 0, result);
        // The variation must be given exactly when the call succeeds, so a refusal hands nothing
        // out.
        CHECK_EQUAL(result == Ok, variation != nullptr);
    }
}

TEST_F(ScriptPlayerAggregation, ChainInfoTextNamesTheProductAndItsGroup) {
    // The attributes are given out of order and with an extra one: the info must put the name
    // before the caliber and leave :other out.
    CHECK_EQUAL(0, insert(5, kDef0, 0,
                          L"(sobInstance (variation (:caliber 0.05) (:name \"n\") (:other 1)))"));
    const SobInstance& instance = *player->script()->sobInstanceById(5);
    CHECK_EQUAL(SimpleString("((:name \"n\") (:caliber 0.05) (parentRandomNumberSeed 9) "
                             "(chainComponentGroupId 2))"),
                SimpleString(AsciiFromWcs(ScriptPlayer::newChainInfoText(instance, 2, 9)).c_str())
                    .asCharString());
    // Group -1 stands for no group, and the entry is then omitted rather than written as -1.
    const wchar_t* noGroup = ScriptPlayer::newChainInfoText(instance, -1, 9);
    CHECK(std::wstring(noGroup).find(L"chainComponentGroupId") == std::wstring::npos);
    // The same text is one pointer.
    CHECK_EQUAL(noGroup, ScriptPlayer::newChainInfoText(instance, -1, 9));
    // Members join a group only when the parent matches as well as the info: 5 and 6 under parent
    // 10 share one, while 7 has the same text but parent 11 and gets its own. Member 8 has no
    // group id and is not collected.
    std::vector<ChainComponentGroup> groups;
    ScriptPlayer::collectChainComponent(ScriptPlayer::newChainInfoText(instance, 2, 9), 5, 10,
                                        &groups);
    ScriptPlayer::collectChainComponent(ScriptPlayer::newChainInfoText(instance, 2, 9), 6, 10,
                                        &groups);
    ScriptPlayer::collectChainComponent(ScriptPlayer::newChainInfoText(instance, 2, 9), 7, 11,
                                        &groups);
    ScriptPlayer::collectChainComponent(noGroup, 8, 10, &groups);
    ScriptPlayer::collectChainComponent(L"((chainComponentGroupId 4))", 9, 10, &groups);
    // New groups and new ids go to the front, so group 4, collected last, comes first and the
    // shared group lists 6 before 5. The info of group 4 names no seed, and 777 is reported in its
    // place.
    CHECK_OR_RETURN(groups.size() == 3u, );
    CHECK_EQUAL(4, groups[0].groupId);
    CHECK_EQUAL(777, groups[0].parentRandomNumberSeed);
    CHECK_EQUAL(11, groups[1].parentId);
    CHECK_EQUAL(10, groups[2].parentId);
    CHECK_EQUAL(9, groups[2].parentRandomNumberSeed);
    CHECK(groups[2].ids == std::vector<int32_t>({6, 5}));
}

TEST_F(ScriptPlayerAggregation, SelectedCakesGetNumberedGroups) {
    insertCake(false);
    // A field chain among the selected cakes, which must be left out of the pairs.
    CHECK_EQUAL(0, insert(20, CakeSobDefId, 0, L"(sobInstance (isFieldChain true))"));
    CHECK_EQUAL(0, insert(21, CakeSobDefId, 0, L"(sobInstance (variation (:name \"b\")))"));
    select({10, 20, 21});
    // The caller owns the returned list and frees it below. Each entry holds a cake's id followed
    // by its chain info as a text.
    Uval* pairs = player->chainInfoForSelectedCakes();
    CHECK_EQUAL(2, Uval::length(pairs));
    std::vector<int32_t> groupOfCake;
    for (const Uval* pair = pairs; pair != nullptr; pair = pair->cdr()) {
        const Uval* id = pair->listValue();
        Uval* info = NewTreeFromWcs(id->cdr()->wcsValue());
        // Packs id and group into one number: 210 is cake 21 with group 0, and 101 is cake 10 with
        // group 1. A missing group would count as -1 and show up as a different number.
        groupOfCake.push_back(id->intValue() * 10 +
                              attributeIntValue(info, symChainComponentGroupId, -1));
        // The seed written in the info must be the cake's own random seed.
        CHECK_EQUAL(player->script()->sobInstanceById(id->intValue())->randomSeed(),
                    attributeIntValue(info, symParentRandomNumberSeed, -1));
        FreeUval(&info);
    }
    FreeUval(&pairs);
    // The field chain has no group; the others are numbered in selection order, newest first.
    CHECK(groupOfCake == std::vector<int32_t>({210, 101}));
    const wchar_t* info = nullptr;
    // Starts at -1, so the 0 expected below has to come from the call.
    int32_t launchPosId = -1;
    player->commonRootSettings(&info, &launchPosId);
    CHECK_EQUAL(0, launchPosId);
}

TEST_F(ScriptPlayerAggregation, IdentityAttributesAndFieldChainEntries) {
    Uval* attributes = NewTreeFromWcs(L"((:name \"old\") (:keep 1))");
    // With true as the last argument the user data is held back, while the name is replaced and
    // the caliber added.
    CHECK_EQUAL(0, ScriptPlayer::copyIdentityAttributes(
                       &attributes, L"((:name \"new\") (:userData \"u\") (:caliber 0.1))", true));
    CHECK_EQUAL(SimpleString("(\"new\")"), BindingOf(attributes, kwName));
    CHECK_EQUAL(SimpleString("(0.1)"), BindingOf(attributes, kwCaliber));
    CHECK_EQUAL(SimpleString("absent"), BindingOf(attributes, kwUserData));
    CHECK_EQUAL(0,
                ScriptPlayer::copyIdentityAttributes(&attributes, L"((:userData \"u\"))", false));
    CHECK_EQUAL(SimpleString("(\"u\")"), BindingOf(attributes, kwUserData));
    // A text that cannot be parsed is answered with 1.
    CHECK_EQUAL(1, ScriptPlayer::copyIdentityAttributes(&attributes, L"((:name", false));
    CHECK_EQUAL(0, ScriptPlayer::copyIdentityAttributes(&attributes, L"", false));
    // The four are :keep, :name, :caliber and :userData: the new name took the old one's place
    // instead of adding a second entry.
    CHECK_EQUAL(4, Uval::length(attributes));
    FreeUval(&attributes);
    insertCake(false);
    // Each entry reads parent id, list of children, result. The one for parent 9 and the bare
    // symbol at the end must be skipped.
    Uval* entries = NewTreeFromWcs(L"((9 (1 2) 5) (10 (4 3) 6) (10 (1) 7) bad)");
    const auto childOf = [&](int32_t id) {
        return ScriptPlayer::fieldChainChildOfParent(*player->script()->sobInstanceById(id),
                                                     entries);
    };
    // Child 1 is also listed under parent 9, but its parent is 10, so 7 is found and not 5. Child
    // 2 appears only under 9 and gives -1.
    CHECK_EQUAL(7, childOf(1));
    CHECK_EQUAL(-1, childOf(2));
    CHECK_EQUAL(6, childOf(3));
    FreeUval(&entries);
}

// The links of a pcs as a written show keeps them, and back; as indices among the written ids.
TEST_F(ScriptPlayerAggregation, PcsLinksBecomeReferencesAndIndices) {
    Uval* pcs = NewTreeFromWcs(
        L"(sobInstance (childSobInstanceIdList 4 5 6) (parentSobInstanceId 9) (randomSeed 3))");
    // Renames the link entries and shifts their ids by the offset, so 4 becomes 104, while other
    // numbers such as the random seed stay. The opposite offset on the way back restores the
    // original.
    ScriptPlayer::idListsToRefLists(pcs, 100);
    CHECK_EQUAL(SimpleString("(sobInstance (childSobInstanceRefList 104 105 106) "
                             "(parentSobInstanceRef 109) (randomSeed 3))"),
                PrintedChain(pcs));
    ScriptPlayer::refListsToIdLists(pcs, -100);
    CHECK_EQUAL(SimpleString("(sobInstance (childSobInstanceIdList 4 5 6) "
                             "(parentSobInstanceId 9) (randomSeed 3))"),
                PrintedChain(pcs));
    // Ids are replaced by their place in this array: 4 is at 2, 6 at 1 and the parent 9 at 0. Id 5
    // is not in it and gets 0, the same as the first entry.
    const int32_t written[] = {9, 6, 4};
    ScriptPlayer::idListsToIndices(pcs, written, 3);
    CHECK_EQUAL(SimpleString("(sobInstance (childSobInstanceRefList 2 0 1) "
                             "(parentSobInstanceRef 0) (randomSeed 3))"),
                PrintedChain(pcs));
    // Resetting before each draw makes both take the same seed, so the value randomizeSeed writes
    // over the 3 can be known beforehand.
    ResetEngineSeeds();
    const int32_t seed = ScriptPlayer::newRandomSeed(false);
    ResetEngineSeeds();
    ScriptPlayer::randomizeSeed(pcs, false);
    CHECK_EQUAL(seed, attributeIntValue(pcs, symRandomSeed, -1));
    FreeUval(&pcs);
    // Two launches, the first with two pcs, show that the rewrite reaches each of them and leaves
    // a pcs without links as it is.
    Uval* tree = NewTreeFromWcs(
        L"((launches (0 (sobInstance (parentSobInstanceId 7)) (sobInstance)) "
        L"(90 (sobInstance (childSobInstanceIdList 8 7)))))");
    const int32_t ids[] = {8, 7};
    ScriptPlayer::launchesIdListsToIndices(tree, ids, 2);
    CHECK_EQUAL(SimpleString("((launches (0 (sobInstance (parentSobInstanceRef 1)) (sobInstance)) "
                             "(90 (sobInstance (childSobInstanceRefList 0 1)))))"),
                PrintedChain(tree));
    FreeUval(&tree);
}

TEST_F(ScriptPlayerAggregation, PcsNumbersAndLookups) {
    Uval* numbers = NewTreeFromWcs(L"(1 2.5 a 3)");
    // The float is cut to 2 before the 10 is added, giving the integer 12; the symbol stays
    // untouched.
    ScriptPlayer::addToInts(numbers, 10);
    CHECK_EQUAL(SimpleString("(11 12 a 13)"), PrintedChain(numbers));
    FreeUval(&numbers);
    const int32_t keys[] = {5, 6, 7};
    CHECK_EQUAL(2, ScriptPlayer::indexOfKey(7, keys, 3));
    // A key that is not in the array gives 0, which is also the index of the first key, so the
    // result alone does not tell them apart.
    CHECK_EQUAL(0, ScriptPlayer::indexOfKey(8, keys, 3));
    // Positions count from 0 across the inner lists: 2 passes over the ids 1 and 2 and lands on 3.
    // Position 4 falls on the symbol x, which is no id, and gives null.
    Uval* launches = NewTreeFromWcs(L"((1 2) (3) (4 x))");
    CHECK_EQUAL(3, ScriptPlayer::nthLaunchId(launches, 2)->intValue());
    CHECK_EQUAL(4, ScriptPlayer::nthLaunchId(launches, 3)->intValue());
    CHECK_EQUAL(nullptr, ScriptPlayer::nthLaunchId(launches, 4));
    FreeUval(&launches);
    Uval* positions = NewTreeFromWcs(L"((3 #(1.0 2.0 3.0)) (4 #(5 6 7)) (5 nope))");
    Vec3 p;
    // A triple of integers is read as well as one of floats.
    CHECK_EQUAL(0, ScriptPlayer::launchPositionById(positions, 4, &p));
    CHECK(p.x == 5.0f && p.y == 6.0f && p.z == 7.0f);
    // Id 5 has an entry but no triple in it, and id 6 has no entry; both are refused with 1.
    CHECK_EQUAL(1, ScriptPlayer::launchPositionById(positions, 5, &p));
    CHECK_EQUAL(1, ScriptPlayer::launchPositionById(positions, 6, &p));
    CHECK_EQUAL(0, ScriptPlayer::launchPositionOfEntry(positions, 0, &p));
    CHECK(p.x == 1.0f && p.z == 3.0f);
    // The same refusals by index: entry 2 holds no triple, 3 lies past the end, and then the list
    // itself is null.
    CHECK_EQUAL(1, ScriptPlayer::launchPositionOfEntry(positions, 2, &p));
    CHECK_EQUAL(1, ScriptPlayer::launchPositionOfEntry(positions, 3, &p));
    CHECK_EQUAL(1, ScriptPlayer::launchPositionOfEntry(nullptr, 0, &p));
    int32_t id = 0;
    // The lookup in reverse, from a position to its id; one differing coordinate is enough for no
    // match.
    CHECK_EQUAL(0, ScriptPlayer::launchPositionMatching(positions, Vec3{5.0f, 6.0f, 7.0f}, &id));
    CHECK_EQUAL(4, id);
    CHECK_EQUAL(1, ScriptPlayer::launchPositionMatching(positions, Vec3{5.0f, 6.0f, 8.0f}, &id));
    FreeUval(&positions);
    CHECK_EQUAL(SimpleString("0.0 N/A"),
                SimpleString(AsciiFromWcs(ScriptPlayer::textOrNotAvailable(L"")).c_str()));
    CHECK_EQUAL(SimpleString("x"),
                SimpleString(AsciiFromWcs(ScriptPlayer::textOrNotAvailable(L"x")).c_str()));
    // Null is handed back as null and not replaced by the substitute text.
    CHECK_EQUAL(nullptr, ScriptPlayer::textOrNotAvailable(nullptr));
    CHECK_EQUAL(ScriptFilterSelected, ScriptPlayer::filterKindForWrite(1));
    CHECK_EQUAL(ScriptFilterAll, ScriptPlayer::filterKindForWrite(2));
}
