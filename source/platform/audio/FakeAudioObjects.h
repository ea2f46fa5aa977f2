// FakeAudioObjects: the audio objects of the SoundPlayer tests. They play nothing and give
// canned answers; the output stream counts its calls and plays only when a test says so.
#pragma once

#include <cstdint>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/OutputStream.h"
#include "platform/audio/SampleSource.h"

class FakeAudioDevice : public audiere::RefImplementation<audiere::AudioDevice> {
public:
    void update() override {}
    audiere::OutputStream* openStream(audiere::SampleSource*) override { return nullptr; }
    audiere::OutputStream* openBuffer(void*, int, int, int, audiere::SampleFormat) override {
        return nullptr;
    }
    const char* getName() override { return ""; }
    void registerCallback(audiere::Callback*) override {}
    void unregisterCallback(audiere::Callback*) override {}
    void clearCallbacks() override {}
};

// Two channels of unsigned 8-bit frames at 8,192 a second, 42 s long, that read as nothing.
class FakeSampleSource : public audiere::RefImplementation<audiere::SampleSource> {
public:
    static constexpr int kRate = 8192;
    static constexpr int kLength = 344064;

    void getFormat(int& channelCount, int& sampleRate,
                   audiere::SampleFormat& sampleFormat) override;
    int read(int, void*) override { return 0; }
    void reset() override {}
    bool isSeekable() override { return false; }
    int getLength() override { return kLength; }
    void setPosition(int) override {}
    int getPosition() override { return 0; }
    bool getRepeat() override { return false; }
    void setRepeat(bool) override {}
    int getTagCount() override { return 0; }
    const char* getTagKey(int) override { return ""; }
    const char* getTagValue(int) override { return ""; }
    const char* getTagType(int) override { return ""; }
};

class FakeOutputStream : public audiere::RefImplementation<audiere::OutputStream> {
public:
    // Longer than any FakeSampleSource: the stream does not ask its source.
    static constexpr int kLength = 1320000;

    explicit FakeOutputStream(audiere::SampleSource* streamSource);

    // Forgets the calls, the position, the source and the playing mark.
    void clear();

    void play() override { ++playCount; }
    void stop() override { ++stopCount; }
    bool isPlaying() override { return playing; }
    void reset() override {}
    void setRepeat(bool) override {}
    bool getRepeat() override { return false; }
    void setVolume(float) override {}
    float getVolume() override { return 1.0f; }
    void setPan(float) override {}
    float getPan() override { return 0.0f; }
    void setPitchShift(float) override {}
    float getPitchShift() override { return 1.0f; }
    bool isSeekable() override { return true; }
    int getLength() override { return kLength; }
    // Kept as given, beyond the length too.
    void setPosition(int newPosition) override { position = newPosition; }
    int getPosition() override { return position; }

    int32_t stopCount = 0;
    int32_t playCount = 0;
    int32_t position = 0;
    // What isPlaying answers; only tests set it.
    bool playing = false;
    // Not owned, no reference taken.
    audiere::SampleSource* source = nullptr;
};
