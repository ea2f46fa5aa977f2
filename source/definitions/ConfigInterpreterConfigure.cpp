// ConfigInterpreter: Configure, which turns a parsed definition and an instance's parsed config
// string into this record, and the readers of the top-level attributes.
#include <cwchar>

#include "definitions/CaliberText.h"
#include "definitions/ConfigInterpreter.h"
#include "definitions/DefinitionChecks.h"
#include "definitions/DefinitionsStartUp.h"
#include "definitions/FireworkDefKeywords.h"
#include "definitions/LabelEvaluator.h"
#include "definitions/LaunchPositionClamp.h"
#include "definitions/SectionEntries.h"
#include "definitions/SobDefId.h"
#include "maths/Vec3.h"
#include "simulation/CaliberColors.h"
#include "values/GrowBuffer.h"
#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"
#include "values/UvalLexer.h"
#include "values/WellKnownSymbols.h"

namespace {

// The value used when a definition gives no maxVisibleSteps, or one that is no number.
constexpr int32_t kDefaultMaxVisibleSteps = 300;
constexpr uint32_t kMaxVisibleStepsMax = 3600;
// The two icon defaults repeat the initial values of the record's fields in the header; change
// both places together.
constexpr int32_t kDefaultIconSnapshotDelaySteps = 9;
constexpr float kDefaultIconSnapshotPixelsPerMeter = 0.8f;
constexpr float kIconSnapshotPixelsPerMeterMin = 0.1f;
constexpr float kIconSnapshotPixelsPerMeterMax = 10.0f;
constexpr float kCaliberMetersMax = 0.5f;
constexpr float kDefaultCaliberMeters = 0.076f;
constexpr int32_t kCaliberTextCapacity = 100;

constexpr wchar_t kConfigStringIdMessage[] =
    L"Error in ConfigString.  Missing or incorrect fireworkDef ID.\n";
constexpr wchar_t kFormMessage[] =
    L"FireworkDef must be of the form, (fireworkDef 0 (xxx xxx) ...).\n";
// Definitions bind maxVisibleSteps to sums of shell and trail durations, which reach past 300:
// the check admits 1..3600 while the message keeps its stored text.
constexpr wchar_t kMaxVisibleStepsMessage[] = L"MaxVisibleSteps must be in the range 1..300.\n";
constexpr wchar_t kDevicesPerPieceMessage[] = L"DevicesPerPiece must be >= 0.\n";
constexpr wchar_t kCategoryMessage[] = L"{InvalidCategory}Invalid category.\n";
constexpr wchar_t kCaliberMessage[] =
    L"Caliber must be a float (m) in range 0.0 to 0.5 or a string that casts to that range.\n";
constexpr wchar_t kProductIdentifierMessage[] =
    L"ProductIdentifier unspecified or given unrecognized value.\n";
constexpr wchar_t kVendorIdentifierMessage[] =
    L"VendorIdentifier unspecified or given unrecognized value.\n";
constexpr wchar_t kCostMessage[] = L"Cost unspecified or given unrecognized value.\n";
constexpr wchar_t kPrefireStepsMessage[] =
    L"PrefireSteps unspecified or out of range [0 EffectStepsMax].\n";

// The first value of the key's binding in the chain, or null.
const Uval* ValueOf(const Uval* chain, const Symbol* key) {
    // Both calls must accept null: the settings are null when there is no config string, and a
    // missing key gives a null binding.
    return BindingValue(FindBinding(chain, key));
}

// The callers go on to take the int, float or double value, as their field needs.
bool IsNumber(const Uval* value) {
    return value != nullptr && value->hasIntValue();
}

bool IsString(const Uval* value) {
    return value != nullptr && value->kind() == UvalKindString;
}

// The string's own symbol, or the fallback for any other value.
Symbol* StringSymbolOr(const Uval* value, Symbol* fallback) {
    return IsString(value) ? value->stringSymbol() : fallback;
}

// Both ends are allowed, 0 and 0.5 m. A NaN fails the comparisons.
bool IsCaliberInRange(float meters) {
    return meters >= 0.0f && meters <= kCaliberMetersMax;
}

// A product text: empty when absent; a present attribute must have a string value.
Result ReadIdentifier(const AttributeSite& site, Symbol* key, const wchar_t* message,
                      Symbol** out) {
    *out = symEmpty;
    const Uval* binding = FindBinding(site.elements, key);
    if (binding == nullptr) return Ok;
    const Uval* value = BindingValue(binding);
    // A binding with no value fails here as well, since IsString rejects null.
    if (!IsString(value)) return site.fail(binding, message);
    *out = value->stringSymbol();
    return Ok;
}

}  // namespace

