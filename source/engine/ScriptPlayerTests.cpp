// The ScriptPlayer fixture tests: the module-address normalisation beside the show player runs
// over the twelve texts a show's pin assignments may hold without leaking a cell; an empty show
// written and opened again leaves a player whose undo records still combine; and the
// translation of older items into the current show-file format, as the show reader runs it.
#include <cwchar>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/Script.h"
#include "definitions/UniqueId.h"
#include "engine/EngineIds.h"
#include "engine/ModuleAddress.h"
#include "engine/PcsTranslation.h"
#include "engine/ScriptFileItems.h"
#include "engine/ScriptPlayerFixture.h"
#include "engine/ShowTextFixture.h"
#include "values/Symbol.h"
#include "values/UvalReader.h"
#include "values/UvalText.h"
#include "values/WellKnownSymbols.h"

namespace {

// The product address the user data of the translated items carries along.
constexpr wchar_t kProductAddress[] = L"https://products.example.com/api/fireworks/1038632";
// At this version the translation carries :notes over into editInfo, while at
// CurrentShowFileVersion it drops them. The firing-notes test depends on that difference.
constexpr float kOlderVersion = 2.07f;

// One translation to check, both sides written as tree text. PRODUCT_ADDRESS may stand in either
// text and is filled in before parsing, so a case that expects its input back is also compared
// with the address in place.
struct TranslationCase {
    const wchar_t* input;
    const wchar_t* expected;  // null: the input itself
};

std::wstring WithProductAddress(const wchar_t* text) {
    std::wstring result(text);
    const std::wstring placeholder = L"PRODUCT_ADDRESS";
    // The search resumes where the replacement begins. That ends only because kProductAddress
    // doesn't contain the placeholder; an address that did would be replaced for ever.
    for (size_t at = result.find(placeholder); at != std::wstring::npos;
         at = result.find(placeholder, at)) {
        result.replace(at, placeholder.size(), kProductAddress);
    }
    return result;
}

// -1, 0 or 1 as the texts compare unit by unit as unsigned 16-bit values.
int32_t CompareUnits(const wchar_t* a, const wchar_t* b) {
    for (;; ++a, ++b) {
        const auto x = static_cast<uint16_t>(*a);
        const auto y = static_cast<uint16_t>(*b);
        if (x != y) return x < y ? -1 : 1;
        // This is reached only when both units are equal, so a zero here ends both texts at once.
        // A shorter text is decided one line earlier: "ab" against "abc" compares 0 with 'c' and
        // gives -1.
        if (x == 0) return 0;
    }
}

// Each case translated at the version and printed, against the expected text printed the same
// way; and the translation's result.
template <size_t N>
void CheckTranslations(const TranslationCase (&cases)[N], float version) {
    for (const TranslationCase& c : cases) {
        const std::wstring input = WithProductAddress(c.input);
        const std::wstring expected =
            WithProductAddress(c.expected != nullptr ? c.expected : c.input);
        // The translation gets the address of the tree pointer, so the text must be printed from
        // pcs as it stands after the call and not from an earlier copy of the pointer.
        Uval* pcs = NewTreeFromWcs(input.c_str());
        const Result result = translatePcsToCurrentFileFormat(&pcs, version);
        const wchar_t* translated = internedWcsFromTree(&pcs);
        // The expected text is normalised as well, so the runs of spaces in the case tables don't
        // count as differences. The order of the entries does count.
        CHECK_EQUAL(0, CompareUnits(translated, normalizeWcs(expected.c_str())));
        CHECK_EQUAL(0, result);
    }
}

// Component lists of the aggregate tests.
constexpr wchar_t kTwoComponents[] =
    L"((numComponents 2)(component 0 (zeb 1 2))(component 1 (zeb 1 2)))";
// The numbers after zeb are a definition's id and its version. Here that is definition 1 at
// version 2, which the test supplies with NewDefinitionList and version 2.
constexpr wchar_t kComponentsA[] = L"((numComponents 1)(component 0 (zeb 1 2)))";
// This list needs two definitions, 1 at version 2 and 0 at version 3, and gives each component its
// own name, delay and position, so that a round trip has per-component data to carry.
constexpr wchar_t kComponentsB[] =
    LR"(((numComponents 2)(component 0 (zeb 1 2)(variation (:name "child1"))(launchDelayTu 1800)(customizations (:launchPosition #(-10.0 0.0 0.0))))(component 1 (zeb 0 3)(variation (:name "child2"))(launchDelayTu 3600)(customizations (:launchPosition #(10.0 0.0 0.0))))))";
// The only component refers to definition 2 at version 1. The test inserts it without a definition
// list and expects a refusal.
constexpr wchar_t kComponentsC[] =
    LR"(((numComponents 1)(component 0 (zeb 2 1)(variation (:name "child2"))(launchDelayTu 3600)(customizations (:launchPosition #(10.0 0.0 0.0))))))";
// A cake product with its attributes; its product address is the one of the translation tests
// with another product number.
constexpr wchar_t kFactoryComponents[] =
    LR"x(((:devicesPerPiece 2)(:productIdentifier "10001")(:name "Red Peony (Chain Of 10)")(:caliber "0.076 3\"")(:category shells)(:userData "{\"productUrl\":\"https://products.example.com/api/fireworks/82\",\"userColumns\":{}}")(numComponents 2)(component 0 (zeb 1 2))(component 1 (zeb 1 2))))x";

