// Customization of a sob instance: a parsed config string and a launch time applied in place
// (the fast path), from a configured definition of the Script's cache, or by configuring the
// definition afresh; Reconfigure copies a configured definition into the instance.
#include <optional>

#include "definitions/CaliberText.h"
#include "definitions/ConfigInterpreter.h"
#include "definitions/DefinitionChecks.h"
#include "definitions/LabelEvaluator.h"
#include "definitions/LaunchPositionClamp.h"
#include "definitions/Pfd.h"
#include "definitions/ScriptConfigCacheApi.h"
#include "definitions/SobInstance.h"
#include "definitions/SobInstancePcs.h"
#include "definitions/SobSimulationApi.h"
#include "definitions/UvalChainBuilder.h"
#include "definitions/UvalOwner.h"
#include "definitions/ZebPathname.h"
#include "platform/DataDirectory.h"
#include "platform/RunningTestSuite.h"
#include "simulation/ShellDefParams.h"
#include "simulation/TrailDefApi.h"
#include "simulation/TrailDefFactory.h"
#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/WellKnownSymbols.h"

namespace {

// Brings a sob instance into line with a pcs and a launch time by trying up to three ways,
// cheapest first. ReadPcsFields turns the pcs into plain fields, and applyPcsFields writes them
// straight into an instance whose definition, variation, children and other labels already match.
// Otherwise a record configured from the variation alone is taken from the Script's cache or added
// to it, copied in by Reconfigure, and applyPcsFields runs once more on top. If that is refused
// too, configureUncached configures the definition with the whole pcs. The in-place step makes all
// its refusals before its first write, so a refusal leaves the instance as it was.
constexpr int32_t kNoShellDefPrefireTu = 6 * StepTu;
// Reconfigure gives the launches of groups and cakes this speed and keeps just their direction.
constexpr float kDeviceLaunchSpeed = 3.1234f;
// Put into launchSpeed_ before the record is asked for its speed, so the field never carries over
// the speed of an earlier configuration.
constexpr float kNoLaunchSpeed = 1.23456f;
constexpr float kDefaultCaliberMeters = 0.076f;
constexpr int32_t kPathCapacity = 2000;

// The settings of a pcs that customization reads; absent ones keep these defaults.
struct PcsFields {
    // A pcs that names no definition keeps -1, which the fast path then compares with the
    // instance's own id.
    int32_t sobDefId = -1;
    int32_t randomSeed = 0;
    int32_t launchPosId = 0;
    int32_t cueMarkerId = 0;
    bool isFieldChain = false;
    const wchar_t* chainInfo = nullptr;
    const wchar_t* editInfo = nullptr;
    int32_t parentId = -1;
    bool hasChildren = false;
    // The children and the variation point into the pcs tree and are not owned, so these fields
    // must not outlive the pcs they were read from.
    const Uval* children = nullptr;
    const Uval* variation = nullptr;
    // These are optional because the fast path must tell a setting that is absent from one given
    // as zero or false: a dropped setting can force a configured definition.
    std::optional<int32_t> maxVisibleSteps;
    std::optional<bool> pathCustomizedByUser;
    std::optional<Vec3> fountainAngle;
    std::optional<float> fountainSpeed;
    std::optional<Vec3> launchPosition;
    std::optional<Vec3> launchVelocity;
};

// This also gates the fountain speed, which is then read as a float, so a speed such as 3.0 has to
// pass here as well.
bool IsNumber(const Uval& value) {
    return value.hasIntValue();
}

// The six launch settings that the fast path applies itself.
bool IsLaunchCustomizationLabel(const Symbol* label) {
    // Symbols are compared by address, which works because a name is interned to a single Symbol.
    return label == kwMaxVisibleSteps || label == kwPathCustomizedByUser ||
           label == kwFountainAngle || label == kwFountainSpeed || label == kwLaunchPosition ||
           label == kwLaunchVelocity;
}

// A label entry that Configure records as a customization of the definition: a lone value of
// a label the definition has, other than the six launch settings.
bool IsOtherCustomization(const Uval* definitionChain, const Symbol* label, const Uval* value) {
    if (!IsLabelSymbol(label) || IsLaunchCustomizationLabel(label) || value == nullptr) {
        return false;
    }
    if (value->isList() || value->kind() == UvalKindPointer || value->kind() == UvalKindHashTable) {
        return false;
    }
    // A label that the definition lacks is not counted, so it does not keep a pcs off the fast
    // path.
    return IsAttributeOfFireworkDef(definitionChain, label);
}

// A value of the wrong kind is passed over as if it were absent, and a valid one read earlier for
// the same key stays in force.
void ReadLaunchSetting(PcsFields& fields, const Symbol* key, const Uval& value) {
    if (key == kwMaxVisibleSteps && IsNumber(value)) {
        fields.maxVisibleSteps = value.intValue();
    } else if (key == kwPathCustomizedByUser && IsPcsFlagKind(value)) {
        fields.pathCustomizedByUser = value.truthValue();
    } else if (key == kwFountainAngle && value.isTriple()) {
        fields.fountainAngle = value.vec3Value();
    } else if (key == kwFountainSpeed && IsNumber(value)) {
        fields.fountainSpeed = value.floatValue();
    } else if (key == kwLaunchPosition && value.isTriple()) {
        fields.launchPosition = value.vec3Value();
    } else if (key == kwLaunchVelocity && value.isTriple()) {
        fields.launchVelocity = value.vec3Value();
    }
}

// Every list headed by a known symbol is read; a later one overrides an earlier one.
PcsFields ReadPcsFields(const Uval* pcs) {
    PcsFields fields;
    // The walk starts after the head symbol of the pcs. A null pcs gives no elements and so plain
    // defaults.
    for (const Uval* element = pcs != nullptr ? pcs->cdr() : nullptr; element != nullptr;
         element = element->cdr()) {
        const Uval* head = element->isList() ? element->listValue() : nullptr;
        const Symbol* key = head != nullptr ? head->symbolValue() : nullptr;
        if (key == nullptr) continue;
        const Uval* value = head->cdr();
        // The variation and the child list are handled before the null check below, because an
        // empty list is meaningful for them: a bare (variation) sets the variation to null, even
        // over an earlier one.
        if (key == symVariation) {
            fields.variation = value;
            continue;
        }
        if (key == symChildSobInstanceIdList) {
            // Set even for an empty list, which ChildrenMatch then compares by length.
            fields.hasChildren = true;
            fields.children = value;
            continue;
        }
        if (value == nullptr) continue;
        if ((key == symSobDef || key == symFireworkDef) && IsNumber(*value)) {
            fields.sobDefId = value->intValue();
        } else if (key == symRandomSeed && IsNumber(*value)) {
            fields.randomSeed = value->intValue();
        } else if (key == symLaunchPosId && IsNumber(*value)) {
            fields.launchPosId = value->intValue();
        } else if (key == symCueMarkerId && IsNumber(*value)) {
            fields.cueMarkerId = value->intValue();
        } else if (key == symParentSobInstanceId && IsNumber(*value)) {
            fields.parentId = value->intValue();
        } else if (key == symIsFieldChain && IsPcsFlagKind(*value)) {
            fields.isFieldChain = value->truthValue();
        } else if (key == symChainInfo && value->kind() == UvalKindString) {
            fields.chainInfo = value->wcsValue();
        } else if (key == symEditInfo && value->kind() == UvalKindString) {
            fields.editInfo = value->wcsValue();
        } else {
            // Whatever matched no branch above ends here, including a known key with a value of
            // the wrong kind; ReadLaunchSetting ignores keys that are not its own.
            ReadLaunchSetting(fields, key, *value);
        }
    }
    return fields;
}

bool ChildrenMatch(const PcsFields& fields, const SobInstance& instance) {
    if (!fields.hasChildren) return instance.numChildren() == 0;
    // Comparing the lengths first keeps the index into childId within the instance's children. The
    // order counts too: (5 6) does not match an instance whose children are 6 and 5.
    if (Uval::length(fields.children) != instance.numChildren()) return false;
    int32_t i = 0;
    for (const Uval* child = fields.children; child != nullptr; child = child->cdr(), ++i) {
        if (intValueOr(child, -1) != instance.childId(i)) return false;
    }
    return true;
}

// Whether the pcs's other label settings are exactly the instance's other customizations: the
// fast path keeps those, so a pcs that changes, adds or drops one needs a configured definition.
bool OtherCustomizationsMatch(const Uval* pcs, const SobInstance& instance) {
    // Both sides are judged against the labels of the instance's own definition, the same test
    // that decides what counts as a customization.
    const Uval* definition = instance.pfd()->tree();
    int32_t given = 0;
    for (const Uval* element = pcs != nullptr ? pcs->cdr() : nullptr; element != nullptr;
         element = element->cdr()) {
        const Uval* head = element->isList() ? element->listValue() : nullptr;
        if (head == nullptr ||
            !IsOtherCustomization(definition, head->symbolValue(), head->cdr())) {
            continue;
        }
        const Uval* current = instance.customizationValue(head->symbolValue());
        // A null current value means the pcs adds a label that the instance does not have; an
        // unequal one means it changes a label.
        if (current == nullptr || !current->equals(*head->cdr())) return false;
        ++given;
    }
    int32_t kept = 0;
    for (int32_t i = 0; i < instance.numCustomizations(); ++i) {
        if (!IsLaunchCustomizationLabel(instance.customization(i).label)) ++kept;
    }
    // The loop above finds added and changed labels, and the counts find dropped ones. An instance
    // that keeps a :trailColor, given a pcs without it, has given 0 and kept 1, so it does not
    // match.
    return given == kept;
}

}  // namespace

