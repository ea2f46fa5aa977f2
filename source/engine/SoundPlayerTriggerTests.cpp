// Tests of the SoundPlayer beyond its named-effect cases: recycling the instance that played
// longest, the spacing of triggers of a busy sound, names that would leave the sound folder,
// seeks past either end of the music, pausing, the envelope's refusals, and shell sounds.
#include <cstring>

#include "CppUnitLite/TestHarness.h"
#include "engine/SoundPlayerFixture.h"
#include "maths/RandomGenerator8.h"
#include "maths/Vec3.h"
#include "platform/audio/FakeAudioObjects.h"
#include "simulation/FakeSimulator.h"
#include "simulation/SoundDefRef.h"

TEST_F(SoundPlayer, FullSoundRecyclesTheInstanceFurthestAlong) {
    soundPlayer->play();
    constexpr int32_t kStreamsPerName = 20;
    FakeOutputStream* streams[kStreamsPerName] = {};
    for (int32_t i = 0; i < kStreamsPerName; ++i) {
        effect(L"squeakywheel.mp3");
        streams[i] = env.lastOutputStream;
        CHECK(streams[i] != nullptr);
        streams[i]->playing = true;
        streams[i]->position = (i * 7) % kStreamsPerName * 100;
    }
    constexpr int32_t kFurthest = 17;  // (17 * 7) % 20 = 19, the largest position
    env.reset();
    soundPlayer->playEffect(internSymbol(L"squeakywheel.mp3"), 1.0f, 1.0f, 0.0f, false, 0);
    effect(L"squeakywheel.mp3");
    CHECK_EQUAL(0, env.openSoundCount);
    for (int32_t i = 0; i < kStreamsPerName; ++i) {
        CHECK_EQUAL(i == kFurthest ? 2 : 1, streams[i]->playCount);
    }
    CHECK_EQUAL(0, streams[kFurthest]->position);
}

TEST_F(SoundPlayer, TriggersOfABusySoundAreSpaced) {
    soundPlayer->play();
    const Symbol* name = internSymbol(L"squeakywheel.mp3");
    const auto trigger = [&](int32_t step) {
        env.reset();
        soundPlayer->playEffect(name, 1.0f, 1.0f, 0.0f, true, step);
        if (env.lastOutputStream != nullptr) env.lastOutputStream->playing = true;
        return env.openSoundCount;
    };
    // While the first instance plays, a second trigger at the same step is skipped and one a
    // step later gets a second instance.
    CHECK_EQUAL(1, trigger(10));
    CHECK_EQUAL(0, trigger(10));
    CHECK_EQUAL(1, trigger(11));
    CHECK_EQUAL(1, trigger(12));
    // Three play now: the next trigger waits 2 or 3 steps, as the step's random byte says.
    const int32_t spacing = 2 + (RandomByteFromSeed(13) & 1);
    CHECK_EQUAL(1, trigger(13));
    CHECK_EQUAL(0, trigger(14));
    CHECK_EQUAL(1, trigger(13 + spacing));
}

TEST_F(SoundPlayer, NamesThatLeaveTheSoundFolderAreNotOpened) {
    soundPlayer->play();
    const wchar_t* const refused[] = {L"../secret.mp3", L"a/../../secret.mp3", L"/etc/secret.mp3",
                                      L"..\\secret.mp3", L"\\secret.mp3"};
    for (const wchar_t* name : refused) {
        env.reset();
        effect(name);
        music(name);
        CHECK_EQUAL(0, env.openSampleSourceCount);
    }
    env.reset();
    effect(L"shells/big..boom.mp3");
    CHECK_EQUAL(1, env.openSampleSourceCount);
    CHECK_EQUAL_SUFFIX("sound/shells/big..boom.mp3", env.lastFileName);
}