// The tests' cake insertion: the Cake from the component list with the definitions it needs, at
// the player's time as the time of the first effect, with a new seed. The player takes both
// trees when it inserts, and they are freed here when it refuses.
Result InsertCake(ScriptPlayer& player, Uval* components, Uval* definitions) {
    // A cake has no definition tree of its own here: the first argument is null and the component
    // list describes it. InsertFirework does the reverse, passing a tree and leaving the
    // components and definitions null.
    const Result result = player.insertSobInstance(nullptr, CakeSobDefId, 1, 0, components, 0, 0,
                                                   false, L"", L"", definitions, Vec3{}, 0.0f, true,
                                                   2400, -1, true, false, 0, -1, 0.0f);
    if (result != Ok) {
        FreeUval(&components);
        FreeUval(&definitions);
    }
    return result;
}

// The tests' firework insertion of a built-in definition text.
Result InsertFirework(ScriptPlayer& player, const wchar_t* definition, int32_t sobDefId,
                      int32_t version) {
    Uval* tree = NewTreeFromWcs(definition);
    const Result result =
        player.insertSobInstance(tree, sobDefId, version, 0, nullptr, 0, 0, false, L"", L"",
                                 nullptr, Vec3{}, 0.0f, true, 2400, -1, true, false, 0, -1, 0.0f);
    // On success the tree belongs to the player and must not be freed here. On refusal it is the
    // only tree to release, since this call passes no components and no definitions.
    if (result != Ok) FreeUval(&tree);
    return result;
}

// The tests compare this with a length taken before their edits, so they don't depend on how many
// records a new player starts with.
int32_t UndoLength(const ScriptPlayer& player) {
    return Uval::length(player.script()->undoList());
}

// The launch groups of a written script text.
int32_t LaunchCount(const Uval* text) {
    // The binding starts with the cell of the key itself, which is why one is subtracted: a key
    // followed by three launch groups has length 4 and counts as 3. A null text or a missing
    // binding counts as 0.
    const Uval* head = text != nullptr ? text->findAttributeBinding(symLaunches) : nullptr;
    return head != nullptr ? Uval::length(head) - 1 : 0;
}

// Releases a written show and its pcs list together. Either may be null, as an empty selection may
// produce, and both variables are nulled so that the next write can reuse them.
void FreeCopyBuffer(Uval** text, Uval** list) {
    if (*text != nullptr) (*text)->freeChain();
    if (*list != nullptr) (*list)->freeChain();
    *text = nullptr;
    *list = nullptr;
}

void CheckAvs(const Uval* avs2) {
    CHECK_NOT_EQUAL(NULL, avs2);
}

