// FireworksApp: the editing commands of the menus on the active show (copy, cut, select all), the
// variations of sob instances as the page reads and sets them, and the page's firework
// information of the show's iteration.
#include <vector>

#include "app/AppText.h"
#include "app/FireworksApp.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalChainBuilder.h"
#include "definitions/UvalOwner.h"
#include "engine/FireworksEngineApi.h"
#include "values/GrowBuffer.h"
#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

// The only text form a variation may be set from: S-expression text.
constexpr int32_t kSExpressionTextForm = 2;
// The iteration's filter that passes every sob instance.
constexpr int32_t kFilterAll = 1;

// A null text becomes the empty text, so a binding built from it still carries a text value and
// its key is present in the list.
Uval WcsValue(const wchar_t* text) {
    return Uval::initWcsValue(text != nullptr ? text : L"");
}

// A null symbol takes the same path as a null text and gives the empty text.
Uval SymbolText(const Symbol* text) {
    return WcsValue(text != nullptr ? text->name : nullptr);
}

}  // namespace

// The engine's edit has already run when this is entered, since callers pass its result as the
// argument. That result goes through noteEngineEdit first, and the change notification is posted
// only when it comes back Ok, so a failed command sends none.
Result FireworksApp::noteEngineCommand(ShowId show, Result result) {
    if (noteEngineEdit(show, result) != Ok) return 1;
    postShowChangeNotification(show);
    return Ok;
}

// Copy, cut and select all.

Result FireworksApp::copyCommand() {
    const ShowId show = engine_->activeShowId();
    // An empty selection gives 1, which also keeps cutCommand from going on to delete.
    if (!mayEdit() || engine_->selectionSetEmpty(show)) return 1;
    return copy(show);
}

Result FireworksApp::cutCommand() {
    // The deletion depends on the copy having succeeded; otherwise items would leave the show
    // without being in the copy buffer.
    if (copyCommand() != Ok) return 1;
    return deleteSelectedCommand(engine_->activeShowId());
}

Result FireworksApp::selectAll(bool checkHidden, bool checkLaunchable) {
    return reselect(false, checkHidden, checkLaunchable);
}

Result FireworksApp::invertSelection() {
    return reselect(true, true, false);
}

// Works in two passes: the first collects the ids to select, the second clears the selection and
// adds them. With invert, the ids collected are those not selected at the start: of 1, 2 and 3
// with 2 selected, 1 and 3 are kept.
Result FireworksApp::reselect(bool invert, bool checkHidden, bool checkLaunchable) {
    const ShowId show = engine_->activeShowId();
    if (!mayEdit() || openShowFor(show) == nullptr) return 1;
    // The ids first: selecting is no edit of the script, but the iteration is kept apart from it.
    // A selection holds whole families, so a family is either chosen whole or not at all.
    std::vector<SobInstanceId> ids;
    if (engine_->sobInstanceIteratorReset(show, kFilterAll) == Ok) {
        SobInstanceId id = SobInstanceIdNull;
        // Reading the id is also the end test, as the read stops giving Ok once the iteration is
        // past its last item.
        for (; engine_->sobInstanceIteratorSobInstanceId(show, &id) == Ok;
             engine_->sobInstanceIteratorNext(show)) {
            if (!invert || !engine_->sobInstanceSelected(show, id)) ids.push_back(id);
        }
    }
    // Clearing must wait until the ids are collected, because the inverted choice reads the old
    // selection.
    engine_->clearSelectionSet(show);
    for (const SobInstanceId id : ids) {
        // Adding one member can select its whole family, so ids that are selected by now are
        // skipped. Refused additions are not reported: the result is Ok even if nothing ends up
        // selected.
        if (!engine_->sobInstanceSelected(show, id)) {
            engine_->addToSelectionSet(show, id, checkHidden, checkLaunchable);
        }
    }
    noteEditOperation();
    return Ok;
}

// Variations.

SobInstanceId FireworksApp::activeShowSingleSelectedSobInstanceId() {
    return singleNonAggregateOrCakeOrChainSobInstanceIdInSelectionSet(engine_->activeShowId());
}

Result FireworksApp::variationString(ShowId show, SobInstanceId id, int32_t textForm,
                                     wchar_t* buffer, int32_t capacity) {
    SobInstance* instance = nullptr;
    if (engine_->sobInstanceFromId(show, id, &instance) != Ok || instance == nullptr) return 1;
    // The list is printed from a copy that is freed on return, so the instance keeps its own
    // chain. An instance without a variation is printed as a list without entries.
    const UvalOwner variation(instance->variation() != nullptr ? instance->variation()->newCopy()
                                                               : nullptr);
    GrowBuffer text;
    if (AppendInTextForm(Uval::initList(variation.chain), textForm, text) != Ok) return 1;
    return CopyTextToBuffer(text.text(), buffer, capacity);
}

