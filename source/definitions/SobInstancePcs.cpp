// Building parsed config strings: from parts, and from a sob instance's current settings.
#include "definitions/SobInstancePcs.h"

#include <array>
#include <cmath>

#include "definitions/DefinitionChecks.h"
#include "definitions/DeviceComponents.h"
#include "definitions/LabelEvaluator.h"
#include "definitions/Pfd.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalChainBuilder.h"
#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

// Builds the element chain of a placed item's config string, either from loose values or from a
// SobInstance. The functions and methods here that return a whole pcs all end in
// NewSobInstancePcs, which fixes the order of the parts; the variants differ in what they pass as
// position and extra entries. On the instance side, customizations are turned into label entries
// by CustomizationEntry::toList and travel as that extra chain. The methods leave the instance as
// it is: changed values go into local copies of its entries.
constexpr float kTinyLength = 1e-6f;

// Null is tested before the first character is read, and an empty text counts the same as none.
bool HasText(const wchar_t* text) {
    return text != nullptr && text[0] != 0;
}

Uval FloatTriple(const Vec3& v) {
    return Uval::initFloatTriple(v.x, v.y, v.z);
}

}  // namespace

// Gives (label value), for example (:trailDuration 9): the label symbol is the head, the value its
// only successor, and a list value wraps the two.
Uval* CustomizationEntry::toList() const {
    Uval* head = new Uval(Uval::initSymbol(label));
    Uval* cell = new Uval(value);
    // The value may carry a link from the chain it once stood in; cutting it makes the list end
    // right after the value.
    cell->setNext(nullptr);
    head->setNext(cell);
    return new Uval(Uval::initList(head));
}

// Each optional part depends on its own argument: a null pointer, an empty text, a false
// isFieldChain or a parentId of -1 leaves it out. The definition id, seed, cue marker and launch
// position id are written even when they are 0. The order of the appends is the written order,
// which the tests compare as text.
Uval* NewSobInstancePcs(Uval* children, int32_t parentId, int32_t sobDefId, const Uval* variation,
                        int32_t launchPosId, int32_t cueMarkerId, bool isFieldChain,
                        const wchar_t* chainInfo, const wchar_t* editInfo, int32_t randomSeed,
                        const Vec3* launchPosition, Uval* extraEntries) {
    UvalChainBuilder pcs;
    pcs.appendValue(Uval::initSymbol(symSobInstance));
    if (launchPosition != nullptr)
        pcs.appendBinding(kwLaunchPosition, FloatTriple(*launchPosition));
    pcs.appendBinding(symSobDef, Uval::initInt(sobDefId));
    pcs.appendBinding(symRandomSeed, Uval::initInt(randomSeed));
    if (HasText(editInfo)) pcs.appendBinding(symEditInfo, Uval::initWcsValue(editInfo));
    if (HasText(chainInfo)) pcs.appendBinding(symChainInfo, Uval::initWcsValue(chainInfo));
    if (isFieldChain) pcs.appendBinding(symIsFieldChain, Uval::initBool(true));
    pcs.appendBinding(symCueMarkerId, Uval::initInt(cueMarkerId));
    pcs.appendBinding(symLaunchPosId, Uval::initInt(launchPosId));
    if (parentId != -1) pcs.appendBinding(symParentSobInstanceId, Uval::initInt(parentId));
    if (children != nullptr) pcs.appendList(symChildSobInstanceIdList, children);
    if (variation != nullptr) {
        Uval* copy = variation->newCopy();
        // Done on the copy so that the caller's variation keeps its entries. The address is passed
        // because the call can put new entries in front and so change the head of the chain.
        if (parentId != -1 && !isFieldChain) MakeDeviceComponentVariation(&copy);
        pcs.appendList(symVariation, copy);
    }
    // Null when there are no extra entries; the chain then ends with the last part written above.
    pcs.append(extraEntries);
    return pcs.chain();
}

// Passes no launch position, so a position can only come in as one of the extra entries and then
// stands at the end rather than right after the head.
Uval* NewSobInstancePcsWithEntries(Uval* children, int32_t parentId, int32_t sobDefId,
                                   const Uval* variation, int32_t launchPosId, int32_t cueMarkerId,
                                   bool isFieldChain, const wchar_t* chainInfo,
                                   const wchar_t* editInfo, int32_t randomSeed,
                                   Uval* extraEntries) {
    return NewSobInstancePcs(children, parentId, sobDefId, variation, launchPosId, cueMarkerId,
                             isFieldChain, chainInfo, editInfo, randomSeed, nullptr, extraEntries);
}

Uval* NewSobInstancePcsAtPosition(Uval* children, int32_t parentId, int32_t sobDefId,
                                  const Uval* variation, int32_t launchPosId, int32_t cueMarkerId,
                                  bool isFieldChain, const wchar_t* chainInfo,
                                  const wchar_t* editInfo, int32_t randomSeed,
                                  const Vec3* launchPosition) {
    return NewSobInstancePcs(children, parentId, sobDefId, variation, launchPosId, cueMarkerId,
                             isFieldChain, chainInfo, editInfo, randomSeed, launchPosition,
                             nullptr);
}

