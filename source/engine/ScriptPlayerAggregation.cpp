// ScriptPlayer: the selection described as one aggregate, and the helpers that collect what the
// members of a cake or chain being made have in common.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <limits>
#include <vector>

#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalChainBuilder.h"
#include "engine/ScriptPlayer.h"
#include "values/AttributeList.h"
#include "values/Symbol.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/UvalReader.h"
#include "values/UvalText.h"
#include "values/WellKnownSymbols.h"

namespace {

// The lowest z of a chain's members before the first is counted.
constexpr float kInitialLeastZ = -30.48f;

// What a member of the aggregate brings: its component list and what its launch time and first
// launch add to the aggregate's.
struct Component {
    Uval* list = nullptr;  // (component i ...), owned until handed to the result
    const SobInstance* instance = nullptr;
};

// A member with no launches adds 0 to the sum, yet the callers' count still includes it.
float FirstLaunchX(const SobInstance& instance) {
    return instance.numLaunches() > 0 ? instance.launches()[0].position.x : 0.0f;
}

// The step at which the member stops being visible, counted from the start of the script. A
// negative maxVisibleSteps counts as 0, so the cast cannot turn it into a huge unsigned length.
uint32_t EndStep(const SobInstance& instance) {
    return static_cast<uint32_t>(std::max(instance.maxVisibleSteps(), 0)) + instance.launchStep();
}

// The chain info text of a field-chain member without the product's own identity, which the
// aggregate's members must not carry into the cake they make.
const wchar_t* ChainInfoWithoutIdentity(const wchar_t* chainInfo) {
    Uval* bindings = NewTreeFromWcs(chainInfo);
    // Each key is removed until nothing is left to remove, so a binding that occurs twice goes
    // completely.
    for (const Symbol* key : {kwProductIdentifier, kwVendorIdentifier, kwUserData}) {
        while (removeAttributeBinding(&bindings, key, true)) {
        }
    }
    // The text is printed before the parsed list is freed, and what is returned is the interned
    // text, not a pointer into that list.
    const wchar_t* text = internPrintedUval(Uval::initList(bindings), false);
    FreeUval(&bindings);
    return text;
}

// Builds one member as (component i ...) holding its variation, customizations, sobDefId with
// version, and launch delay. The delay and launch position are still absolute here, because the
// earliest launch and mean x are known only after the whole selection has been walked;
// PlaceAboutEarliestAndMean rebases them later.
Uval* NewComponentList(const Script& script, const SobInstance& instance, int32_t index) {
    UvalChainBuilder elements;
    elements.appendValue(Uval::initSymbol(symComponent));
    elements.appendValue(Uval::initInt(index));
    elements.appendList(
        symVariation, instance.variation() != nullptr ? instance.variation()->newCopy() : nullptr);
    elements.appendList(symCustomizations, instance.customizationList());
    elements.appendList(symZeb,
                        NewUvalList2(Uval::initInt(instance.sobDefId()),
                                     Uval::initInt(script.sobDefVersion(instance.sobDefId()))));
    elements.appendBinding(symLaunchDelayTu,
                           Uval::initInt(static_cast<int32_t>(instance.launchTime())));
    const wchar_t* chainInfo = instance.chainInfo();
    if (instance.isFieldChain() && chainInfo != nullptr && chainInfo[0] != 0) {
        elements.appendBinding(symChainInfo,
                               Uval::initWcsValue(ChainInfoWithoutIdentity(chainInfo)));
    }
    return new Uval(Uval::initList(elements.chain()));
}

// The members' delays from the earliest launch, and their launch positions about their mean x.
void PlaceAboutEarliestAndMean(Uval* list, uint32_t earliest, float meanX) {
    Uval* elements = list->listValue();
    Uval* delay = elements->findAttributeBinding(symLaunchDelayTu);
    if (delay != nullptr && delay->cdr() != nullptr) {
        // The earliest time is the minimum over these same members, so the difference does not
        // drop below 0: launches at 3000 and 5000 become delays 0 and 2000.
        delay->cdr()->setIntPayload(delay->cdr()->intValue() - static_cast<int32_t>(earliest));
    }
    Uval* customizations = elements->findAttributeBinding(symCustomizations);
    // A member without a customized launch position keeps its customizations as they are; only its
    // delay has been rebased.
    if (customizations == nullptr) return;
    Uval* position = customizations->cdr() != nullptr
                         ? customizations->cdr()->findAttributeBinding(kwLaunchPosition)
                         : nullptr;
    if (position == nullptr || position->cdr() == nullptr) return;
    Uval* value = position->cdr();
    const Vec3 p = value->vec3Value();
    // The assignment below replaces the whole node, so its link is saved first and put back after,
    // or the rest of the list could be lost. Only x moves; y and z stay absolute.
    Uval* next = value->cdr();
    *value = Uval::initFloatTriple(p.x - meanX, p.y, p.z);
    value->setNext(next);
}

}  // namespace

