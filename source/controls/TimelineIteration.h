// TimelineIteration: the timeline's walk over the show's items through the engine's iteration,
// and the times of an item it reads, shared by the files that draw and hit-test them. A visit
// nested in another would restart the engine's one iteration, so no visit walks again.
#pragma once

#include "controls/Timeline.h"
#include "definitions/SobInstance.h"
#include "engine/FireworksEngineApi.h"

template <class Visit>
void Timeline::forEachItem(int32_t filter, Visit&& visit) const {
    if (engine_->sobInstanceIteratorReset(showId_, filter) != Ok) return;
    SobInstance* item = nullptr;
    while (engine_->sobInstanceIteratorSobInstance(showId_, &item) == Ok && item != nullptr) {
        if (!visit(*item)) return;
        engine_->sobInstanceIteratorNext(showId_);
    }
}

namespace timeline {

inline bool IsTopLevel(const SobInstance& item) {
    return item.parentId() == SobInstanceIdNull;
}

// A cake or chain with members.
inline bool IsAggregate(const SobInstance& item) {
    return item.sobDefId() == CakeSobDefId && item.numChildren() > 0;
}

inline int64_t BurstTu(const SobInstance& item) {
    return int64_t{item.launchTime()} + item.prefireTu();
}

// The end of the item's life on screen: its duration and 6 steps more.
inline int64_t LifeEndTu(const SobInstance& item) {
    return int64_t{item.launchTime()} + (int64_t{item.maxVisibleSteps()} + 6) * StepTu;
}

}  // namespace timeline