// Works in stages: match the ids, read the instance's settings, evaluate labels in a separate
// tree, check the top-level keys, run the section readers and keep the customizations. Once
// evaluation can begin there are no early returns; later stages test hasError_ instead, so the
// temporary trees are freed at one place on success and on failure.
Result ConfigInterpreter::Configure(const Uval* definitionChain, const Uval* pcs,
                                    Uval** outBindings) {
    setDefaults();
    InitFireworkDefKeywordLists();
    hasError_ = false;
    const int32_t sobDefId = SobDefIdFromPfd(definitionChain);
    // Without a config string the built-in definitions need no evaluation. With one, ids 0 and 1
    // take the same path as the others.
    if ((sobDefId == 0 || sobDefId == 1) && pcs == nullptr) {
        if (outBindings != nullptr) *outBindings = nullptr;
        return setBuiltInDefaults(sobDefId);
    }
    const Uval* pcsSettings = pcs != nullptr ? pcs->cdr() : nullptr;
    // Starts as the definition's own id, so a config string that names no id is accepted. One that
    // names 7 for definition 12 is rejected.
    int32_t pcsId = sobDefId;
    const Uval* idValue = ValueOf(pcsSettings, symSobDef);
    if (idValue == nullptr) idValue = ValueOf(pcsSettings, symFireworkDef);
    if (IsNumber(idValue)) pcsId = idValue->intValue();
    // An id of -1 for the definition fails even when there is no config string to compare.
    if (sobDefId == -1 || pcsId != sobDefId) {
        setError(pcs, pcs, kConfigStringIdMessage);
        return 1;
    }
    readConfigStringSettings(pcsSettings);
    findFountainGerbs(definitionChain);

    LabelEvaluator evaluator(FireworkDefValueKeywords(), FireworkDefAttributeSymbols());
    // In (fireworkDef 0 (xxx xxx) ...) the third element is the first attribute, so a definition
    // needs at least one. The error doesn't return here; the stages below are skipped through
    // hasError_.
    const Uval* third = definitionChain->cdr() != nullptr ? definitionChain->cdr()->cdr() : nullptr;
    if (third == nullptr || !third->isList()) {
        setError(definitionChain, definitionChain, kFormMessage);
    }
    Uval* bindings = nullptr;
    Uval* applied = nullptr;
    Uval* evaluated = nullptr;
    if (!hasError_) {
        // Either branch gives a tree that Configure owns and frees below, so the caller's
        // definition is left as it was.
        applied = pcs != nullptr ? evaluator.applyConfigString(definitionChain, pcs)
                                 : definitionChain->newCopy();
        // variation_ is owned, so the old entries are released before the pointer is replaced. New
        // ones are taken only if the evaluation succeeds.
        FreeUval(&variation_);
        evaluated = evaluator.evaluate(applied, outBindings != nullptr ? &bindings : nullptr);
        if (evaluator.hasError()) {
            takeLabelError(evaluator);
        } else {
            variation_ = VariationOf(pcs);
        }
    }
    if (!hasError_) {
        // Takes the address because removing elements can change the head; the attributes are
        // located only afterwards.
        LabelEvaluator::removePrintDirectives(&evaluated);
        const Uval* second = evaluated != nullptr ? evaluated->cdr() : nullptr;
        const Uval* attributes = second != nullptr ? second->cdr() : nullptr;
        // The result isn't needed, since a failure is latched in hasError_, which readSections
        // tests first. The keyword and the id are skipped; checking starts at the third element.
        checkAttributeList(attributes, FireworkDefKeywords(FireworkDefList::topLevelAttributeList),
                           FireworkDefKeywords(FireworkDefList::sectionList), evaluated);
    }
    readSections(evaluated);
    // Uses the unevaluated definition and the raw settings, because a customization is matched by
    // its label.
    if (!hasError_) readCustomizations(definitionChain, pcsSettings);
    // On success the caller owns the bindings. Otherwise they are freed here and the caller's
    // pointer isn't touched.
    if (outBindings != nullptr && !hasError_) {
        *outBindings = bindings;
    } else {
        FreeUval(&bindings);
    }
    // The readers must leave no pointer into these trees in the record: numbers and symbols
    // outlive this step, nodes don't.
    FreeUval(&evaluated);
    FreeUval(&applied);
    if (!hasError_) return Ok;
    // A failed record offers no blocks: the one being read may hold the value that failed.
    numSoundDefDescs_ = 0;
    numShellDefs_ = 0;
    numImageRendererDefs_ = 0;
    numTrailDefs_ = 0;
    numLaunches_ = 0;
    return 1;
}

