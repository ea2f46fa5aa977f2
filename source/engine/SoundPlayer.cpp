// SoundPlayer: a show's music and its firework sound effects.
#include "engine/SoundPlayer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "engine/EngineIds.h"
#include "engine/LocalUserFile.h"
#include "engine/RealSoundPlayerEnv.h"
#include "engine/SoundFolder.h"
#include "maths/RandomGenerator8.h"
#include "platform/DataDirectory.h"
#include "platform/HiResTimer.h"
#include "platform/RunningTestSuite.h"
#include "platform/SystemPath.h"
#include "platform/audio/AudioLibrary.h"
#include "values/Log.h"
#include "values/Symbol.h"

namespace {

constexpr float kMusicVolume = 0.3f;
// Paths are built in buffers of this many units, as every path under the data directory is.
constexpr int32_t kPathCapacity = kDataDirectoryCapacity;
// How long a player that records waits for the file device before it goes anyway.
constexpr double kRecordingWaitSeconds = 1.0;

// A test's environment in place of the real one, or null.
SoundPlayerEnv* defaultEnvironment = nullptr;

// Switched on by hand to trace how effects find their streams; the lines are many.
constexpr bool kSoundDiagnostics = false;

// The destructor's lines are for developers: the self-tests make and delete players by the
// hundred, and their report stays readable without them.
void LogForDevelopers(const wchar_t* text) {
    if (!IsRunningTestSuite()) LogWcs(text);
}

// The text, and the name followed by ".\n" when one is given.
void LogDiagnostic(const wchar_t* text, const wchar_t* name = nullptr) {
    if constexpr (kSoundDiagnostics) {
        LogWcs(text);
        if (name == nullptr) return;
        LogWcs(name);
        LogWcs(L".\n");
    }
}

// The spacing between triggers of one sound grows with the instances that play it, with a
// random part so that many shells do not beat in step.
struct SpacingRow {
    int32_t maxPlaying;
    int32_t base;
    uint8_t mask;
};
constexpr std::array<SpacingRow, 9> kSpacingRows = {{
    {2, 1, 0},
    {4, 2, 1},
    {6, 2, 3},
    {8, 3, 3},
    {10, 2, 7},
    {12, 3, 7},
    {14, 4, 7},
    {16, 5, 7},
    {INT32_MAX, 6, 7},
}};

// The last row takes every count above the row before it.
int32_t SpacingFor(int32_t playing, uint8_t random) {
    const auto* row = std::find_if(kSpacingRows.begin(), kSpacingRows.end() - 1,
                                   [&](const SpacingRow& r) { return playing <= r.maxPlaying; });
    return row->base + (random & row->mask);
}

// The recording's path as the audio layer's bytes; empty when it is no path of the system.
std::string RecordingPath(const wchar_t* path) {
    std::string bytes;
    if (std::wcslen(path) >= static_cast<size_t>(kPathCapacity)) return bytes;
    if (!SystemPathFromUtf8Wcs(path, bytes)) bytes.clear();
    return bytes;
}

}  // namespace

SoundPlayer::SoundPlayer(bool recordToFile, const wchar_t* path, SoundPlayerEnv* env)
    : env_(env != nullptr ? env : &DefaultSoundPlayerEnv()) {
    LogDiagnostic(L"Creating SoundPlayer.\n\n\n");
    createdAt_ = env_->time(nullptr);
    if (recordToFile && path != nullptr) {
        const std::string bytes = RecordingPath(path);
        if (bytes.empty()) LogWcs(L"SoundPlayer: the recording's sound path is not usable\n");
        AdrSetFileDevicePathname(bytes.c_str());
        device_.assign(env_->openDevice("file", ""));
        recordingToFile_ = true;
        return;
    }
    device_.assign(env_->openDevice("", ""));
}

SoundPlayer::~SoundPlayer() {
    LogForDevelopers(L"SoundPlayer::~SoundPlayer START\n");
    if (recordingToFile_) waitForRecording();
    LogForDevelopers(L"SoundPlayer::~SoundPlayer END\n");
    LogDiagnostic(L"Deleting SoundPlayer.\n\n\n");
    for (SoundSource& record : sources_) {
        for (auto& instance : record.instances) instance.reset();
        record.source.reset();
    }
    musicStream_.reset();
    musicSource_.reset();
    device_.reset();
}

// The recorder may still be writing the last frames; give it a moment, but never hang on it.
void SoundPlayer::waitForRecording() {
    const HiResTimer timer;
    while (!canAdvanceRecording()) {
        if (timer.elapsed() > kRecordingWaitSeconds) {
            LogWcs(L"Deleting sound player while recording.\n");
            return;
        }
    }
    LogForDevelopers(L"SoundPlayer::~SoundPlayer canAdvanceRecording returned true\n");
}