// Yields either one cake with the other selected members as its components, or a copy of a single
// selected object. Any refusal returns 1 and leaves both outputs untouched. On Ok the variation is
// a new list, or null for a single object that has none. The walk moves the script's shared
// selection cursor, so this must not be called from inside another walk of the selection.
Result ScriptPlayer::aggregateSelectedSobInstances(Uval** variation, int32_t* sobDefId) const {
    if (variation == nullptr || sobDefId == nullptr || script_->isSelectionSetEmpty()) return 1;
    std::vector<Component> components;
    // Until a list is handed to the result, this function owns it, so each early return after the
    // walk has begun must call this.
    const auto freeComponents = [&components] {
        for (Component& component : components) FreeUval(&component.list);
    };
    const SobInstance* cake = nullptr;
    int32_t cakes = 0;
    for (script_->rewindSelectionSet();
         const SobInstance* instance = script_->currentInSelectionSet();
         script_->nextInSelectionSet()) {
        if (instance->sobDefId() == UncachedSobDefId) {
            freeComponents();
            return 1;
        }
        if (instance->sobDefId() == CakeSobDefId) {
            ++cakes;
            cake = instance;
            continue;
        }
        // The cake takes no index, so members are numbered 0, 1, 2 in selection order wherever the
        // cake stands among them.
        const auto index = static_cast<int32_t>(components.size());
        components.push_back({NewComponentList(*script_, *instance, index), instance});
    }
    const auto count = static_cast<int32_t>(components.size());
    // With no members all_of is true without calling the lambda, so front() is not reached on an
    // empty vector, and a cake selected alone still passes.
    const bool oneParent = std::all_of(components.begin(), components.end(), [&](const auto& c) {
        return c.instance->parentId() == components.front().instance->parentId();
    });
    const bool oneCake = cakes == 1 && oneParent;
    // A cake with one member is an aggregate of one component, not a single object.
    const bool single = count == 1 && !oneCake;
    if (count > MostAggregateComponents || (!oneCake && !single)) {
        freeComponents();
        return 1;
    }
    if (single) {
        const SobInstance& instance = *components.front().instance;
        // This frees only the built list; the instance belongs to the script and can still be read
        // below.
        freeComponents();
        *variation = instance.variation() != nullptr ? instance.variation()->newCopy() : nullptr;
        *sobDefId = instance.sobDefId();
        return Ok;
    }
    uint32_t earliest = std::numeric_limits<uint32_t>::max();
    uint32_t latestEnd = 0;
    float sumX = 0.0f;
    for (const Component& component : components) {
        earliest = std::min(earliest, component.instance->launchTime());
        latestEnd = std::max(latestEnd, EndStep(*component.instance));
        sumX += FirstLaunchX(*component.instance);
    }
    // Without members the minimum would still be the largest uint32_t, so the cake's own launch
    // time stands in.
    if (count == 0) earliest = cake->launchTime();
    // Launches at x 10, 20 and 60 have mean 30 and are placed at -20, -10 and 30.
    const float meanX = count > 0 ? sumX / static_cast<float>(count) : 0.0f;
    // The cake's own variation first, then (numComponents N) and the members in selection order.
    UvalChainBuilder list;
    if (cake->variation() != nullptr) list.append(cake->variation()->newCopy());
    list.appendBinding(symNumComponents, Uval::initInt(count));
    for (Component& component : components) {
        PlaceAboutEarliestAndMean(component.list, earliest, meanX);
        list.append(component.list);
        // The builder's chain now holds the list, so the component gives up its pointer to keep a
        // single owner.
        component.list = nullptr;
    }
    Uval* result = list.chain();
    if (cake->isFieldChain())
        setOrAddAttributeValue(&result, kwDevicesPerPiece, Uval::initInt(count));
    // A value already in the list wins. Otherwise the length runs from the step of the earliest
    // launch to the latest end: first step 10 and end 45 give 35. An end at or before the first
    // step gives 0 instead of wrapping.
    if (result->findAttributeBinding(kwMaxVisibleSteps) == nullptr) {
        const uint32_t firstStep = earliest / StepTu;
        const auto visible =
            static_cast<int32_t>(latestEnd > firstStep ? latestEnd - firstStep : 0);
        setOrAddAttributeValue(&result, kwMaxVisibleSteps, Uval::initInt(visible));
    }
    *variation = result;
    *sobDefId = CakeSobDefId;
    return Ok;
}

// Field chains can carry the cake's sobDefId too, so the id alone does not tell them apart.
bool ScriptPlayer::isPlainCake(const SobInstance& instance) {
    return instance.sobDefId() == CakeSobDefId && !instance.isFieldChain();
}

