// Device components: the definitions a component list names, ids for its components, and the
// variations of components.
#include "definitions/DeviceComponents.h"

#include "definitions/UniqueId.h"
#include "definitions/UvalChainBuilder.h"
#include "values/AttributeList.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/WellKnownSymbols.h"

namespace {

// The numeric count of the list's numComponents binding, or false.
bool ComponentCount(const Uval* componentList, int32_t* count) {
    // The binding is entered at its head symbol, so the next cell holds the number: (numComponents
    // 3) gives 3. On false, count is left untouched.
    if (componentList == nullptr) return false;
    const Uval* head = componentList->findAttributeBinding(symNumComponents);
    const Uval* value = head != nullptr ? head->cdr() : nullptr;
    if (value == nullptr || !value->hasIntValue()) return false;
    *count = value->intValue();
    return true;
}

// The (zeb id version) numbers of component i; false when any of them is missing.
bool ComponentDefinition(const Uval* componentList, int32_t i, int32_t* id, int32_t* version) {
    // In (component 0 (variation) (zeb 512 3)) the first cdr is the index 0 and the second starts
    // the elements. Only that level is searched, so a zeb inside another element does not count.
    const Uval* head = componentList->findIndexedAttributeBinding(symComponent, i);
    const Uval* elements = head != nullptr && head->cdr() != nullptr ? head->cdr()->cdr() : nullptr;
    const Uval* zeb = elements != nullptr ? elements->findAttributeBinding(symZeb) : nullptr;
    const Uval* idCell = zeb != nullptr ? zeb->cdr() : nullptr;
    const Uval* versionCell = idCell != nullptr ? idCell->cdr() : nullptr;
    // A version cell exists only when the id cell before it does, so testing the version for null
    // covers both.
    if (versionCell == nullptr || !idCell->hasIntValue() || !versionCell->hasIntValue()) {
        return false;
    }
    *id = idCell->intValue();
    *version = versionCell->intValue();
    return true;
}

// Reads each pair without checking its type, which holds because the caller appends only (id
// version) lists.
bool HasDefinition(const Uval* pairs, int32_t id) {
    for (const Uval* pair = pairs; pair != nullptr; pair = pair->cdr()) {
        if (pair->listValue()->intValue() == id) return true;
    }
    return false;
}

}  // namespace

// Components are looked up by index, so their order in the list does not matter and those numbered
// count or higher are ignored. A count of 0 gives null.
Uval* FireworkDefAndVersionListFromComponentList(const Uval* componentList) {
    int32_t count = 0;
    if (!ComponentCount(componentList, &count)) return nullptr;
    UvalChainBuilder pairs;
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = 0;
        int32_t version = 0;
        if (!ComponentDefinition(componentList, i, &id, &version)) {
            // One incomplete component voids the whole result, so the pairs gathered so far must
            // be freed here.
            Uval* built = pairs.chain();
            FreeUval(&built);
            return nullptr;
        }
        // Only the id is compared: after (512 3), a later (512 4) is dropped.
        if (HasDefinition(pairs.chain(), id)) continue;
        pairs.appendListOf(NewUvalList2(Uval::initInt(id), Uval::initInt(version)));
    }
    return pairs.chain();
}

Uval* NewUniqueIdsForComponents(const Uval* componentList) {
    int32_t count = 0;
    // The count is checked before any id is drawn, so a refused list uses up none. The components
    // themselves are not looked at.
    if (!ComponentCount(componentList, &count) || count < 0 || count > DeviceComponentsMax) {
        return nullptr;
    }
    UvalChainBuilder ids;
    for (int32_t i = 0; i < count; ++i) ids.appendValue(Uval::initInt(NextUniqueId()));
    return ids.chain();
}

// Takes the address of the chain because adding or removing a binding can change its first cell.
// Only the last removal decides the result, so :userData must stay last.
bool MakeDeviceComponentVariation(Uval** variation) {
    setOrAddAttributeValue(variation, kwName, Uval::initWcsValue(L"(device component)"));
    setOrAddAttributeValue(variation, kwPrefire, Uval::initFloat(0.0f));
    setOrAddAttributeValue(variation, kwCategory, Uval::initSymbol(symFountains));
    removeAttributeBinding(variation, kwProductIdentifier, true);
    removeAttributeBinding(variation, kwVendorIdentifier, true);
    return removeAttributeBinding(variation, kwUserData, true);
}
