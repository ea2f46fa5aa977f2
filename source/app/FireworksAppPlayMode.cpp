// FireworksApp: what playing does at the end of a show. The engine plays on past any end, so the
// application watches the active show after each of the engine's ticks: one-shot playing stops
// at the end with the playhead there, looping starts the show again from its beginning, its
// music with it. The window's menu items of the two modes carry the check mark of the one on.
#include <utility>

#include "app/FireworksApp.h"
#include "app/MenuCommands.h"
#include "engine/FireworksEngineApi.h"
#include "platform/PixelWindowApi.h"
#include "platform/WindowApi.h"

Tu FireworksApp::showLengthTu(const OpenShow& record) const {
    return record.showDuration() > 0 ? record.showDuration() : engine_->activeShowDuration();
}

void FireworksApp::setLooping(bool looping) {
    looping_ = looping;
    refreshPlayModeChecks();
}

Result FireworksApp::startPlaying(ShowId show) {
    const OpenShow* record = openShowFor(show);
    if (record == nullptr) return 1;
    // At the end a one-shot show would stop again at once: play means from the beginning then.
    const Tu end = showLengthTu(*record);
    if (!engine_->isPlaying(show) && end > 0 && engine_->activeShowPlayheadPosition(show) >= end) {
        setPlayhead(show, 0);
    }
    return engine_->setActiveShowPlaying(show, true);
}

void FireworksApp::followShowEnd() {
    const ShowId show = engine_->activeShowId();
    const OpenShow* record = openShowFor(show);
    // A recording plays the show on its own clock, to the length it was asked for.
    if (record == nullptr || engine_->isRecording() || !engine_->isPlaying(show)) return;
    // A show with nothing in it has no end: it plays on, as its music may.
    const Tu end = showLengthTu(*record);
    if (end <= 0 || engine_->activeShowPlayheadPosition(show) < end) return;
    if (looping_) {
        setPlayhead(show, 0);
        return;
    }
    engine_->setActiveShowPlaying(show, false);
    setPlayhead(show, end);
}

void FireworksApp::refreshPlayModeChecks() {
    WindowApi* window = window_ != nullptr ? window_->windowApi() : nullptr;
    if (window == nullptr || !window->hasMenuBar()) return;
    const std::pair<MenuCommandId, bool> marks[] = {{MenuCommandFileLooping, looping_},
                                                    {MenuCommandFileOneShot, !looping_}};
    for (int32_t menu = 0; menu < window->menuCount(); ++menu) {
        for (const auto& [command, on] : marks) {
            int32_t position = 0;
            if (window->findMenuItem(menu, command, &position) == Ok) {
                window->setMenuItemChecked(menu, position, on);
            }
        }
    }
}
