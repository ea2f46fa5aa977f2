// FireWindow: playback, sound, music and background image of the shows, forwarded to their
// players. The sound player operations act on the active show.
#include "definitions/SobInstance.h"
#include "engine/FireWindow.h"
#include "engine/ScriptPlayer.h"

// The player counts in steps and the result is in Tu: at 90 Tu a step, the size the recording
// tests imply, 20 steps give 1800 Tu. No active show gives 0, as an empty show does.
Tu FireWindow::activeShowDuration() {
    if (activeShow_ == nullptr) return 0;
    return static_cast<Tu>(activeShow_->activeShowDuration() * StepTu);
}

// Gives the number of the new recording, or 0 when none started. One recording runs at a time
// across all shows, so a second show is refused while another records. At 90 Tu a step, 1799 Tu
// make 19 frames and 89 Tu make 0.
int32_t FireWindow::startRecordingVideo(ShowId showId, int32_t width, Tu durationTu,
                                        const wchar_t* videoPath, const wchar_t* audioPath,
                                        const wchar_t* logoImage, const wchar_t* closingImage,
                                        const wchar_t* openingImage, int32_t closingFrames,
                                        int32_t openingFrames, bool useLogo) {
    ScriptPlayer* player = showRecordById(showId);
    if (isRecording() || player == nullptr) return 0;
    // Whole steps; a duration below one step records nothing, which the player refuses.
    const uint32_t frames = durationTu > 0 ? static_cast<uint32_t>(durationTu / StepTu) : 0;
    if (player->startRecordingVideo(width, frames, videoPath, audioPath, logoImage, closingImage,
                                    openingImage, closingFrames, openingFrames, useLogo) == 0) {
        return 0;
    }
    // The slots are filled only after the player has accepted, so a refused start leaves them as
    // they were.
    recordingShowId_ = showId;
    // The counter is not reset when a recording ends, so the number of an earlier recording does
    // not match a later one.
    recordingId_ = ++recordingsStarted_;
    return recordingId_;
}

// Empties the engine's slots only. The player is not told, so a caller that wants its recording
// ended must also stop the player.
void FireWindow::clearRecording() {
    recordingShowId_ = ShowIdNull;
    recordingId_ = 0;
}

// The order of the checks matters. With no recording every number gives 0.0, even that of one just
// finished; while one runs, any other number gives 1.0, so a caller still polling an old number
// sees it as done.
double FireWindow::recordingProgress(int32_t recordingId) {
    if (recordingShowId_ == ShowIdNull) return 0.0;
    if (recordingId != recordingId_) return 1.0;
    const ScriptPlayer* player = showRecordById(recordingShowId_);
    return player != nullptr ? player->recordingProgress() : 0.0;
}

// Passes on the player's result, which the tests show to be 1 while show frames are left and Ok
// once the last is written. A number that is not the running recording's gives 1 and changes
// nothing.
Result FireWindow::continueRecording(int32_t recordingId) {
    if (recordingShowId_ == ShowIdNull || recordingId != recordingId_) return 1;
    ScriptPlayer* player = showRecordById(recordingShowId_);
    if (player == nullptr) {
        // The show is gone, so its recording cannot go on; emptying the slots lets another show
        // record.
        clearRecording();
        return 1;
    }
    const Result result = player->continueRecording();
    // Until its show frames are written the recording goes on, and so does the engine's.
    if (!player->isRecording()) clearRecording();
    return result;
}

Result FireWindow::stopRecording(int32_t recordingId) {
    if (recordingShowId_ == ShowIdNull || recordingId != recordingId_) return 1;
    // The player is looked up first, because clearRecording() wipes the show id the lookup needs.
    // The slots are then emptied whatever the player answers.
    ScriptPlayer* player = showRecordById(recordingShowId_);
    clearRecording();
    return player != nullptr ? player->stopRecording() : 1;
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

// onShow() finds the player and runs the call on it; its second argument is the answer for a show
// that is not open.
Result FireWindow::setMusic(ShowId showId, Symbol* name) {
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) { return player.setMusic(name); });
}

// The cast gives onShow() a typed null, matching the pointer type the player returns.
Symbol* FireWindow::getMusic(ShowId showId) {
    return onShow(showId, static_cast<Symbol*>(nullptr),
                  [](const ScriptPlayer& player) { return player.getMusic(); });
}

// An unknown show gives 1 here, not 0 as a missing show does in activeShowDuration().
int32_t FireWindow::getMusicDuration(ShowId showId) {
    return onShow(showId, int32_t{1},
                  [](const ScriptPlayer& player) { return player.getMusicDuration(); });
}

Result FireWindow::setBackgroundImage(ShowId showId, Symbol* name) {
    return onShow(showId, Result{1},
                  [&](ScriptPlayer& player) { return player.setBackgroundImage(name); });
}

Symbol* FireWindow::getBackgroundImage(ShowId showId) {
    return onShow(showId, static_cast<Symbol*>(nullptr),
                  [](const ScriptPlayer& player) { return player.backgroundImage(); });
}

Result FireWindow::readRecordedAudio(ShowId showId, int32_t startTu, int32_t divisor,
                                     uint8_t* buffer, int32_t length) {
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        return player.readRecordedAudio(startTu, divisor, buffer, length);
    });
}
