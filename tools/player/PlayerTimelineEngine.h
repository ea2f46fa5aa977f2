// PlayerTimelineEngine: what the timeline reads of the engine, answered from the player window's
// show player, whichever it holds now: the update counts that tell the timeline when to redraw, the
// items by id and in order, the hidden set and the music's levels. The show is the engine's show 1.
#pragma once

#include "engine/FireworksEngineApi.h"

class ScriptPlayer;

class PlayerTimelineEngine final : public FireworksEngineApi {
public:
    static constexpr ShowId kShowId = 1;

    // The pointer is the window's, which follows the show it holds.
    explicit PlayerTimelineEngine(ScriptPlayer* const& player) : player_(player) {}

    int32_t scriptUpdateCount(ShowId showId) override;
    int32_t selectionSetUpdateCount(ShowId showId) override;
    int32_t hiddenSetUpdateCount(ShowId showId) override;
    bool passesHiddenSetFilter(ShowId showId, SobInstanceId id) override;
    Result sobInstanceFromId(ShowId showId, SobInstanceId id, SobInstance** out) override;
    Result sobInstanceIteratorReset(ShowId showId, int32_t filter) override;
    Result sobInstanceIteratorSobInstance(ShowId showId, SobInstance** out) override;
    void sobInstanceIteratorNext(ShowId showId) override;
    Result readRecordedAudio(ShowId showId, int32_t startTu, int32_t divisor, uint8_t* buffer,
                             int32_t length) override;
    // The sound and the show's settings, from the show player.
    Result releaseSoundPlayer() override;
    Result resetSoundPlayer() override;
    bool hasSoundPlayer() override;
    Result setMusic(ShowId showId, Symbol* name) override;
    Symbol* getMusic(ShowId showId) override;
    int32_t getMusicDuration(ShowId showId) override;
    Result setBackgroundImage(ShowId showId, Symbol* name) override;
    Symbol* getBackgroundImage(ShowId showId) override;

private:
    ScriptPlayer* const& player_;
};
