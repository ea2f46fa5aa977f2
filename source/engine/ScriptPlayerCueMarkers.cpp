// ScriptPlayer: cue markers. A root sob instance attached to a cue marker has its effect timed
// to the marker. The page owns the markers and hands them over as a list of (time id) entries.
#include <cstdint>
#include <cstdlib>

#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalOwner.h"
#include "engine/ScriptPlayer.h"
#include "values/Uval.h"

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

}  // namespace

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
