// FakeSoundPlayerEnv: the SoundPlayer tests' environment. It hands out fake audio objects and
// remembers what it was asked for since its last reset; the clock is the test's to set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/SoundPlayerEnv.h"

class FakeOutputStream;

class FakeSoundPlayerEnv : public SoundPlayerEnv {
public:
    static constexpr size_t kNameCapacity = 255;

    FakeSoundPlayerEnv() { reset(); }

    // Counts 0, no name, no records, clock 10.
    void reset();

    int64_t time(int64_t*) override { return clock; }
    // Only names ending in "mp3" open; a name longer than the buffer is kept cut.
    audiere::SampleSource* openSampleSource(const char* fileName, audiere::FileFormat) override;
    // Counts only the streams it makes: none for a missing device or source.
    audiere::OutputStream* openSound(audiere::AudioDevice* device, audiere::SampleSource* source,
                                     bool) override;
    audiere::AudioDevice* openDevice(const char*, const char*) override;

    // The records hold no reference.
    int32_t openSampleSourceCount;
    audiere::SampleSource* lastSampleSource;
    char lastFileName[kNameCapacity];
    int32_t openSoundCount;
    int32_t clock;
    FakeOutputStream* lastOutputStream;
};