// The evaluator already has a printed context and a line, not a node that setError could mark, so
// both are copied over directly. The context buffer is shared by all records and is cleared first,
// or the texts of two errors would run together.
void ConfigInterpreter::takeLabelError(const LabelEvaluator& evaluator) {
    hasError_ = true;
    GrowBuffer& context = DefinitionErrorContext();
    context.clear();
    context.append(LabelEvaluator::errorContext());
    error_.set(evaluator.errorMessage(), LabelEvaluator::errorLine());
}

void ConfigInterpreter::readSections(const Uval* evaluated) {
    // The order matters: each reader checks its references against the counts read before it.
    using Reader = Result (ConfigInterpreter::*)(const Uval*);
    static constexpr Reader kReaders[] = {
        &ConfigInterpreter::readSoundDefs,         &ConfigInterpreter::readShellDefList,
        &ConfigInterpreter::readLaunches,          &ConfigInterpreter::readMaxVisibleSteps,
        &ConfigInterpreter::readProductAttributes, &ConfigInterpreter::readImageRendererDef,
        &ConfigInterpreter::readTrailDefs,         &ConfigInterpreter::readShellDef,
    };
    // The readers' results are dropped because hasError_ carries them. Testing it before each
    // reader also covers a failure earlier in Configure, when evaluated may be null. readShellDef
    // runs last because its breaks refer to sound and trail defs: before readTrailDefs the trail
    // count would be 0 and only -1 would pass.
    for (Reader reader : kReaders) {
        if (hasError_) return;
        (this->*reader)(evaluated);
    }
}

// Takes the settings as written in the config string, before any label is evaluated. A text, flag
// or id list that is absent or of the wrong kind leaves its field at the default from setDefaults,
// with no error.
void ConfigInterpreter::readConfigStringSettings(const Uval* settings) {
    if (settings == nullptr) return;
    randomSeed_ = intValueOr(ValueOf(settings, symRandomSeed), randomSeed_);
    launchPosId_ = intValueOr(ValueOf(settings, symLaunchPosId), launchPosId_);
    cueMarkerId_ = intValueOr(ValueOf(settings, symCueMarkerId), cueMarkerId_);
    parentSobInstanceId_ =
        intValueOr(ValueOf(settings, symParentSobInstanceId), parentSobInstanceId_);
    const Uval* isFieldChain = ValueOf(settings, symIsFieldChain);
    if (isFieldChain != nullptr && isFieldChain->isDefined()) {
        isFieldChain_ = isFieldChain->truthValue();
    }
    const Uval* chainInfo = ValueOf(settings, symChainInfo);
    // Only the pointer is kept. It remains valid after the config string is freed because the text
    // is interned.
    if (IsString(chainInfo)) chainInfo_ = chainInfo->wcsValue();
    const Uval* editInfo = ValueOf(settings, symEditInfo);
    if (IsString(editInfo)) editInfo_ = editInfo->wcsValue();
    const Uval* children = ValueOf(settings, symChildSobInstanceIdList);
    // The ids follow the key directly: (childSobInstanceIdList 4 7 9) gives 4 as the first value
    // and 7 and 9 through cdr. If the first value is no number, the whole list is ignored.
    if (!IsNumber(children)) return;
    // Allocates for every element, but only numbers are stored, so the count can be smaller than
    // the array. An earlier array must already have been released and the count be 0, which is the
    // work of setDefaults.
    childSobInstanceIds_ = new int32_t[static_cast<size_t>(Uval::length(children))];
    for (const Uval* child = children; child != nullptr; child = child->cdr()) {
        if (IsNumber(child)) childSobInstanceIds_[numChildSobInstanceIds_++] = child->intValue();
    }
}

