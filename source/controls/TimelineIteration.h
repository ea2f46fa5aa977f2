// TimelineIteration: the timeline's walk over the show's items through the engine's iteration,
// shared by the files that draw and hit-test them. A visit nested in another would restart the
// engine's one iteration, so no visit walks again.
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
