// FireWindow: picking the sob instance in flight nearest to a screen point, and tracing the
// flight path of one on the screen, point by point (the page drags a firework along it and draws
// its launch markers over it). The player's tracer does the work; the engine keeps which show's
// trace is running.
#include <cmath>

#include "engine/FireWindow.h"
#include "engine/ScriptPlayer.h"

namespace {

// A trace drawn whole stops after this many points, so that a slow marker on a long path cannot
// hold the frame (the player's own picking bounds its traces alike).
constexpr int32_t kMostDrawnTracePoints = 100000;

}  // namespace

Result FireWindow::nearestSobInstancePointInActiveShow(Vec2 click, bool pointKind,
                                                       SobInstanceId* id, int32_t* kind,
                                                       Vec2* point, SobInstanceId* selectedId,
                                                       int32_t* selectedKind, Vec2* selectedPoint) {
    if (activeShow_ == nullptr || id == nullptr || kind == nullptr || point == nullptr ||
        selectedId == nullptr || selectedKind == nullptr || selectedPoint == nullptr) {
        return 1;
    }
    return activeShow_->nearestSobInstancePointInActiveShow(
        click, pointKind, id, kind, point, selectedId, selectedKind, selectedPoint);
}

Result FireWindow::nearestSobInstancePoint(ShowId showId, Vec2 click, float screenSpeed,
                                           bool atOrigin, SobInstanceId* id, int32_t* sobDefId,
                                           Vec2* point, SobInstanceId* selectedId,
                                           int32_t* selectedSobDefId, Vec2* selectedPoint) {
    if (id == nullptr || sobDefId == nullptr || point == nullptr || selectedId == nullptr ||
        selectedSobDefId == nullptr || selectedPoint == nullptr) {
        return 1;
    }
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        return player.nearestSobInstancePoint(click, screenSpeed, atOrigin, id, sobDefId, point,
                                              selectedId, selectedSobDefId, selectedPoint);
    });
}

Result FireWindow::beginDragSobInstance(ShowId showId, SobInstanceId id, bool wholePath,
                                        float screenSpeed) {
    dragShowId_ = ShowIdNull;
    // A marker that moves no distance an advance never reaches the end of the path.
    if (!(screenSpeed > 0.0f) || !std::isfinite(screenSpeed)) return 1;
    ScriptPlayer* player = showRecordById(showId);
    if (player == nullptr || player->beginDragSobInstance(id, wholePath, screenSpeed) != Ok) {
        return 1;
    }
    dragShowId_ = showId;
    return Ok;
}

Result FireWindow::dragSobInstancePosition(Vec2* point, bool* finished) {
    return onShow(dragShowId_, Result{1}, [&](ScriptPlayer& player) {
        return player.dragSobInstancePosition(point, finished);
    });
}

void FireWindow::endDragSobInstance() {
    if (ScriptPlayer* player = showRecordById(dragShowId_)) player->endDragSobInstance();
}

Result FireWindow::launchPositionGeometry(const Pixmap& target, ShowId showId, SobInstanceId id,
                                          bool d, bool wholePath, float screenSpeed, float size,
                                          float firstSize, bool h) {
    if (beginDragSobInstance(showId, id, wholePath, screenSpeed) != Ok) return 1;
    Vec2 position;
    bool last = false;
    for (int32_t n = 0;
         n < kMostDrawnTracePoints && dragSobInstancePosition(&position, &last) == Ok; ++n) {
        // The launch point and the end of the path stand out from the points between.
        const bool marked = n == 0 || last;
        drawLaunchMarker(target, position, marked ? firstSize : size, d, marked, h);
        endDragSobInstance();
    }
    return Ok;
}
