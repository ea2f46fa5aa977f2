// Tests of the SoundPlayer on a fake environment and fake audio objects: how it loads, starts,
// replaces, seeks and measures music, how named effects find and reuse their sources and
// streams, and the limits on names, streams per name and effects playing at once.
#include "engine/SoundPlayerTest.h"

#include "CppUnitLite/TestHarness.h"
#include "engine/FakeSoundPlayerEnv.h"
#include "engine/SoundPlayer.h"
#include "engine/SoundPlayerFixture.h"
#include "platform/audio/FakeAudioObjects.h"

// Drives a new SoundPlayer in each test through the fixture's music() and effect() and judges it
// by what reaches the fakes: files and streams opened, and plays and stops counted on each stream.
// A test calls env.reset() just before the action it measures, so the counts belong to that action
// alone. A fake stream that has been played still passes for finished until the test sets its
// playing flag, and that flag decides whether the next trigger of a name reuses the stream or
// opens another.
void SoundPlayerTestAnchor() {}

namespace {

// Typed nulls, so that CHECK_EQUAL gets a pointer to an object on both sides rather than nullptr's
// own type.
const FakeOutputStream* const kNoStream = nullptr;
const audiere::SampleSource* const kNoSource = nullptr;

}  // namespace

TEST_F(SoundPlayer, StartingSoundPlayerDoesNotLoadSounds) {
    soundPlayer->play();
    CHECK_EQUAL(0, env.openSampleSourceCount);
}

TEST_F(SoundPlayer, SettingMusicLoadsRequestedFile) {
    env.reset();
    music(L"drama.mp3");
    CHECK_EQUAL(1, env.openSampleSourceCount);
    CHECK_EQUAL_SUFFIX("sound/drama.mp3", env.lastFileName);
    CHECK_EQUAL(1, env.openSoundCount);
}

// Setting music opens its stream at once, but the stream is played only when the player is.
TEST_F(SoundPlayer, MusicSetBeforePlayStartsPlayingAtNextPlay) {
    env.reset();
    music(L"drama.mp3");
    FakeOutputStream* stream = env.lastOutputStream;
    CHECK(stream != nullptr);
    CHECK_EQUAL(0, stream->playCount);
    soundPlayer->play();
    CHECK_EQUAL(1, stream->playCount);
}

TEST_F(SoundPlayer, MusicSetWhilePlayingStartsImmediately) {
    soundPlayer->play();
    env.reset();
    music(L"drama.mp3");
    CHECK(env.lastOutputStream != nullptr);
    CHECK_EQUAL(1, env.lastOutputStream->playCount);
}

// Differs from the next test only in the path: directly under user/ no stream is opened, under
// user/api/ one is. The player is already running in both, so a stream that was opened would show
// at once.
TEST_F(SoundPlayer, MusicSetDoesntLoadLocalMusic) {
    soundPlayer->play();
    env.reset();
    music(L"user/drama.mp3");
    CHECK_EQUAL(kNoStream, env.lastOutputStream);
}

TEST_F(SoundPlayer, MusicSetLoadsServerMusic) {
    soundPlayer->play();
    env.reset();
    music(L"user/api/drama.mp3");
    CHECK(env.lastOutputStream != nullptr);
    CHECK_EQUAL(1, env.lastOutputStream->playCount);
}

TEST_F(SoundPlayer, ChangingMusicStopsOldMusic) {
    soundPlayer->play();
    env.reset();
    music(L"drama.mp3");
    FakeOutputStream* first = env.lastOutputStream;
    CHECK(first != nullptr);
    // The test's own reference keeps the stream alive after the player lets it go.
    first->ref();
    CHECK_EQUAL(1, first->playCount);
    CHECK_EQUAL(0, first->stopCount);
    music(L"tragedy.mp3");
    // Starting the new music must leave the old stream's play count alone and stop it exactly
    // once.
    CHECK_EQUAL(1, first->playCount);
    CHECK_EQUAL(1, first->stopCount);
    // The stream may be gone after this, so it must stay the last use of first.
    first->unref();
}

TEST_F(SoundPlayer, SoundPlayerSeekPositionsMusic) {
    music(L"drama.mp3");
    audiere::OutputStream* stream = env.lastOutputStream;
    CHECK(stream != nullptr);
    CHECK_EQUAL(0, stream->getPosition());
    soundPlayer->seekMusic(1800);
    // Positions are in frames and seeks in Tu, 1800 to the second. One second of the fake music is
    // 8192 frames, so a seek to 900 would give 4096.
    CHECK_EQUAL(8192, stream->getPosition());
}