TEST_F(SoundPlayer, MusicSeeksStayInsideTheMusic) {
    CHECK_EQUAL(0, soundPlayer->seekMusic(1800));
    music(L"drama.mp3");
    FakeOutputStream* stream = env.lastOutputStream;
    CHECK(stream != nullptr);
    CHECK_EQUAL(1, soundPlayer->seekMusic(100000000));
    CHECK_EQUAL(FakeOutputStream::kLength - 1, stream->position);
    // Show times before zero (the prefire) start the music at its first frame.
    CHECK_EQUAL(1, soundPlayer->seekMusic(-1800));
    CHECK_EQUAL(0, stream->position);
    soundPlayer->playFrom(900);
    CHECK_EQUAL(4096, stream->position);
    CHECK_EQUAL(1, stream->playCount);
}

TEST_F(SoundPlayer, PauseStopsMusicAndEffectsAndEndedMusicStaysQuiet) {
    soundPlayer->play();
    music(L"drama.mp3");
    FakeOutputStream* musicStream = env.lastOutputStream;
    effect(L"squeakywheel.mp3");
    FakeOutputStream* effectStream = env.lastOutputStream;
    CHECK(musicStream != nullptr && effectStream != nullptr && musicStream != effectStream);
    soundPlayer->pause();
    CHECK_EQUAL(1, musicStream->stopCount);
    CHECK_EQUAL(1, effectStream->stopCount);
    // Effects wait for the next play.
    env.reset();
    effect(L"squeakywheel.mp3");
    CHECK_EQUAL(1, effectStream->playCount);
    // Music at its end is not started again.
    musicStream->position = FakeOutputStream::kLength;
    soundPlayer->play();
    CHECK_EQUAL(1, musicStream->playCount);
    CHECK_EQUAL(0, soundPlayer->setMusicPan(-0.5f));
    CHECK_EQUAL(-50, static_cast<int32_t>(soundPlayer->musicPan() * 100));
}

TEST_F(SoundPlayer, WithoutRecordingOrSixteenBitMusicNothingIsMeasured) {
    CHECK_EQUAL(1, soundPlayer->advanceRecording(100));
    CHECK_EQUAL(0, soundPlayer->canAdvanceRecording());
    uint8_t buffer[8];
    std::memset(buffer, 0x77, sizeof buffer);
    CHECK_EQUAL(0, soundPlayer->readRecordedAudio(0, 10, buffer, sizeof buffer));
    CHECK_EQUAL(0, buffer[7]);
    CHECK_EQUAL(1, soundPlayer->readRecordedAudio(0, 0, buffer, sizeof buffer));
    CHECK_EQUAL(1, soundPlayer->readRecordedAudio(0, 10, nullptr, 8));
    // The fake music is 8-bit.
    music(L"drama.mp3");
    std::memset(buffer, 0x77, sizeof buffer);
    CHECK_EQUAL(1, soundPlayer->readRecordedAudio(0, 10, buffer, sizeof buffer));
    CHECK_EQUAL(0, buffer[0]);
    soundPlayer->play();
    CHECK_EQUAL(1, soundPlayer->readRecordedAudio(0, 10, buffer, sizeof buffer));
}

TEST_F(SoundPlayer, ShellSoundsPlayWhileTheShowClockRuns) {
    FakeSimulator simulator;
    simulator.player = soundPlayer;
    SoundDefRef sound;
    sound.clear();
    sound.filename = SymbolIdFromSymbol(internSymbol(L"squeakywheel.mp3"));
    sound.volume = 1.0f;
    CHECK(!soundPlayer->readyForEffects());
    CHECK_EQUAL(Ok, sound.trigger(&simulator, 5, 3, Vec3{}));
    CHECK_EQUAL(0, env.openSoundCount);
    soundPlayer->play();
    CHECK(soundPlayer->readyForEffects());
    CHECK_EQUAL(Ok, sound.trigger(&simulator, 5, 3, Vec3{}));
    CHECK_EQUAL(1, env.openSoundCount);
}
