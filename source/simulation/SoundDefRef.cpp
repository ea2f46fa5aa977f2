// SoundDefRef: the sound trigger of launches, gerb waves and breaks.
#include "simulation/SoundDefRef.h"

#include <algorithm>

#include "maths/RandomGenerator8.h"
#include "maths/Vec3.h"
#include "simulation/SimulatorApi.h"
#include "simulation/SoundEffectPlayerApi.h"
#include "values/Symbol.h"

namespace {

// Turns a stored sound reference into at most one playEffect call. A trigger looks up player and
// symbol, rolls the skip chance, derives volume, pitch and pan, and only then asks the
// process-wide switch and the player's readiness. Variation is computed from seed and event id,
// with no generator state kept here.
constinit SoundDefRef theNoSound{};
bool shellSoundsEnabled = true;

// A shift of -1..1 as a pitch factor: -1 halves, 0 keeps, +1 doubles.
float PitchFactor(float shift) {
    // The lower side has half the slope: -0.5 gives 0.75, while +0.5 gives 1.5.
    return shift >= 0.0f ? shift + 1.0f : 0.5f * shift + 1.0f;
}

// Products of seed and event id may overflow; unsigned they wrap, signed they would be undefined.
uint32_t Bits(int32_t v) {
    return static_cast<uint32_t>(v);
}

}  // namespace

bool ShellSoundsEnabled() {
    return shellSoundsEnabled;
}

void SetShellSoundsEnabled(bool enabled) {
    shellSoundsEnabled = enabled;
}

const SoundDefRef& SoundDefRef::none() {
    return theNoSound;
}

Result SoundDefRef::trigger(SimulatorApi* simulator, int32_t eventId, int32_t seed,
                            const Vec3& position) const {
    SoundEffectPlayerApi* player = simulator != nullptr ? simulator->soundPlayer() : nullptr;
    const Symbol* sound = SymbolFromSymbolId(filename);
    if (player == nullptr || sound == nullptr || sound->name == nullptr || sound->name[0] == 0) {
        return 1;
    }
    if (RandomChanceFromFraction(skipChance, static_cast<int32_t>(Bits(eventId) * Bits(seed)))) {
        return Ok;
    }
    // Skip, volume and pitch draw from separate products: seed 9 with event 1 gives 9, 18 and 27.
    const float u1 =
        RandomUnitFloatFromSeed(static_cast<int32_t>(Bits(seed) * (Bits(eventId) + 1u)));
    const float u2 =
        RandomUnitFloatFromSeed(static_cast<int32_t>(Bits(seed) * (Bits(eventId) + 2u)));
    const float level = std::max(0.0f, u1 * randomVolume + volume);
    const float pitch =
        PitchFactor(pitchShift) * ((PitchFactor(randomPitchShift) - 1.0f) * u2 + 1.0f);
    const float height = simulator->sceneHeight();
    // Full pan is reached at 4/3 of the scene height from the centre; a zero height pans to the
    // middle instead of dividing.
    const float pan = height > 0.0f ? std::clamp(position.x * 0.75f / height, -1.0f, 1.0f) : 0.0f;
    if (ShellSoundsEnabled() && player->readyForEffects()) {
        player->playEffect(sound, std::min(level, 1.0f), pitch, pan, preemptive != 0, eventId);
    }
    return Ok;
}