// Keeps bindings in the order of the config string. The first binding of a label wins, and
// bindings beyond the limit are dropped without an error.
void ConfigInterpreter::readCustomizations(const Uval* definitionChain, const Uval* settings) {
    numCustomizations_ = 0;
    for (const Uval* element = settings; element != nullptr; element = element->cdr()) {
        // The lambda looks at the entries stored so far, so the count must rise only after an
        // entry is complete.
        if (!KeepsCustomization(*element, definitionChain, numCustomizations_,
                                [this](const Symbol* label) { return hasCustomization(label); })) {
            continue;
        }
        const Uval* head = element->listValue();
        Symbol* label = head->symbolValue();
        Uval value = *head->cdr();
        // Cuts the copied cell from the config string's list, which the record doesn't own. For
        // (:fountainSpeed 12 13) just 12 is kept.
        value.setNext(nullptr);
        // Limits a launch position before it is stored. This changes the kept copy only, not the
        // config string.
        if (label == kwLaunchPosition && value.isTriple()) {
            Vec3 clamped;
            ClampLaunchPosition(&clamped, value.vec3Value());
            value = Uval::initFloatTriple(clamped.x, clamped.y, clamped.z);
        }
        customizations_[numCustomizations_].label = label;
        customizations_[numCustomizations_].value = value;
        ++numCustomizations_;
    }
}

bool IsKeptCustomizationBinding(const Uval& element) {
    const Uval* head = element.isList() ? element.listValue() : nullptr;
    // A label alone, with no value after it, is not a binding and is not kept.
    if (head == nullptr || !IsLabelSymbol(head->symbolValue()) || head->cdr() == nullptr) {
        return false;
    }
    const Uval& value = *head->cdr();
    return !value.isList() && value.kind() != UvalKindPointer && value.kind() != UvalKindHashTable;
}

bool ConfigInterpreter::hasCustomization(const Symbol* label) const {
    for (int32_t i = 0; i < numCustomizations_; ++i) {
        if (customizations_[i].label == label) return true;
    }
    return false;
}

Result ConfigInterpreter::readMaxVisibleSteps(const Uval* chain) {
    maxVisibleSteps_ = kDefaultMaxVisibleSteps;
    const Uval* maxVisible = ValueOf(chain, symMaxVisibleSteps);
    if (IsNumber(maxVisible)) maxVisibleSteps_ = maxVisible->intValue();
    // The cast folds the negative case into the upper limit: -5 becomes 4294967291. Zero needs its
    // own test.
    const auto steps = static_cast<uint32_t>(maxVisibleSteps_);
    if (steps == 0 || steps > kMaxVisibleStepsMax) {
        maxVisibleSteps_ = 0;
        // There is always a value to mark here, since the default of 300 passes the check.
        setError(maxVisible, chain, kMaxVisibleStepsMessage);
        return 1;
    }
    const Uval* devices = ValueOf(chain, symDevicesPerPiece);
    if (IsNumber(devices)) devicesPerPiece_ = devices->intValue();
    // Zero is accepted, and so is an absent attribute; only a negative number is an error.
    if (devices != nullptr && devicesPerPiece_ < 0) {
        devicesPerPiece_ = 0;
        setError(devices, chain, kDevicesPerPieceMessage);
        return 1;
    }
    return Ok;
}

