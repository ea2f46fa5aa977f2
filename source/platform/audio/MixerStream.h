// MixerStream: one sound on a MixerDevice. It reads its source in chunks, resamples it to the
// device's rate (linear interpolation, the pitch shift folded into the step) and adds it, with
// its volume and pan, into the device's stereo mix.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/OutputStream.h"
#include "platform/audio/OwnedAudioPtr.h"
#include "platform/audio/SampleSource.h"

class MixerDevice;

class MixerStream : public audiere::RefImplementation<audiere::OutputStream> {
public:
    // The source's format must be playable (IsPlayableFormat).
    MixerStream(MixerDevice* device, audiere::SampleSource* source);

    void play() override;
    void stop() override;
    bool isPlaying() override;
    void reset() override;
    void setRepeat(bool repeat) override;
    bool getRepeat() override;
    void setVolume(float volume) override;
    float getVolume() override;
    void setPan(float pan) override;
    float getPan() override;
    void setPitchShift(float shift) override;
    float getPitchShift() override;
    bool isSeekable() override;
    int getLength() override;
    void setPosition(int position) override;
    int getPosition() override;

    // The device's mixing, under the device's lock: adds the next frames into the stereo sums,
    // or only moves on when sums is null. A stream that runs out stops and tells its device.
    void mixInto(float* sums, int32_t frames);

private:
    ~MixerStream() override;
    // Forgets what was read ahead and puts the source back at the frame now playing, before the
    // source is moved.
    void restart();
    // The frame at the source's read point and its index; false at the end (after one rewind
    // when repeating).
    bool fetch(float frame[2], int& index);
    bool prime();
    void end();

    audiere::OwnedAudioPtr<MixerDevice> device_;
    audiere::OwnedAudioPtr<audiere::SampleSource> source_;
    int channels_ = 1;
    int rate_ = 1;
    audiere::SampleFormat format_ = audiere::SF_S16;
    int frameBytes_ = 2;

    bool playing_ = false;
    bool repeat_ = false;
    float volume_ = 1.0f;
    float pan_ = 0.0f;
    float pitch_ = 1.0f;

    std::vector<uint8_t> chunk_;
    int chunkFrames_ = 0;
    int chunkIndex_ = 0;
    int chunkStart_ = 0;

    // Output frames lie between the current and the next source frame, phase_ of the way on.
    bool primed_ = false;
    bool hasNext_ = false;
    float current_[2] = {0, 0};
    float next_[2] = {0, 0};
    int currentIndex_ = 0;
    int nextIndex_ = 0;
    double phase_ = 0.0;
};
