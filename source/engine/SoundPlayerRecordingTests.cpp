// Tests of the SoundPlayer on the real environment: music and an effect recorded through the
// file device, frame for frame, the envelope of real 16-bit music, and music files that cannot
// be had. The test sound is copied into a folder of its own under the data directory's sound
// folder, where the player looks for sounds.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "engine/SoundPlayer.h"
#include "platform/DataDirectory.h"
#include "platform/PlatformTestHelpers.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioTestHelpers.h"
#include "platform/audio/OwnedAudioPtr.h"
#include "values/SymbolTable.h"

struct SoundPlayerRecordingFixture : public TestFixture {
    // The sounds' folder, named for the sound folder; removed with everything in it.
    std::wstring folderName = L"unitTest-" + std::to_wstring(getpid());
    std::wstring folder = std::wstring(DataDirectory()) + L"/sound/" + folderName;
    ScratchFolder scratch{L"soundPlayerRecording"};
    SoundPlayer* player = nullptr;

    void setUp() override {
        std::error_code error;
        std::filesystem::create_directories(BytesFromUtf8Wcs(folder), error);
        std::filesystem::copy_file(SawtoothWavPath(), BytesFromUtf8Wcs(folder + L"/Sawtooth.wav"),
                                   error);
    }
    void tearDown() override {
        deleteSoundPlayer(player);
        std::error_code error;
        std::filesystem::remove_all(BytesFromUtf8Wcs(folder), error);
    }

    [[nodiscard]] const Symbol* sound(const wchar_t* file) const {
        return internSymbol((folderName + L"/" + file).c_str());
    }
};

namespace {

// What the mixer makes of the frames of two sounds: the sums of float products, rounded.
int16_t Mixed(float firstGain, int32_t firstFrame, float secondGain, int32_t secondFrame) {
    float sum = firstGain * static_cast<float>(SawtoothSample(firstFrame));
    sum += secondGain * static_cast<float>(SawtoothSample(secondFrame));
    return static_cast<int16_t>(std::lrint(sum));
}

}  // namespace

// The music at its volume of 0.3 in both channels, and from frame 100 on an effect at half
// volume panned full left.
TEST_F(SoundPlayerRecording, MusicAndEffectsAreRecordedIntoTheFile) {
    CHECK(scratch.isReady());
    const std::wstring recording = scratch.join(L"show.wav");
    player = newSoundPlayer(true, recording.c_str());
    CHECK(player->canAdvanceRecording());
    player->setMusic(sound(L"Sawtooth.wav"));
    // 1,024 frames at 24.5 frames a Tu.
    CHECK_EQUAL(41, player->musicLength());
    player->playFrom(0);
    CHECK_EQUAL(0, player->advanceRecording(100));
    player->playEffect(sound(L"Sawtooth.wav"), 0.5f, 1.0f, -1.0f, false, 0);
    CHECK_EQUAL(1, player->countPlayingEffects());
    CHECK_EQUAL(0, player->advanceRecording(1100));
    CHECK_EQUAL(0, player->countPlayingEffects());
    deleteSoundPlayer(player);
    player = nullptr;
    CHECK_EQUAL(0, AdrCanAdvanceFileDevice());

    audiere::OwnedAudioPtr<audiere::SampleSource> written(
        AdrOpenSampleSource(BytesFromUtf8Wcs(recording).c_str(), audiere::FF_AUTODETECT));
    CHECK(written);
    const std::vector<int16_t> samples = ReadAllSamples(written.get());
    CHECK_EQUAL(2 * 1200, static_cast<int32_t>(samples.size()));
    int32_t wrongFrame = -1;
    for (int32_t frame = 0; frame < 1200 && wrongFrame < 0; ++frame) {
        const int16_t left = Mixed(0.3f, frame, 0.5f, frame - 100);
        const int16_t right = Mixed(0.3f, frame, 0.0f, frame - 100);
        if (samples[2 * frame] != left || samples[2 * frame + 1] != right) wrongFrame = frame;
    }
    CHECK_EQUAL(-1, wrongFrame);
}

