// BufferSampleSource: frames held in memory, the source of a sound decoded whole (effects) or of
// frames a caller handed to a device.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/SampleSource.h"

class BufferSampleSource : public audiere::RefImplementation<audiere::SampleSource> {
public:
    // The bytes hold whole frames of channelCount samples of the format.
    BufferSampleSource(std::vector<uint8_t> bytes, int channelCount, int sampleRate,
                       audiere::SampleFormat sampleFormat);

    void getFormat(int& channelCount, int& sampleRate,
                   audiere::SampleFormat& sampleFormat) override;
    int read(int frameCount, void* buffer) override;
    void reset() override { position_ = 0; }
    bool isSeekable() override { return true; }
    int getLength() override { return length_; }
    void setPosition(int position) override;
    int getPosition() override { return position_; }
    bool getRepeat() override { return repeat_; }
    void setRepeat(bool repeat) override { repeat_ = repeat; }
    int getTagCount() override { return 0; }
    const char* getTagKey(int) override { return ""; }
    const char* getTagValue(int) override { return ""; }
    const char* getTagType(int) override { return ""; }

private:
    ~BufferSampleSource() override = default;

    const std::vector<uint8_t> bytes_;
    const int channels_;
    const int rate_;
    const audiere::SampleFormat format_;
    const int frameBytes_;
    const int length_;
    int position_ = 0;
    bool repeat_ = false;
};