// Returns the cell after the key. Null can mean a null chain, an absent key or a key with nothing
// after it, and the callers don't tell these apart.
const Uval* ValueOf(const Uval* chain, const Symbol* key) {
    const Uval* head = chain != nullptr ? chain->findAttributeBinding(key) : nullptr;
    return head != nullptr ? head->cdr() : nullptr;
}

// The text of the key's binding in the variation must be there and equal the expected one.
void CheckText(const Uval* variation, const Symbol* key, const wchar_t* expected) {
    const Uval* bdg = ValueOf(variation, key);
    CHECK_NOT_EQUAL(NULL, bdg);
    // The guard keeps a missing binding a reported failure instead of a null dereference.
    if (bdg != nullptr) CHECK_EQUAL(0, std::wcscmp(bdg->wcsValue(), expected));
}

// Both a null value and a value that isn't a symbol give the empty text, so a comparison with a
// real name fails cleanly and nothing is dereferenced.
SimpleString SymbolName(const Uval* value) {
    const Symbol* symbol = value != nullptr ? value->symbolValue() : nullptr;
    return symbol != nullptr ? SimpleString(AsciiFromWcs(symbol->name).c_str()) : SimpleString("");
}

}  // namespace

TEST_F(ScriptPlayer, Basics) {
    // The longest text below has 16 digits, 17 units with its terminator, so each text would fit
    // in its given form.
    wchar_t buffer[20];
    const wchar_t* texts[] = {L"10.1", L"10.", L".99", L"10.1234", L"1234123412341234",
                              L"1.1.", L"10a", L"10B", L"10",      L"b",
                              L"A",    L""};
    // The results aren't compared with anything. The point is to run the odd shapes through: a
    // leading or trailing dot, two dots, letters after digits, letters alone and the empty text.
    for (const wchar_t* text : texts) normalizeModuleAddress(text, buffer, 20);
}

TEST_F(ScriptPlayer, ScriptPlayerWorks) {
    ScriptPlayer* player = NewTestScriptPlayer();
    Uval* text = player->writeScriptText(ScriptPlayer::WriteWholeShow);
    Uval* definitions = player->collectSobInstancePcs(ScriptPlayer::WriteWholeShow);
    player->loadScript(text, nullptr, definitions, ScriptPlayer::LoadModeOpen,
                       ScriptPlayer::OpenTimeLimitTu, nullptr, nullptr, nullptr, nullptr, false,
                       false, false);
    // loadScript doesn't take over the text or the definitions, so the caller still frees them
    // after the load. insertSobInstance differs: it keeps its trees when it succeeds.
    if (text != nullptr) text->freeChain();
    if (definitions != nullptr) definitions->freeChain();
    player->clearSelection();
    player->pushEmptyUndoRecord();
    const int32_t first = Uval::length(player->script()->undoList());
    player->pushEmptyUndoRecord();
    // The second push makes the list one longer than first, and combining the top two records into
    // one brings it back. With a length of 1 after the first push, the steps are 1, 2, 1.
    player->combineTopUndoRecords(2);
    const int32_t second = Uval::length(player->script()->undoList());
    CHECK_EQUAL(first, second);
    DeleteTestScriptPlayer(player);
}

TEST_F(ScriptPlayer, ScriptFileItems) {
    ScriptPlayer* player = NewTestScriptPlayer();
    CHECK_EQUAL(0, InsertCake(*player, nullptr, nullptr));
    // The test makes no selection of its own: it relies on the insertion leaving the new cake
    // selected. Otherwise there would be no item to search below.
    Uval* text = player->writeScriptText(ScriptPlayer::WriteSelection);
    Uval* items = nullptr;
    newScriptFileItems(&items, text, nullptr);
    const wchar_t* s = wcsFromUval(Uval::initList(items));
    // The insertion names no category and passes no components, so the shells entry is not
    // something this test supplied.
    CHECK_NOT_EQUAL(NULL, (void*)wcsstr(s, L"(categoryEnum shells)"));
    FreeUval(&items);
    FreeUval(&text);
    deleteScriptPlayer(player);
}

