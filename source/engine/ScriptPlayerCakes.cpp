// ScriptPlayer: making the selected fireworks one cake or field chain, and breaking cakes and
// chains apart again, each as one undo record.
#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "definitions/DeviceComponents.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "definitions/SobInstancePcs.h"
#include "definitions/UniqueId.h"
#include "definitions/UvalChainBuilder.h"
#include "definitions/UvalOwner.h"
#include "engine/MemberSummary.h"
#include "engine/ScriptPlayer.h"
#include "values/AttributeList.h"
#include "values/Symbol.h"
#include "values/Uval.h"
#include "values/UvalText.h"
#include "values/WellKnownSymbols.h"

namespace {

// Turns selected script instances into one parent with members, and back again. Both commands
// gather their changes in one ScriptOpList, which they commit at the end or roll back when a step
// fails. Making links the members to an id reserved beforehand, removes the old aggregates and
// then inserts the new one, described from a summary of its members. Breaking first rebuilds the
// cakes recorded in the members' chain info, then relinks the members and removes the old
// aggregates. Members are linked before their variation changes, and an old aggregate stays until
// its members no longer need to look it up.
constexpr float kStepsPerSecond = 20.0f;
constexpr int32_t kNoGroup = -1;

// The kinds of aggregate, which decide what breaking one apart does to its members' names.
enum class AggregateKind { DeviceCake, FieldChain, BuiltCake };

// The field chain test comes first, so a chain counts as a chain whatever its devicesPerPiece
// says.
AggregateKind KindOf(const SobInstance& aggregate) {
    if (aggregate.isFieldChain()) return AggregateKind::FieldChain;
    return aggregate.devicesPerPiece() > 0 ? AggregateKind::DeviceCake : AggregateKind::BuiltCake;
}

// The chain info a device cake or field chain hands its members; built cakes hand none.
const wchar_t* ChainInfoOfAggregate(const SobInstance& aggregate) {
    // Interned even though empty, because commonRootSettings compares chain infos by pointer.
    if (KindOf(aggregate) == AggregateKind::BuiltCake) return internWcs(L"");
    // With kNoGroup the text carries no group id, so collectChainComponent passes over members
    // that hold it and no cake is rebuilt from them.
    return ScriptPlayer::newChainInfoText(aggregate, kNoGroup, aggregate.randomSeed());
}

// A name's prefix and what replaces it; the first row whose prefix the name begins with wins.
struct Rename {
    // Compared case-sensitively, which keeps "(chained) " and "(CHAINED) " apart. An empty prefix
    // matches any name, so a row with one has to come last.
    const wchar_t* prefix;
    const wchar_t* replacement;
};
// A member joining a field chain; the empty prefix puts the mark before any other name.
constexpr Rename kChained[] = {{L"(from) ", L"(chained) "},
                               {L"(CHAINED) ", L"(CHAINED) "},
                               {L"(chained) ", L"(chained) "},
                               {L"", L"(CHAINED) "}};
// Only one mark comes off per break: "(CHAINED) (to be chained) Gold" becomes "(to be chained)
// Gold". A name that matches no row stays as it is.
constexpr Rename kFromChain[] = {
    {L"(chained) ", L"(from) "}, {L"(to be chained) ", L""}, {L"(CHAINED) ", L""}};
constexpr Rename kFromCake[] = {{L"(part of cake) ", L"(from cake) "}};

// The caller owns the copy. Null stands for an instance without a variation, and the attribute
// setters then start a new list from it.
Uval* VariationCopy(const SobInstance& instance) {
    return instance.variation() != nullptr ? instance.variation()->newCopy() : nullptr;
}

// The member's name (its variation's, else its definition's) renamed by the first row whose
// prefix it begins with; a member without a name, or whose name no row changes, is left alone.
Result RenameMember(ScriptPlayer& player, ScriptOpList* ops, SobInstance* member,
                    std::span<const Rename> rows) {
    const wchar_t* own = attributeWcsValue(member->variation(), kwName, nullptr);
    const std::wstring name =
        own != nullptr ? own : (member->name() != nullptr ? member->name()->name : L"");
    // The definition's name is used only when the variation has no name at all; a variation name
    // that is present but empty ends here.
    if (name.empty()) return Ok;
    for (const Rename& row : rows) {
        const size_t length = std::wcslen(row.prefix);
        // A name shorter than the prefix compares unequal, so substr below never starts past the
        // end of the name.
        if (name.compare(0, length, row.prefix) != 0) continue;
        const std::wstring renamed = row.replacement + name.substr(length);
        // Rows that map a prefix to itself stop the search here. Without them "(CHAINED) Green"
        // would reach the empty prefix and be marked twice.
        if (renamed == name) return Ok;
        UvalOwner variation(VariationCopy(*member));
        // The new name goes into the member's own variation even when the old one came from the
        // definition, so other instances of that definition keep their name.
        setOrAddAttributeValue(&variation.chain, kwName, Uval::initWcsValue(renamed.c_str()));
        return player.setSobInstanceVariation(ops, member, variation.chain);
    }
    return Ok;
}

bool Contains(const std::vector<int32_t>& ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// Builds the variation in layers, where a later layer replaces the same key of an earlier one: the
// template, then the values worked out from the members, then the identity read from nameText. The
// members must already carry aggregate.id as their parent, since only the parent's side of the
// link is written here.
Result ScriptPlayer::insertAggregateSobInstance(ScriptOpList* ops, const NewAggregate& aggregate,
                                                SobInstance** out) {
    UvalOwner variation(LabelEntriesFromList(aggregate.variationTemplate));
    setOrAddAttributeValue(&variation.chain, kwMaxVisibleSteps,
                           Uval::initInt(aggregate.visibleSteps));
    if (aggregate.caliberText != nullptr && aggregate.caliberText[0] != 0) {
        setOrAddAttributeValue(&variation.chain, kwCaliber,
                               Uval::initWcsValue(aggregate.caliberText));
    }
    // Prefire is stored in seconds but counted in whole steps, so a part of a step is dropped: 27
    // steps between launch and effect give 27 / 20 = 1.35 seconds.
    if (aggregate.effectTime != NoAggregateEffectTime) {
        const auto steps =
            static_cast<int32_t>((aggregate.effectTime - aggregate.launchTime) / StepTu);
        setOrAddAttributeValue(&variation.chain, kwPrefire,
                               Uval::initFloat(static_cast<float>(steps) / kStepsPerSecond));
    }
    // A name text that does not read names nothing; the aggregate is made without it.
    if (aggregate.nameText != nullptr && aggregate.nameText[0] != 0) {
        // Comes after the caliber and prefire above because the identity keys include both; a
        // caliber or prefire in the text replaces the one taken from the members.
        copyIdentityAttributes(&variation.chain, aggregate.nameText, true);
    }
    UvalChainBuilder children;
    for (const int32_t id : aggregate.memberIds) children.appendValue(Uval::initInt(id));
    UvalChainBuilder velocity;
    velocity.appendBinding(kwLaunchVelocity, Uval::initFloatTriple(aggregate.launchVelocity.x,
                                                                   aggregate.launchVelocity.y,
                                                                   aggregate.launchVelocity.z));
    const UvalOwner pcs(NewSobInstancePcs(
        children.chain(), -1, aggregate.sobDefId, variation.chain, aggregate.launchPosId,
        aggregate.cueMarkerId, aggregate.isFieldChain, aggregate.chainInfo, nullptr,
        aggregate.randomSeed, &aggregate.launchPosition, velocity.chain()));
    return script_->addSobInstance(ops, aggregate.id, out, aggregate.sobDefId, aggregate.launchTime,
                                   pcs.chain);
}

// Gives a member the product identity of the cake it is leaving. The cake is looked up by id, so
// it must still be in the script when this runs.
Result ScriptPlayer::takeOverCakeIdentity(ScriptOpList* ops, SobInstance* member, int32_t cakeId) {
    const SobInstance* cake = script_->sobInstanceById(cakeId);
    if (cake == nullptr) return 1;
    UvalOwner variation(VariationCopy(*member));
    Uval value;
    // These keys mirror the cake exactly: one the cake lacks is removed from the member, so that
    // no trace of the component's own identity mixes with the cake's.
    for (Symbol* key : {kwName, kwProductIdentifier, kwVendorIdentifier, kwUserData, kwCaliber}) {
        if (getAttributeValue(cake->variation(), key, &value)) {
            setOrAddAttributeValue(&variation.chain, key, value);
        } else {
            removeAttributeBinding(&variation.chain, key, true);
        }
    }
    // These two are only overwritten, never removed; if the cake has no prefire of its own, the
    // member keeps the one it had.
    for (Symbol* key : {kwPrefire, kwCategory}) {
        if (getAttributeValue(cake->variation(), key, &value)) {
            setOrAddAttributeValue(&variation.chain, key, value);
        }
    }
    return setSobInstanceVariation(ops, member, variation.chain);
}

Result ScriptPlayer::makeDeviceComponent(ScriptOpList* ops, SobInstance* member) {
    UvalOwner variation(VariationCopy(*member));
    MakeDeviceComponentVariation(&variation.chain);
    return setSobInstanceVariation(ops, member, variation.chain);
}

// Inserts one cake per group and appends its id, so with an empty cakeIds on entry cakeIds[g]
// belongs to groups[g]. The former chain must still exist. After a failure some cakes may already
// be in ops, which the caller has to roll back.
Result ScriptPlayer::recreateCakesFromGroups(ScriptOpList* ops,
                                             const std::vector<ChainComponentGroup>& groups,
                                             std::vector<int32_t>* cakeIds) {
    for (const ChainComponentGroup& group : groups) {
        const SobInstance* former = script_->sobInstanceById(group.parentId);
        MemberSummary summary;
        std::optional<int32_t> launchPosId;
        NewAggregate cake;
        for (const int32_t id : group.ids) {
            const SobInstance* member = script_->sobInstanceById(id);
            if (member == nullptr) continue;
            summary.add(*member);
            // Keeps the position while the members agree and falls to 0 once they differ:
            // positions 7, 7, 9 give 7, 7, 0, and a later 7 or 9 leaves it at 0.
            launchPosId = launchPosId.value_or(member->launchPosId()) == member->launchPosId()
                              ? member->launchPosId()
                              : 0;
            cake.memberIds.push_back(id);
        }
        // A group whose members have all gone has nothing to take a launch or an effect from, so
        // it fails instead of making an empty cake.
        if (former == nullptr || summary.count == 0) return 1;
        summary.describe(&cake);
        // The cake comes back as the product it was, with the seed it had.
        cake.randomSeed = group.parentRandomNumberSeed;
        cake.id = NextUniqueId();
        cake.nameText = group.chainInfo;
        cake.launchPosId = launchPosId.value_or(0);
        // The rebuilt cake stands in the chain's place as a root, so it takes over the chain's cue
        // marker and the chain info that a loose member would get.
        cake.cueMarkerId = former->cueMarkerId();
        cake.chainInfo = ChainInfoOfAggregate(*former);
        if (insertAggregateSobInstance(ops, cake, nullptr) != Ok) return 1;
        cakeIds->push_back(cake.id);
    }
    return Ok;
}

Result ScriptPlayer::makeChain(int32_t sobDefId, [[maybe_unused]] int32_t ignored,
                               const Uval* variationTemplate, uint32_t showEnd,
                               const Uval* cueMarkers, bool alignCueGroups, bool fieldChain) {
    // Refused before an op list exists, so nothing has to be rolled back and no undo record
    // appears.
    if (script_->isSelectionSetEmpty() || sobDefId != CakeSobDefId) return 1;
    // The members of cakes that join a field chain carry the cake's identity along.
    const UvalOwner cakeInfos(fieldChain ? chainInfoForSelectedCakes() : nullptr);
    NewAggregate chain;
    // Reserved now because the members are linked to this id before the aggregate itself is
    // inserted.
    chain.id = NextUniqueId();
    chain.isFieldChain = fieldChain;
    chain.variationTemplate = variationTemplate;
    chain.nameText = internWcs(L"");
    // A new cake passes null and keeps the empty name text; only a field chain takes over a chain
    // info text that its roots share.
    commonRootSettings(fieldChain ? &chain.nameText : nullptr, &chain.launchPosId);
    ScriptOpList* ops = Script::newScriptOpList();
    UvalOwner noted;
    std::optional<int32_t> cueMarkerId;
    MemberSummary summary;
    std::vector<SobInstance*> formerAggregates;
    for (SobInstance* instance : selectedInstances()) {
        // Only roots decide the new aggregate's marker. As with launch positions, roots that
        // disagree give 0.
        if (instance->parentId() == -1) {
            cueMarkerId = cueMarkerId.value_or(instance->cueMarkerId()) == instance->cueMarkerId()
                              ? instance->cueMarkerId()
                              : 0;
        }
        noteListedCueMarker(&noted.chain, cueMarkers, instance->cueMarkerId());
        // An aggregate does not become a member itself. Its members join through their own entries
        // in the selection.
        if (instance->numChildren() > 0) {
            formerAggregates.push_back(instance);
            continue;
        }
        chain.memberIds.push_back(instance->id());
        summary.add(*instance);
        // Read before the relinking below replaces the parent id; the identity step still needs
        // the old one.
        const int32_t formerParent = instance->parentId();
        const Uval* cakeInfo = findNumberKeyedBindingInList(cakeInfos.chain, formerParent);
        const wchar_t* chainInfo = L"";
        // A member of a selected plain cake gets that cake's text with its group id, from which
        // breaking can rebuild the cake. A member of an earlier field chain keeps its own text, so
        // a cake recorded there can still be rebuilt.
        if (cakeInfo != nullptr && cakeInfo->cdr() != nullptr) {
            chainInfo = cakeInfo->cdr()->wcsValue();
        } else if (fieldChain && instance->isFieldChain() && formerParent != -1) {
            chainInfo = instance->chainInfo();
        }
        const UvalOwner pcs(instance->pcsWithLinks(nullptr, chain.id, 0, fieldChain, chainInfo,
                                                   fieldChain ? instance->editInfo() : nullptr,
                                                   instance->launchPosId()));
        if (script_->customizeSobInstance(ops, instance, instance->launchTime(), pcs.chain,
                                          false) != Ok) {
            return rollBackEdit(ops);
        }
        Result result = Ok;
        if (!fieldChain) {
            result = makeDeviceComponent(ops, instance);
        } else {
            // Identity first, then the mark: the member takes the cake's name, say "Fan", and is
            // then renamed to "(CHAINED) Fan". In the other order the cake's name would overwrite
            // the mark.
            if (cakeInfo != nullptr) result = takeOverCakeIdentity(ops, instance, formerParent);
            if (result == Ok) result = RenameMember(*this, ops, instance, kChained);
        }
        if (result != Ok) return rollBackEdit(ops);
    }
    // Waits until the loop is done because takeOverCakeIdentity reads the old cakes by id.
    for (SobInstance* aggregate : formerAggregates) script_->removeSobInstance(ops, aggregate);
    // A chain of nothing, the selection holding only aggregates without members, is not made.
    if (summary.count == 0) return rollBackEdit(ops);
    summary.describe(&chain);
    chain.randomSeed = newRandomSeed(false);
    chain.cueMarkerId = cueMarkerId.value_or(0);
    if (insertAggregateSobInstance(ops, chain, nullptr) != Ok) return rollBackEdit(ops);
    // Runs after the insertion so that the new aggregate takes part as the root of its marker's
    // group and its members move with it.
    if (alignCueGroups && retimeCueGroups(ops, noted.chain, showEnd, true) != Ok) {
        return rollBackEdit(ops);
    }
    script_->clearSelectionSet();
    script_->selectSobInstanceById(chain.id);
    commitEdit(ops);
    return Ok;
}

Result ScriptPlayer::breakApartCakeOrChain(int32_t aggregateSelector, uint32_t showEnd,
                                           const Uval* cueMarkers, bool alignCueGroups) {
    if (script_->isSelectionSetEmpty()) return 1;
    const std::vector<SobInstance*> selection = selectedInstances();
    std::vector<SobInstance*> aggregates;
    std::vector<int32_t> aggregateIds;
    UvalOwner noted;
    // A pass of its own, since the members are recognized by these ids and may come before their
    // aggregate in the selection.
    for (SobInstance* instance : selection) {
        if (instance->parentId() != -1 || instance->sobDefId() != aggregateSelector ||
            instance->numChildren() == 0) {
            continue;
        }
        aggregates.push_back(instance);
        aggregateIds.push_back(instance->id());
        noteListedCueMarker(&noted.chain, cueMarkers, instance->cueMarkerId());
    }
    if (aggregates.empty()) return 1;
    std::vector<SobInstance*> members;
    std::vector<ChainComponentGroup> groups;
    for (SobInstance* instance : selection) {
        if (!Contains(aggregateIds, instance->parentId())) continue;
        members.push_back(instance);
        // Only field chain members are checked for a group id, as only they may have come from a
        // cake that can be rebuilt.
        if (script_->sobInstanceById(instance->parentId())->isFieldChain()) {
            collectChainComponentOf(*instance, &groups);
        }
    }
    ScriptOpList* ops = Script::newScriptOpList();
    std::vector<int32_t> cakeIds;
    // The cakes must exist before the members are relinked, because they are summed up from the
    // members and their ids become the new parents.
    if (recreateCakesFromGroups(ops, groups, &cakeIds) != Ok) return rollBackEdit(ops);
    for (SobInstance* member : members) {
        // The reference outlives the relinking of the member because the aggregates are not
        // removed until after this loop.
        const SobInstance& former = *script_->sobInstanceById(member->parentId());
        int32_t newParent = -1;
        for (size_t g = 0; g < groups.size(); ++g) {
            if (groups[g].parentId == former.id() && Contains(groups[g].ids, member->id())) {
                newParent = cakeIds[g];
            }
        }
        // Linked first: a variation given to a member of a cake is made a device component's.
        const bool loose = newParent == -1;
        const AggregateKind kind = KindOf(former);
        // A loose member becomes a root and inherits the aggregate's chain info and cue marker.
        // One that returns to a cake keeps its own chain info and gets marker 0, since the cake
        // carries the marker.
        const UvalOwner pcs(member->pcsWithLinksKeepingLaunchPos(
            nullptr, newParent, false, loose ? ChainInfoOfAggregate(former) : member->chainInfo(),
            member->editInfo(), loose ? former.cueMarkerId() : 0));
        Result result =
            script_->customizeSobInstance(ops, member, member->launchTime(), pcs.chain, false);
        if (result == Ok && kind == AggregateKind::FieldChain) {
            result = RenameMember(*this, ops, member, kFromChain);
        } else if (result == Ok && kind == AggregateKind::BuiltCake) {
            result = RenameMember(*this, ops, member, kFromCake);
        }
        // Done after the renaming, so the component's variation is what a member returning to a
        // cake ends up with.
        if (result == Ok && !loose) result = makeDeviceComponent(ops, member);
        if (result != Ok) return rollBackEdit(ops);
    }
    for (SobInstance* aggregate : aggregates) script_->removeSobInstance(ops, aggregate);
    // Loose members are now roots of their markers. With a marker at 1000 and prefires of 540 and
    // 300, both launch at 1000 - 300 = 700, unless the show's end forces an earlier launch.
    if (alignCueGroups && retimeCueGroups(ops, noted.chain, showEnd, true) != Ok) {
        return rollBackEdit(ops);
    }
    commitEdit(ops);
    return Ok;
}
