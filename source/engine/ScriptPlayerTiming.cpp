// ScriptPlayer: moving the selection in show time, its roots optionally snapping onto the cue
// markers their effects then fall on.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "definitions/ConfigInterpreter.h"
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

// The remainder takes the sign of t, so a negative t needs one more grid unit to go toward earlier
// times. With a grid of 18, 935 leaves 17 and gives 918, while -5 leaves -5 and gives -18 rather
// than 0.
int64_t ScriptPlayer::downToEditGrid(int64_t t) {
    const int64_t rest = t % EditGridTu;
    return rest < 0 ? t - rest - EditGridTu : t - rest;
}

// The start of the last whole step in the show: 900 Tu are ten steps of 90, giving 810, and 3000
// hold 33 whole steps, giving 2880. A show shorter than one step gives a limit so high that
// callers can apply it with min all the same.
int64_t ScriptPlayer::lastStartBefore(uint32_t showEnd) {
    if (showEnd < static_cast<uint32_t>(StepTu)) return std::numeric_limits<int64_t>::max();
    return (int64_t{showEnd} / StepTu - 1) * StepTu;
}

// Type 1 moves the instance alone, type 2 takes its direct children along by the same delta;
// another type or an unknown id returns 1 before an op list exists.
Result ScriptPlayer::setSobInstanceLaunchTu(int32_t id, uint32_t launchTime, uint32_t showEnd,
                                            int32_t type) {
    SobInstance* instance = script_->sobInstanceById(id);
    if ((type != 1 && type != 2) || instance == nullptr) return 1;
    const int64_t lastStart = lastStartBefore(showEnd);
    const int64_t delta =
        std::min<int64_t>(launchTime, lastStart) - int64_t{instance->launchTime()};
    // The children first, latest first, the instance last.
    std::vector<SobInstance*> moving;
    if (type == 2) {
        for (SobInstance* child : filteredInstances(ScriptFilterAll)) {
            if (child->parentId() == id) moving.insert(moving.begin(), child);
        }
    }
    moving.push_back(instance);
    ScriptOpList* ops = Script::newScriptOpList();
    for (SobInstance* item : moving) {
        const int64_t moved = int64_t{item->launchTime()} + delta;
        const UvalOwner pcs(item->pcs());
        // Each item is clamped on its own, so one that reaches an end of the show stops there
        // while the others move the full delta. The UINT32_MAX bound keeps the cast from wrapping
        // when lastStart is unlimited.
        if (script_->customizeSobInstance(ops, item,
                                          static_cast<uint32_t>(std::clamp<int64_t>(
                                              moved, 0, std::min(lastStart, int64_t{UINT32_MAX}))),
                                          pcs.chain, false) != Ok) {
            return rollBackEdit(ops);
        }
    }
    // Each aggregate above spans its members again: it launches with the first and shows until
    // the last has ended. A chain of parents that loops is climbed no further than it is long.
    const std::vector<SobInstance*> all = filteredInstances(ScriptFilterAll);
    size_t climbed = 0;
    // Goes from the bottom up, since the launch and span just given to a parent are read again
    // when its own parent is measured.
    for (const SobInstance* current = instance;
         current->parentId() != -1 && climbed++ < all.size();) {
        SobInstance* parent = script_->sobInstanceById(current->parentId());
        if (parent == nullptr) break;
        uint32_t least = std::numeric_limits<int32_t>::max();
        int64_t lastEnd = 0;
        for (const SobInstance* member : all) {
            if (member->parentId() != parent->id()) continue;
            least = std::min(least, member->launchTime());
            lastEnd = std::max<int64_t>(lastEnd,
                                        int64_t{member->maxVisibleSteps()} + member->launchStep());
        }
        CustomizationEntry span;
        span.label = kwMaxVisibleSteps;
        // Ends are counted in steps, launches in Tu. Members launching at 540 and 900, each
        // visible for 40 steps, give least 540 and lastEnd 10 + 40 = 50, so the span is 50 - 6 =
        // 44 steps.
        span.value = Uval::initInt(static_cast<int32_t>(lastEnd - least / StepTu));
        const UvalOwner pcs(parent->pcsWithLaunchSettings(
            parent->launchPosId(), parent->cueMarkerId(), parent->isFieldChain(),
            parent->chainInfo(), parent->editInfo(), &span, 1));
        if (script_->customizeSobInstance(ops, parent, least, pcs.chain, false) != Ok) {
            return rollBackEdit(ops);
        }
        current = parent;
    }
    commitEdit(ops);
    return Ok;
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
            // Snapping does not alter the launch; it picks the marker at the effect time. With 540
            // Tu of prefire a launch at 900 has its effect at 1440, so an entry (1440 7) gives id
            // 7. With no marker there, id 0 replaces the old one.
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
    // Runs once the whole selection has moved, on the same op list, so a failure here also takes
    // back the moves.
    if (align && retimeCueGroups(ops, noted.chain, showEnd, true) != Ok) return rollBackEdit(ops);
    commitEdit(ops);
    return Ok;
}
