// FakeSoundPlayerEnv: the SoundPlayer tests' environment.
#include "engine/FakeSoundPlayerEnv.h"

#include <cstring>

#include "platform/audio/FakeAudioObjects.h"

// Stands in for the audio device with fake objects and records each request, so a test can check
// what was opened. The openers hand out new objects, and the counters, last name and last pointers
// hold until reset.
void FakeSoundPlayerEnv::reset() {
    openSoundCount = 0;
    openSampleSourceCount = 0;
    std::memset(lastFileName, 0, sizeof lastFileName);
    lastOutputStream = nullptr;
    lastSampleSource = nullptr;
    clock = 10;
}

audiere::SampleSource* FakeSoundPlayerEnv::openSampleSource(const char* fileName,
                                                            audiere::FileFormat) {
    std::strncpy(lastFileName, fileName, kNameCapacity - 1);
    lastFileName[kNameCapacity - 1] = 0;
    ++openSampleSourceCount;
    const size_t length = std::strlen(fileName);
    // The length test keeps the pointer inside short names: "a.mp3" has length 5 and compares from
    // offset 2. A refused name is still counted and recorded, while lastSampleSource keeps its
    // earlier value.
    if (length < 3 || std::strcmp(fileName + length - 3, "mp3") != 0) return nullptr;
    lastSampleSource = new FakeSampleSource();
    return lastSampleSource;
}

audiere::OutputStream* FakeSoundPlayerEnv::openSound(audiere::AudioDevice* device,
                                                     audiere::SampleSource* source, bool) {
    if (device == nullptr || source == nullptr) return nullptr;
    ++openSoundCount;
    lastOutputStream = new FakeOutputStream(source);
    return lastOutputStream;
}

audiere::AudioDevice* FakeSoundPlayerEnv::openDevice(const char*, const char*) {
    return new FakeAudioDevice();
}
