// FileAudioDevice: the mix of a recording, appended to a WAV file as it is advanced.
#include "platform/audio/FileAudioDevice.h"

#include <sndfile.h>

#include <algorithm>

#include "platform/audio/AudioLog.h"

namespace {

// Opens a 16-bit stereo WAV file, then mixes and appends blocks of at most this many frames on
// each advance. Mixing and the failure mark are guarded by the device's lock, and the first failed
// write ends all later writing.
constexpr int32_t kBlockFrames = 4096;

}  // namespace

FileAudioDevice* FileAudioDevice::open(const std::string& path) {
    if (path.empty()) {
        LogAudioLine("Failed to open the file audio device: no file name was set\n");
        return nullptr;
    }
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = kChannels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        LogAudioLine("Failed to open the file audio device on " + path + ": " +
                     sf_strerror(nullptr) + "\n");
        return nullptr;
    }
    return new FileAudioDevice(file);
}

FileAudioDevice::FileAudioDevice(SNDFILE* file) : MixerDevice(kRate), file_(file) {
    block_.resize(static_cast<size_t>(kBlockFrames) * kChannels);
    newest_ = this;
}

FileAudioDevice::~FileAudioDevice() {
    // Only the newest device clears the mark, so releasing an older one leaves the newer in use.
    // An older device does not take the mark back.
    if (newest_ == this) newest_ = nullptr;
    sf_close(file_);
}

bool FileAudioDevice::canAdvance() {
    auto guard = lock();
    return !failed_;
}

Result FileAudioDevice::advance(int32_t frames) {
    auto guard = lock();
    for (int32_t done = 0; !failed_ && done < frames; done += kBlockFrames) {
        // 10,000 frames go out as 4,096, 4,096 and 1,808.
        const int32_t block = std::min(kBlockFrames, frames - done);
        mix(block_.data(), block);
        // A short write counts as failure too, and the mark is never reset.
        failed_ = sf_writef_short(file_, block_.data(), block) != block;
        if (failed_) LogAudioLine("Failed to write the recording's sound file\n");
    }
    return failed_ ? 1 : Ok;
}
