// ScriptPlayer: cue markers. A root sob instance attached to a cue marker has its effect timed
// to the marker. The page owns the markers and hands them over as a list of (time id) entries;
// the commands attach and detach the selected roots and re-time the groups of the markers they
// touched, each as one undo record.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalOwner.h"
#include "engine/ScriptPlayer.h"
#include "values/AttributeList.h"
#include "values/Uval.h"
#include "values/UvalChain.h"

namespace {

struct CueMarker {
    int32_t time = 0;
    int32_t id = 0;
};

// The (time id) elements of an entry, numbers of either field int, float or double read as
// ints; null for an entry that is no such pair.
const Uval* CueMarkerElements(const Uval& entry, CueMarker* marker) {
    const Uval* time = entry.isList() ? entry.listValue() : nullptr;
    const Uval* id = time != nullptr ? time->cdr() : nullptr;
    if (id == nullptr || !time->hasIntValue() || !id->hasIntValue()) return nullptr;
    *marker = {time->intValue(), id->intValue()};
    return time;
}

// The (time id) entry nearest to the effect time, the earlier of equally near ones, passing
// over entries with id 0 once one with an id is found; false when the nearest has id 0 or, with
// exactOnly, lies off the time.
bool NearestCueMarker(uint32_t effectTime, bool exactOnly, const Uval* list, CueMarker* nearest) {
    bool found = false;
    CueMarker best;
    int64_t bestDistance = 0;
    for (const Uval* entry = list; entry != nullptr; entry = entry->cdr()) {
        CueMarker marker;
        if (CueMarkerElements(*entry, &marker) == nullptr) continue;
        const int64_t distance = std::llabs(int64_t{marker.time} - int64_t{effectTime});
        if (found && best.id != 0 && distance >= bestDistance) continue;
        found = true;
        best = marker;
        bestDistance = distance;
    }
    if (!found || best.id == 0 || (exactOnly && bestDistance != 0)) return false;
    *nearest = best;
    return true;
}

// The elements of the first entry whose time (byId: id) equals the value; null when none.
const Uval* CueMarkerWhere(const Uval* markers, bool byId, int64_t value) {
    for (const Uval* entry = markers; entry != nullptr; entry = entry->cdr()) {
        CueMarker marker;
        const Uval* elements = CueMarkerElements(*entry, &marker);
        if (elements != nullptr && (byId ? marker.id : marker.time) == value) return elements;
    }
    return nullptr;
}

uint32_t EffectTime(const SobInstance& instance) {
    return instance.launchTime() + static_cast<uint32_t>(std::max(instance.prefireTu(), 0));
}

// One instance taking part in a re-timing: its ancestor while the roots are handed down, the
// index of its root's record (-1 until handed down) and, for a root, how far it moves.
struct CueMember {
    SobInstance* instance = nullptr;
    int32_t ancestorId = -1;
    int32_t root = -1;
    int64_t delta = 0;
};

// The instances attached to the marker and, breadth first, the descendants of those that have
// children, each once, with the roots' records their own roots.
std::vector<CueMember> CueGroupMembers(const std::vector<SobInstance*>& all, int32_t markerId) {
    std::vector<CueMember> members;
    const auto has = [&members](const SobInstance* instance) {
        return std::any_of(members.begin(), members.end(),
                           [instance](const CueMember& m) { return m.instance == instance; });
    };
    for (SobInstance* instance : all) {
        if (instance->cueMarkerId() == markerId)
            members.push_back({instance, instance->parentId()});
    }
    for (size_t next = 0; next < members.size(); ++next) {
        if (members[next].instance->numChildren() == 0) continue;
        const int32_t parentId = members[next].instance->id();
        for (SobInstance* instance : all) {
            if (instance->parentId() == parentId && !has(instance)) {
                members.push_back({instance, parentId});
            }
        }
    }
    for (size_t i = 0; i < members.size(); ++i) {
        if (members[i].instance->parentId() == -1) members[i].root = static_cast<int32_t>(i);
    }
    // Each member takes the root and the ancestor of its ancestor among them, until none
    // changes; a passage per member is enough for any chain of parents, loops included.
    for (size_t pass = 0; pass <= members.size(); ++pass) {
        bool changed = false;
        for (const CueMember& parent : members) {
            if (parent.instance->numChildren() == 0) continue;
            for (CueMember& member : members) {
                if (&member == &parent || member.root != -1 ||
                    member.ancestorId != parent.instance->id()) {
                    continue;
                }
                changed = changed || parent.root != -1 || parent.ancestorId != member.ancestorId;
                member.root = parent.root;
                member.ancestorId = parent.ancestorId;
            }
        }
        if (!changed) break;
    }
    return members;
}

}  // namespace

