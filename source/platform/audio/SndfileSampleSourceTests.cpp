// Tests of sound file decoding: the test WAV's format and frames, seeking and repeating, and the
// files that must be refused.
#include <sndfile.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "platform/PlatformTestHelpers.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioTestHelpers.h"
#include "platform/audio/OwnedAudioPtr.h"

using audiere::OwnedAudioPtr;
using audiere::SampleSource;

namespace {

// What a source of the sawtooth reports, whatever the file's format: one channel of 16-bit
// samples at the sawtooth's rate, every frame.
void CheckSawtoothFormat(SampleSource* source) {
    int channels = 0;
    int rate = 0;
    audiere::SampleFormat format = audiere::SF_U8;
    source->getFormat(channels, rate, format);
    CHECK_EQUAL(1, channels);
    CHECK_EQUAL(kSawtoothRate, rate);
    CHECK_EQUAL(audiere::SF_S16, format);
    CHECK_EQUAL(kSawtoothFrames, source->getLength());
}

struct SndfileSampleSourceFixture : public TestFixture {
    OwnedAudioPtr<SampleSource> source;
    void setUp() override {
        source.assign(AdrOpenSampleSource(SawtoothWavPath().c_str(), audiere::FF_AUTODETECT));
    }
};

}  // namespace

TEST_F(SndfileSampleSource, DecodesFormatAndEveryFrame) {
    CHECK(source);
    CheckSawtoothFormat(source.get());
    CHECK_EQUAL(1, source->isSeekable());
    const std::vector<int16_t> samples = ReadAllSamples(source.get());
    CHECK_EQUAL(kSawtoothFrames, static_cast<int32_t>(samples.size()));
    for (size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] != SawtoothSample(static_cast<int32_t>(i))) {
            CHECK_EQUAL(SawtoothSample(static_cast<int32_t>(i)), samples[i]);
            break;
        }
    }
    CHECK_EQUAL(kSawtoothFrames, source->getPosition());
}

TEST_F(SndfileSampleSource, SeeksRepeatsAndResets) {
    CHECK(source);
    int16_t frames[100] = {};
    source->setPosition(1000);
    CHECK_EQUAL(1000, source->getPosition());
    CHECK_EQUAL(24, source->read(100, frames));
    CHECK_EQUAL(SawtoothSample(1000), frames[0]);
    CHECK_EQUAL(0, source->read(100, frames));

    // A repeating source goes on from its first frame.
    source->setRepeat(true);
    CHECK_EQUAL(1, source->getRepeat());
    source->setPosition(1000);
    CHECK_EQUAL(100, source->read(100, frames));
    CHECK_EQUAL(SawtoothSample(1023), frames[23]);
    CHECK_EQUAL(SawtoothSample(0), frames[24]);
    CHECK_EQUAL(76, source->getPosition());

    // Positions beyond either end are kept inside the source.
    source->setPosition(-5);
    CHECK_EQUAL(0, source->getPosition());
    source->setPosition(5000);
    CHECK_EQUAL(kSawtoothFrames, source->getPosition());
    source->reset();
    CHECK_EQUAL(0, source->getPosition());
}

// Missing, empty, cut short and non-audio files open as no source, with a log line.
TEST_F(SndfileSampleSource, RefusesBadFiles) {
    ScratchFolder folder(L"audio");
    CHECK(folder.isReady());
    const std::string wav = FileBytes(SawtoothWavPath());
    CHECK(wav.size() > 44);
    struct Case {
        const wchar_t* name;
        std::string bytes;
    };
    const Case cases[] = {
        {L"empty.wav", ""},
        {L"text.wav", "This is not a sound file at all, only words.\n"},
        {L"header.wav", wav.substr(0, 20)},
        {L"noise.mp3", std::string(4096, '\x5a')},
    };
    for (const Case& c : cases) {
        CHECK(WriteFileBytes(folder.bytes(c.name), c.bytes));
        CHECK_EQUAL(static_cast<SampleSource*>(nullptr),
                    AdrOpenSampleSource(folder.bytes(c.name).c_str(), audiere::FF_AUTODETECT));
    }
    CHECK_EQUAL(static_cast<SampleSource*>(nullptr),
                AdrOpenSampleSource(folder.bytes(L"missing.wav").c_str(), audiere::FF_AUTODETECT));
    CHECK_EQUAL(static_cast<SampleSource*>(nullptr),
                AdrOpenSampleSource(nullptr, audiere::FF_AUTODETECT));
    CHECK_EQUAL(static_cast<SampleSource*>(nullptr),
                AdrOpenSampleSource("", audiere::FF_AUTODETECT));
}

// A file whose frames stop before its header says they do gives the frames it holds.
TEST_F(SndfileSampleSource, ReadsTruncatedFile) {
    ScratchFolder folder(L"audio");
    CHECK(folder.isReady());
    const std::string wav = FileBytes(SawtoothWavPath());
    constexpr size_t kHeaderBytes = 44;
    constexpr int32_t kKeptFrames = 300;
    CHECK(WriteFileBytes(folder.bytes(L"cut.wav"), wav.substr(0, kHeaderBytes + kKeptFrames * 2)));
    source.assign(AdrOpenSampleSource(folder.bytes(L"cut.wav").c_str(), audiere::FF_AUTODETECT));
    CHECK(source);
    CHECK_EQUAL(kKeptFrames, source->getLength());
    const std::vector<int16_t> samples = ReadAllSamples(source.get());
    CHECK_EQUAL(kKeptFrames, static_cast<int32_t>(samples.size()));
    CHECK_EQUAL(SawtoothSample(kKeptFrames - 1), samples.back());
}

// FLAC gives the frames back exactly; Ogg Vorbis and MP3 lose detail but keep the length and
// the loudness.
TEST_F(SndfileSampleSource, DecodesFlacVorbisAndMp3) {
    ScratchFolder folder(L"audioFormats");
    CHECK(folder.isReady());
    struct Case {
        const wchar_t* name;
        int format;
        bool lossless;
    };
    const Case cases[] = {
        {L"sawtooth.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, true},
        {L"sawtooth.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, false},
        {L"sawtooth.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, false},
    };
    for (const Case& c : cases) {
        const std::string path = folder.bytes(c.name);
        CHECK(WriteSawtoothAs(path, c.format));
        source.assign(AdrOpenSampleSource(path.c_str(), audiere::FF_AUTODETECT));
        CHECK(source);
        CheckSawtoothFormat(source.get());
        const std::vector<int16_t> samples = ReadAllSamples(source.get());
        CHECK_EQUAL(kSawtoothFrames, static_cast<int32_t>(samples.size()));
        int32_t wrong = 0;
        int32_t peak = 0;
        for (int32_t i = 0; i < static_cast<int32_t>(samples.size()); ++i) {
            if (samples[i] != SawtoothSample(i)) ++wrong;
            peak = std::max(peak, std::abs(static_cast<int32_t>(samples[i])));
        }
        if (c.lossless) CHECK_EQUAL(0, wrong);
        CHECK(peak > 2000);
    }
}
