// MixerDevice: the part every device of this layer shares. It keeps its streams, mixes them into
// signed 16-bit stereo frames at its rate when its subclass asks (the sound card's thread, the
// null device's clock, the file device's caller), and tells callbacks of streams that ended.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/OwnedAudioPtr.h"

class MixerStream;

class MixerDevice : public audiere::RefImplementation<audiere::AudioDevice> {
public:
    static constexpr int32_t kChannels = 2;

    void update() override;
    audiere::OutputStream* openStream(audiere::SampleSource* source) override;
    audiere::OutputStream* openBuffer(void* samples, int frameCount, int channelCount,
                                      int sampleRate, audiere::SampleFormat sampleFormat) override;
    void registerCallback(audiere::Callback* callback) override;
    void unregisterCallback(audiere::Callback* callback) override;
    void clearCallbacks() override;

    [[nodiscard]] int32_t rate() const { return rate_; }

    // For the streams. Every change or query of a stream holds the lock and first lets the
    // device catch up (keepTime), so a stream's state is that of the moment it is asked.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> lock() { return std::unique_lock(mutex_); }
    virtual void keepTime() {}
    void attach(MixerStream* stream);
    void detach(MixerStream* stream);
    void streamEnded(MixerStream* stream);

protected:
    explicit MixerDevice(int32_t rate);
    ~MixerDevice() override;
    // Mixes the next frames of every playing stream into out (stereo, interleaved), or only moves
    // the streams on when out is null. The caller holds the lock.
    void mix(int16_t* out, int32_t frames);

private:
    // Recursive: a callback called from update may use its stream.
    std::recursive_mutex mutex_;
    const int32_t rate_;
    std::vector<MixerStream*> streams_;
    std::vector<MixerStream*> ended_;
    std::vector<audiere::OwnedAudioPtr<audiere::Callback>> callbacks_;
    std::vector<float> sums_;
};
