// NullAudioDevice: the device where there is no sound card. It plays nothing but keeps time:
// its streams move on, end and stop as they would on a card, so a player without sound behaves
// as one with it.
#pragma once

#include <functional>

#include "platform/audio/MixerDevice.h"

class NullAudioDevice : public MixerDevice {
public:
    // Seconds on a clock that never goes back.
    using Clock = std::function<double()>;

    static constexpr int32_t kRate = 44100;

    // The steady clock unless a test hands in its own.
    explicit NullAudioDevice(Clock clock = SteadySeconds);

    const char* getName() override { return "null"; }
    // Moves the streams on by the frames due since the last call.
    void keepTime() override;

private:
    static double SteadySeconds();

    Clock clock_;
    double last_;
};