TEST_F(ScriptPlayer, CopyBuffer) {
    ScriptPlayer* player = NewTestScriptPlayer();
    CHECK_EQUAL(0, InsertCake(*player, nullptr, nullptr));
    Uval* text = player->writeScriptText(ScriptPlayer::WriteWholeShow);
    Uval* list = player->collectSobInstancePcs(ScriptPlayer::WriteWholeShow);
    CHECK_EQUAL(1, Uval::length(list));
    CHECK_EQUAL(0, player->loadScript(text, nullptr, list, ScriptPlayer::LoadModeOpen,
                                      ScriptPlayer::OpenTimeLimitTu, nullptr, nullptr, nullptr,
                                      nullptr, false, false, false));
    FreeCopyBuffer(&text, &list);
    // Writing the show again after the load checks the round trip: the one cake must come back
    // exactly once, neither lost nor added to the copy that was there before.
    text = player->writeScriptText(ScriptPlayer::WriteWholeShow);
    list = player->collectSobInstancePcs(ScriptPlayer::WriteWholeShow);
    CHECK_EQUAL(1, Uval::length(list));
    FreeCopyBuffer(&text, &list);
    // With nothing selected, WriteSelection must give no pcs and no launch groups, although the
    // show still holds the cake. This separates it from WriteWholeShow, which counted 1 just
    // above.
    player->clearSelection();
    text = player->writeScriptText(ScriptPlayer::WriteSelection);
    list = player->collectSobInstancePcs(ScriptPlayer::WriteSelection);
    CHECK_EQUAL(0, Uval::length(list));
    CHECK_EQUAL(0, LaunchCount(text));
    FreeCopyBuffer(&text, &list);
    // The cake is found as the last id given out. Anything that draws another id before this line
    // would make the selection below miss it.
    const int32_t newest = NextUniqueId() - 1;
    CHECK_EQUAL(0, player->selectSobInstance(newest, false, false));
    text = player->writeScriptText(ScriptPlayer::WriteSelection);
    list = player->collectSobInstancePcs(ScriptPlayer::WriteSelection);
    CHECK_EQUAL(1, Uval::length(list));
    CHECK_EQUAL(1, LaunchCount(text));
    FreeCopyBuffer(&text, &list);
    DeleteTestScriptPlayer(player);
}