// Treats bad values in two ways. The icon settings, notes and name fall back to a default
// silently, while category, caliber, the identifiers, cost and prefire steps stop the
// configuration with an error.
Result ConfigInterpreter::readProductAttributes(const Uval* chain) {
    const AttributeSite site{*this, chain, chain, chain};
    iconSnapshotDelaySteps_ =
        intValueOr(ValueOf(chain, symIconSnapshotDelaySteps), kDefaultIconSnapshotDelaySteps);
    if (static_cast<uint32_t>(iconSnapshotDelaySteps_) > EffectStepsMax) {
        iconSnapshotDelaySteps_ = kDefaultIconSnapshotDelaySteps;
    }
    const Uval* zoom = ValueOf(chain, symIconSnapshotPixelsPerMeter);
    iconSnapshotPixelsPerMeter_ =
        IsNumber(zoom) ? zoom->floatValue() : kDefaultIconSnapshotPixelsPerMeter;
    // Written as a negated range test so that a NaN also gets the default.
    if (!(iconSnapshotPixelsPerMeter_ >= kIconSnapshotPixelsPerMeterMin &&
          iconSnapshotPixelsPerMeter_ <= kIconSnapshotPixelsPerMeterMax)) {
        iconSnapshotPixelsPerMeter_ = kDefaultIconSnapshotPixelsPerMeter;
    }
    notes_ = StringSymbolOr(ValueOf(chain, symNotes), symEmpty);
    const Uval* categoryBinding = FindBinding(chain, symCategory);
    const Uval* category = BindingValue(categoryBinding);
    // An absent category, or one that is no symbol, counts as shells. A symbol outside the list is
    // an error.
    category_ = category != nullptr && category->isSymbol() ? category->symbolValue() : symShells;
    if (!IsInFireworkDefList(FireworkDefList::categoryList, category_)) {
        return site.fail(categoryBinding, kCategoryMessage);
    }
    if (readCaliber(site) != Ok ||
        ReadIdentifier(site, symProductIdentifier, kProductIdentifierMessage,
                       &productIdentifier_) != Ok ||
        ReadIdentifier(site, symVendorIdentifier, kVendorIdentifierMessage, &vendorIdentifier_) !=
            Ok ||
        ReadIdentifier(site, symCost, kCostMessage, &cost_) != Ok) {
        return 1;
    }
    name_ = StringSymbolOr(ValueOf(chain, symName), symUnnamed);
    const Uval* prefireBinding = FindBinding(chain, symPrefireSteps);
    const Uval* prefire = BindingValue(prefireBinding);
    prefireSteps_ = 0;
    // Rounds half up: 12.5 becomes 13 and 12.4 becomes 12.
    if (IsNumber(prefire)) prefireSteps_ = Int32TruncatedFromDouble(prefire->doubleValue() + 0.5);
    // Negative steps fail as huge unsigned numbers: -3 becomes -2 after rounding, then 4294967294.
    // A present value that is no number fails too, although the steps are still 0.
    if (static_cast<uint32_t>(prefireSteps_) > EffectStepsMax ||
        (prefireBinding != nullptr && !IsNumber(prefire))) {
        prefireSteps_ = 0;
        return site.fail(prefireBinding, kPrefireStepsMessage);
    }
    return Ok;
}

// Accepts a text or a number and ends with both a name and a size. A text is used as the name
// unchanged; a number is written out as text and interned. An absent caliber, or one without a
// value, keeps the default.
Result ConfigInterpreter::readCaliber(const AttributeSite& site) {
    setDefaultCaliber();
    const Uval* binding = FindBinding(site.elements, symCaliber);
    const Uval* value = BindingValue(binding);
    if (value == nullptr) return Ok;
    float meters = 0.0f;
    if (IsString(value)) {
        // A text from a caliber picker: its leading number, written with a point, in metres.
        if (FloatFromWcs(value->wcsValue(), &meters) != Ok || !IsCaliberInRange(meters)) {
            setDefaultCaliber();
            return site.fail(binding, kCaliberMessage);
        }
        caliberName_ = value->stringSymbol();
    } else if (IsNumber(value)) {
        meters = value->floatValue();
        wchar_t text[kCaliberTextCapacity] = {};
        if (!IsCaliberInRange(meters) || CaliberText(text, kCaliberTextCapacity, meters) != Ok) {
            return site.fail(binding, kCaliberMessage);
        }
        caliberName_ = internSymbol(text);
    } else {
        return site.fail(binding, kCaliberMessage);
    }
    // The size is read back from the name, so caliber_ agrees with the text shown for it even if
    // writing the number dropped digits. The colors are computed from the value as given.
    caliber_ = FloatFromWcsOr(caliberName_->name, kDefaultCaliberMeters);
    CaliberColorTripleFromMeters(meters, caliberColors_);
    return Ok;
}
