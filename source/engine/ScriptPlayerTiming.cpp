// ScriptPlayer: moving the selection in show time, its roots optionally snapping onto the cue
// markers their effects then fall on.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalOwner.h"
#include "engine/ScriptPlayer.h"
#include "platform/TimingScope.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

// The timing lane and colour of the shift in the performance view.
constexpr int32_t kShiftTimingLane = 2;
constexpr int32_t kShiftTimingColor = 0x808080;

}  // namespace

int64_t ScriptPlayer::downToEditGrid(int64_t t) {
    const int64_t rest = t % EditGridTu;
    return rest < 0 ? t - rest - EditGridTu : t - rest;
}

int64_t ScriptPlayer::lastStartBefore(uint32_t showEnd) {
    if (showEnd < static_cast<uint32_t>(StepTu)) return std::numeric_limits<int64_t>::max();
    return (int64_t{showEnd} / StepTu - 1) * StepTu;
}

Result ScriptPlayer::moveSelectionInTime(int32_t shift, uint32_t showEnd, const Uval* cueMarkers,
                                         bool snap, bool align) {
    const TimingScope timing(symShiftSelectedItems, kShiftTimingLane, kShiftTimingColor);
    if (script_->isSelectionSetEmpty()) return 1;
    ScriptOpList* ops = Script::newScriptOpList();
    UvalOwner noted;
    const auto shiftTu = static_cast<int64_t>(RoundHalfEven(static_cast<float>(shift)));
    const int64_t lastStart = lastStartBefore(showEnd);
    for (SobInstance* instance : selectedInstances()) {
        const int64_t moved = downToEditGrid(int64_t{instance->launchTime()} + shiftTu);
        const int64_t launch = std::min(std::max(moved, int64_t{0}), lastStart);
        const int64_t effect = launch + instance->prefireTu();
        UvalOwner pcs;
        if (snap && instance->parentId() == -1) {
            const Uval* marker = cueMarkerAt(cueMarkers, effect);
            const int32_t id = marker != nullptr ? marker->cdr()->intValue() : 0;
            pcs.chain = instance->pcsWithCueMarkerId(id);
            noteCueMarker(&noted.chain, static_cast<int32_t>(effect), id);
            const int32_t old = instance->cueMarkerId();
            if (old != id) noteListedCueMarker(&noted.chain, cueMarkers, old);
        } else {
            pcs.chain = instance->pcs();
        }
        if (script_->customizeSobInstance(ops, instance, static_cast<uint32_t>(launch), pcs.chain,
                                          false) != Ok) {
            return rollBackEdit(ops);
        }
    }
    if (align && retimeCueGroups(ops, noted.chain, showEnd, true) != Ok) return rollBackEdit(ops);
    commitEdit(ops);
    return Ok;
}