TEST_F_NUMBERED(ScriptPlayer, AddAggregateSobInstance, 1) {
    ScriptPlayer* player = NewTestScriptPlayer();
    CHECK_EQUAL(0, InsertCake(*player, nullptr, nullptr));
    deleteScriptPlayer(player);

    player = NewPausedTestScriptPlayer(EmptyScriptKind);
    CHECK_EQUAL(0, player->setTime(108000));
    const int32_t start = UndoLength(*player);
    CHECK_EQUAL(0, InsertFirework(*player, BuiltInFireworkDef2Text(), 2, 1));
    Uval* avs = nullptr;
    int32_t sobDefId = 0;
    // A selection holding the definition 2 firework can't be turned into a component list and
    // gives 1. The definition 1 firework, which is the selection after its insertion, gives 0.
    // Selecting the first one again adds it to the selection, and that single member makes the
    // whole call give 1.
    CHECK_EQUAL(1, player->aggregateSelectedSobInstances(&avs, &sobDefId));
    const int32_t sin = player->script()->singleSelectedSobInstanceId();
    CHECK_NOT_EQUAL(SobInstanceIdNull, sin);
    CHECK_EQUAL(0, InsertFirework(*player, BuiltInFireworkDef1Text(), 1, 2));
    CHECK_EQUAL(0, player->aggregateSelectedSobInstances(&avs, &sobDefId));
    FreeUval(&avs);
    CHECK_EQUAL(0, player->selectSobInstance(sin, false, false));
    CHECK_EQUAL(1, player->aggregateSelectedSobInstances(&avs, &sobDefId));
    // The two undos take back the two insertions. The length of start + 1 after the next insertion
    // also shows that selecting and aggregating left no undo records of their own.
    CHECK_EQUAL(0, player->undo());
    CHECK_EQUAL(0, player->undo());

    CHECK_EQUAL(0, InsertCake(*player, NewTreeFromWcs(kComponentsA),
                              NewDefinitionList({BuiltInFireworkDef1Text()}, 2)));
    CHECK_EQUAL(start + 1, UndoLength(*player));
    CHECK_EQUAL(0, player->aggregateSelectedSobInstances(&avs, &sobDefId));
    CHECK_EQUAL(44, sobDefId);
    CheckAvs(avs);
    Uval* head = nullptr;
    // kComponentsA has no such entry, so finding it shows that the aggregation adds attributes of
    // its own to the component list instead of handing back the inserted one.
    CHECK_EQUAL(1, avs != nullptr && avs->getAttributeBinding(kwMaxVisibleSteps, &head) ? 1 : 0);
    FreeUval(&avs);
    CHECK_EQUAL(0, player->undo());
    CHECK_EQUAL(0, player->redo());
    // The sequence ends on an undo so that the cake is gone again. The next insertion is then
    // expected at start + 1 and not at start + 2.
    CHECK_EQUAL(0, player->undo());

    // Both definitions are built with version 2, but the second component of kComponentsB asks for
    // definition 0 at version 3, so the second entry's version is changed before use.
    Uval* twoDefinitions =
        NewDefinitionList({BuiltInFireworkDef1Text(), BuiltInFireworkDef0Text()}, 2);
    // The second definition comes with version 3.
    twoDefinitions->cdr()->listValue()->cdr()->setIntPayload(3);
    // The copy has to be made before the insertion, because InsertCake gives up or frees the list
    // it is passed. The second cake needs a list of its own.
    Uval* copy = twoDefinitions->newCopy();
    CHECK_EQUAL(0, InsertCake(*player, NewTreeFromWcs(kComponentsB), twoDefinitions));
    CHECK_EQUAL(start + 1, UndoLength(*player));
    Uval* first = nullptr;
    CHECK_EQUAL(0, player->aggregateSelectedSobInstances(&first, &sobDefId));
    CHECK_EQUAL(44, sobDefId);
    CheckAvs(first);
    CHECK_EQUAL(1, InsertCake(*player, NewTreeFromWcs(kComponentsC), nullptr));
    // The length is read now because the next call hands first to the player, or frees it on
    // refusal. After that call first must be neither read nor freed.
    const int32_t firstLength = Uval::length(first);
    CHECK_EQUAL(0, InsertCake(*player, first, copy));
    Uval* second = nullptr;
    CHECK_EQUAL(0, player->aggregateSelectedSobInstances(&second, &sobDefId));
    CHECK_EQUAL(44, sobDefId);
    CheckAvs(second);
    // A cake built from an aggregated list must aggregate to a list of the same length, so
    // repeated round trips neither gather nor lose entries. Only the length is compared, not the
    // contents.
    CHECK_EQUAL(firstLength, Uval::length(second));
    FreeUval(&second);
    CHECK_EQUAL(0, player->undo());
    CHECK_EQUAL(0, player->undo());
    CHECK_EQUAL(0, player->redo());
    CHECK_EQUAL(0, player->redo());

    Uval* text = player->writeScriptText(ScriptPlayer::WriteWholeShow);
    Uval* list = player->collectSobInstancePcs(ScriptPlayer::WriteWholeShow);
    CHECK_EQUAL(3, Uval::length(list));
    CHECK_EQUAL(3, LaunchCount(text));
    player->loadScript(text, nullptr, list, ScriptPlayer::LoadModeOpen,
                       ScriptPlayer::OpenTimeLimitTu, nullptr, nullptr, nullptr, nullptr, false,
                       false, false);
    FreeCopyBuffer(&text, &list);
    DeleteTestScriptPlayer(player);
}