const Uval* ScriptPlayer::cueMarkerAt(const Uval* markers, int64_t time) {
    return CueMarkerWhere(markers, false, time);
}

const Uval* ScriptPlayer::cueMarkerWithId(const Uval* markers, int32_t id) {
    return CueMarkerWhere(markers, true, id);
}

void ScriptPlayer::noteCueMarker(Uval** noted, int32_t time, int32_t id) {
    if (id == 0 || cueMarkerWithId(*noted, id) != nullptr) return;
    Uval* entry = new Uval(Uval::initList(NewUvalList2(Uval::initInt(time), Uval::initInt(id))));
    entry->setNext(*noted);
    *noted = entry;
}

void ScriptPlayer::noteListedCueMarker(Uval** noted, const Uval* markers, int32_t id) {
    const Uval* marker = id != 0 ? cueMarkerWithId(markers, id) : nullptr;
    if (marker != nullptr) noteCueMarker(noted, marker->intValue(), id);
}

Result ScriptPlayer::retimeCueGroups(ScriptOpList* ops, const Uval* notedMarkers, uint32_t showEnd,
                                     bool alignCueGroups) {
    const std::vector<SobInstance*> all = filteredInstances(ScriptFilterAll);
    for (const Uval* entry = notedMarkers; entry != nullptr; entry = entry->cdr()) {
        CueMarker marker;
        if (CueMarkerElements(*entry, &marker) == nullptr) continue;
        std::vector<CueMember> members = CueGroupMembers(all, marker.id);
        int32_t leastPrefire = std::numeric_limits<int32_t>::max();
        for (const CueMember& member : members) {
            if (member.root == &member - members.data()) {
                leastPrefire = std::min(leastPrefire, member.instance->prefireTu());
            }
        }
        if (leastPrefire == std::numeric_limits<int32_t>::max()) continue;
        for (CueMember& root : members) {
            if (root.root != &root - members.data()) continue;
            SobInstance& instance = *root.instance;
            int64_t launch =
                int64_t{marker.time} - (alignCueGroups ? leastPrefire : instance.prefireTu());
            // The whole of its life, and the six steps after, stays within the show.
            const int64_t life = (int64_t{std::max(instance.maxVisibleSteps(), 0)} + 6) * StepTu;
            if (launch + life >= showEnd) launch = int64_t{showEnd} - life;
            launch = std::max<int64_t>(launch, 0);
            root.delta = launch - instance.launchTime();
            if (root.delta == 0) continue;
            const UvalOwner pcs(instance.pcs());
            if (script_->customizeSobInstance(ops, &instance, static_cast<uint32_t>(launch),
                                              pcs.chain, true) != Ok) {
                return 1;
            }
        }
        for (CueMember& member : members) {
            if (member.root == -1 || member.root == &member - members.data() ||
                members[member.root].delta == 0) {
                continue;
            }
            SobInstance& instance = *member.instance;
            const int64_t moved = int64_t{instance.launchTime()} + members[member.root].delta;
            const int64_t launch =
                std::clamp<int64_t>(moved, 0, std::max<int64_t>(int64_t{showEnd} - 1, 0));
            const UvalOwner pcs(instance.pcs());
            if (script_->customizeSobInstance(ops, &instance, static_cast<uint32_t>(launch),
                                              pcs.chain, true) != Ok) {
                return 1;
            }
        }
    }
    return Ok;
}

