// PlayerTimelineEngine: each answer from the show player or its Script, for show 1 alone.
#include "PlayerTimelineEngine.h"

#include "definitions/Script.h"
#include "engine/ScriptPlayer.h"

// Passes the timeline's questions to whichever player the window holds at the moment of the call,
// since player_ refers to the window's own pointer and nothing is cached here. That pointer must
// be set before a call reaches it. Calls that carry a show id check it first, and another show's
// id gets a neutral answer without touching the player. Walking the items takes a reset, then
// reads and advances in turn, with the position kept in the Script.
int32_t PlayerTimelineEngine::scriptUpdateCount(ShowId showId) {
    return showId == kShowId ? player_->script()->scriptUpdateCount() : 0;
}

int32_t PlayerTimelineEngine::selectionSetUpdateCount(ShowId showId) {
    return showId == kShowId ? player_->script()->selectionSetUpdateCount() : 0;
}

int32_t PlayerTimelineEngine::hiddenSetUpdateCount(ShowId showId) {
    return showId == kShowId ? player_->hiddenSetChangeCount() : 0;
}

bool PlayerTimelineEngine::passesHiddenSetFilter(ShowId showId, SobInstanceId id) {
    // Another show's items pass the filter, so none of them is reported as hidden.
    return showId != kShowId || player_->hiddenSetFilter(id);
}

Result PlayerTimelineEngine::sobInstanceFromId(ShowId showId, SobInstanceId id, SobInstance** out) {
    // On each failure the out pointer is left unwritten, so callers must check the result before
    // using it.
    if (showId != kShowId || id == SobInstanceIdNull) return 1;
    SobInstance* instance = player_->script()->sobInstanceById(id);
    if (instance == nullptr) return 1;
    *out = instance;
    return Ok;
}

Result PlayerTimelineEngine::sobInstanceIteratorReset(ShowId showId, int32_t filter) {
    if (showId != kShowId) return 1;
    // This moves the Script's own cursor, so a walk already under way on it loses its place.
    player_->script()->beginIteration(filter);
    return Ok;
}

Result PlayerTimelineEngine::sobInstanceIteratorSobInstance(ShowId showId, SobInstance** out) {
    if (showId != kShowId) return 1;
    SobInstance* item = player_->script()->iterationItem();
    // Running past the last item gives 1, which is how a walk ends; an empty script gives it on
    // the first read.
    if (item == nullptr) return 1;
    *out = item;
    return Ok;
}

void PlayerTimelineEngine::sobInstanceIteratorNext(ShowId showId) {
    if (showId == kShowId) player_->script()->advanceIteration();
}

Result PlayerTimelineEngine::readRecordedAudio(ShowId showId, int32_t startTu, int32_t divisor,
                                               uint8_t* buffer, int32_t length) {
    // The buffer is left unwritten for another show.
    if (showId != kShowId) return 1;
    return player_->readRecordedAudio(startTu, divisor, buffer, length);
}

Result PlayerTimelineEngine::releaseSoundPlayer() {
    return player_->releaseSoundPlayerUnlessRecording();
}

Result PlayerTimelineEngine::resetSoundPlayer() {
    return player_->resetSoundPlayer();
}

bool PlayerTimelineEngine::hasSoundPlayer() {
    return player_->hasSoundPlayer();
}

Result PlayerTimelineEngine::setMusic(ShowId showId, Symbol* name) {
    return showId == kShowId ? player_->setMusic(name) : 1;
}

Symbol* PlayerTimelineEngine::getMusic(ShowId showId) {
    return showId == kShowId ? player_->getMusic() : nullptr;
}

int32_t PlayerTimelineEngine::getMusicDuration(ShowId showId) {
    return showId == kShowId ? player_->getMusicDuration() : 0;
}

Result PlayerTimelineEngine::setBackgroundImage(ShowId showId, Symbol* name) {
    return showId == kShowId ? player_->setBackgroundImage(name) : 1;
}

Symbol* PlayerTimelineEngine::getBackgroundImage(ShowId showId) {
    return showId == kShowId ? player_->backgroundImage() : nullptr;
}
