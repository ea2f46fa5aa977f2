// ScriptPlayer: inserting a firework, or an aggregate with the members of its component list,
// with the launch each flies with written into its pcs, as one undo record.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "definitions/DeviceComponents.h"
#include "definitions/Script.h"
#include "definitions/SobDefId.h"
#include "definitions/SobInstance.h"
#include "definitions/SobInstancePcs.h"
#include "definitions/UniqueId.h"
#include "definitions/UvalChainBuilder.h"
#include "definitions/UvalOwner.h"
#include "engine/ScriptPlayer.h"
#include "maths/Quaternion.h"
#include "values/AttributeList.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/WellKnownSymbols.h"

namespace {

// A prefire whose steps round to zero gives the aggregate no prefire of its own.
constexpr float kStepsPerSecond = 20.0f;

// Gives the first value after the key; further values follow it by cdr(). A null chain, an absent
// key and a key without a value all give null, so callers can chain lookups and test once.
const Uval* ValueOf(const Uval* chain, const Symbol* key) {
    const Uval* head = chain != nullptr ? chain->findAttributeBinding(key) : nullptr;
    return head != nullptr ? head->cdr() : nullptr;
}

// One component of a component list, as the member made of it needs it.
struct Component {
    // The variation and customizations pointers lead into the variation tree they were read from
    // and are not owned here, so that tree must outlive the component.
    int32_t lib = -1;
    const Uval* variation = nullptr;
    const Uval* customizations = nullptr;
    const wchar_t* chainInfo = nullptr;
    int64_t delayTu = 0;
};

// Component i of the list; false when it is not there or names no definition.
bool ReadComponent(const Uval* list, int32_t i, Component* out) {
    // The entries start two cells after the symbol: in (component 0 (zeb 1 1)) the first cdr() is
    // the index 0, the second the (zeb ...) entry, whose first value, 1, becomes lib.
    const Uval* head = list->findIndexedAttributeBinding(symComponent, i);
    const Uval* entries = head != nullptr && head->cdr() != nullptr ? head->cdr()->cdr() : nullptr;
    const Uval* lib = ValueOf(entries, symZeb);
    if (lib == nullptr || !lib->hasIntValue()) return false;
    // Filled locally and copied out at the end, so a component that is refused leaves *out as it
    // was.
    Component component;
    component.lib = lib->intValue();
    component.variation = ValueOf(entries, symVariation);
    component.customizations = ValueOf(entries, symCustomizations);
    const Uval* chainInfo = ValueOf(entries, symChainInfo);
    component.chainInfo = chainInfo != nullptr ? chainInfo->wcsValue() : nullptr;
    const Uval* delay = ValueOf(entries, symLaunchDelayTu);
    // A delay that is absent or no number is not refused; the member then starts together with the
    // aggregate.
    if (delay != nullptr && delay->hasIntValue()) component.delayTu = delay->intValue();
    *out = component;
    return true;
}

// The components of the variation: none without a numComponents binding; false for a count
// that is no number, out of range, or whose components are not all there.
bool ReadComponents(const Uval* variation, std::vector<Component>* components) {
    // A missing count is a plain firework and succeeds with an empty list, which the insertion
    // later takes to mean that there are no members.
    const Uval* count = ValueOf(variation, symNumComponents);
    if (count == nullptr) return true;
    if (!count->hasIntValue() || count->intValue() < 0 || count->intValue() > DeviceComponentsMax) {
        return false;
    }
    // Indices must run from 0 without a gap: a count of 3 with only component 0 present fails at i
    // = 1. The vector then still holds component 0, so it is of no use after a false.
    for (int32_t i = 0; i < count->intValue(); ++i) {
        Component component;
        if (!ReadComponent(variation, i, &component) || component.lib == UncachedSobDefId) {
            return false;
        }
        components->push_back(component);
    }
    return true;
}

// Sets the binding among the pcs's entries (after its head), or adds it right after the head.
void SetPcsBinding(Uval* pcs, Symbol* key, const Uval& value) {
    // Adding may put a new cell in front of the entries, so their first cell can change; the head
    // has to be linked to whatever comes back, or the new binding would be lost.
    Uval* entries = pcs->cdr();
    setOrAddAttributeValue(&entries, key, value);
    pcs->setNext(entries);
}

Uval FloatTriple(const Vec3& v) {
    return Uval::initFloatTriple(v.x, v.y, v.z);
}

// Where the launch leaves the ground, turned by the tilt and baked into the pcs.
void SetLaunchInPcs(Uval* pcs, const LaunchInfo& launch) {
    // Unlike the aggregate's own extras, a member's velocity is written even when it is zero.
    if (launch.isGerb) {
        SetPcsBinding(pcs, kwFountainAngle, FloatTriple(launch.gerbDirection));
        SetPcsBinding(pcs, kwFountainSpeed, Uval::initFloat(launch.gerbSpeed));
    } else {
        SetPcsBinding(pcs, kwLaunchVelocity, FloatTriple(launch.velocity));
    }
}

void Tilt(LaunchInfo* launch, float tilt) {
    // No tilt leaves the launch exactly as computed, free of rounding from a rotation.
    if (tilt == 0.0f) return;
    Quaternion turn;
    // The angle is negated so that a positive tilt leans toward +x: at 30, a launch straight up
    // along y ends 30 degrees from the vertical on the +x side. Speeds need no change, since a
    // turn keeps lengths.
    turn.fromEulerDegrees(0.0f, 0.0f, -tilt);
    Quaternion::rotate(launch->velocity, turn, launch->velocity);
    Quaternion::rotate(launch->gerbDirection, turn, launch->gerbDirection);
}

// The member's customizations: its own, with its launch position (less its depth) as an offset
// from where the aggregate goes, and the tilt's mark.
Uval* MemberCustomizations(const Component& component, const Vec3& launchPosition, float tilt) {
    // The component's customizations belong to the variation tree, so the changes below go into a
    // copy.
    Uval* entries =
        component.customizations != nullptr ? component.customizations->newCopy() : nullptr;
    Uval* head = entries != nullptr ? entries->findAttributeBinding(kwLaunchPosition) : nullptr;
    Uval* value = head != nullptr ? head->cdr() : nullptr;
    if (value != nullptr && value->isTriple()) {
        const Vec3 offset = value->vec3Value();
        // Assigning to the cell replaces its link as well as its value, so the rest of the chain
        // is saved first and linked on again. Only x and y add up: an offset of (1, 2, 3) at a
        // launch position of (10, 0, -50) gives (11, 2, -50).
        Uval* next = value->cdr();
        *value = Uval::initFloatTriple(offset.x + launchPosition.x, offset.y + launchPosition.y,
                                       launchPosition.z);
        value->setNext(next);
    } else {
        // Without a usable triple the member starts exactly where the aggregate does.
        setOrAddAttributeValue(&entries, kwLaunchPosition, FloatTriple(launchPosition));
    }
    // A mark that is already there is kept, whatever its value.
    if (tilt != 0.0f &&
        (entries == nullptr || entries->findAttributeBinding(kwPathCustomizedByUser) == nullptr)) {
        setOrAddAttributeValue(&entries, kwPathCustomizedByUser, Uval::initBool(true));
    }
    return entries;
}

// The (variation ...) entries of the pcs, added at its end when it has none.
Uval* VariationHeadOf(Uval* pcs) {
    // Returns the head cell, not the entries after it, because SetVariationValue has to relink
    // those entries behind it.
    Uval* head = pcs->findAttributeBinding(symVariation);
    if (head != nullptr) return head;
    UvalChainBuilder added;
    added.appendList(symVariation, nullptr);
    pcs->last()->setNext(added.chain());
    return added.chain()->listValue();
}

void SetVariationValue(Uval* variationHead, Symbol* key, const Uval& value) {
    Uval* entries = variationHead->cdr();
    setOrAddAttributeValue(&entries, key, value);
    variationHead->setNext(entries);
}

// A prefire given in the variation that rounds to whole steps: the aggregate keeps it rather
// than taking its members' first effect.
bool HasOwnPrefire(const Uval* variation) {
    // Rounds to the nearest step: 0.02 seconds gives trunc(0.4 + 0.5) = 0 and does not count, 0.1
    // gives trunc(2.0 + 0.5) = 2 and does.
    const Uval* prefire = ValueOf(variation, kwPrefire);
    return prefire != nullptr && prefire->hasIntValue() &&
           std::trunc(prefire->floatValue() * kStepsPerSecond + 0.5f) != 0.0f;
}

}  // namespace