void SoundPlayer::startMusic() {
    if (!musicStream_) return;
    const bool atEnd =
        musicStream_->isSeekable() && musicStream_->getPosition() >= musicStream_->getLength();
    if (!atEnd) musicStream_->play();
}

void SoundPlayer::play() {
    startMusic();
    playing_ = true;
}

void SoundPlayer::pause() {
    if (musicStream_) musicStream_->stop();
    stopEffects();
    playing_ = false;
}

void SoundPlayer::playFrom(int32_t tu) {
    seekMusic(tu);
    startMusic();
    playing_ = true;
}

void SoundPlayer::seek(int32_t tu) {
    seekMusic(tu);
    stopEffects();
}

bool SoundPlayer::seekMusic(int32_t tu) {
    if (!musicStream_ || samplesPerTu_ == 0.0 || !musicStream_->isSeekable()) return false;
    // Show times before the music's start (the prefire) put it at its first frame.
    const int32_t wanted = Int32TruncatedFromDouble(tu * samplesPerTu_);
    const int32_t position = std::max(0, std::min(musicStream_->getLength() - 1, wanted));
    musicStream_->setPosition(position);
    return musicStream_->getPosition() == position;
}

audiere::SampleSource* SoundPlayer::openSoundSource(const Symbol* name) {
    std::string bytes;
    if (!SoundFolderPath(name->name, bytes)) return nullptr;
    return env_->openSampleSource(bytes.c_str(), audiere::FF_AUTODETECT);
}

Result SoundPlayer::setMusic(const Symbol* name) {
    if (name == nullptr) {
        if (musicStream_) musicStream_->stop();
        musicStream_.reset();
        musicSource_.reset();
        return Ok;
    }
    if (IsLocalUserFile(name->name)) return Ok;
    musicSource_.assign(openSoundSource(name));
    if (!musicSource_) return Ok;
    int channels = 0;
    int rate = 0;
    audiere::SampleFormat format = audiere::SF_S16;
    musicSource_->getFormat(channels, rate, format);
    samplesPerTu_ = static_cast<double>(rate) / TuPerSecond;
    audiere::OutputStream* stream = env_->openSound(device_.get(), musicSource_.get(), true);
    if (stream == nullptr) return Ok;
    if (musicStream_) musicStream_->stop();
    musicStream_.assign(stream);
    musicStream_->setRepeat(false);
    musicStream_->setVolume(kMusicVolume);
    musicStream_->setPan(musicPan_);
    if (playing_) musicStream_->play();
    return Ok;
}

int32_t SoundPlayer::musicLength() const {
    if (!musicSource_ || samplesPerTu_ == 0.0) return 0;
    return Int32TruncatedFromDouble(musicSource_->getLength() / samplesPerTu_);
}

Result SoundPlayer::setMusicPan(float pan) {
    musicPan_ = pan;
    if (musicStream_) musicStream_->setPan(pan);
    return Ok;
}

int32_t SoundPlayer::countPlayingEffects() const {
    int32_t count = 0;
    for (const SoundSource& record : sources_) {
        for (int32_t i = 0; i < record.instanceCount; ++i) {
            if (record.instances[i]->isPlaying()) ++count;
        }
    }
    return count;
}

void SoundPlayer::stopEffects() {
    for (SoundSource& record : sources_) {
        for (int32_t i = 0; i < record.instanceCount; ++i) record.instances[i]->stop();
    }
}

void SoundPlayer::playEffect(const Symbol* name, float volume, float pitch, float pan,
                             bool allowRecycle, int32_t step) {
    if (!playing_ || name == nullptr) return;
    if (countPlayingEffects() >= kMaxPlayingEffects) {
        if (std::wcscmp(name->name, L"thud_whoosh.wav") == 0) {
            LogDiagnostic(L"*** Dropping sound effect because at max overall simultaneous: ",
                          name->name);
        }
        return;
    }
    audiere::OutputStream* instance = effectInstance(name, allowRecycle, step);
    if (instance == nullptr) return;
    instance->setVolume(volume);
    instance->setPitchShift(pitch);
    instance->setPan(pan);
    instance->setPosition(0);
    instance->play();
}

SoundPlayer::SoundSource* SoundPlayer::findOrAddSource(const Symbol* name) {
    for (int32_t i = 0; i < sourceCount_; ++i) {
        if (sources_[i].name == name) return &sources_[i];
    }
    if (sourceCount_ == kMaxSources) {
        LogDiagnostic(L"No room to open source: ", name->name);
        return nullptr;
    }
    SoundSource& record = sources_[sourceCount_++];
    record.name = name;
    record.instanceCount = 0;
    record.lastTriggerStep = 0;
    record.spacing = 1;
    // A name whose file fails keeps its record without a source, so it is not tried again.
    record.source.assign(openSoundSource(name));
    if (!record.source) LogDiagnostic(L"Failed to open source: ", name->name);
    return &record;
}

