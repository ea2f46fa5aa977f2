// Tests of the file device: what is played on it is mixed, frame for frame, into a WAV file
// that it advances only when told, and a device without a file is refused.
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "platform/PlatformTestHelpers.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioTestHelpers.h"
#include "platform/audio/OwnedAudioPtr.h"

using audiere::AudioDevice;
using audiere::OutputStream;
using audiere::OwnedAudioPtr;
using audiere::SampleSource;

struct FileAudioDeviceFixture : public TestFixture {
    ScratchFolder folder{L"fileAudioDevice"};
    OwnedAudioPtr<SampleSource> sawtooth;
    OwnedAudioPtr<AudioDevice> device;

    void setUp() override {
        sawtooth.assign(AdrOpenSampleSource(SawtoothWavPath().c_str(), audiere::FF_AUTODETECT));
        AdrSetFileDevicePathname(recording().c_str());
        device.assign(AdrOpenDevice("file", ""));
    }
    void tearDown() override { AdrSetFileDevicePathname(""); }

    [[nodiscard]] std::string recording() const { return folder.bytes(L"recording.wav"); }

    OutputStream* openSawtooth(bool streaming) {
        return AdrOpenSound(device.get(), sawtooth.get(), streaming);
    }

    // Closes the device, which finishes the file, and reads the file back.
    std::vector<int16_t> recordedSamples() {
        device.reset();
        OwnedAudioPtr<SampleSource> written(
            AdrOpenSampleSource(recording().c_str(), audiere::FF_AUTODETECT));
        if (!written) return {};
        int channels = 0;
        int rate = 0;
        audiere::SampleFormat format = audiere::SF_U8;
        written->getFormat(channels, rate, format);
        CHECK_EQUAL(2, channels);
        CHECK_EQUAL(44100, rate);
        return ReadAllSamples(written.get());
    }
};

namespace {

// The first frame whose left or right sample is not the expected one, or -1.
template <class Expected>
int32_t FirstWrongFrame(const std::vector<int16_t>& samples, Expected expected) {
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
        const auto frame = static_cast<int32_t>(i / 2);
        int16_t left = 0;
        int16_t right = 0;
        expected(frame, left, right);
        if (samples[i] != left || samples[i + 1] != right) return frame;
    }
    return -1;
}

}  // namespace

// Two streams of one sound, started 100 frames apart, play each at its own position; the pan
// of the first takes half of its left channel.
TEST_F(FileAudioDevice, MixesStreamsIntoTheFile) {
    CHECK(sawtooth);
    CHECK(device);
    CHECK_EQUAL("file", device->getName());
    CHECK_EQUAL(1, AdrCanAdvanceFileDevice());
    OwnedAudioPtr<OutputStream> first(openSawtooth(false));
    OwnedAudioPtr<OutputStream> second(openSawtooth(false));
    CHECK(first && second);
    first->setPan(0.5f);
    first->play();
    AdrAdvanceFileDevice(100);
    second->play();
    AdrAdvanceFileDevice(1400);
    CHECK_EQUAL(0, first->isPlaying());
    first.reset();
    second.reset();
    const std::vector<int16_t> samples = recordedSamples();
    CHECK_EQUAL(2 * 1500, static_cast<int32_t>(samples.size()));
    CHECK_EQUAL(-1, FirstWrongFrame(samples, [](int32_t frame, int16_t& left, int16_t& right) {
        left = static_cast<int16_t>(SawtoothSample(frame) / 2 + SawtoothSample(frame - 100));
        right = static_cast<int16_t>(SawtoothSample(frame) + SawtoothSample(frame - 100));
    }));
}

// Music streams from its source, from where it was put.
TEST_F(FileAudioDevice, StreamsFromThePosition) {
    CHECK(device);
    OwnedAudioPtr<OutputStream> music(openSawtooth(true));
    CHECK(music);
    music->setPosition(1000);
    CHECK_EQUAL(1000, music->getPosition());
    music->setVolume(0.5f);
    music->play();
    AdrAdvanceFileDevice(40);
    CHECK_EQUAL(0, music->isPlaying());
    music.reset();
    const std::vector<int16_t> samples = recordedSamples();
    CHECK_EQUAL(2 * 40, static_cast<int32_t>(samples.size()));
    CHECK_EQUAL(-1, FirstWrongFrame(samples, [](int32_t frame, int16_t& left, int16_t& right) {
        left = right = static_cast<int16_t>(SawtoothSample(1000 + frame) / 2);
    }));
}

TEST_F(FileAudioDevice, RefusedWithoutAFile) {
    device.reset();
    CHECK_EQUAL(0, AdrCanAdvanceFileDevice());
    // Advancing no device does nothing.
    AdrAdvanceFileDevice(100);
    const AudioDevice* none = nullptr;
    AdrSetFileDevicePathname("");
    CHECK_EQUAL(none, AdrOpenDevice("file", ""));
    AdrSetFileDevicePathname(folder.bytes(L"missing/folder/recording.wav").c_str());
    CHECK_EQUAL(none, AdrOpenDevice("file", ""));
    CHECK_EQUAL(0, AdrCanAdvanceFileDevice());
}
