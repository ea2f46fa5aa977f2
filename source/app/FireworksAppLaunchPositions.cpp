// FireworksApp: removing launch positions and keeping the fireworks that stand on one in step with
// it. The launch positions are the application's; the fireworks on them are the engine's, so an
// edit that changes both is one app-level record that takes one engine step with it.
#include <algorithm>
#include <utility>
#include <vector>

#include "app/FireworksApp.h"
#include "definitions/UvalOwner.h"
#include "engine/FireworksEngineApi.h"
#include "values/WellKnownSymbols.h"

namespace {

// The iteration's filter that passes every sob instance, members of aggregates included.
constexpr int32_t kFilterAll = 1;

}  // namespace

Result FireworksApp::moveSobInstancesOnLaunchPosition(ShowId show, LaunchPosId from, LaunchPosId to,
                                                      bool* engineStep) {
    *engineStep = false;
    const OpenShow* record = openShowFor(show);
    if (record == nullptr) return 1;
    // The ids first: each edit ends the iteration.
    std::vector<SobInstanceId> ids;
    if (engine_->sobInstanceIteratorReset(show, kFilterAll) == Ok) {
        SobInstanceId id = SobInstanceIdNull;
        LaunchPosId launchPosId = LaunchPosIdNull;
        for (; engine_->sobInstanceIteratorSobInstanceId(show, &id) == Ok;
             engine_->sobInstanceIteratorNext(show)) {
            if (engine_->sobInstanceIteratorLaunchPosId(show, &launchPosId) == Ok &&
                launchPosId == from) {
                ids.push_back(id);
            }
        }
    }
    if (ids.empty()) return Ok;
    const UvalOwner launchPositions(record->newEngineLaunchPositionList());
    int32_t done = 0;
    for (const SobInstanceId id : ids) {
        if (engine_->setSobInstanceLaunchPos(show, id, to, 0, launchPositions.chain) != Ok) {
            // Nothing half done: the edits made so far are taken back.
            while (done-- > 0) engine_->undo(show);
            return 1;
        }
        ++done;
    }
    if (done > 1 && engine_->combineTopUndoRecords(show, done) != Ok) {
        while (done-- > 0) engine_->undo(show);
        return 1;
    }
    *engineStep = true;
    return Ok;
}

Result FireworksApp::removeSelectedLaunchPosition() {
    const ShowId show = engine_->activeShowId();
    OpenShow* record = openShowFor(show);
    if (!mayEdit() || record == nullptr) return 1;
    const LaunchPosId id = record->selectedLaunchPosId();
    if (record->launchPosition(id) == nullptr) return 1;
    AppUndoRecord before = record->newAppStateRecord(symLaunchPositions);
    std::vector<LaunchPosition>& positions = record->launchPositions();
    positions.erase(std::remove_if(positions.begin(), positions.end(),
                                   [id](const LaunchPosition& p) { return p.id() == id; }),
                    positions.end());
    // The selection stays with the id, so that undoing the removal selects it again.
    return finishLaunchPositionEdit(*record, id, LaunchPosIdNull, std::move(before));
}

Result FireworksApp::finishLaunchPositionEdit(OpenShow& record, LaunchPosId from, LaunchPosId to,
                                              AppUndoRecord before) {
    if (moveSobInstancesOnLaunchPosition(record.showId(), from, to, &before.withEngineStep) != Ok) {
        record.swapAppState(std::move(before));
        return 1;
    }
    return noteAppEdit(record, std::move(before));
}