bool SoundPlayer::acceptTrigger(SoundSource& record, int32_t step) {
    if (step == 0) return true;
    int32_t playing = 0;
    for (int32_t i = 0; i < record.instanceCount; ++i) {
        if (record.instances[i]->isPlaying()) ++playing;
    }
    if (playing > 0 && record.lastTriggerStep != 0 &&
        step - record.lastTriggerStep < record.spacing) {
        return false;
    }
    record.lastTriggerStep = step;
    record.spacing = SpacingFor(playing, RandomByteFromSeed(step));
    return true;
}

audiere::OutputStream* SoundPlayer::effectInstance(const Symbol* name, bool allowRecycle,
                                                   int32_t step) {
    SoundSource* record = findOrAddSource(name);
    if (record == nullptr || !record->source || !acceptTrigger(*record, step)) return nullptr;
    for (int32_t i = 0; i < record->instanceCount; ++i) {
        if (!record->instances[i]->isPlaying()) {
            LogDiagnostic(L"Returning existing non-playing instance: ", name->name);
            return record->instances[i].get();
        }
    }
    if (record->instanceCount < kMaxInstancesPerSource) {
        audiere::OutputStream* stream = env_->openSound(device_.get(), record->source.get(), false);
        if (stream == nullptr) {
            LogDiagnostic(L"Failed to create instance.\n");
            return nullptr;
        }
        record->instances[record->instanceCount++].assign(stream);
        LogDiagnostic(L"Returning new instance: ", name->name);
        return stream;
    }
    if (!allowRecycle) {
        LogDiagnostic(L"No room to create instance: ", name->name);
        return nullptr;
    }
    // The one that has played longest is the least missed.
    audiere::OutputStream* furthest = nullptr;
    for (auto& instance : record->instances) {
        if (!instance->isSeekable()) continue;
        if (furthest == nullptr || instance->getPosition() > furthest->getPosition()) {
            furthest = instance.get();
        }
    }
    if (furthest != nullptr) LogDiagnostic(L"Recycling existing playing instance: ", name->name);
    return furthest;
}

bool SoundPlayer::canAdvanceRecording() const {
    return recordingToFile_ && AdrCanAdvanceFileDevice() > 0;
}

Result SoundPlayer::advanceRecording(int32_t samples) {
    if (!recordingToFile_) return 1;
    AdrAdvanceFileDevice(samples);
    return Ok;
}

Result SoundPlayer::readRecordedAudio(int32_t startTu, int32_t bucketsPerSecond, uint8_t* buffer,
                                      int32_t length) {
    if (playing_ || buffer == nullptr || length < 0 || bucketsPerSecond <= 0) return 1;
    std::memset(buffer, 0, static_cast<size_t>(length));
    if (!musicSource_) return Ok;
    const int32_t start = std::max(0, Int32TruncatedFromDouble(startTu * samplesPerTu_));
    if (musicSource_->getLength() < start) return Ok;
    const int remembered = musicSource_->getPosition();
    musicSource_->setPosition(start);
    int channels = 0;
    int rate = 0;
    audiere::SampleFormat format = audiere::SF_U8;
    musicSource_->getFormat(channels, rate, format);
    const int32_t framesPerBucket = rate / bucketsPerSecond;
    Result result = Ok;
    if (format != audiere::SF_S16 || channels < 1 || framesPerBucket < 1) {
        result = 1;
    } else {
        // Bucket by bucket, so a long envelope needs no more memory than one bucket.
        std::vector<int16_t> samples(static_cast<size_t>(framesPerBucket) * channels);
        for (int32_t i = 0; i < length; ++i) {
            if (musicSource_->read(framesPerBucket, samples.data()) < framesPerBucket) break;
            const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
            buffer[i] = static_cast<uint8_t>((*high - *low) / 256);
        }
    }
    musicSource_->setPosition(remembered);
    return result;
}

SoundPlayerEnv& DefaultSoundPlayerEnv() {
    return defaultEnvironment != nullptr ? *defaultEnvironment : RealSoundPlayerEnv::instance();
}

void SetDefaultSoundPlayerEnv(SoundPlayerEnv* env) {
    defaultEnvironment = env;
}

SoundPlayer* newSoundPlayer(bool recordToFile, const wchar_t* path) {
    return new SoundPlayer(recordToFile, path);
}

void deleteSoundPlayer(SoundPlayer* player) {
    delete player;
}
