// SndfileSampleSource: the frames of a sound file, decoded by libsndfile as signed 16-bit (float
// files at their full scale). Its length is the number of frames the file delivers, which for a
// file cut short is less than its header says.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/SampleSource.h"

struct sf_private_tag;

class SndfileSampleSource : public audiere::RefImplementation<audiere::SampleSource> {
public:
    // Null, with a log line, when the file does not open as sound or its format is beyond what
    // the mixer can play.
    static SndfileSampleSource* open(const char* fileName);

    void getFormat(int& channelCount, int& sampleRate,
                   audiere::SampleFormat& sampleFormat) override;
    int read(int frameCount, void* buffer) override;
    void reset() override { setPosition(0); }
    bool isSeekable() override { return seekable_; }
    int getLength() override { return length_; }
    void setPosition(int position) override;
    int getPosition() override;
    bool getRepeat() override;
    void setRepeat(bool repeat) override;
    int getTagCount() override { return static_cast<int>(tags_.size()); }
    const char* getTagKey(int index) override;
    const char* getTagValue(int index) override;
    const char* getTagType(int index) override;

private:
    struct Tag {
        const char* key;
        std::string value;
    };

    SndfileSampleSource(sf_private_tag* file, int channels, int rate, int length, bool seekable,
                        bool floats);
    ~SndfileSampleSource() override;
    void readTags();
    // The caller holds the lock.
    int readOnce(int frameCount, int16_t* buffer);

    // The player reads a source (its length, its envelope) while the mixer's thread plays it.
    std::mutex mutex_;
    sf_private_tag* file_;
    const int channels_;
    const int rate_;
    const int length_;
    const bool seekable_;
    const bool floats_;  // float or double samples, read as floats and scaled
    std::vector<float> floatBlock_;
    int position_ = 0;
    bool repeat_ = false;
    std::string container_;
    std::vector<Tag> tags_;
};
