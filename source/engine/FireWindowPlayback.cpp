// FireWindow: playback, sound, music and background image of the shows, forwarded to their
// players. The sound player operations act on the active show.
#include "definitions/SobInstance.h"
#include "engine/FireWindow.h"
#include "engine/ScriptPlayer.h"

Tu FireWindow::activeShowDuration() {
    if (activeShow_ == nullptr) return 0;
    return static_cast<Tu>(activeShow_->activeShowDuration() * StepTu);
}

Result FireWindow::releaseSoundPlayer() {
    return activeShow_ != nullptr ? activeShow_->releaseSoundPlayerUnlessRecording() : 1;
}

Result FireWindow::resetSoundPlayer() {
    return activeShow_ != nullptr ? activeShow_->resetSoundPlayer() : 1;
}

bool FireWindow::hasSoundPlayer() {
    return activeShow_ != nullptr && activeShow_->hasSoundPlayer();
}

Result FireWindow::setMusic(ShowId showId, Symbol* name) {
    ScriptPlayer* player = showRecordById(showId);
    return player != nullptr ? player->setMusic(name) : 1;
}

Symbol* FireWindow::getMusic(ShowId showId) {
    ScriptPlayer* player = showRecordById(showId);
    return player != nullptr ? player->getMusic() : nullptr;
}

int32_t FireWindow::getMusicDuration(ShowId showId) {
    ScriptPlayer* player = showRecordById(showId);
    return player != nullptr ? player->getMusicDuration() : 1;
}

Result FireWindow::setBackgroundImage(ShowId showId, Symbol* name) {
    ScriptPlayer* player = showRecordById(showId);
    return player != nullptr ? player->setBackgroundImage(name) : 1;
}

Symbol* FireWindow::getBackgroundImage(ShowId showId) {
    ScriptPlayer* player = showRecordById(showId);
    return player != nullptr ? player->backgroundImage() : nullptr;
}

Result FireWindow::readRecordedAudio(ShowId showId, int32_t startTu, int32_t divisor,
                                     uint8_t* buffer, int32_t length) {
    ScriptPlayer* player = showRecordById(showId);
    return player != nullptr ? player->readRecordedAudio(startTu, divisor, buffer, length) : 1;
}