// For each plain cake that has selected children with launches, finds the child whose launch angle
// differs most from the cake's. The ids come in the order in which the cakes were first met.
Uval* ScriptPlayer::largestAngleChildren() const {
    struct Largest {
        int32_t cakeId;
        int32_t childId;
        float difference;
    };
    std::vector<Largest> largest;
    for (script_->rewindSelectionSet(); const SobInstance* child = script_->currentInSelectionSet();
         script_->nextInSelectionSet()) {
        const SobInstance* cake = script_->sobInstanceById(child->parentId());
        if (cake == nullptr || !isPlainCake(*cake) || child->numLaunches() == 0) continue;
        float childAngle = 0.0f;
        float cakeAngle = 0.0f;
        float length = 0.0f;
        angleAndLength(child->launchVelocity(), &childAngle, &length);
        // A cake without launches is measured as angle 0. The length is required by the call but
        // not used.
        if (cake->numLaunches() > 0) angleAndLength(cake->launchVelocity(), &cakeAngle, &length);
        const float difference = std::fabs(childAngle - cakeAngle);
        // With cake angle 10 and children at 15, 5 and 30, the differences are 5, 5 and 20, so the
        // third child is kept. The comparison is strict, so on a tie the earlier child stays.
        auto it = std::find_if(largest.begin(), largest.end(),
                               [&](const Largest& l) { return l.cakeId == cake->id(); });
        if (it == largest.end()) {
            largest.push_back({cake->id(), child->id(), difference});
        } else if (difference > it->difference) {
            *it = {cake->id(), child->id(), difference};
        }
    }
    UvalChainBuilder ids;
    for (const Largest& l : largest) ids.appendValue(Uval::initInt(l.childId));
    return ids.chain();
}

// Adds to the front of the caller's lists, so both end up in reverse selection order and whatever
// they already held stays behind the new nodes.
void ScriptPlayer::collectSelectedRootsOfSobDef(int32_t sobDefId, const Uval* componentList,
                                                Uval** roots, Uval** pairs) const {
    for (script_->rewindSelectionSet();
         const SobInstance* instance = script_->currentInSelectionSet();
         script_->nextInSelectionSet()) {
        if (instance->parentId() != -1 || instance->sobDefId() != sobDefId) continue;
        Uval* root = new Uval(Uval::initInt(instance->id()));
        root->setNext(*roots);
        *roots = root;
        const int32_t launchPosId = instance->launchPosId();
        // Two roots sharing launchPosId 7 give two ids in roots but one pair keyed 7. A root whose
        // id has no value in componentList is still listed, just without a pair.
        if (findNumberKeyedBindingInList(*pairs, launchPosId) != nullptr) continue;
        const Uval* value = findNumberKeyedBindingInList(componentList, launchPosId);
        if (value == nullptr || value->cdr() == nullptr) continue;
        Uval* key = new Uval(Uval::initInt(launchPosId));
        // The value node is copied because the pair needs its own link, and componentList must
        // stay unchanged.
        key->setNext(value->cdr()->newNodeCopy());
        Uval* pair = new Uval(Uval::initList(key));
        pair->setNext(*pairs);
        *pairs = pair;
    }
}

// Must run before the first accumulateAggregateBounds, which only lowers the minimums and raises
// the latest end.
void ScriptPlayer::initAggregateBounds(AggregateBounds* bounds) {
    *bounds = {};
    bounds->minY = FLT_MAX;
    // The least z can therefore only go down from here: members at 0 and 12 leave -30.48, while
    // one at -40 gives -40.
    bounds->minZ = kInitialLeastZ;
    bounds->earliestLaunchTime = std::numeric_limits<int32_t>::max();
    bounds->earliestEffectTime = std::numeric_limits<int32_t>::max();
}

// Adds one member to the bounds. The mean x is not formed here, only its sum and count. A member
// without launches leaves the position bounds alone but still counts and still affects the times.
void ScriptPlayer::accumulateAggregateBounds(AggregateBounds* bounds, const SobInstance& instance) {
    if (instance.numLaunches() > 0) {
        const Vec3& position = instance.launches()[0].position;
        bounds->sumX += position.x;
        bounds->minY = std::min(bounds->minY, position.y);
        bounds->minZ = std::min(bounds->minZ, position.z);
    }
    Symbol* category = instance.category();
    // The category whose name sorts first is kept, so the result does not depend on the order of
    // the members.
    if (category != nullptr &&
        (bounds->category == nullptr || std::wcscmp(category->name, bounds->category->name) < 0)) {
        bounds->category = category;
    }
    ++bounds->count;
    bounds->earliestLaunchTime = std::min(bounds->earliestLaunchTime, instance.launchTime());
    // The sum is done in 64 bits and clamped, so a negative prefire larger than the launch time
    // gives 0, not a wrapped value: 100 with -300 becomes 0.
    const auto effect = static_cast<uint32_t>(
        std::max<int64_t>(int64_t{instance.launchTime()} + instance.prefireTu(), 0));
    bounds->earliestEffectTime = std::min(bounds->earliestEffectTime, effect);
    bounds->latestEndStep = std::max(bounds->latestEndStep, EndStep(instance));
}
