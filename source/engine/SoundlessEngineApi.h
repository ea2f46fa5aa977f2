// SoundlessEngineApi: the engine interface with the slots that have no defaults (sound, music
// and the background image) answering as for an unknown show, for the test engines that stand in
// for the engine without any of them.
#pragma once

#include "engine/FireworksEngineApi.h"

class SoundlessEngineApi : public FireworksEngineApi {
public:
    Result releaseSoundPlayer() override { return 1; }
    Result resetSoundPlayer() override { return 1; }
    bool hasSoundPlayer() override { return false; }
    Result setMusic(ShowId, Symbol*) override { return 1; }
    Symbol* getMusic(ShowId) override { return nullptr; }
    int32_t getMusicDuration(ShowId) override { return 1; }
    Result setBackgroundImage(ShowId, Symbol*) override { return 1; }
    Symbol* getBackgroundImage(ShowId) override { return nullptr; }
    Result readRecordedAudio(ShowId, int32_t, int32_t, uint8_t*, int32_t) override { return 1; }
};