TEST_F(ScriptPlayer, AggregateAndDisaggregate) {
    ScriptPlayer* player = NewTestScriptPlayer();
    const int32_t start = UndoLength(*player);
    CHECK_EQUAL(0, InsertCake(*player, NewTreeFromWcs(kTwoComponents),
                              NewDefinitionList({BuiltInFireworkDef1Text()}, 2)));
    CHECK_EQUAL(start + 1, UndoLength(*player));
    int32_t sobDefId = 0;
    const int32_t scake = player->selectedAggregateId(&sobDefId);
    CHECK_NOT_EQUAL(SobInstanceIdNull, scake);
    // A single selected cake can be made into a chain directly, without breaking it apart first.
    // The undo that follows must restore the earlier record count, so the conversion is one undo
    // step.
    CHECK_EQUAL(0, player->makeChain(44, 0, nullptr, 0, nullptr, false, false));
    player->undo();
    CHECK_EQUAL(start + 1, UndoLength(*player));
    // Breaking apart leaves the members selected but no aggregate, hence the -1. The makeChain
    // call that follows works on that remaining selection.
    CHECK_EQUAL(0, player->breakApartCakeOrChain(44, 0, nullptr, false));
    CHECK_EQUAL(-1, player->selectedAggregateId(&sobDefId));
    CHECK_EQUAL(0, player->makeChain(44, 0, nullptr, 0, nullptr, false, false));
    Uval* avs = nullptr;
    CHECK_EQUAL(0, player->aggregateSelectedSobInstances(&avs, &sobDefId));
    CHECK_EQUAL(44, sobDefId);
    CheckAvs(avs);
    CHECK_EQUAL(0, player->breakApartCakeOrChain(44, 0, nullptr, false));
    CHECK_EQUAL(-1, player->selectedAggregateId(&sobDefId));
    CHECK_EQUAL(0, player->makeChain(44, 0, avs, 0, nullptr, false, false));
    // The test still owns avs after makeChain and frees it here. A component list given to
    // insertSobInstance would belong to the player once inserted.
    FreeUval(&avs);
    const int32_t scake2 = player->selectedAggregateId(&sobDefId);
    CHECK_NOT_EQUAL(SobInstanceIdNull, scake2);
    CHECK_EQUAL(0, InsertFirework(*player, BuiltInFireworkDef1Text(), 1, 2));
    // The inserted firework has become the selection, and selecting the chain adds to it. The next
    // makeChain therefore joins an existing chain and a loose firework.
    CHECK_EQUAL(0, player->selectSobInstance(scake2, false, false));
    CHECK_EQUAL(0, player->makeChain(44, 0, nullptr, 0, nullptr, false, false));
    const int32_t chained = player->selectedAggregateId(&sobDefId);
    CHECK_NOT_EQUAL(SobInstanceIdNull, chained);
    DeleteTestScriptPlayer(player);
}

