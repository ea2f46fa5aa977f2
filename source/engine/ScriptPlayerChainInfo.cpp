// ScriptPlayer: the chain info texts that tie the members of a chain together, and the groups
// of members that came from one cake.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalChainBuilder.h"
#include "engine/ScriptPlayer.h"
#include "values/AttributeList.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/UvalReader.h"
#include "values/UvalText.h"
#include "values/WellKnownSymbols.h"

namespace {

// A parent without a seed of its own in the chain info.
constexpr int32_t kDefaultParentSeed = 777;

// The bindings that say which product a member is; the whole chain info also carries the last
// two.
constexpr int32_t kIdentityKeys = 6;
// The order matters: the first kIdentityKeys entries are the identity, so a key moved across that
// border changes what copyIdentityAttributes copies. It is also the order in which the bindings
// are printed into a chain info text.
std::array<Symbol*, 8> ChainInfoKeys() {
    return {kwName,    kwProductIdentifier, kwVendorIdentifier, kwCategory,
            kwCaliber, kwPrefire,           kwUserData,         kwMaxVisibleSteps};
}

// Copies of the bindings of the keys found in the chain, in the keys' order.
void AppendBindingsOf(const Uval* chain, bool identityOnly, UvalChainBuilder* out) {
    const std::array<Symbol*, 8> keys = ChainInfoKeys();
    const int32_t count = identityOnly ? kIdentityKeys : static_cast<int32_t>(keys.size());
    for (int32_t i = 0; i < count; ++i) {
        const Uval* list = chain != nullptr ? chain->findAttributeBindingList(keys[i]) : nullptr;
        // A copy, so the caller may free the source chain afterwards. Keys without a binding are
        // simply left out.
        if (list != nullptr) out->append(list->newNodeCopy());
    }
}

}  // namespace

// Prints the instance's product bindings, the seed and, unless groupId is -1, the group id as one
// interned list. An instance without a variation gives the empty text, and its seed is then not
// recorded.
const wchar_t* ScriptPlayer::newChainInfoText(const SobInstance& instance, int32_t groupId,
                                              int32_t parentSeed) {
    if (instance.variation() == nullptr) return internWcs(L"");
    UvalChainBuilder bindings;
    AppendBindingsOf(instance.variation(), false, &bindings);
    bindings.appendBinding(symParentRandomNumberSeed, Uval::initInt(parentSeed));
    if (groupId != -1) bindings.appendBinding(symChainComponentGroupId, Uval::initInt(groupId));
    Uval* chain = bindings.chain();
    // The interned text outlives the tree freed below, and equal texts share one pointer.
    const wchar_t* text = internPrintedUval(Uval::initList(chain), false);
    FreeUval(&chain);
    return text;
}

// Returns (cake id, text) pairs for the caller to free, with which makeChain finds a member's text
// by its former parent. It walks the script's own selection cursor, so the loop body must not
// start another walk.
Uval* ScriptPlayer::chainInfoForSelectedCakes() const {
    UvalChainBuilder pairs;
    int32_t group = 0;
    for (script_->rewindSelectionSet();
         const SobInstance* instance = script_->currentInSelectionSet();
         script_->nextInSelectionSet()) {
        if (!isPlainCake(*instance)) continue;
        // Only plain cakes use up a number, giving 0, 1, 2 in selection order. The number keeps
        // two cakes of the same product and seed apart.
        const wchar_t* text = newChainInfoText(*instance, group++, instance->randomSeed());
        pairs.append(new Uval(
            Uval::initList(NewUvalList2(Uval::initInt(instance->id()), Uval::initWcsValue(text)))));
    }
    return pairs.chain();
}

