// ScriptPlayer: cue markers. A root sob instance attached to a cue marker has its effect timed
// to the marker. The page owns the markers and hands them over as a list of (time id) entries.
#include <cstdint>
#include <cstdlib>

#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalOwner.h"
#include "engine/ScriptPlayer.h"
#include "values/Uval.h"
#include "values/UvalChain.h"

namespace {

struct CueMarker {
    int32_t time = 0;
    int32_t id = 0;
};

// The (time id) entry nearest to the effect time, the earlier of equally near ones, passing
// over entries with id 0 once one with an id is found; false when the nearest has id 0 or, with
// exactOnly, lies off the time.
bool NearestCueMarker(uint32_t effectTime, bool exactOnly, const Uval* list, CueMarker* nearest) {
    bool found = false;
    CueMarker best;
    int64_t bestDistance = 0;
    for (const Uval* entry = list; entry != nullptr; entry = entry->cdr()) {
        const Uval* time = entry->isList() ? entry->listValue() : nullptr;
        if (time == nullptr || !time->hasIntValue() || time->cdr() == nullptr ||
            !time->cdr()->hasIntValue()) {
            continue;
        }
        const CueMarker marker{time->intValue(), time->cdr()->intValue()};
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

// The (time id) elements of the first entry of the marker list whose time (byId: id) equals the
// value; null when none. Numbers of either field may be int, float or double and compare as ints.
const Uval* CueMarkerWhere(const Uval* markers, bool byId, int64_t value) {
    for (const Uval* entry = markers; entry != nullptr; entry = entry->cdr()) {
        const Uval* time = entry->isList() ? entry->listValue() : nullptr;
        const Uval* id = time != nullptr ? time->cdr() : nullptr;
        if (id == nullptr || !time->hasIntValue() || !id->hasIntValue()) continue;
        if ((byId ? id : time)->intValue() == value) return time;
    }
    return nullptr;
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

// Re-timing the markers' groups is not built yet: the fireworks attached to a marker keep their
// launch times, which is what every caller asks for when it does not align the groups.
Result ScriptPlayer::retimeCueGroups([[maybe_unused]] ScriptOpList* ops,
                                     [[maybe_unused]] const Uval* notedMarkers,
                                     [[maybe_unused]] uint32_t showEnd,
                                     [[maybe_unused]] bool alignCueGroups) {
    return Ok;
}

// Attaching on the exact time moves no launch: the show's end and the alignment of a marker's
// group matter once the groups of the markers are re-timed.
Result ScriptPlayer::attachToExactCueMarkers([[maybe_unused]] uint32_t showEnd,
                                             const Uval* cueMarkers,
                                             [[maybe_unused]] bool alignCueGroups) {
    if (script_->isSelectionSetEmpty() || cueMarkers == nullptr) return 1;
    ScriptOpList* ops = Script::newScriptOpList();
    for (script_->rewindSelectionSet(); SobInstance* instance = script_->currentInSelectionSet();
         script_->nextInSelectionSet()) {
        if (instance->parentId() != -1 || instance->cueMarkerId() != 0) continue;
        CueMarker marker;
        const uint32_t effectTime =
            instance->launchTime() + static_cast<uint32_t>(instance->prefireTu());
        if (!NearestCueMarker(effectTime, true, cueMarkers, &marker)) continue;
        const UvalOwner pcs(instance->pcsWithCueMarkerId(marker.id));
        if (script_->customizeSobInstance(ops, instance, instance->launchTime(), pcs.chain,
                                          false) != Ok) {
            script_->rollBackScriptOpList(ops);
            return 1;
        }
    }
    script_->recordScriptOp(ops);
    changed();
    return Ok;
}