// Builds a temporary instance from the pcs only to ask it for its launch, and releases it whether
// or not that succeeds. Fails with 1 when no instance can be made.
Result ScriptPlayer::launchInfoForPcs(int32_t sobDefId, const Uval* pcs, uint32_t launchTime,
                                      float aimHeight, const Vec3& target, int32_t randomSeed,
                                      LaunchInfo* out) const {
    SobInstance* probe = script_->newSobInstanceFromPcs(sobDefId, pcs, launchTime);
    if (probe == nullptr) return 1;
    const Result result = launchInfo(*probe, aimHeight, target, randomSeed, out);
    probe->release();
    return result;
}

Result ScriptPlayer::launchInfoForPcsDefault(int32_t sobDefId, const Uval* pcs, uint32_t launchTime,
                                             int32_t randomSeed, LaunchInfo* out) const {
    return launchInfoForPcs(sobDefId, pcs, launchTime, 0.0f, Vec3{}, randomSeed, out);
}

// Inserts the members first, each as its own record, then the aggregate, whose span and prefire
// depend on them, and at last merges all the records into one. The three trees are freed only on
// Ok; after a failure they are still the caller's. A launchTime of -1 means the player's time, a
// randomSeed of -1 a new seed.
Result ScriptPlayer::insertSobInstance(Uval* fireworkDef, int32_t sobDefId, int32_t version,
                                       [[maybe_unused]] int32_t ignored, Uval* variation,
                                       int32_t launchPosId, int32_t cueMarkerId, bool isFieldChain,
                                       const wchar_t* chainInfo, const wchar_t* editInfo,
                                       Uval* extraDefinitions, const Vec3& launchPosition,
                                       float aimHeight, bool timeIsEffectTime, int32_t showSteps,
                                       int32_t randomSeed, bool keepSeedLowBits, bool alignCueGroup,
                                       int32_t cueMarkerTime, int32_t launchTime, float tilt) {
    // Everything that can be refused is refused before the Script changes.
    std::vector<Component> components;
    // These checks come before the redo list is taken, so returning here needs no undoing.
    if (showSteps <= 0 || launchTime < -1 || !launchPosition.isFinite() ||
        !std::isfinite(aimHeight) || !std::isfinite(tilt) ||
        !ReadComponents(variation, &components)) {
        return 1;
    }
    const int64_t showEnd = int64_t{showSteps} * StepTu;
    const int64_t lastStart = showEnd - StepTu;
    // The selection is replaced below, so its ids are kept for a failure to restore.
    const UvalOwner selected(script_->selectedSobInstanceIds());
    // What may be redone stays so should the insertion fail after its first record.
    UvalOwner redo(script_->takeRedoList());
    // The two tallies of what a failure must take back: definitions added and records made. The
    // lambda reads them when it is called, so each has to be updated as soon as its change has
    // succeeded.
    std::vector<int32_t> added;
    int32_t committed = 0;
    const auto fail = [&] {
        undoFailedInsertion(committed, added, selected.chain, redo.release());
        return 1;
    };
    if (!addMissingSobDefs(extraDefinitions, &added)) return fail();
    // A definition the Script already holds is neither added again nor listed in added, so a
    // failure does not remove it.
    const int32_t ownId = SobDefIdFromPfd(fireworkDef);
    if (fireworkDef != nullptr && !script_->hasSobDef(ownId)) {
        if (script_->addSobDef(fireworkDef, version) != Ok) return fail();
        added.push_back(ownId);
    }

    const UvalOwner labels(LabelEntriesFromList(variation));
    const int32_t seed = randomSeed == -1 ? newRandomSeed(keepSeedLowBits) : randomSeed;
    // The grid rounds down: a player's time of 1000 gives a launch at 990.
    int64_t t = downToEditGrid(launchTime == -1 ? time() : launchTime);
    UvalChainBuilder probeExtras;
    if (tilt != 0.0f) probeExtras.appendBinding(kwPathCustomizedByUser, Uval::initBool(true));
    // A first pcs without launch settings, used only to find out the launch; the real one below
    // needs that launch among its entries.
    const UvalOwner probePcs(NewSobInstancePcs(nullptr, -1, sobDefId, labels.chain, launchPosId, 0,
                                               false, nullptr, nullptr, seed, &launchPosition,
                                               probeExtras.chain()));
    LaunchInfo launch;
    // The limit is tested while t is still 64 bits wide, before the cast could cut it.
    if (t > ScriptLaunchTimeMax ||
        launchInfoForPcs(sobDefId, probePcs.chain, static_cast<uint32_t>(t), aimHeight,
                         launchPosition, seed, &launch) != Ok) {
        return fail();
    }
    const int64_t prefireTu = downToEditGrid(int64_t{launch.prefireSteps} * StepTu);
    Tilt(&launch, tilt);

    // Taken before the members are made, since their pcs name it as their parent, although the
    // aggregate itself is added after them.
    const int32_t id = NextUniqueId();
    // The ids come oldest first; component i takes entry i of them newest first, so that
    // component 0 has the highest.
    const UvalOwner memberIds(reverseUvalList(NewUniqueIdsForComponents(variation)));
    UvalChainBuilder extras;
    if (launch.isGerb) {
        extras.appendBinding(kwFountainSpeed, Uval::initFloat(launch.gerbSpeed));
        extras.appendBinding(kwFountainAngle, FloatTriple(launch.gerbDirection));
    } else if (!launch.velocity.equals(Vec3{})) {
        extras.appendBinding(kwLaunchVelocity, FloatTriple(launch.velocity));
    }
    if (tilt != 0.0f) extras.appendBinding(kwPathCustomizedByUser, Uval::initBool(true));
    // The pcs gets a copy of the ids, as the list itself is walked again for the members and for
    // the final selection.
    const UvalOwner pcs(
        NewSobInstancePcs(memberIds.chain != nullptr ? memberIds.chain->newCopy() : nullptr, -1,
                          sobDefId, labels.chain, launchPosId, cueMarkerId, isFieldChain, chainInfo,
                          editInfo, seed, &launchPosition, extras.chain()));

    const bool explicitPrefire = components.empty() || HasOwnPrefire(labels.chain);
    // When the time asked for is that of the effect, the launch moves ahead by the prefire, but
    // not before 0: with a prefire of 540, 900 gives 360 and 100 gives 0. An aggregate that takes
    // its prefire from its members is shifted further down, once they are known.
    if (explicitPrefire && (timeIsEffectTime || cueMarkerId != 0)) {
        t = t < prefireTu ? 0 : t - prefireTu;
    }
    const int64_t firstStep = t / StepTu;
    int64_t endStep = firstStep;
    std::optional<int64_t> breakStep;
    const Uval* memberId = memberIds.chain;
    for (const Component& component : components) {
        // A delay that leads past the show puts the member on the show's last step: with 100 steps
        // of 90 Tu the latest start is 8910.
        const int64_t memberTime = std::clamp(t + downToEditGrid(component.delayTu), int64_t{0},
                                              std::max(lastStart, int64_t{0}));
        const int32_t memberSeed = newRandomSeed(keepSeedLowBits);
        // The pcs goes in without a launch, is asked for the one it would have, and then has that
        // launch, tilted, written into it.
        UvalOwner memberPcs(
            NewSobInstancePcs(nullptr, id, component.lib, component.variation, launchPosId, 0,
                              isFieldChain, component.chainInfo, editInfo, memberSeed, nullptr,
                              MemberCustomizations(component, launchPosition, tilt)));
        LaunchInfo memberLaunch;
        if (memberTime > ScriptLaunchTimeMax ||
            launchInfoForPcsDefault(component.lib, memberPcs.chain,
                                    static_cast<uint32_t>(memberTime), memberSeed,
                                    &memberLaunch) != Ok) {
            return fail();
        }
        Tilt(&memberLaunch, tilt);
        SetLaunchInPcs(memberPcs.chain, memberLaunch);
        ScriptOpList* ops = Script::newScriptOpList();
        SobInstance* member = nullptr;
        if (script_->addSobInstance(ops, memberId->intValue(), &member, component.lib,
                                    static_cast<uint32_t>(memberTime), memberPcs.chain) != Ok) {
            // Takes back only this unfinished list; the members already recorded are undone by
            // fail().
            script_->rollBackScriptOpList(ops);
            return fail();
        }
        recordEdit(ops);
        ++committed;
        // Both marks are absolute steps of the show, made relative to firstStep only when they are
        // stored in the aggregate.
        endStep = std::max(endStep, int64_t{member->launchStep()} + member->maxVisibleSteps());
        const int64_t effectStep = int64_t{member->launchStep()} + member->prefireTu() / StepTu;
        breakStep = std::min(breakStep.value_or(effectStep), effectStep);
        memberId = memberId->cdr();
    }
    if (!components.empty()) {
        Uval* variationHead = VariationHeadOf(pcs.chain);
        SetVariationValue(variationHead, kwMaxVisibleSteps,
                          Uval::initInt(static_cast<int32_t>(endStep - firstStep)));
        if (!explicitPrefire) {
            // With the aggregate at step 10 and the earliest effect at step 16, the prefire is 6 /
            // 20 = 0.3 seconds.
            const float seconds =
                breakStep ? static_cast<float>(*breakStep - firstStep) / kStepsPerSecond : 0.0f;
            SetVariationValue(variationHead, kwPrefire, Uval::initFloat(seconds));
        }
    }
    ScriptOpList* ops = Script::newScriptOpList();
    if (script_->addSobInstance(ops, id, nullptr, sobDefId, static_cast<uint32_t>(t), pcs.chain) !=
        Ok) {
        script_->rollBackScriptOpList(ops);
        return fail();
    }
    recordEdit(ops);
    ++committed;
    // moveSelectionInTime acts on the selection, so the aggregate has to be the only thing
    // selected by then.
    script_->clearSelectionSet();
    script_->selectSobInstanceById(id);

    const auto showEndTu = static_cast<uint32_t>(std::min<int64_t>(showEnd, UINT32_MAX));
    if (!explicitPrefire &&
        (timeIsEffectTime || updateMode_ == ScriptPlayerPause || cueMarkerId != 0)) {
        // The first effect, not the launch, falls on the time asked for.
        const int64_t shift = -(breakStep.value_or(firstStep) * StepTu - t);
        if (moveSelectionInTime(static_cast<int32_t>(shift), showEndTu, nullptr, false, false) !=
            Ok) {
            return fail();
        }
        // The move makes its own record, so it is counted here without a recordEdit.
        ++committed;
    }
    if (alignCueGroup && cueMarkerId != 0) {
        const UvalOwner marker(new Uval(Uval::initList(
            NewUvalList2(Uval::initInt(cueMarkerTime), Uval::initInt(cueMarkerId)))));
        ScriptOpList* retime = Script::newScriptOpList();
        if (retimeCueGroups(retime, marker.chain, showEndTu, true) != Ok) {
            script_->rollBackScriptOpList(retime);
            return fail();
        }
        recordEdit(retime);
        ++committed;
    }

    // The count must match the records made above: too few would leave part of the insertion as a
    // separate undo, too many would draw in an earlier edit.
    script_->mergeNewestScriptOps(committed);
    script_->clearSelectionSet();
    for (const Uval* member = memberIds.chain; member != nullptr; member = member->cdr()) {
        script_->selectSobInstanceById(member->intValue());
    }
    script_->selectSobInstanceById(id);
    if (t < time()) changed();
    invalidateUnlessHibernating();
    // The components point into the variation, so nothing may read them from here on.
    FreeUval(&fireworkDef);
    FreeUval(&extraDefinitions);
    FreeUval(&variation);
    return Ok;
}