// Copies the chain entry by entry into a new one that the caller must free. One bad entry rejects
// the whole chain: (a 1) followed by (b 2) passes, while (a 1) followed by a bare 5 gives false
// and leaves bindings null.
bool FireworksApp::newLabelBindingList(const Uval* entries, Uval** bindings) {
    *bindings = nullptr;
    UvalChainBuilder list;
    for (const Uval* entry = entries; entry != nullptr; entry = entry->cdr()) {
        // Each entry binds a label: a list headed by a symbol.
        const Uval* head = entry->isList() ? entry->listValue() : nullptr;
        if (head == nullptr || !head->isSymbol()) {
            // Takes over the entries copied so far, so that they are freed on this early return.
            const UvalOwner dropped(list.chain());
            return false;
        }
        list.append(entry->newNodeCopy());
    }
    *bindings = list.chain();
    return true;
}

Result FireworksApp::setFireworkIdAndVariationStringFromAggregateVariationString(
    ShowId show, SobInstanceId id, int32_t textForm, int32_t value, const wchar_t* variation) {
    if (textForm != kSExpressionTextForm || variation == nullptr || openShowFor(show) == nullptr) {
        return 1;
    }
    // Only the address of this local matters: the parser returns it on failure, which keeps a null
    // tree distinct from an error.
    Uval failed;
    Uval* parsed = treeFromWcsOr(variation, &failed);
    if (parsed == &failed) return 1;
    const UvalOwner entries(parsed);
    Uval* bindings = nullptr;
    if (!newLabelBindingList(entries.chain, &bindings)) return 1;
    const UvalOwner owned(bindings);
    // Posts no change notification itself, unlike noteEngineCommand;
    // setActiveShowFireworkIdAndVariationString does that for its own calls.
    return noteEngineEdit(show, engine_->setVariationStringFromAggregateVariationString(
                                    show, id, value, owned.chain));
}

Result FireworksApp::setActiveShowFireworkIdAndVariationString(SobInstanceId id,
                                                               const wchar_t* variation) {
    const ShowId show = engine_->activeShowId();
    const Result result = setFireworkIdAndVariationStringFromAggregateVariationString(
        show, id, kSExpressionTextForm, 0, variation);
    // Posted whatever the result, so the notification goes out after a refused variation too.
    postShowChangeNotification(show);
    return result;
}

// The page's firework information.

Result FireworksApp::sobInstanceIteratorCueMarkerId(ShowId show, CueMarkerId* id) {
    if (id == nullptr) return 1;
    return engine_->sobInstanceIteratorCueMarkerId(show, id);
}

// Describes the iteration's current item without advancing it; the caller steps on with
// sobInstanceIteratorNext.
Result FireworksApp::GetFireworkInfo(ShowId show, GrowBuffer* text, int32_t textForm) {
    SobInstanceFireworkInfo info;
    SobInstance* instance = nullptr;
    // All reads that can fail come before the tree is built, so at the end of the iteration text
    // is left untouched.
    if (text == nullptr || engine_->sobInstanceIteratorFireworkInfo(show, &info) != Ok ||
        engine_->sobInstanceIteratorSobInstance(show, &instance) != Ok || instance == nullptr) {
        return 1;
    }
    UvalChainBuilder tree;
    tree.appendBinding(symCueMarkerId, Uval::initInt(info.cueMarkerId));
    // Times are bound as whole Tu, so a launch at 2.5 s appears as 4500.
    tree.appendBinding(symLaunchTu, Uval::initInt(static_cast<int32_t>(info.launchTu)));
    tree.appendBinding(symSobInstanceId, Uval::initInt(info.id));
    tree.appendBinding(symSobDefId, Uval::initInt(info.sobDefId));
    tree.appendBinding(symLaunchPosId, Uval::initInt(info.launchPosId));
    tree.appendBinding(symFieldChainNumber, Uval::initInt(info.value11));
    tree.appendBinding(symDevicesPerPiece, Uval::initInt(info.devicesPerPiece));
    tree.appendBinding(symPreAssignmentShotTu, Uval::initInt(info.value13));
    tree.appendBinding(symName, SymbolText(info.name));
    tree.appendBinding(symAngle, Uval::initFloat(info.customizedLaunchAngle));
    tree.appendBinding(symPrefire, Uval::initFloat(info.prefireSeconds));
    tree.appendBinding(
        symCategory,
        Uval::initSymbol(instance->category() != nullptr ? instance->category() : symEmpty));
    tree.appendBinding(symCaliber, SymbolText(info.caliberText));
    tree.appendBinding(kwUserData, SymbolText(info.userData));
    const wchar_t* state = nullptr;
    // Unlike the other bindings, this one is left out when the state is missing or empty, so a
    // reader must accept a list without the key.
    if (engine_->sobInstanceIteratorPerInstanceState(show, &state) == Ok && state != nullptr &&
        *state != 0) {
        tree.appendBinding(kwPerInstanceState, WcsValue(state));
    }
    tree.appendBinding(symProductIdentifier, SymbolText(instance->productIdentifier()));
    tree.appendBinding(symVendorIdentifier, SymbolText(instance->vendorIdentifier()));
    tree.appendBinding(symCost, SymbolText(instance->cost()));
    tree.appendBinding(symSelected, Uval::initBool(info.selected));
    tree.appendBinding(symLPos, Uval::initFloatTriple(info.launchPosition.x, info.launchPosition.y,
                                                      info.launchPosition.z));
    // Keeps the chain alive until it has been printed, then frees it.
    const UvalOwner owned(tree.chain());
    return AppendInTextForm(Uval::initList(owned.chain), textForm, *text);
}
