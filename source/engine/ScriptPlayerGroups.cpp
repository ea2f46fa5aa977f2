// ScriptPlayer: grouping the selected roots into one Group and dissolving selected Groups, each
// as one undo record. Unlike a cake or a chain, a Group changes nothing of its members: they
// launch at their own times from their own places, keep their cue markers, and a cake or a
// chain among them stays whole, so only the links between the members and the Group change.
#include <vector>

#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "definitions/UniqueId.h"
#include "definitions/UvalOwner.h"
#include "engine/MemberSummary.h"
#include "engine/ScriptPlayer.h"

namespace {

// The instance put under the parent (-1: made a root) with the cue marker, at its own time and
// with its own children, variation, place and customizations.
Result Relink(Script& script, ScriptOpList* ops, SobInstance* instance, int32_t parentId,
              int32_t cueMarkerId) {
    const UvalOwner pcs(instance->pcsWithLinksKeepingLaunchPos(
        instance->childIdList(), parentId, instance->isFieldChain(), instance->chainInfo(),
        instance->editInfo(), cueMarkerId));
    return script.customizeSobInstance(ops, instance, instance->launchTime(), pcs.chain, false);
}

}  // namespace

Result ScriptPlayer::groupSelectedRoots(const Uval* variationTemplate) {
    // In launch order, so that the Group lists its members as the timeline shows them.
    std::vector<SobInstance*> roots;
    for (SobInstance* instance : filteredInstances(ScriptFilterSelected)) {
        if (instance->parentId() == -1) roots.push_back(instance);
    }
    // A Group of one item would only add a level to the show's tree.
    if (roots.size() < 2) return 1;
    NewAggregate group;
    group.sobDefId = GroupSobDefId;
    group.id = NextUniqueId();
    group.variationTemplate = variationTemplate;
    commonRootSettings(nullptr, &group.launchPosId);
    MemberSummary summary;
    ScriptOpList* ops = Script::newScriptOpList();
    for (SobInstance* root : roots) {
        group.memberIds.push_back(root->id());
        summary.add(*root);
        if (Relink(*script_, ops, root, group.id, root->cueMarkerId()) != Ok) {
            return rollBackEdit(ops);
        }
    }
    // The Group launches with its earliest member, so that every member finds it launched by
    // its own step; it has no caliber or prefire of its own.
    summary.describe(&group);
    group.caliberText = nullptr;
    group.effectTime = NoAggregateEffectTime;
    group.randomSeed = newRandomSeed(false);
    if (insertAggregateSobInstance(ops, group, nullptr) != Ok) return rollBackEdit(ops);
    script_->clearSelectionSet();
    script_->selectSobInstanceById(group.id);
    commitEdit(ops);
    return Ok;
}

Result ScriptPlayer::ungroupSelectedGroups(uint32_t showEnd, const Uval* cueMarkers,
                                           bool alignCueGroups) {
    std::vector<SobInstance*> groups;
    for (SobInstance* instance : selectedInstances()) {
        if (instance->parentId() == -1 && instance->sobDefId() == GroupSobDefId) {
            groups.push_back(instance);
        }
    }
    if (groups.empty()) return 1;
    ScriptOpList* ops = Script::newScriptOpList();
    UvalOwner noted;
    for (SobInstance* group : groups) {
        const int32_t groupMarker = group->cueMarkerId();
        for (int32_t i = 0; i < group->numChildren(); ++i) {
            SobInstance* member = script_->sobInstanceById(group->childId(i));
            if (member == nullptr) continue;
            const int32_t marker = member->cueMarkerId() != 0 ? member->cueMarkerId() : groupMarker;
            if (Relink(*script_, ops, member, -1, marker) != Ok) return rollBackEdit(ops);
        }
        noteListedCueMarker(&noted.chain, cueMarkers, groupMarker);
        script_->removeSobInstance(ops, group);
    }
    // Members that took over their Group's marker are timed to it as any attached root is.
    if (alignCueGroups && retimeCueGroups(ops, noted.chain, showEnd, true) != Ok) {
        return rollBackEdit(ops);
    }
    commitEdit(ops);
    return Ok;
}