// Peak to peak of each bucket of 100 frames (441 buckets a second), from Tu 2 (frame 49) on,
// while the music is stopped; buckets past the music's end stay 0. The player records, so that
// the music it starts at the end is heard on no sound card.
TEST_F(SoundPlayerRecording, EnvelopeOfSixteenBitMusic) {
    CHECK(scratch.isReady());
    player = newSoundPlayer(true, scratch.join(L"envelope.wav").c_str());
    player->setMusic(sound(L"Sawtooth.wav"));
    CHECK_EQUAL(41, player->musicLength());
    uint8_t buffer[12];
    for (int pass = 0; pass < 2; ++pass) {
        std::memset(buffer, 0x77, sizeof buffer);
        CHECK_EQUAL(0, player->readRecordedAudio(2, 441, buffer, sizeof buffer));
        for (int32_t bucket = 0; bucket < 12; ++bucket) {
            int32_t low = 0;
            int32_t high = 0;
            const int32_t first = 49 + 100 * bucket;
            if (first + 100 <= kSawtoothFrames) {
                low = high = SawtoothSample(first);
                for (int32_t frame = first; frame < first + 100; ++frame) {
                    low = std::min<int32_t>(low, SawtoothSample(frame));
                    high = std::max<int32_t>(high, SawtoothSample(frame));
                }
            }
            CHECK_EQUAL((high - low) / 256, buffer[bucket]);
        }
    }
    player->play();
    CHECK_EQUAL(1, player->readRecordedAudio(2, 441, buffer, sizeof buffer));
}

// A missing, empty or non-audio music file is silence: no length, nothing to measure, and the
// player goes on.
TEST_F(SoundPlayerRecording, MusicThatCannotBeHadIsSilence) {
    CHECK(WriteFileBytes(BytesFromUtf8Wcs(folder + L"/empty.wav"), ""));
    CHECK(WriteFileBytes(BytesFromUtf8Wcs(folder + L"/words.mp3"), "no sound in here\n"));
    player = newSoundPlayer(false, nullptr);
    player->play();
    // The MP3 decoder says on standard error what it makes of the words.
    DescriptorCapture decoderMessages(STDERR_FILENO,
                                      BytesFromUtf8Wcs(folder + L"/decoder-messages.txt"));
    for (const wchar_t* file : {L"missing.wav", L"empty.wav", L"words.mp3"}) {
        CHECK_EQUAL(0, player->setMusic(sound(file)));
        CHECK_EQUAL(0, player->musicLength());
        player->playEffect(sound(file), 1.0f, 1.0f, 0.0f, true, 0);
        CHECK_EQUAL(0, player->countPlayingEffects());
    }
    uint8_t buffer[4] = {1, 2, 3, 4};
    player->pause();
    CHECK_EQUAL(0, player->readRecordedAudio(0, 10, buffer, sizeof buffer));
    CHECK_EQUAL(0, buffer[3]);
}

// A recording whose file cannot be made records nothing; the player still plays its part and,
// when deleted, gives up waiting for the file device after a second.
TEST_F_NUMBERED(SoundPlayerRecording, RecordingWithoutAFileGivesUp, 1) {
    CHECK(scratch.isReady());
    const std::wstring recording = scratch.join(L"missing/show.wav");
    player = newSoundPlayer(true, recording.c_str());
    CHECK_EQUAL(0, player->canAdvanceRecording());
    // The music is read (its length is known) but has no device to play on.
    player->setMusic(sound(L"Sawtooth.wav"));
    player->playFrom(0);
    CHECK_EQUAL(41, player->musicLength());
    player->playEffect(sound(L"Sawtooth.wav"), 1.0f, 1.0f, 0.0f, true, 0);
    CHECK_EQUAL(0, player->countPlayingEffects());
    CHECK_EQUAL(0, player->advanceRecording(100));
    CHECK_EQUAL(0, std::filesystem::exists(BytesFromUtf8Wcs(recording)));
}