// Reports the chain info and launch position that all selected roots share. Where they differ, or
// no root is selected, the results are the empty text and 0: positions 3, 3, 5 give 0. Either out
// pointer may be null.
void ScriptPlayer::commonRootSettings(const wchar_t** chainInfo, int32_t* launchPosId) const {
    const wchar_t* text = nullptr;
    int32_t position = 0;
    bool first = true;
    bool sameText = true;
    bool samePosition = true;
    for (script_->rewindSelectionSet();
         const SobInstance* instance = script_->currentInSelectionSet();
         script_->nextInSelectionSet()) {
        if (instance->parentId() != -1) continue;
        if (first) {
            text = instance->chainInfo();
            position = instance->launchPosId();
            first = false;
            continue;
        }
        // Interned texts: equal texts are one pointer.
        sameText = sameText && instance->chainInfo() == text;
        samePosition = samePosition && instance->launchPosId() == position;
    }
    if (chainInfo != nullptr) *chainInfo = sameText && text != nullptr ? text : internWcs(L"");
    if (launchPosId != nullptr) *launchPosId = samePosition ? position : 0;
}

void ScriptPlayer::collectChainComponent(const wchar_t* chainInfo, int32_t id, int32_t parentId,
                                         std::vector<ChainComponentGroup>* groups) {
    // Members with no chain info belong to no group and are passed over silently.
    if (chainInfo == nullptr || chainInfo[0] == 0 || groups == nullptr) return;
    Uval* bindings = NewTreeFromWcs(chainInfo);
    const int32_t groupId = attributeIntValue(bindings, symChainComponentGroupId, -1);
    const int32_t seed = attributeIntValue(bindings, symParentRandomNumberSeed, kDefaultParentSeed);
    FreeUval(&bindings);
    if (groupId == -1) return;
    // Group numbers start at 0 again for each chain made, so the parent id is needed to keep the
    // groups of two chains apart.
    auto group = std::find_if(groups->begin(), groups->end(), [&](const ChainComponentGroup& g) {
        return g.parentId == parentId && g.groupId == groupId;
    });
    if (group == groups->end()) {
        // The first member found supplies the text and seed for the whole group. The iterator is
        // assigned again because inserting invalidates the old one.
        group = groups->insert(groups->begin(), {groupId, parentId, {}, chainInfo, seed});
    }
    // Added at the front, so members met as 1, 2, 3 are held as 3, 2, 1.
    group->ids.insert(group->ids.begin(), id);
}

void ScriptPlayer::collectChainComponentOf(const SobInstance& instance,
                                           std::vector<ChainComponentGroup>* groups) {
    collectChainComponent(instance.chainInfo(), instance.id(), instance.parentId(), groups);
}

Result ScriptPlayer::copyIdentityAttributes(Uval** attributes, const wchar_t* variationText,
                                            bool identityOnly) {
    if (attributes == nullptr) return 1;
    if (variationText == nullptr || variationText[0] == 0) return Ok;
    // Its address marks a failed read, which tells unreadable text from text that reads as an
    // empty tree.
    Uval unreadable;
    Uval* variation = NewTreeFromWcsOr(variationText, &unreadable);
    if (variation == &unreadable) return 1;
    UvalChainBuilder copies;
    AppendBindingsOf(variation, identityOnly, &copies);
    FreeUval(&variation);
    // Each copy replaces the attribute list's binding of its key.
    for (Uval* binding = copies.chain(); binding != nullptr;) {
        // Saved first, because setNext below relinks the node into the attribute list.
        Uval* next = binding->cdr();
        // Repeats until no binding of the key is left, so a duplicate cannot survive beside the
        // new one.
        while (removeAttributeBinding(attributes, binding->listValue()->symbolValue(), true)) {
        }
        binding->setNext(*attributes);
        *attributes = binding;
        binding = next;
    }
    return Ok;
}

// Each entry has the form (parent (member ids) value). The first entry that names the instance's
// parent and lists its id gives the value; entries of another shape are skipped, and -1 means none
// matched.
int32_t ScriptPlayer::fieldChainChildOfParent(const SobInstance& instance, const Uval* entries) {
    for (const Uval* entry = entries; entry != nullptr; entry = entry->cdr()) {
        const Uval* parent = entry->isList() ? entry->listValue() : nullptr;
        const Uval* members = parent != nullptr ? parent->cdr() : nullptr;
        const Uval* value = members != nullptr ? members->cdr() : nullptr;
        if (value == nullptr || !parent->hasIntValue() || !members->isList()) continue;
        if (parent->intValue() != instance.parentId()) continue;
        const Uval id = Uval::initInt(instance.id());
        if (findEqualInList(members->listValue(), id) != nullptr) return value->intValue();
    }
    return -1;
}
