// CueMarker: one cue marker of a show, a moment the show's fireworks can be attached to. Ids are
// numbered from 1 within the show; the engine takes the markers as (time id) lists.
#pragma once

#include "app/AppIds.h"
#include "engine/EngineIds.h"

struct CueMarker {
    CueMarkerId id = CueMarkerIdNull;
    Tu time = 0;
};

// Where a marker made at the playhead stands: on the edit grid of launch times (18 Tu), at or
// before the playhead.
constexpr Tu CueMarkerTime(Tu playhead) {
    constexpr Tu kGridTu = 18;
    return playhead / kGridTu * kGridTu;
}
