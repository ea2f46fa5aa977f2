// RealSoundPlayerEnv: the environment of every SoundPlayer made without one: the C library's
// clock and the audio layer. While the self-test suite runs, the sound card is the audio
// layer's silent device.
#pragma once

#include "engine/SoundPlayerEnv.h"

class RealSoundPlayerEnv : public SoundPlayerEnv {
public:
    // The one process-wide instance; it holds no state.
    static RealSoundPlayerEnv& instance();

    int64_t time(int64_t* out) override;
    audiere::SampleSource* openSampleSource(const char* fileName,
                                            audiere::FileFormat format) override;
    audiere::OutputStream* openSound(audiere::AudioDevice* device, audiere::SampleSource* source,
                                     bool streaming) override;
    audiere::AudioDevice* openDevice(const char* name, const char* parameters) override;
};
