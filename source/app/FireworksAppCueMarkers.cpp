// FireworksApp: the cue-marker commands on the active show. The markers are the application's
// list; a command that also detaches fireworks from a marker is one app-level record that takes
// the engine's step with it.
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "app/FireworksApp.h"
#include "engine/FireworksEngineApi.h"
#include "values/WellKnownSymbols.h"

namespace {

// A marker is near the playhead within half the snap distance of one second of show time.
constexpr Tu kCueMarkerSnapTu = 1800;
}  // namespace

CueMarkerId FireworksApp::cueMarkerAt(ShowId show, Tu time) {
    const OpenShow* record = openShowFor(show);
    if (record == nullptr) return CueMarkerIdNull;
    for (const CueMarker& marker : record->cueMarkers()) {
        if (marker.time == time) return marker.id;
    }
    return CueMarkerIdNull;
}

bool FireworksApp::detachFromCueMarker(ShowId show, CueMarkerId id) {
    // The engine makes an undo record only when a firework was attached; its count tells.
    const int32_t records = engine_->numUndoRecords(show);
    if (id == CueMarkerIdNull) {
        engine_->detachAllFromCueMarkers(show);
    } else {
        engine_->detachFromCueMarker(show, id);
    }
    return engine_->numUndoRecords(show) > records;
}

Result FireworksApp::addCueMarkerAtPlayhead() {
    return addCueMarkerAtPlayhead(engine_->activeShowId());
}

Result FireworksApp::removeCueMarkerNearPlayhead() {
    return removeCueMarkerNearPlayhead(engine_->activeShowId());
}

Result FireworksApp::addCueMarkerAtPlayhead(ShowId show) {
    OpenShow* record = openShowFor(show);
    if (!mayEdit() || record == nullptr) return 1;
    const Tu time = CueMarkerTime(engine_->activeShowPlayheadPosition(show));
    // One marker to a moment.
    if (time < 0 || cueMarkerAt(show, time) != CueMarkerIdNull) return 1;
    const CueMarkerId id = record->nextCueMarkerId();
    AppUndoRecord before = record->newAppStateRecord(symCueMarkersEx);
    record->cueMarkers().push_back(CueMarker{id, time});
    return noteAppEdit(*record, std::move(before));
}

Result FireworksApp::removeCueMarkerNearPlayhead(ShowId show) {
    OpenShow* record = openShowFor(show);
    if (!mayEdit() || record == nullptr) return 1;
    const Tu playhead = engine_->activeShowPlayheadPosition(show);
    std::vector<CueMarker>& markers = record->cueMarkers();
    const auto nearest = std::min_element(
        markers.begin(), markers.end(), [playhead](const CueMarker& a, const CueMarker& b) {
            return std::abs(a.time - playhead) < std::abs(b.time - playhead);
        });
    if (nearest == markers.end() || std::abs(nearest->time - playhead) > kCueMarkerSnapTu / 2) {
        return 1;
    }
    const CueMarkerId id = nearest->id;
    AppUndoRecord before = record->newAppStateRecord(symCueMarkersEx);
    markers.erase(nearest);
    // No firework stays attached to a marker that is gone.
    before.withEngineStep = detachFromCueMarker(show, id);
    return noteAppEdit(*record, std::move(before));
}

Result FireworksApp::deleteAllCueMarkers() {
    const ShowId show = engine_->activeShowId();
    OpenShow* record = openShowFor(show);
    if (!mayEdit() || record == nullptr) return 1;
    AppUndoRecord before = record->newAppStateRecord(symCueMarkersEx);
    record->cueMarkers().clear();
    before.withEngineStep = detachFromCueMarker(show, CueMarkerIdNull);
    return noteAppEdit(*record, std::move(before));
}
