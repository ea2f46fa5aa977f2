// FileAudioDevice: the device of a recording. Nothing plays by itself: the recorder advances the
// device by the frames of each video frame, and the mix of those frames is appended to a WAV
// file, so sound and picture stay in step however slowly the frames are made.
#pragma once

#include <string>
#include <vector>

#include "maths/Common.h"
#include "platform/audio/MixerDevice.h"

struct sf_private_tag;

class FileAudioDevice : public MixerDevice {
public:
    static constexpr int32_t kRate = 44100;

    // Null, with a log line, when the file cannot be made.
    static FileAudioDevice* open(const std::string& path);
    // The file device opened last, while it lives: the one the recorder's calls advance.
    static FileAudioDevice* newest() { return newest_; }

    const char* getName() override { return "file"; }
    // False once a write failed.
    [[nodiscard]] bool canAdvance();
    // Mixes the next frames and appends them to the file; 1 when they could not be written.
    Result advance(int32_t frames);

private:
    explicit FileAudioDevice(sf_private_tag* file);
    ~FileAudioDevice() override;

    static inline FileAudioDevice* newest_ = nullptr;
    sf_private_tag* file_;
    bool failed_ = false;
    std::vector<int16_t> block_;
};