Uval* NewSobInstancePcsWithFountainAim(Uval* children, int32_t parentId, int32_t sobDefId,
                                       const Uval* variation, int32_t launchPosId,
                                       int32_t cueMarkerId, bool isFieldChain,
                                       const wchar_t* chainInfo, const wchar_t* editInfo,
                                       int32_t randomSeed, const Vec3* launchPosition,
                                       float fountainSpeed, const Vec3& fountainAngle) {
    UvalChainBuilder extra;
    extra.appendBinding(kwFountainSpeed, Uval::initFloat(fountainSpeed));
    extra.appendBinding(kwFountainAngle, FloatTriple(fountainAngle));
    // The builder's chain is handed over to NewSobInstancePcs, so nothing is left to free here.
    return NewSobInstancePcs(children, parentId, sobDefId, variation, launchPosId, cueMarkerId,
                             isFieldChain, chainInfo, editInfo, randomSeed, launchPosition,
                             extra.chain());
}

Uval* NewSobInstancePcsWithLaunchVelocity(Uval* children, int32_t parentId, int32_t sobDefId,
                                          const Uval* variation, int32_t launchPosId,
                                          int32_t cueMarkerId, bool isFieldChain,
                                          const wchar_t* chainInfo, const wchar_t* editInfo,
                                          int32_t randomSeed, const Vec3* launchPosition,
                                          const Vec3& launchVelocity) {
    UvalChainBuilder extra;
    extra.appendBinding(kwLaunchVelocity, FloatTriple(launchVelocity));
    return NewSobInstancePcs(children, parentId, sobDefId, variation, launchPosId, cueMarkerId,
                             isFieldChain, chainInfo, editInfo, randomSeed, launchPosition,
                             extra.chain());
}

// The range test leans on the order of the kind enumerators: moving or inserting one between
// UvalKindFloatTriple and UvalKindList changes what counts as a flag. UvalKindString is outside
// that range and so is tested by itself.
bool IsPcsFlagKind(const Uval& value) {
    return (value.kind() >= UvalKindFloatTriple && value.kind() <= UvalKindList) ||
           value.kind() == UvalKindString;
}

Uval* LabelEntriesFromList(const Uval* chain) {
    UvalChainBuilder entries;
    for (const Uval* element = chain; element != nullptr; element = element->cdr()) {
        // An element that is no list and an empty list both give a null head and are skipped, so
        // symbolValue is only called on a real first element.
        const Uval* head = element->isList() ? element->listValue() : nullptr;
        if (head != nullptr && IsLabelSymbol(head->symbolValue())) {
            // Copies this element without its followers; otherwise skipped neighbours would come
            // along with it.
            entries.append(element->newNodeCopy());
        }
    }
    return entries.chain();
}

// Takes the definition id, variation and random seed from the instance and everything else from
// the caller. The children chain is given away to the new pcs.
Uval* SobInstance::pcsFromParts(Uval* children, int32_t parentId, int32_t launchPosId,
                                int32_t cueMarkerId, bool isFieldChain, const wchar_t* chainInfo,
                                const wchar_t* editInfo, const CustomizationEntry* entries,
                                int32_t count) const {
    UvalChainBuilder extra;
    // With a count of 0 the entries are not read, so they may be null.
    for (int32_t i = 0; i < count; ++i) extra.append(entries[i].toList());
    return NewSobInstancePcs(children, parentId, sobDefId(), variation_, launchPosId, cueMarkerId,
                             isFieldChain, chainInfo, editInfo, randomSeed_, nullptr,
                             extra.chain());
}

Uval* SobInstance::pcsWithAll(Uval* children, int32_t parentId, int32_t launchPosId,
                              int32_t cueMarkerId, bool isFieldChain, const wchar_t* chainInfo,
                              const wchar_t* editInfo, const CustomizationEntry* entries,
                              int32_t count) const {
    return pcsFromParts(children, parentId, launchPosId, cueMarkerId, isFieldChain, chainInfo,
                        editInfo, entries, count);
}

// The instance's settings unchanged. childIdList makes a chain for its caller, which the new pcs
// then takes over.
Uval* SobInstance::pcs() const {
    return pcsWithAll(childIdList(), parentId_, launchPosId_, cueMarkerId_, isFieldChain_,
                      chainInfo_, editInfo_, customizations_.data(), numCustomizations());
}

// Here launchPosId comes last, while configString and pcsWithLaunchSettings take it first. All the
// ids are int32_t, so a swapped pair compiles without complaint.
Uval* SobInstance::pcsWithLinks(Uval* children, int32_t parentId, int32_t cueMarkerId,
                                bool isFieldChain, const wchar_t* chainInfo,
                                const wchar_t* editInfo, int32_t launchPosId) const {
    return pcsWithAll(children, parentId, launchPosId, cueMarkerId, isFieldChain, chainInfo,
                      editInfo, customizations_.data(), numCustomizations());
}