Result ScriptPlayer::attachToNearestCueMarkers(uint32_t showEnd, bool exactOnly,
                                               const Uval* cueMarkers, bool alignCueGroups) {
    if (script_->isSelectionSetEmpty() || cueMarkers == nullptr) return 1;
    ScriptOpList* ops = Script::newScriptOpList();
    UvalOwner noted;
    UvalOwner parents;
    for (SobInstance* instance : selectedInstances()) {
        if (instance->parentId() != -1 || instance->cueMarkerId() != 0) continue;
        CueMarker marker;
        if (!NearestCueMarker(EffectTime(*instance), exactOnly, cueMarkers, &marker)) continue;
        noteCueMarker(&noted.chain, marker.time, marker.id);
        if (giveCueMarker(ops, instance, marker.id, &parents.chain) != Ok) return rollBackEdit(ops);
    }
    return commitCueMarkerEdit(ops, parents.chain, noted.chain, showEnd, alignCueGroups);
}

Result ScriptPlayer::attachToExactCueMarkers(uint32_t showEnd, const Uval* cueMarkers,
                                             bool alignCueGroups) {
    return attachToNearestCueMarkers(showEnd, true, cueMarkers, alignCueGroups);
}

Result ScriptPlayer::detachFromCueMarkers(uint32_t showEnd, const Uval* cueMarkers,
                                          bool alignCueGroups) {
    if (script_->isSelectionSetEmpty() || cueMarkers == nullptr) return 1;
    ScriptOpList* ops = Script::newScriptOpList();
    UvalOwner noted;
    UvalOwner parents;
    for (SobInstance* instance : selectedInstances()) {
        if (instance->parentId() != -1 || instance->cueMarkerId() == 0) continue;
        noteListedCueMarker(&noted.chain, cueMarkers, instance->cueMarkerId());
        if (giveCueMarker(ops, instance, 0, &parents.chain) != Ok) return rollBackEdit(ops);
    }
    return commitCueMarkerEdit(ops, parents.chain, noted.chain, showEnd, alignCueGroups);
}

Result ScriptPlayer::setSobInstanceCueMarkerId(int32_t id, uint32_t showEnd, const Uval* cueMarkers,
                                               int32_t cueMarkerId, bool alignCueGroups) {
    SobInstance* instance = script_->sobInstanceById(id);
    if (instance == nullptr || instance->parentId() != -1 ||
        instance->cueMarkerId() == cueMarkerId) {
        return 1;
    }
    ScriptOpList* ops = Script::newScriptOpList();
    UvalOwner noted;
    noteListedCueMarker(&noted.chain, cueMarkers, instance->cueMarkerId());
    noteListedCueMarker(&noted.chain, cueMarkers, cueMarkerId);
    UvalOwner parent;
    if (giveCueMarker(ops, instance, cueMarkerId, &parent.chain) != Ok) return rollBackEdit(ops);
    return commitCueMarkerEdit(ops, parent.chain, noted.chain, showEnd, alignCueGroups);
}

Result ScriptPlayer::detachFromCueMarker(int32_t cueMarkerId) {
    ScriptOpList* ops = Script::newScriptOpList();
    int32_t detached = 0;
    for (SobInstance* instance : filteredInstances(ScriptFilterAll)) {
        const int32_t own = instance->cueMarkerId();
        if (own == 0 || (cueMarkerId != 0 && own != cueMarkerId)) continue;
        if (giveCueMarker(ops, instance, 0, nullptr) != Ok) return rollBackEdit(ops);
        ++detached;
    }
    if (detached == 0) return rollBackEdit(ops);
    commitEdit(ops);
    return Ok;
}

Result ScriptPlayer::giveCueMarker(ScriptOpList* ops, SobInstance* instance, int32_t cueMarkerId,
                                   Uval** parents) {
    const UvalOwner pcs(instance->pcsWithCueMarkerId(cueMarkerId));
    if (script_->customizeSobInstance(ops, instance, instance->launchTime(), pcs.chain, false) !=
        Ok) {
        return 1;
    }
    if (parents != nullptr && instance->numChildren() > 0) {
        addUvalIfAbsent(Uval::initInt(instance->id()), parents);
    }
    return Ok;
}

Result ScriptPlayer::commitCueMarkerEdit(ScriptOpList* ops, const Uval* parents, const Uval* noted,
                                         uint32_t showEnd, bool alignCueGroups) {
    if (recustomizeChildrenOfParents(ops, parents) != Ok ||
        retimeCueGroups(ops, noted, showEnd, alignCueGroups) != Ok) {
        return rollBackEdit(ops);
    }
    commitEdit(ops);
    return Ok;
}
