// AudioLibrary: the entry points of the audio layer.
#include "platform/audio/AudioLibrary.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/AudioLog.h"
#include "platform/audio/BufferSampleSource.h"
#include "platform/audio/FileAudioDevice.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OwnedAudioPtr.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/audio/SndfileSampleSource.h"

namespace {

// A sound decoded whole is an effect of a few seconds; ten minutes of frames is a mistaken or
// hostile file, not an effect, and would take hundreds of megabytes.
constexpr int kMaxBufferedSeconds = 600;
constexpr int kDecodeBlockFrames = 4096;

// The file the next file device writes; set by the recorder before it opens the device.
std::string& FileDevicePath() {
    static std::string path;
    return path;
}

// The whole source from its first frame, or false when it is longer than a buffered sound may
// be. The source is left at its first frame and as it repeated.
bool DecodeWhole(audiere::SampleSource* source, int channels, int rate,
                 audiere::SampleFormat format, std::vector<uint8_t>& bytes) {
    const size_t frameBytes = static_cast<size_t>(channels) * SampleSizeFromFormat(format);
    const size_t maxFrames = static_cast<size_t>(kMaxBufferedSeconds) * rate;
    const bool repeat = source->getRepeat();
    source->setRepeat(false);
    source->reset();
    size_t frames = 0;
    bool fits = true;
    for (;;) {
        bytes.resize((frames + kDecodeBlockFrames) * frameBytes);
        const int got = source->read(kDecodeBlockFrames, bytes.data() + frames * frameBytes);
        if (got <= 0) break;
        frames += static_cast<size_t>(got);
        if (frames > maxFrames) {
            fits = false;
            break;
        }
    }
    bytes.resize(frames * frameBytes);
    source->reset();
    source->setRepeat(repeat);
    return fits;
}

}  // namespace

audiere::AudioDevice* AdrOpenDevice(const char* name, const char* /*parameters*/) {
    const std::string wanted = name == nullptr ? "" : name;
    if (wanted == "file") return FileAudioDevice::open(FileDevicePath());
    if (wanted == "null") return new NullAudioDevice();
    if (!wanted.empty()) {
        LogAudioLine("Unknown audio device: " + wanted + "\n");
        return nullptr;
    }
    std::string error;
    if (SdlAudioDevice* device = SdlAudioDevice::open(error)) return device;
    LogAudioLine("Warning: no audio device could be opened (" + error +
                 "); sound plays on the null device\n");
    return new NullAudioDevice();
}

audiere::SampleSource* AdrOpenSampleSource(const char* fileName, audiere::FileFormat /*format*/) {
    // libsndfile tells the formats apart by their contents.
    return SndfileSampleSource::open(fileName);
}

audiere::OutputStream* AdrOpenSound(audiere::AudioDevice* device, audiere::SampleSource* source,
                                    bool streaming) {
    if (device == nullptr || source == nullptr) return nullptr;
    if (streaming) return device->openStream(source);
    int channels = 0;
    int rate = 0;
    audiere::SampleFormat format = audiere::SF_S16;
    source->getFormat(channels, rate, format);
    if (!audiere::IsPlayableFormat(channels, rate, format)) return nullptr;
    std::vector<uint8_t> bytes;
    if (!DecodeWhole(source, channels, rate, format, bytes)) {
        LogAudioLine("Sound too long to hold in memory; it is not played\n");
        return nullptr;
    }
    // Held while the stream is made, so a device that refuses it does not leak it.
    const audiere::OwnedAudioPtr<audiere::SampleSource> held(
        new BufferSampleSource(std::move(bytes), channels, rate, format));
    return device->openStream(held.get());
}

void AdrSetFileDevicePathname(const char* path) {
    FileDevicePath() = path == nullptr ? "" : path;
}

int AdrCanAdvanceFileDevice() {
    FileAudioDevice* device = FileAudioDevice::newest();
    return device != nullptr && device->canAdvance() ? 1 : 0;
}

void AdrAdvanceFileDevice(int frames) {
    if (FileAudioDevice* device = FileAudioDevice::newest()) device->advance(frames);
}
