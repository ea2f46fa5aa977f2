// SdlAudioDevice: the sound card, through SDL. SDL calls for frames on its own thread, which
// mixes the streams under the device's lock.
#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/MixerDevice.h"

class SdlAudioDevice : public MixerDevice {
public:
    static constexpr int32_t kRate = 44100;

    // Null, with SDL's reason in error, when there is no card to open (a server, CI).
    static SdlAudioDevice* open(std::string& error);

    const char* getName() override { return "sdl"; }

private:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    static void fill(void* device, uint8_t* stream, int length);

    uint32_t id_ = 0;
};
