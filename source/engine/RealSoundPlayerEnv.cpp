// RealSoundPlayerEnv: the C library's clock and the audio layer.
#include "engine/RealSoundPlayerEnv.h"

#include <ctime>

#include "platform/RunningTestSuite.h"
#include "platform/audio/AudioLibrary.h"

RealSoundPlayerEnv& RealSoundPlayerEnv::instance() {
    static RealSoundPlayerEnv env;
    return env;
}

int64_t RealSoundPlayerEnv::time(int64_t* out) {
    const auto now = static_cast<int64_t>(std::time(nullptr));
    if (out != nullptr) *out = now;
    return now;
}

audiere::SampleSource* RealSoundPlayerEnv::openSampleSource(const char* fileName,
                                                            audiere::FileFormat format) {
    return AdrOpenSampleSource(fileName, format);
}

audiere::OutputStream* RealSoundPlayerEnv::openSound(audiere::AudioDevice* device,
                                                     audiere::SampleSource* source,
                                                     bool streaming) {
    return AdrOpenSound(device, source, streaming);
}

audiere::AudioDevice* RealSoundPlayerEnv::openDevice(const char* name, const char* parameters) {
    // The self-tests make many show players, on machines with or without a sound card: none of
    // them may take the card, or wait for one.
    const bool soundCard = name == nullptr || name[0] == 0;
    if (soundCard && IsRunningTestSuite()) return AdrOpenDevice("null", parameters);
    return AdrOpenDevice(name, parameters);
}