// Each way is tried only when the one before it has failed, and the last one decides the result.
// Errors are printed by that last way alone, so a failure in the cached way stays silent and is
// met again there.
Result SobInstance::customize(uint32_t launchTime, const Uval* pcs, bool printErrors) {
    showChangeCount_ = pfd_->showChangeCount();
    if (applyPcsFields(launchTime, pcs) == Ok) return Ok;
    // The cache belongs to the Script, so a Pfd without one goes directly to configuring afresh,
    // as does the one definition id that is kept out of the cache.
    if (sobDefId() != UncachedSobDefId && pfd_->script() != nullptr &&
        customizeFromCache(launchTime, pcs) == Ok) {
        return Ok;
    }
    return configureUncached(launchTime, pcs, printErrors);
}

// Gets the record shared by all instances of this definition and variation, makes the instance
// equal to it, and then lays the pcs's own settings over it.
Result SobInstance::customizeFromCache(uint32_t launchTime, const Uval* pcs) {
    ScriptConfigCacheApi& script = *pfd_->script();
    const Uval* variation = ReadPcsFields(pcs).variation;
    ConfigInterpreter* record = script.cachedConfigInterpreter(sobDefId(), variation);
    if (record == nullptr) {
        // The definition is configured with the variation alone, so that every instance of the
        // same variation can share the record.
        UvalChainBuilder variationPcs;
        variationPcs.appendValue(Uval::initSymbol(symSobInstance));
        // The temporary chain gets its own copy, because the original nodes still belong to the
        // caller's pcs and must not be linked into a second chain.
        variationPcs.appendList(symVariation,
                                variation != nullptr ? variation->newCopy() : nullptr);
        const UvalOwner temporary(variationPcs.chain());
        record = new ConfigInterpreter();
        if (record->Configure(pfd_->tree(), temporary.chain, nullptr) != Ok) {
            // A record that failed to configure is dropped here and never reaches the cache.
            delete record;
            return 1;
        }
        // From here on the record is left to the script; this method no longer deletes it.
        script.cacheConfigInterpreter(sobDefId(), variation, record);
    }
    // This has to come first: applyPcsFields accepts only a configured instance that already has
    // the variation of the pcs.
    if (Reconfigure(*record) != Ok) return 1;
    // This can still refuse. A top-level :trailColor is not in a record made from the variation
    // alone, so given is 1 and kept is 0, and customize goes on to configure afresh.
    return applyPcsFields(launchTime, pcs);
}