TEST_F(SoundPlayer, FireworkEffectBeforePlayDoesNothing) {
    effect(L"squeakywheel.mp3");
    // The trigger made before this is dropped, not queued: starting the player afterwards opens
    // neither a source nor a stream for it.
    soundPlayer->play();
    CHECK_EQUAL(kNoStream, env.lastOutputStream);
    CHECK_EQUAL(kNoSource, env.lastSampleSource);
}

namespace {

// The first effect of a name loads its file from the sound folder and plays a stream on it.
void CheckEffectLoadedAndPlayed(const FakeSoundPlayerEnv& env) {
    CHECK_EQUAL(1, env.openSampleSourceCount);
    CHECK_EQUAL_SUFFIX("sound/squeakywheel.mp3", env.lastFileName);
    CHECK(env.lastOutputStream != nullptr);
    CHECK_EQUAL(1, env.lastOutputStream->playCount);
    // Ties the two openings together: the stream must be on the source just loaded, not merely
    // exist.
    CHECK_EQUAL(env.lastSampleSource, env.lastOutputStream->source);
}

}  // namespace

TEST_F(SoundPlayer, FireworkEffectLoadsAndPlaysSound) {
    soundPlayer->play();
    effect(L"squeakywheel.mp3");
    CheckEffectLoadedAndPlayed(env);
}

// A trigger dropped while the player is stopped must not mark the name as tried, or the later one
// would be treated like a file that failed to open.
TEST_F(SoundPlayer, FireworkEffectForNamedSoundStillWorksIfFirstPlayedWhileSoundWasPaused) {
    effect(L"squeakywheel.mp3");
    soundPlayer->play();
    env.reset();
    effect(L"squeakywheel.mp3");
    CheckEffectLoadedAndPlayed(env);
}

TEST_F(SoundPlayer, SoundPlayerSeekStopsNamedEffects) {
    soundPlayer->play();
    effect(L"squeakywheel.mp3");
    FakeOutputStream* stream = env.lastOutputStream;
    CHECK(stream != nullptr);
    CHECK_EQUAL(0, stream->stopCount);
    soundPlayer->seek(1800);
    // The stream was never marked as playing, yet the seek must stop it all the same.
    CHECK_EQUAL(1, stream->stopCount);
}

TEST_F(SoundPlayer, PlayingNamedFireworkEffectLoadsRequestedFile) {
    soundPlayer->play();
    effect(L"squeakywheel.mp3");
    CHECK_EQUAL(1, env.openSampleSourceCount);
    CHECK_EQUAL_SUFFIX("sound/squeakywheel.mp3", env.lastFileName);
}

TEST_F(SoundPlayer, PlayingNamedFireworkEffectTwiceLoadsRequestedFileOnlyOnce) {
    soundPlayer->play();
    effect(L"squeakywheel.mp3");
    env.reset();
    effect(L"squeakywheel.mp3");
    CHECK_EQUAL(0, env.openSampleSourceCount);
}

TEST_F(SoundPlayer, PlayingNamedFireworkEffectTwiceCreatesOnlyOneOutputStream) {
    soundPlayer->play();
    effect(L"squeakywheel.mp3");
    // Taken before the reset, so that the last check looks at the first stream and not at whatever
    // env holds by then.
    FakeOutputStream* stream = env.lastOutputStream;
    CHECK(stream != nullptr);
    env.reset();
    effect(L"squeakywheel.mp3");
    CHECK_EQUAL(0, env.openSoundCount);
    // The second trigger is not dropped: the stream that has finished plays it.
    CHECK_EQUAL(2, stream->playCount);
}

TEST_F(
    SoundPlayer,
    PlayingNamedFireworkEffectTwiceWhenFirstIsStillPlayingPlaysNewOutputStreamUsingSameSampleBuffer) {
    soundPlayer->play();
    effect(L"squeakywheel.mp3");
    CHECK(env.lastOutputStream != nullptr);
    env.lastOutputStream->playing = true;
    env.reset();
    effect(L"squeakywheel.mp3");
    CHECK_EQUAL(0, env.openSampleSourceCount);
    CHECK_EQUAL(1, env.openSoundCount);
}

TEST_F(SoundPlayer, PlayingNamedFireworkEffectTwoEffectsTwice) {
    soundPlayer->play();
    effect(L"squeakywheel.mp3");
    CHECK(env.lastOutputStream != nullptr);
    env.lastOutputStream->playing = true;
    effect(L"shinywheel.mp3");
    CHECK(env.lastOutputStream != nullptr);
    env.lastOutputStream->playing = true;
    // Both names have their only stream busy, so each needs a new one on the source it already
    // has. The stream opened for the first name is left idle, and the second name must not borrow
    // it.
    for (const wchar_t* name : {L"squeakywheel.mp3", L"shinywheel.mp3"}) {
        env.reset();
        effect(name);
        CHECK_EQUAL(0, env.openSampleSourceCount);
        CHECK_EQUAL(1, env.openSoundCount);
    }
}

