// MixerDevice: the streams, the mix and the callbacks every device of this layer shares.
#include "platform/audio/MixerDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/BufferSampleSource.h"
#include "platform/audio/MixerStream.h"

namespace {

// Frames mixed at a time, which bounds the sums the device keeps.
constexpr int32_t kMixBlockFrames = 1024;

// Rounds, then clips: a sum of 40000 becomes 32767, where a plain cast to 16 bits would wrap to
// -25536.
int16_t ClippedSample(float sum) {
    return static_cast<int16_t>(std::clamp(std::lrint(sum), -32768L, 32767L));
}

}  // namespace

MixerDevice::MixerDevice(int32_t rate) : rate_(rate) {
    sums_.resize(static_cast<size_t>(kMixBlockFrames) * kChannels);
}

// Every stream holds a reference to its device, so none is left; callbacks are released here.
MixerDevice::~MixerDevice() = default;

void MixerDevice::attach(MixerStream* stream) {
    streams_.push_back(stream);
}

// Both lists hold bare pointers, so a stream must leave both before it is gone; one left in the
// ended list would reach the callbacks dangling.
void MixerDevice::detach(MixerStream* stream) {
    std::erase(streams_, stream);
    std::erase(ended_, stream);
}

// Only queues the stream. This is called while mix walks the stream list, and a callback run there
// could release a stream and change that list.
void MixerDevice::streamEnded(MixerStream* stream) {
    ended_.push_back(stream);
}

void MixerDevice::mix(int16_t* out, int32_t frames) {
    for (int32_t done = 0; done < frames; done += kMixBlockFrames) {
        // 2,500 frames are mixed as 1,024, 1,024 and 452.
        const int32_t block = std::min(kMixBlockFrames, frames - done);
        if (out == nullptr) {
            for (MixerStream* stream : streams_) stream->mixInto(nullptr, block);
            continue;
        }
        std::fill(sums_.begin(), sums_.end(), 0.0f);
        for (MixerStream* stream : streams_) stream->mixInto(sums_.data(), block);
        int16_t* target = out + static_cast<size_t>(done) * kChannels;
        // Clipping waits until all streams are added, so loud streams of opposite sign can still
        // cancel out.
        for (int32_t i = 0; i < block * kChannels; ++i) target[i] = ClippedSample(sums_[i]);
    }
}

void MixerDevice::update() {
    auto guard = lock();
    // Catching up first lets streams that end in the elapsed time be reported by this same update.
    keepTime();
    // Takes the queue away before any callback runs; a stream that ends during the callbacks waits
    // for the next update.
    const std::vector<MixerStream*> ended = std::move(ended_);
    ended_.clear();
    // The copy keeps the loop valid, and its callbacks alive, when one of them registers or
    // unregisters. A callback removed midway still hears of the remaining streams in this round.
    const std::vector<audiere::OwnedAudioPtr<audiere::Callback>> callbacks = callbacks_;
    for (MixerStream* stream : ended) {
        // A callback may have released a stream that ended after its own.
        if (std::find(streams_.begin(), streams_.end(), stream) == streams_.end()) continue;
        for (const auto& callback : callbacks) callback->streamStopped(stream);
    }
}

audiere::OutputStream* MixerDevice::openStream(audiere::SampleSource* source) {
    if (source == nullptr) return nullptr;
    int channels = 0;
    int rate = 0;
    audiere::SampleFormat format = audiere::SF_S16;
    source->getFormat(channels, rate, format);
    // MixerStream relies on a playable format, so others are refused before one is made.
    if (!audiere::IsPlayableFormat(channels, rate, format)) return nullptr;
    return new MixerStream(this, source);
}

audiere::OutputStream* MixerDevice::openBuffer(void* samples, int frameCount, int channelCount,
                                               int sampleRate, audiere::SampleFormat sampleFormat) {
    if (samples == nullptr || frameCount <= 0 ||
        !audiere::IsPlayableFormat(channelCount, sampleRate, sampleFormat)) {
        return nullptr;
    }
    const auto* bytes = static_cast<const uint8_t*>(samples);
    const size_t size = static_cast<size_t>(frameCount) * channelCount *
                        audiere::SampleSizeFromFormat(sampleFormat);
    // The samples are copied, so the caller may free its buffer on return. This reference keeps
    // the source alive until the stream holds its own.
    const audiere::OwnedAudioPtr<audiere::SampleSource> held(new BufferSampleSource(
        std::vector<uint8_t>(bytes, bytes + size), channelCount, sampleRate, sampleFormat));
    return openStream(held.get());
}

void MixerDevice::registerCallback(audiere::Callback* callback) {
    if (callback == nullptr) return;
    auto guard = lock();
    callbacks_.emplace_back(callback);
}

void MixerDevice::unregisterCallback(audiere::Callback* callback) {
    auto guard = lock();
    // Removes every registration of the callback; one registered twice is called twice per ended
    // stream until then.
    std::erase_if(callbacks_, [&](const auto& held) { return held.get() == callback; });
}

void MixerDevice::clearCallbacks() {
    auto guard = lock();
    callbacks_.clear();
}
