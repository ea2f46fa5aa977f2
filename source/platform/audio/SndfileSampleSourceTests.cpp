// Tests of sound file decoding: the test WAV's format and frames, seeking and repeating, and the
// files that must be refused.
#include <sndfile.h>
#include <unistd.h>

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

// Missing, empty and non-audio files open as no source, with a log line, and so does an Ogg file
// cut short, which the decoder refuses (leaking a block of its own, which the leak checker is
// told of).
TEST_F(SndfileSampleSource, RefusesBadFiles) {
    ScratchFolder folder(L"audio");
    CHECK(folder.isReady());
    const std::string wav = FileBytes(SawtoothWavPath());
    CHECK(wav.size() > 44);
    CHECK(WriteSawtoothAs(folder.bytes(L"whole.ogg"), SF_FORMAT_OGG | SF_FORMAT_VORBIS, 8));
    const std::string ogg = FileBytes(folder.bytes(L"whole.ogg"));
    CHECK(ogg.size() > 1000);
    struct Case {
        const wchar_t* name;
        std::string bytes;
    };
    const Case cases[] = {
        {L"empty.wav", ""},
        {L"text.wav", "This is not a sound file at all, only words.\n"},
        {L"header.wav", wav.substr(0, 20)},
        {L"noise.mp3", std::string(4096, '\x5a')},
        {L"cut.ogg", ogg.substr(0, ogg.size() / 2)},
    };
    // The MP3 decoder says on standard error what it makes of the noise.
    DescriptorCapture decoderMessages(STDERR_FILENO, folder.bytes(L"decoder-messages.txt"));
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

// A file whose frames stop before its header says they do gives the frames it holds, and its
// length and positions are those of what it holds: FLAC and MP3 keep the header's count, which
// the music's length, the seek clamp and the timeline's envelope would use.
TEST_F(SndfileSampleSource, ReadsTruncatedFiles) {
    ScratchFolder folder(L"audio");
    CHECK(folder.isReady());
    constexpr int32_t kRepeats = 24;
    struct Case {
        const wchar_t* name;
        int format;
    };
    const Case cases[] = {
        {L"cut.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        {L"cut.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16},
        {L"cut.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
        {L"cut.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III},
    };
    // The MP3 decoder says on standard error where the cut file ends.
    DescriptorCapture decoderMessages(STDERR_FILENO, folder.bytes(L"decoder-messages.txt"));
    for (const Case& c : cases) {
        const std::string path = folder.bytes(c.name);
        CHECK(WriteSawtoothAs(path, c.format, kRepeats));
        const std::string whole = FileBytes(path);
        CHECK(WriteFileBytes(path, whole.substr(0, whole.size() * 6 / 10)));
        source.assign(AdrOpenSampleSource(path.c_str(), audiere::FF_AUTODETECT));
        CHECK(source);
        const int32_t length = source->getLength();
        CHECK(length > kSawtoothFrames && length < kSawtoothFrames * kRepeats);
        const std::vector<int16_t> samples = ReadAllSamples(source.get());
        CHECK_EQUAL(length, static_cast<int32_t>(samples.size()));
        CHECK_EQUAL(length, source->getPosition());
        source->setPosition(length + 5000);
        CHECK_EQUAL(length, source->getPosition());
        int16_t frame[1] = {};
        CHECK_EQUAL(0, source->read(1, frame));
        source->setPosition(length - 1);
        CHECK_EQUAL(1, source->read(1, frame));
    }
    // The WAV keeps every sample it holds.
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

// FLAC and float files give the frames back exactly (float ones at their full scale: read as
// integers unscaled they were near silence); Ogg Vorbis and MP3 lose detail but keep the length
// and the loudness.
TEST_F(SndfileSampleSource, DecodesEveryFormat) {
    ScratchFolder folder(L"audioFormats");
    CHECK(folder.isReady());
    struct Case {
        const wchar_t* name;
        int format;
        bool lossless;
    };
    const Case cases[] = {
        {L"sawtooth.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, true},
        {L"sawtooth-float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, true},
        {L"sawtooth-double.wav", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, true},
        {L"sawtooth-float.aiff", SF_FORMAT_AIFF | SF_FORMAT_FLOAT, true},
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
