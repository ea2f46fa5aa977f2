// FireWindow: the edits of a show's sob instances that its player carries out (cue markers,
// launch positions and aiming, launch times and arrangement, per-instance settings and
// deletion). The engine looks the show up and passes the arguments on; the player checks them,
// records the edit as one undo record and refuses, changing nothing, what it cannot do.
#include "engine/FireWindow.h"
#include "engine/ScriptPlayer.h"

namespace {

// An instance's launch position and launch time are set for it and its direct members (the
// player's type 2), so that a cake's members move with it.
constexpr int32_t kRootAndMembers = 2;

}  // namespace

// Cue markers.

Result FireWindow::attachToNearestCueMarkers(ShowId showId, uint32_t showEndTu,
                                             const Uval* cueMarkers, bool alignCueGroups) {
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        return player.attachToNearestCueMarkers(showEndTu, false, cueMarkers, alignCueGroups);
    });
}

Result FireWindow::detachFromCueMarkers(ShowId showId, uint32_t showEndTu, const Uval* cueMarkers,
                                        bool alignCueGroups) {
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        return player.detachFromCueMarkers(showEndTu, cueMarkers, alignCueGroups);
    });
}

Result FireWindow::setSobInstanceCueMarkerId(ShowId showId, SobInstanceId id, int32_t cueMarkerId,
                                             uint32_t showEndTu, const Uval* cueMarkers,
                                             bool alignCueGroups) {
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        return player.setSobInstanceCueMarkerId(id, showEndTu, cueMarkers, cueMarkerId,
                                                alignCueGroups);
    });
}

Result FireWindow::detachFromCueMarker(ShowId showId, int32_t cueMarkerId) {
    return onShow(showId, Result{1}, [cueMarkerId](ScriptPlayer& player) {
        return player.detachFromCueMarker(cueMarkerId);
    });
}

Result FireWindow::detachAllFromCueMarkers(ShowId showId) {
    // Marker id 0 stands for every marker.
    return detachFromCueMarker(showId, 0);
}

// Launch positions, aiming and timing.

Result FireWindow::attachToNearestLaunchPositions(ShowId showId, int32_t launchPosId,
                                                  float widthMetres, float minimumWidthPixels,
                                                  const float* offsets, const Uval* launchPositions,
                                                  int32_t mode) {
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        return player.attachToNearestLaunchPositions(launchPosId, widthMetres, minimumWidthPixels,
                                                     offsets, launchPositions, mode);
    });
}

Result FireWindow::setSobInstanceLaunchPos(ShowId showId, SobInstanceId id, int32_t launchPosId,
                                           int32_t ignored, const Uval* launchPositions) {
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        return player.setSobInstanceLaunchPos(id, launchPosId, ignored, launchPositions,
                                              kRootAndMembers);
    });
}

Result FireWindow::aimSobInstanceAtPoint(ShowId showId, SobInstanceId id, float snapDegrees,
                                         const Vec3& point, bool keepSpeed) {
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        return player.aimSobInstanceAtPoint(point, snapDegrees, id, keepSpeed);
    });
}

Result FireWindow::setSobInstanceLaunchAngle(ShowId showId, SobInstanceId id, float degrees,
                                             int32_t type, int32_t kind) {
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        return player.setSobInstanceLaunchAngle(id, degrees, type, kind);
    });
}

Result FireWindow::setSobInstanceLaunchTu(ShowId showId, SobInstanceId id, uint32_t launchTu,
                                          uint32_t showEndTu) {
    // Times set from the page fall on the edit grid, as the player's own edits do.
    const auto onGrid = static_cast<uint32_t>(ScriptPlayer::downToEditGrid(launchTu));
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        return player.setSobInstanceLaunchTu(id, onGrid, showEndTu, kRootAndMembers);
    });
}

Result FireWindow::arrangeSelection(ShowId showId, float spacingTu, float spreadDegrees,
                                    bool changeTime, bool changeAngle, bool autoSpacing,
                                    int32_t pattern, int32_t sortMode, uint32_t showEndTu,
                                    const Uval* positions, bool resetSpeed) {
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        return player.arrangeSelection(spacingTu, spreadDegrees, changeTime, changeAngle,
                                       autoSpacing, pattern, sortMode, showEndTu, positions,
                                       resetSpeed);
    });
}

// Per-instance settings and deletion.

Result FireWindow::resetSelectedSobInstanceSettings(ShowId showId) {
    return onShow(showId, Result{1},
                  [](ScriptPlayer& player) { return player.resetSelectedSobInstanceSettings(); });
}

Result FireWindow::deleteSelectedFireworks(ShowId showId, uint32_t showEndTu,
                                           const Uval* cueMarkers, bool align) {
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        return player.deleteSelectedFireworks(showEndTu, cueMarkers, align);
    });
}

// A mark is added to the selected instances only, and removed from every instance that holds
// it, which then become the selection: the page clears a mark from the whole show at once.
Result FireWindow::addStateCharacter(ShowId showId, wchar_t character) {
    return onShow(showId, Result{1}, [character](ScriptPlayer& player) {
        return player.addStateCharacter(character, false);
    });
}

Result FireWindow::removeStateCharacter(ShowId showId, wchar_t character) {
    return onShow(showId, Result{1}, [character](ScriptPlayer& player) {
        return player.removeStateCharacter(character, true);
    });
}

Result FireWindow::setPerInstanceState(ShowId showId, SobInstanceId id, const wchar_t* text) {
    return onShow(showId, Result{1},
                  [&](ScriptPlayer& player) { return player.setPerInstanceState(id, text); });
}

Result FireWindow::clearIsFieldChain(ShowId showId, SobInstanceId id) {
    return onShow(showId, Result{1},
                  [id](ScriptPlayer& player) { return player.clearIsFieldChain(id); });
}