// Returns 1 when the pcs needs more than a change in place. Keep each new check above the call of
// reaimFountain, where the writing begins, or a refusal would leave the instance half changed.
Result SobInstance::applyPcsFields(uint32_t launchTime, const Uval* pcs) {
    // Until Reconfigure has run once there are no launches or shell definitions to adjust.
    if (!configured_) return 1;
    const PcsFields fields = ReadPcsFields(pcs);
    if (fields.sobDefId != sobDefId() || !deepEqualsOrBothNull(fields.variation, variation_)) {
        return 1;
    }
    if (!ChildrenMatch(fields, *this)) return 1;
    const bool aimGiven = fields.fountainAngle.has_value() || fields.fountainSpeed.has_value();
    // An aim that the instance already has as a customization counts as asked for, so a pcs that
    // drops it is refused here and not silently left with the old aim.
    const bool aimAsked =
        aimGiven || hasCustomization(kwFountainAngle) || hasCustomization(kwFountainSpeed);
    // Both halves of the aim are required, since the gerbs are given direction and speed together.
    // An angle alone is refused even for a customizable fountain.
    if (aimAsked && !(isCustomizableFountain_ && fields.fountainAngle.has_value() &&
                      fields.fountainSpeed.has_value())) {
        return 1;
    }
    if (fields.launchPosition.has_value() || fields.launchVelocity.has_value()) {
        // Position and velocity are written to launches_[0], so the definition must have exactly
        // one launch.
        if (numLaunches() != 1) return 1;
        if (fields.launchVelocity.has_value() && !IsLaunchVelocityInRange(*fields.launchVelocity)) {
            return 1;
        }
    }
    if (!OtherCustomizationsMatch(pcs, *this)) return 1;
    // A launch setting the pcs drops lives on in the launches and the visible steps set from
    // it: only a configured definition gives back the definition's own (an undone aim flies as
    // before it).
    if ((!fields.launchVelocity.has_value() && hasCustomization(kwLaunchVelocity)) ||
        (!fields.launchPosition.has_value() && hasCustomization(kwLaunchPosition)) ||
        (!fields.maxVisibleSteps.has_value() && hasCustomization(kwMaxVisibleSteps))) {
        return 1;
    }
    // Both optionals hold a value here, because the check on aimAsked has refused the other cases.
    if (aimAsked) reaimFountain(*fields.fountainAngle, *fields.fountainSpeed);

    launchTime_ = launchTime;
    setSettings(fields.randomSeed, fields.launchPosId, fields.cueMarkerId, fields.isFieldChain,
                fields.chainInfo, fields.editInfo);
    parentId_ = fields.parentId;

    // The other customizations equal the pcs's (checked above) and stay; the six launch
    // settings are set again from the pcs alone.
    std::erase_if(customizations_, [](const CustomizationEntry& entry) {
        return IsLaunchCustomizationLabel(entry.label);
    });
    if (fields.maxVisibleSteps.has_value()) {
        setCustomization(kwMaxVisibleSteps, Uval::initInt(*fields.maxVisibleSteps));
        maxVisibleSteps_ = *fields.maxVisibleSteps;
    }
    if (fields.pathCustomizedByUser.has_value()) {
        setCustomization(kwPathCustomizedByUser, Uval::initBool(*fields.pathCustomizedByUser));
    }
    if (fields.fountainAngle.has_value()) {
        const Vec3& a = *fields.fountainAngle;
        setCustomization(kwFountainAngle, Uval::initFloatTriple(a.x, a.y, a.z));
    }
    if (fields.fountainSpeed.has_value()) {
        setCustomization(kwFountainSpeed, Uval::initFloat(*fields.fountainSpeed));
    }
    if (fields.launchPosition.has_value()) {
        Vec3 clamped;
        // The clamped position is recorded as well as flown, so the stored customization agrees
        // with the launch. For example (-5000, 2, -1) becomes (-3048, 2, -30.48) in both.
        ClampLaunchPosition(&clamped, *fields.launchPosition);
        setCustomization(kwLaunchPosition, Uval::initFloatTriple(clamped.x, clamped.y, clamped.z));
        launches_[0].position = clamped;
    }
    if (fields.launchVelocity.has_value()) {
        const Vec3& v = *fields.launchVelocity;
        setCustomization(kwLaunchVelocity, Uval::initFloatTriple(v.x, v.y, v.z));
        // A stationary instance records the velocity as a customization, but its launch keeps the
        // velocity it had.
        if (isNotStationary()) launches_[0].velocity = v;
    }
    return Ok;
}