TEST_F(ScriptPlayer, FactoryChainAggregateAndDisaggregate) {
    ScriptPlayer* player = NewTestScriptPlayer();
    const int32_t start = UndoLength(*player);
    CHECK_EQUAL(0, InsertCake(*player, NewTreeFromWcs(kFactoryComponents),
                              NewDefinitionList({BuiltInFireworkDef1Text()}, 2)));
    CHECK_EQUAL(start + 1, UndoLength(*player));
    int32_t sobDefId = 0;
    int32_t sparent = player->selectedAggregateId(&sobDefId);
    CHECK_NOT_EQUAL(SobInstanceIdNull, sparent);
    CHECK_EQUAL(0, player->makeChain(44, 0, nullptr, 0, nullptr, false, false));
    player->undo();
    CHECK_EQUAL(start + 1, UndoLength(*player));
    // The id is read again because the undo has replaced the chain with the earlier cake, and the
    // cake must also be selected again for the break-apart below to have something to work on.
    sparent = player->selectedAggregateId(&sobDefId);
    CHECK_NOT_EQUAL(SobInstanceIdNull, sparent);
    CHECK_EQUAL(0, player->breakApartCakeOrChain(44, 0, nullptr, false));
    CHECK_EQUAL(-1, player->selectedAggregateId(&sobDefId));
    // The last argument asks for a field chain, which is what puts the symIsFieldChain entry into
    // the pcs checked below.
    CHECK_EQUAL(0, player->makeChain(44, 0, nullptr, 0, nullptr, false, true));
    sparent = player->selectedAggregateId(&sobDefId);
    CHECK_NOT_EQUAL(SobInstanceIdNull, sparent);
    const SobInstance* si = player->script()->sobInstanceById(sparent);
    CHECK_NOT_EQUAL(NULL, si);
    if (si != nullptr) {
        // The product's attributes outlive the cake: after breaking apart and chaining again, the
        // identifier, name, caliber and category are back on the new chain. The user data and the
        // devices per piece are not carried over.
        const Uval* variation = si->variation();
        CheckText(variation, kwProductIdentifier, L"10001");
        CheckText(variation, kwName, L"Red Peony (Chain Of 10)");
        CheckText(variation, kwCaliber, L"0.076 3\"");
        const Uval* category = ValueOf(variation, kwCategory);
        CHECK_NOT_EQUAL(NULL, category);
        CHECK_EQUAL("shells", SymbolName(category));
        CHECK_EQUAL(NULL, variation->findAttributeBinding(kwUserData));
        CHECK_EQUAL(NULL, variation->findAttributeBinding(kwDevicesPerPiece));
        Uval* pcs = si->pcs();
        const Uval* bdg = pcs->findAttributeBinding(symIsFieldChain);
        CHECK_NOT_EQUAL(NULL, bdg);
        // pcs() hands out a tree that the caller must free, whereas variation() gives a const view
        // that stays with the instance and must not be freed.
        FreeUval(&pcs);
    }
    Uval* avs = nullptr;
    CHECK_EQUAL(0, player->aggregateSelectedSobInstances(&avs, &sobDefId));
    CHECK_EQUAL(44, sobDefId);
    CheckAvs(avs);
    CHECK_EQUAL(0, player->breakApartCakeOrChain(44, 0, nullptr, false));
    CHECK_EQUAL(-1, player->selectedAggregateId(&sobDefId));
    CHECK_EQUAL(0, player->makeChain(44, 0, avs, 0, nullptr, false, true));
    FreeUval(&avs);
    const int32_t sparent2 = player->selectedAggregateId(&sobDefId);
    CHECK_NOT_EQUAL(SobInstanceIdNull, sparent2);
    // The instance is looked up again under its new id. The pointer from before belonged to the
    // chain that has since been broken apart and must not be used any more.
    si = player->script()->sobInstanceById(sparent2);
    CHECK_NOT_EQUAL(NULL, si);
    if (si != nullptr) CheckText(si->variation(), kwProductIdentifier, L"10001");
    CHECK_EQUAL(0, InsertFirework(*player, BuiltInFireworkDef1Text(), 1, 2));
    CHECK_EQUAL(0, player->selectSobInstance(sparent2, false, false));
    CHECK_EQUAL(0, player->makeChain(44, 0, nullptr, 0, nullptr, false, false));
    sparent = player->selectedAggregateId(&sobDefId);
    CHECK_NOT_EQUAL(SobInstanceIdNull, sparent);
    si = player->script()->sobInstanceById(sparent);
    CHECK_NOT_EQUAL(NULL, si);
    // With another firework added, the chain no longer consists of the product's own members, so
    // it must not keep the product identifier. Without this check a changed chain could still pass
    // for product 10001.
    if (si != nullptr)
        CHECK_EQUAL(NULL, si->variation()->findAttributeBinding(kwProductIdentifier));
    DeleteTestScriptPlayer(player);
}

