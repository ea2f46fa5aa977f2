// SoundEffectPlayerApi: the player that shell sound triggers play through. The engine's sound
// player stands behind it, so the simulation does not depend on the engine.
#pragma once

#include <cstdint>

struct Symbol;

class SoundEffectPlayerApi {
public:
    // Whether the player can take effects now (a device is open and the show clock runs).
    [[nodiscard]] virtual bool readyForEffects() const = 0;
    // Starts the named sound once; the event id keeps repeated triggers of one event apart.
    virtual void playEffect(const Symbol* sound, float volume, float pitch, float pan,
                            bool preemptive, int32_t eventId) = 0;
    virtual ~SoundEffectPlayerApi() = default;
};

// The process-wide switch of firework sounds (on at start).
bool ShellSoundsEnabled();
void SetShellSoundsEnabled(bool enabled);
