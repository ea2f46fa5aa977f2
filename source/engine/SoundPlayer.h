// SoundPlayer: a show's music and its firework sound effects (shell sounds, voice cues), played
// on the sound card or, while a show is recorded, mixed into the file device that the video
// writer advances. Every audio object comes through a SoundPlayerEnv, so the self-tests run the
// player on fakes. Show times are in Tu (1/1800 s).
#pragma once

#include <array>
#include <cstdint>

#include "maths/Common.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/OutputStream.h"
#include "platform/audio/OwnedAudioPtr.h"
#include "platform/audio/SampleSource.h"
#include "simulation/SoundEffectPlayerApi.h"

class SoundPlayerEnv;
struct Symbol;

class SoundPlayer final : public SoundEffectPlayerApi {
public:
    // Limits that keep a sky full of shells from drowning the mix (and the machine).
    static constexpr int32_t kMaxSources = 100;
    static constexpr int32_t kMaxInstancesPerSource = 20;
    static constexpr int32_t kMaxPlayingEffects = 120;

    // Records into the file device at path (a Utf8Wcs) when recordToFile is set and a path is
    // given; otherwise plays on the default device. A null env is DefaultSoundPlayerEnv.
    SoundPlayer(bool recordToFile, const wchar_t* path, SoundPlayerEnv* env = nullptr);
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;
    ~SoundPlayer() override;

    // Playing follows the show clock: effects start only while it is set.
    void play();
    void pause();
    void playFrom(int32_t tu);
    void seek(int32_t tu);
    // Puts the music at the show time; true when the stream reports that position back.
    bool seekMusic(int32_t tu);

    // The sound file of the name (in the sound folder of the data directory) becomes the music;
    // no name drops the music. A name under "user/" (but for "user/api/") is a file on the
    // page's machine and is not loaded. 0 in every case: a sound that cannot be had is silence.
    Result setMusic(const Symbol* name);
    // In Tu; 0 without music.
    [[nodiscard]] int32_t musicLength() const;
    [[nodiscard]] float musicPan() const { return musicPan_; }
    Result setMusicPan(float pan);

    // Starts the named sound once (shell sounds are triggered at a simulation step; step 0 skips
    // the spacing of repeated triggers). Dropped while paused or when too many effects play.
    void playEffect(const Symbol* name, float volume, float pitch, float pan, bool allowRecycle,
                    int32_t step) override;
    // Shell sounds are taken while a device is open and the show clock runs.
    [[nodiscard]] bool readyForEffects() const override { return device_ && playing_; }
    [[nodiscard]] int32_t countPlayingEffects() const;
    void stopEffects();

    // The recording: whether the file device can take frames, and giving it the next ones
    // (1 when not recording).
    [[nodiscard]] bool canAdvanceRecording() const;
    Result advanceRecording(int32_t samples);

    // The music's loudness from startTu on for the timeline: one byte per bucket (peak to peak /
    // 256) at bucketsPerSecond. 1 while playing, for music that is not 16-bit and for bad
    // arguments; the buffer is then left as it was (or zeroed, for music that is not 16-bit).
    Result readRecordedAudio(int32_t startTu, int32_t bucketsPerSecond, uint8_t* buffer,
                             int32_t length);

    [[nodiscard]] int64_t createdAt() const { return createdAt_; }

private:
    // One named sound: its decoded source and the streams that play it.
    struct SoundSource {
        std::array<audiere::OwnedAudioPtr<audiere::OutputStream>, kMaxInstancesPerSource> instances;
        audiere::OwnedAudioPtr<audiere::SampleSource> source;
        const Symbol* name = nullptr;
        int32_t lastTriggerStep = 0;
        int32_t spacing = 1;
        int32_t instanceCount = 0;
    };

    audiere::SampleSource* openSoundSource(const Symbol* name);
    void startMusic();
    SoundSource* findOrAddSource(const Symbol* name);
    // False when a trigger comes too soon after the last one of a sound that many play already.
    bool acceptTrigger(SoundSource& record, int32_t step);
    audiere::OutputStream* effectInstance(const Symbol* name, bool allowRecycle, int32_t step);
    void waitForRecording();

    SoundPlayerEnv* env_;
    bool playing_ = false;
    audiere::OwnedAudioPtr<audiere::AudioDevice> device_;
    bool recordingToFile_ = false;
    audiere::OwnedAudioPtr<audiere::SampleSource> musicSource_;
    audiere::OwnedAudioPtr<audiere::OutputStream> musicStream_;
    float musicPan_ = 0.0f;
    int32_t sourceCount_ = 0;
    std::array<SoundSource, kMaxSources> sources_;
    int64_t createdAt_ = 0;
    // Frames of the music per Tu; 0 while no music was loaded.
    double samplesPerTu_ = 0.0;
};

// The environment of every player made without one: the process-wide real one, unless a test
// has put its own in its place (null puts the real one back).
SoundPlayerEnv& DefaultSoundPlayerEnv();
void SetDefaultSoundPlayerEnv(SoundPlayerEnv* env);

SoundPlayer* newSoundPlayer(bool recordToFile, const wchar_t* path);
// Null is allowed.
void deleteSoundPlayer(SoundPlayer* player);