// Copies the parameters of the shell definition that the first fountain gerb belongs to, sets the
// aim in the copy, and swaps in a shared definition made from it. The old definition is not
// edited, because other instances may hold the same one.
void SobInstance::reaimFountain(const Vec3& angle, float speed) {
    SobSimulationApi* simulation = SobSimulation();
    if (numFountainGerbs_ == 0 || simulation == nullptr) return;
    const int32_t shellDefIndex = fountainGerbs_[0].shellDef;
    if (shellDefIndex < 0 || shellDefIndex >= numShellDefs()) return;
    ShellDef* old = shellDefs_[static_cast<size_t>(shellDefIndex)];
    ShellDefParams params;
    if (old == nullptr || simulation->copyShellDefParams(&params, old) != Ok) return;
    // Only the direction of the angle counts: (1, 1, 0) becomes about (0.7071, 0.7071, 0).
    const Vec3 up = NormalizedOrUp(angle);
    bool changed = false;
    for (int32_t i = 0; i < numFountainGerbs_; ++i) {
        const FountainGerb& pair = fountainGerbs_[i];
        // Gerbs of other shell definitions are left alone, and an index outside the gerb array is
        // skipped before it is used.
        if (pair.shellDef != shellDefIndex || pair.gerb < 0 ||
            static_cast<uint32_t>(pair.gerb) >= ShellDefGerbsMax) {
            continue;
        }
        WaveEmitterParams& gerb = params.gerbs[pair.gerb];
        if (gerb.up.x == up.x && gerb.up.y == up.y && gerb.up.z == up.z && gerb.speed == speed) {
            continue;
        }
        gerb.up = up;
        gerb.speed = speed;
        changed = true;
    }
    // When each gerb already has this exact aim, the instance keeps its present definition and no
    // new one is requested.
    if (!changed) return;
    shellDefs_[static_cast<size_t>(shellDefIndex)] = simulation->sharedShellDef(
        params, trailDefs_.data(), numTrailDefs(), shellDefs_.data(), shellDefIndex);
    // The old reference is given up last, once the slot holds the new definition.
    simulation->releaseShellDef(old);
}