// Covers moving per-instance entries out of :userData into editInfo. With no editInfo,
// trackIdentifier and mortarCaliber move and productUrl stays; mortarCaliber is written first
// whichever came first in the input. An editInfo of "{}" stops the move and leaves the item
// unchanged. An editInfo of "H" isn't kept: it gives way to the moved entries, or vanishes when
// there are none. The :foo case shows that a variation entry under another key is left alone.
TEST_F(ScriptPlayer, translatePcsToCurrentFileFormat) {
    static constexpr TranslationCase kCases[] = {
        {LR"((sobInstance (editInfo "{}")          (variation (:userData "{\"trackIdentifier\":\"aa\",\"productUrl\":\"PRODUCT_ADDRESS\"}") )))",
         nullptr},
        {LR"((sobInstance          (variation (:userData "{\"productUrl\":\"PRODUCT_ADDRESS\"}") )))",
         nullptr},
        {LR"((sobInstance          (variation (:foo "{\"productUrl\":\"PRODUCT_ADDRESS\"}") )))",
         nullptr},
        {LR"((sobInstance          (variation (:userData "{\"trackIdentifier\":\"aa\",\"productUrl\":\"PRODUCT_ADDRESS\"}") )))",
         LR"((sobInstance          (variation (:userData "{\"productUrl\":\"PRODUCT_ADDRESS\"}") )         (editInfo "{\"trackIdentifier\":\"aa\"}")))"},
        {LR"((sobInstance          (variation (:userData "{\"mortarCaliber\":\"3\\\"\",\"trackIdentifier\":\"aa\",\"productUrl\":\"PRODUCT_ADDRESS\"}") )))",
         LR"((sobInstance          (variation (:userData "{\"productUrl\":\"PRODUCT_ADDRESS\"}") )         (editInfo "{\"mortarCaliber\":\"3\\\"\",\"trackIdentifier\":\"aa\"}")))"},
        {LR"((sobInstance          (variation (:userData "{\"trackIdentifier\":\"aa\",\"productUrl\":\"PRODUCT_ADDRESS\",\"mortarCaliber\":\"3\\\"\"}") )))",
         LR"((sobInstance          (variation (:userData "{\"productUrl\":\"PRODUCT_ADDRESS\"}") )         (editInfo "{\"mortarCaliber\":\"3\\\"\",\"trackIdentifier\":\"aa\"}")))"},
        {LR"((sobInstance (editInfo "H")         (variation (:userData "{\"trackIdentifier\":\"aa\",\"productUrl\":\"PRODUCT_ADDRESS\"}") )))",
         LR"((sobInstance          (variation (:userData "{\"productUrl\":\"PRODUCT_ADDRESS\"}") )         (editInfo "{\"trackIdentifier\":\"aa\"}")))"},
        {LR"((sobInstance (editInfo "H")))", LR"((sobInstance))"},
    };
    CheckTranslations(kCases, CurrentShowFileVersion);
}

// At the current version :notes and :manualAssignment are dropped and their texts are not kept
// anywhere. The variation stays as an empty entry instead of being removed, and the editInfo
// "{banana}" passes through unchanged although it isn't valid JSON.
TEST_F(ScriptPlayer, translatePcsToCurrentFileFormat_strips_obsolete_properties) {
    static constexpr TranslationCase kCases[] = {
        {LR"((sobInstance          (variation (:notes "my notes")(:manualAssignment "banana") )))",
         LR"((sobInstance          (variation  )))"},
        {LR"((sobInstance           (editInfo "{banana}")         (variation (:notes "my notes")(:manualAssignment "banana") )))",
         LR"((sobInstance           (editInfo "{banana}")         (variation  )))"},
    };
    CheckTranslations(kCases, CurrentShowFileVersion);
}

// For an older show the notes move to firingNotes in editInfo, while :manualAssignment is dropped
// as before. Without an editInfo one is created after the variation. An existing one keeps its
// entries and gains the new one at the end: {"banana":2} becomes {"banana":2,"firingNotes":"my
// notes"}.
TEST_F(ScriptPlayer, translatePcsToCurrentFileFormat_updates_firing_notes) {
    static constexpr TranslationCase kCases[] = {
        {LR"((sobInstance           (variation (:notes "my notes") (:manualAssignment "banana") )))",
         LR"((sobInstance           (variation  ) (editInfo "{\"firingNotes\":\"my notes\"}")))"},
        {LR"((sobInstance           (editInfo "{\"banana\":2}")          (variation (:notes "my notes") (:manualAssignment "banana") )))",
         LR"((sobInstance           (editInfo "{\"banana\":2,\"firingNotes\":\"my notes\"}")         (variation  )))"},
    };
    CheckTranslations(kCases, kOlderVersion);
}
