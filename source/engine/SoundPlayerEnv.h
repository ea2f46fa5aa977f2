// SoundPlayerEnv: everything a SoundPlayer takes from the outside world, so that the self-tests
// can hand it fake audio objects and a clock of their own.
#pragma once

#include <cstdint>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/OutputStream.h"
#include "platform/audio/SampleSource.h"

class SoundPlayerEnv {
public:
    virtual ~SoundPlayerEnv() = default;

    // Seconds since the epoch; the pointer, when given, receives them too.
    virtual int64_t time(int64_t* out) = 0;
    // Objects come back with a count of 0, or null when they cannot be opened.
    virtual audiere::SampleSource* openSampleSource(const char* fileName,
                                                    audiere::FileFormat format) = 0;
    virtual audiere::OutputStream* openSound(audiere::AudioDevice* device,
                                             audiere::SampleSource* source, bool streaming) = 0;
    virtual audiere::AudioDevice* openDevice(const char* name, const char* parameters) = 0;
};