void SobInstance::setSettings(int32_t randomSeed, int32_t launchPosId, int32_t cueMarkerId,
                              bool isFieldChain, const wchar_t* chainInfo,
                              const wchar_t* editInfo) {
    randomSeed_ = randomSeed;
    launchPosId_ = launchPosId;
    cueMarkerId_ = cueMarkerId;
    isFieldChain_ = isFieldChain;
    // The pointers kept are those of interned names, not of the text passed in, so the caller can
    // free the pcs afterwards. A null text is stored as an empty one, so readers need no null
    // check.
    chainInfo_ = internSymbol(chainInfo != nullptr ? chainInfo : L"")->name;
    editInfo_ = internSymbol(editInfo != nullptr ? editInfo : L"")->name;
}

// Makes the instance a copy of the record in everything but the launch time, which the callers
// set. The order matters: trail definitions come before the shell definitions built on them, and
// both, with the launches, come before the prefire time.
Result SobInstance::Reconfigure(const ConfigInterpreter& record) {
    setSettings(record.randomSeed_, record.launchPosId_, record.cueMarkerId_, record.isFieldChain_,
                record.chainInfo_, record.editInfo_);
    devicesPerPiece_ = record.devicesPerPiece_;
    // The instance owns its variation, so the old chain is freed before the field is overwritten.
    FreeUval(&variation_);
    variation_ = record.variation();

    customizations_.clear();
    for (int32_t i = 0; i < record.numCustomizations(); ++i) {
        CustomizationEntry entry;
        record.customization(&entry, i);
        // Cuts the copied value off from whatever followed it in its list, so that the entry is a
        // single value.
        entry.value.setNext(nullptr);
        customizations_.push_back(entry);
    }

    // New references are taken before the old ones are dropped, so that definitions shared by
    // both survive.
    std::vector<TrailDefApi*> trailDefs;
    TrailDefFactory* trailFactory = TrailDefFactory::instance();
    for (uint32_t i = 0; i < record.numTrailDefs(); ++i) {
        TrailDefParams params;
        record.trailDefParameters(&params, i);
        // Without a factory the slot is filled with null, so that the indexes still agree with
        // those of the record.
        trailDefs.push_back(trailFactory != nullptr ? trailFactory->getSharedTrailDef(params)
                                                    : nullptr);
    }
    // After the swap trailDefs_ has the new definitions, which reconfigureShellDefs reads, and the
    // local vector has the old ones. Those are released only after the old shell definitions are
    // gone.
    trailDefs_.swap(trailDefs);
    reconfigureShellDefs(record);
    releaseTrailDefs(trailDefs);

    launches_.assign(record.launches_, record.launches_ + record.numLaunches());
    if (sobDefId() == GroupSobDefId || sobDefId() == CakeSobDefId) {
        for (LaunchParams& launch : launches_) {
            // A zero velocity has no direction and goes straight up, giving (0, 3.1234, 0); (3, 4,
            // 0) gives about (1.874, 2.499, 0).
            launch.velocity = ScaledVec3(launch.velocity.normalizeOr(YAxis), kDeviceLaunchSpeed);
        }
    }
    childIds_.assign(record.childSobInstanceIds_,
                     record.childSobInstanceIds_ + record.numChildSobInstanceIds());
    parentId_ = record.parentSobInstanceId();
    maxVisibleSteps_ = record.maxVisibleSteps();
    name_ = record.name();
    // Must follow the launches and shell definitions, since a prefire of zero is worked out from
    // the launched shell definition.
    reconfigurePrefire(record.prefireSteps_);

    category_ = record.category_;
    notes_ = record.notes_;
    caliberName_ = record.caliberName_;
    for (int32_t i = 0; i < 3; ++i) caliberColors_[i] = record.caliberColors_[i];
    productIdentifier_ = record.productIdentifier_;
    vendorIdentifier_ = record.vendorIdentifier_;
    cost_ = record.cost_;
    caliber_ =
        FloatFromWcsOr(caliberName_ != nullptr ? caliberName_->name : L"", kDefaultCaliberMeters);
    updateDisplayName();
    // Opens the fast path for later calls, and for the applyPcsFields call that follows in
    // customizeFromCache.
    configured_ = true;
    launchSpeed_ = kNoLaunchSpeed;
    record.launchSpeed(&launchSpeed_);
    return Ok;
}