TEST_F(SoundPlayer, PlayingNamedFireworkEffectReusesEffectsWhenTheyStopPlaying) {
    soundPlayer->play();
    FakeOutputStream* streams[3] = {};
    for (FakeOutputStream*& stream : streams) {
        env.reset();
        effect(L"squeakywheel.mp3");
        CHECK_EQUAL(1, env.openSoundCount);
        stream = env.lastOutputStream;
        CHECK(stream != nullptr);
        stream->playing = true;
    }
    // Whichever stream has stopped is the one played again.
    for (FakeOutputStream* stream : streams) {
        stream->playing = false;
        // Brings playCount back to 0, so that the 1 checked below can only come from this trigger.
        stream->clear();
        env.reset();
        effect(L"squeakywheel.mp3");
        CHECK_EQUAL(0, env.openSoundCount);
        CHECK_EQUAL(1, stream->playCount);
        // Busy again, so that in the next pass only that pass's own stream is free.
        stream->playing = true;
    }
    // With all three busy once more, a fourth stream has to be opened.
    env.reset();
    effect(L"squeakywheel.mp3");
    CHECK_EQUAL(1, env.openSoundCount);
}

// The limits are written out, 100 names, 20 streams a name and 120 effects at once, so that a
// changed constant in the player fails them.
TEST_F(SoundPlayer, PlayingNamedFireworkEffectMaxNames) {
    soundPlayer->play();
    for (int32_t i = 0; i < 100; ++i) {
        env.reset();
        env.clock = i + 10;
        numberedEffect(i);
        CHECK_EQUAL(1, env.openSoundCount);
        // The second trigger of a name finds its stream idle and reuses it. Each name thus keeps
        // one stream and none is busy, so neither of the other two limits can be what refuses the
        // 101st name.
        env.reset();
        numberedEffect(i);
        CHECK_EQUAL(0, env.openSoundCount);
    }
    env.reset();
    effect(L"overlimit.mp3");
    CHECK_EQUAL(0, env.openSoundCount);
}

TEST_F(SoundPlayer, PlayingNamedFireworkEffectMaxInstances) {
    soundPlayer->play();
    for (int32_t i = 0; i < 20; ++i) {
        env.reset();
        env.clock = i + 10;
        effect(L"squeakywheel.mp3");
        CHECK_EQUAL(1, env.openSoundCount);
        CHECK(env.lastOutputStream != nullptr);
        env.lastOutputStream->playing = true;
    }
    // One name and 20 busy streams are far below 100 names and 120 effects, so only the limit per
    // name can hold back a 21st stream. Only openings are counted here, not whether an open stream
    // is played again.
    env.reset();
    effect(L"squeakywheel.mp3");
    CHECK_EQUAL(0, env.openSoundCount);
}

TEST_F(SoundPlayer,
       PlayingNamedFireworkEffectTwiceDoesNotAttemptToLoadFileMultipleTimesIfFirstAttemptFails) {
    soundPlayer->play();
    env.reset();
    effect(L"bad.wav");
    CHECK_EQUAL(1, env.openSampleSourceCount);
    env.reset();
    effect(L"bad.wav");
    // The failed attempt is remembered with the name, so repeated triggers do not go back to the
    // file.
    CHECK_EQUAL(0, env.openSampleSourceCount);
}

TEST_F(SoundPlayer, OnlyConfiguredNumberOfSoundEffectsPlayAtOnce) {
    soundPlayer->play();
    for (int32_t i = 0; i < 120; ++i) {
        env.reset();
        env.clock = i + 10;
        // i / 20 runs from 0 to 5: six names with 20 busy streams each make 120. No name goes over
        // its own limit, and the seventh name below is far from the 100th, so only the total can
        // refuse it.
        numberedEffect(i / 20);
        CHECK_EQUAL(1, env.openSoundCount);
        CHECK(env.lastOutputStream != nullptr);
        env.lastOutputStream->playing = true;
    }
    env.reset();
    effect(L"toomany.mp3");
    CHECK_EQUAL(0, env.openSoundCount);
}

TEST_F(SoundPlayer, GetMusicLength) {
    env.reset();
    music(L"drama.mp3");
    // 75600 Tu at 1800 a second are 42 seconds. The length is known without the player ever having
    // been started.
    CHECK_EQUAL(75600, soundPlayer->musicLength());
    // A null symbol takes the music away, and the length must go with it instead of keeping the
    // old value.
    soundPlayer->setMusic(nullptr);
    CHECK_EQUAL(0, soundPlayer->musicLength());
}
