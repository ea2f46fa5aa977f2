// ScriptFileItems: the page's description of each item of a show text.
#include "engine/ScriptFileItems.h"

#include <unordered_map>

#include "definitions/CaliberText.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalChainBuilder.h"
#include "engine/LaunchPositionEntries.h"
#include "maths/Vec3.h"
#include "values/AttributeList.h"
#include "values/Symbol.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

constexpr wchar_t kNoCaliber[] = L"0.0 N/A";

// Launch-position names by id: the first entry of an id gives its name, the empty text when
// that entry's name is no symbol.
std::unordered_map<int32_t, const wchar_t*> NamesById(const Uval* list) {
    // The map borrows the name pointers of the symbols and copies no text, so it serves only for
    // the duration of one listing.
    std::unordered_map<int32_t, const wchar_t*> names;
    for (const Uval* cell = list; cell != nullptr; cell = cell->cdr()) {
        LaunchPositionEntry entry;
        // Id 0 means no launch position. Leaving it out lets an item with id 0, or with no id at
        // all, find no name later.
        if (!LaunchPositionEntryOf(*cell, &entry) || entry.id == 0) continue;
        // emplace does not overwrite, so the first entry wins: with id 7 listed as left and later
        // as second, the name stays left.
        names.emplace(entry.id, entry.name != nullptr ? entry.name->name : L"");
    }
    return names;
}

// Null stands both for a missing binding and for a binding without a value; AngleOf needs to tell
// these apart and so looks up the head itself.
const Uval* ValueOf(const Uval* bindings, const Symbol* key) {
    const Uval* head = findAttributeBindingInList(bindings, key);
    return head != nullptr ? head->cdr() : nullptr;
}

bool IsTrue(const Uval* value) {
    return value != nullptr && value->truthValue();
}

// The angle from the vertical of the fountain aim or else the launch velocity; a value that is
// no vector counts as straight up. False when the item has neither.
bool AngleOf(const Uval* item, float* degrees) {
    const Uval* head = findAttributeBindingInList(item, kwFountainAngle);
    // The velocity is consulted only when there is no fountain aim: an aim of (-1, 0, 0) beside a
    // velocity of (1, 1, 0) gives -90 degrees, not 45.
    if (head == nullptr) head = findAttributeBindingInList(item, kwLaunchVelocity);
    if (head == nullptr) return false;
    const Uval* value = head->cdr();
    *degrees = Vec3::angleFromVerticalDegrees(
        value != nullptr && value->isTriple() ? value->vec3Value() : YAxis);
    return true;
}

const wchar_t* CaliberTextOf(const Uval* caliber) {
    const wchar_t* text = nullptr;
    // Only a number above 0 is formatted, as 0.076 becomes 0.076 3". Anything else is read as
    // text, so "2 inch" passes through unchanged, while 0, -1.0 and an empty text end at the
    // fallback.
    if (caliber != nullptr && caliber->hasIntValue() && caliber->floatValue() > 0.0f) {
        text = NewCaliberText(caliber->floatValue());
    } else if (caliber != nullptr) {
        text = caliber->wcsValue();
    }
    return text != nullptr && text[0] != 0 ? text : kNoCaliber;
}

// Leaves the binding out for null or empty text, unlike the launch position's name, which is
// listed even when empty.
void AppendText(UvalChainBuilder& bindings, Symbol* key, const wchar_t* text) {
    if (text != nullptr && text[0] != 0) bindings.appendBinding(key, Uval::initWcsValue(text));
}

// The order of the append calls is the order of the bindings in the list, which the tests compare
// as printed text.
Uval* NewItemBindings(const Uval* item, int32_t time,
                      const std::unordered_map<int32_t, const wchar_t*>& names) {
    const Uval* variationHead = findAttributeBindingInList(item, symVariation);
    const Uval* variation = variationHead != nullptr ? variationHead->cdr() : nullptr;
    // Category stays null here when absent, so that the chain test sees the real value; shells is
    // filled in only for the listed category.
    Symbol* category = attributeSymbolValueOr(variation, kwCategory, nullptr);
    const bool fieldChain = IsTrue(ValueOf(item, symIsFieldChain));
    UvalChainBuilder bindings;
    bindings.appendBinding(symIgnitionTu, Uval::initInt(time));
    const auto name = names.find(attributeIntValue(item, symLaunchPosId, 0));
    if (name != names.end())
        bindings.appendBinding(symLaunchPosName, Uval::initWcsValue(name->second));
    if (IsDeviceChainComponent(attributeIntValue(item, symSobDef, -1), fieldChain, category,
                               attributeWcsValue(item, symChainInfo, nullptr))) {
        bindings.appendBinding(symIsNonDeviceFieldChainComponent, Uval::initBool(true));
    }
    const Uval* parent = ValueOf(item, symParentSobInstanceRef);
    // A negative reference means no parent and is dropped, while 0 is a valid reference and is
    // kept.
    if (parent != nullptr && parent->kind() == UvalKindInt && parent->intValue() >= 0) {
        bindings.appendBinding(symParentSobInstanceRef, Uval::initInt(parent->intValue()));
    }
    if (fieldChain) bindings.appendBinding(symIsFieldChain, Uval::initBool(true));
    float angle = 0.0f;
    if (AngleOf(item, &angle)) bindings.appendBinding(symAngle, Uval::initFloat(angle));
    AppendText(bindings, symProductIdentifier,
               attributeWcsValue(variation, kwProductIdentifier, nullptr));
    AppendText(bindings, symPerInstanceState, attributeWcsValue(item, symEditInfo, nullptr));
    bindings.appendBinding(symCategoryEnum,
                           Uval::initSymbol(category != nullptr ? category : symShells));
    bindings.appendBinding(symCaliberString,
                           Uval::initWcsValue(CaliberTextOf(ValueOf(variation, kwCaliber))));
    return bindings.chain();
}

}  // namespace

Result newScriptFileItems(Uval** out, const Uval* tree, const Uval* launchPositions) {
    // Without a place for the result nothing is built, so no chain is left without an owner.
    if (out == nullptr) return Ok;
    const std::unordered_map<int32_t, const wchar_t*> names = NamesById(launchPositions);
    const Uval* launches = tree != nullptr ? tree->findAttributeBinding(symLaunches) : nullptr;
    UvalChainBuilder items;
    for (const Uval* group = launches != nullptr ? launches->cdr() : nullptr; group != nullptr;
         group = group->cdr()) {
        // A group is (time item ...). An empty group gives a null time, and one headed by a text
        // such as "late" has no number; both are skipped with all their items.
        const Uval* time = group->isList() ? group->listValue() : nullptr;
        if (time == nullptr || !time->hasIntValue()) continue;
        // Every item of a group gets that group's time: two items under 180 are both listed with
        // ignitionTu 180.
        for (const Uval* item = time->cdr(); item != nullptr; item = item->cdr()) {
            items.appendListOf(NewItemBindings(item->listValue(), time->intValue(), names));
        }
    }
    *out = items.chain();
    return Ok;
}