void SobInstance::reconfigureShellDefs(const ConfigInterpreter& record) {
    SobSimulationApi* simulation = SobSimulation();
    // The vector has its full length from the start, so without a simulation the instance still
    // has the right number of shell definitions, all null.
    std::vector<ShellDef*> shellDefs(record.numShellDefs(), nullptr);
    for (uint32_t i = 0; i < record.numShellDefs() && simulation != nullptr; ++i) {
        ShellDefParams params;
        record.shellDefParameters(&params, i);
        // Definitions are made in index order: when number i is requested, the entries before it
        // are filled and those from i on are still null.
        shellDefs[i] = simulation->sharedShellDef(params, trailDefs_.data(), numTrailDefs(),
                                                  shellDefs.data(), static_cast<int32_t>(i));
    }
    isCustomizableFountain_ = record.isCustomizableFountain_;
    // For other definitions the old gerb pairs stay in place unused, because applyPcsFields asks
    // for a customizable fountain before it calls reaimFountain.
    if (isCustomizableFountain_) {
        numFountainGerbs_ = record.numFountainGerbs_;
        for (int32_t i = 0; i < numFountainGerbs_; ++i) record.fountainGerb(&fountainGerbs_[i], i);
    }
    // As with the trail definitions, the new references exist before the old ones are released, so
    // a definition used by both is not destroyed in between.
    shellDefs_.swap(shellDefs);
    releaseShellDefs(shellDefs);
}

void SobInstance::reconfigurePrefire(int32_t prefireSteps) {
    prefireTu_ = prefireSteps * StepTu;
    // A prefire given by the record is final; zero means that it has to be derived below.
    if (prefireTu_ != 0) return;
    ShellDef* launchDef = launches_.empty() ? nullptr : launchShellDef();
    SobSimulationApi* simulation = SobSimulation();
    if (launchDef == nullptr || simulation == nullptr) {
        prefireTu_ = kNoShellDefPrefireTu;
        return;
    }
    // This length stands unless the instance is a gerb device whose first gerb emits a shell with
    // an emitting first break.
    prefireTu_ = simulation->defaultLengthSteps(launchDef) * StepTu;
    if (!isGerbDevice()) return;
    const GerbOfShellDef gerb = simulation->firstGerb(launchDef);
    if (gerb.emitted == nullptr || simulation->numBreaks(gerb.emitted) < 1 ||
        !simulation->firstBreakEmits(gerb.emitted)) {
        return;
    }
    // For such a device the prefire runs to the end of the first emitted shell: its stored length
    // plus the delay of the gerb, in steps, converted to time units.
    prefireTu_ = (simulation->storedLengthSteps(gerb.emitted) + gerb.delaySteps) * StepTu;
}

// Configures with the whole pcs, so top-level labels become part of the definition itself. The
// record is local and is not cached, because it carries settings that belong to this one instance.
Result SobInstance::configureUncached(uint32_t launchTime, const Uval* pcs, bool printErrors) {
    launchTime_ = launchTime;
    ConfigInterpreter record;
    if (record.Configure(pfd_->tree(), pcs, nullptr) != Ok) {
        if (printErrors && !IsRunningTestSuite()) {
            wchar_t path[kPathCapacity];
            ZebPathnameFromIdAndVersion(path, kPathCapacity, DataDirectory(),
                                        static_cast<uint32_t>(sobDefId()), pfd_->version());
            record.sourceError().print(path);
        }
        // Reconfigure has not run at this point, so the instance keeps its shell and trail
        // definitions.
        return 1;
    }
    return Reconfigure(record);
}
