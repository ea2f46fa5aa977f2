// FireWindow: playing and pausing the active show, the playhead, the voice cues and the player's
// settings.
#include "engine/FireWindow.h"
#include "engine/ScriptPlayer.h"

// False covers a paused, a stopped and an unknown show alike.
bool FireWindow::isPlaying(ShowId showId) {
    return onShow(showId, false,
                  [](ScriptPlayer& player) { return player.updateMode() == ScriptPlayerPlay; });
}

// Acts on the active show only: another open show gives 1 and keeps its mode. Asking for the state
// the show is already in changes nothing and gives Ok.
Result FireWindow::setActiveShowPlaying(ShowId showId, bool play) {
    ScriptPlayer* player = showRecordById(showId);
    // The null test is needed as well: with no active show, an unknown id would give a null player
    // equal to activeShow_.
    if (player == nullptr || player != activeShow_) return 1;
    const int32_t mode = player->updateMode();
    if (play && (mode == ScriptPlayerStop || mode == ScriptPlayerPause)) {
        player->setUpdateMode(ScriptPlayerPlay);
    } else if (!play && mode == ScriptPlayerPlay) {
        // Only a playing show is paused; a stopped one stays stopped and does not become paused.
        player->setUpdateMode(ScriptPlayerPause);
    }
    return Ok;
}

Tu FireWindow::activeShowPlayheadPosition(ShowId showId) {
    return onShow(showId, Tu{0},
                  [](ScriptPlayer& player) { return player.activeShowPlayheadPosition(); });
}

// Despite the name, the show need not be the active one: any open show has its time set.
Result FireWindow::setActiveShowPlayheadPosition(ShowId showId, Tu time) {
    return onShow(showId, Result{1}, [time](ScriptPlayer& player) {
        player.setTime(time);
        return Result{Ok};
    });
}

Result FireWindow::setOverlayTrees(ShowId showId, const Uval* sounds, const Uval* track) {
    if (showId == ShowIdNull) return 1;
    return onShow(showId, Result{1}, [sounds, track](ScriptPlayer& player) {
        return player.setOverlayTrees(sounds, track);
    });
}

// False means either that the option is off or that the show is not open.
bool FireWindow::playerOption(ShowId showId) {
    return onShow(showId, false, [](ScriptPlayer& player) { return player.playerOption(); });
}

Result FireWindow::setPlayerOption(ShowId showId, bool on) {
    return onShow(showId, Result{1}, [on](ScriptPlayer& player) {
        player.setPlayerOption(on);
        return Result{Ok};
    });
}

// The setting is the height of the player's bottom bar; an unknown show gives 0.
int32_t FireWindow::simulatorSetting(ShowId showId) {
    return onShow(showId, 0, [](ScriptPlayer& player) { return player.bottomBarHeight(); });
}

Result FireWindow::setSimulatorSetting(ShowId showId, int32_t value) {
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        // An unchanged height ends here, without a new layout or a redraw.
        if (value == player.bottomBarHeight()) return Result{Ok};
        if (player.setBottomBarHeight(value) != Ok) return Result{1};
        // The engine's view size has not changed, but it is handed over again so that the player
        // applies it with the new bar height. It must therefore follow setBottomBarHeight(), and a
        // refused height never gets this far.
        player.setViewSizeOrDefer(viewWidth_, viewHeight_);
        invalidate();
        return Result{Ok};
    });
}