Uval* SobInstance::pcsWithLinksKeepingLaunchPos(Uval* children, int32_t parentId, bool isFieldChain,
                                                const wchar_t* chainInfo, const wchar_t* editInfo,
                                                int32_t cueMarkerId) const {
    return pcsWithLinks(children, parentId, cueMarkerId, isFieldChain, chainInfo, editInfo,
                        launchPosId_);
}

// Merges the given entries into the instance's own before building. With own entries (:a 1) (:b 2)
// and given (:b 5) (:c 3), the result is (:a 1) (:b 5) (:c 3) if the definition has the attribute
// :c, and (:a 1) (:b 5) if it has not.
Uval* SobInstance::configString(int32_t launchPosId, int32_t cueMarkerId, int32_t parentId,
                                bool isFieldChain, const wchar_t* chainInfo,
                                const wchar_t* editInfo, const CustomizationEntry* entries,
                                int32_t count) const {
    std::array<CustomizationEntry, ConfigCustomizationsMax> merged;
    int32_t used = 0;
    for (const CustomizationEntry& entry : customizations_) merged[used++] = entry;
    for (int32_t i = 0; i < count; ++i) {
        const CustomizationEntry& given = entries[i];
        bool replaced = false;
        // A label already present takes the new value at its old place. The search also covers
        // entries added from the given list, so of two given entries with one label the later
        // value wins.
        for (int32_t j = 0; j < used && !replaced; ++j) {
            if (merged[j].label != given.label) continue;
            merged[j].value = given.value;
            merged[j].value.setNext(nullptr);
            replaced = true;
        }
        // Only new labels have to pass the limit and the attribute check; a replacement goes
        // through even when the array is full. An entry that fails is dropped without any sign to
        // the caller.
        if (replaced || used >= ConfigCustomizationsMax ||
            !IsAttributeOfFireworkDef(pfd_->tree(), given.label)) {
            continue;
        }
        merged[used] = given;
        merged[used].value.setNext(nullptr);
        ++used;
    }
    return pcsFromParts(childIdList(), parentId, launchPosId, cueMarkerId, isFieldChain, chainInfo,
                        editInfo, merged.data(), used);
}

Uval* SobInstance::pcsWithLaunchSettings(int32_t launchPosId, int32_t cueMarkerId,
                                         bool isFieldChain, const wchar_t* chainInfo,
                                         const wchar_t* editInfo, const CustomizationEntry* entries,
                                         int32_t count) const {
    return configString(launchPosId, cueMarkerId, parentId_, isFieldChain, chainInfo, editInfo,
                        entries, count);
}

// The flag also decides the form of the variation: with a parent, false turns it into a device
// component's variation and true leaves it as it is.
Uval* SobInstance::pcsWithIsFieldChain(bool isFieldChain) const {
    return pcsWithLaunchSettings(launchPosId_, cueMarkerId_, isFieldChain, chainInfo_, editInfo_,
                                 nullptr, 0);
}

Uval* SobInstance::pcsWithCueMarkerId(int32_t cueMarkerId) const {
    return pcsWithLaunchSettings(launchPosId_, cueMarkerId, isFieldChain_, chainInfo_, editInfo_,
                                 nullptr, 0);
}

Uval* SobInstance::pcsWithEditInfo(const wchar_t* editInfo) const {
    return pcsWithLaunchSettings(launchPosId_, cueMarkerId_, isFieldChain_, chainInfo_, editInfo,
                                 nullptr, 0);
}

// The given variation is used in place of the instance's own, so null writes none. A null speed or
// fountainSpeed leaves that entry alone, and neither adds an entry that the instance lacks.
Uval* SobInstance::pcsWithLaunchSpeed(const Uval* variation, const float* speed,
                                      const float* fountainSpeed) const {
    std::vector<CustomizationEntry> entries = customizations_;
    for (CustomizationEntry& entry : entries) {
        if (entry.label == kwLaunchVelocity && entry.value.kind() == UvalKindFloatTriple &&
            speed != nullptr) {
            const Vec3 v = entry.value.vec3Value();
            const float length = v.length();
            // A velocity of almost no length has no usable direction, and dividing by it would
            // give infinite or NaN components, so it stays as it is.
            if (length > kTinyLength) {
                // Keeps the direction and changes the length: (3, 4, 0) has length 5, so a speed
                // of 10 gives the factor 2 and the velocity (6, 8, 0).
                const float factor = *speed / length;
                entry.value.setNext(nullptr);
                entry.value = Uval::initFloatTriple(v.x * factor, v.y * factor, v.z * factor);
            }
        } else if (entry.label == kwFountainSpeed && entry.value.kind() == UvalKindFloat &&
                   fountainSpeed != nullptr) {
            entry.value = Uval::initFloat(*fountainSpeed);
        }
    }
    UvalChainBuilder extra;
    for (const CustomizationEntry& entry : entries) extra.append(entry.toList());
    return NewSobInstancePcs(childIdList(), parentId_, sobDefId(), variation, launchPosId_,
                             cueMarkerId_, isFieldChain_, chainInfo_, editInfo_, randomSeed_,
                             nullptr, extra.chain());
}
