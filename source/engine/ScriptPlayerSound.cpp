// ScriptPlayer: the link to its SoundPlayer, the music and the audio recording.
#include <cstring>

#include "engine/ScriptPlayer.h"
#include "engine/SoundPlayer.h"
#include "platform/audio/FileAudioDevice.h"
#include "simulation/Simulator.h"

namespace {

constexpr int32_t kMillisecondsPerSecond = 1000;

}  // namespace

Result ScriptPlayer::createSoundPlayer(bool recordingMode, const wchar_t* audioPath) {
    soundPlayer_.reset(newSoundPlayer(recordingMode, audioPath));
    // A sound player made while the player isn't playing and isn't recording gets no playFrom call
    // here. In the other cases it starts at the current show time, not at zero.
    if (recordingMode || updateMode_ == ScriptPlayerPlay) soundPlayer_->playFrom(time());
    simulator_->setSoundPlayer(soundPlayer_.get());
    return Ok;
}

Result ScriptPlayer::releaseSoundPlayer() {
    if (!soundPlayer_) return Ok;
    // The simulator is handed a plain pointer, so it is cleared before reset destroys the object.
    // The other way round it would hold a dangling pointer for a moment.
    simulator_->setSoundPlayer(nullptr);
    soundPlayer_.reset();
    return Ok;
}

Result ScriptPlayer::releaseSoundPlayerUnlessRecording() {
    if (isRecording()) return 1;
    return releaseSoundPlayer();
}

Result ScriptPlayer::resetSoundPlayer() {
    if (isRecording()) return 1;
    releaseSoundPlayer();
    return createSoundPlayer(false, nullptr);
}

Result ScriptPlayer::setMusic(Symbol* name) {
    if (isRecording()) return 1;
    return setMusicInternal(name);
}

Result ScriptPlayer::setMusicInternal(Symbol* name) {
    if (!soundPlayer_) return 1;
    // A refused name returns before music_ is written, so music_ keeps the last name the sound
    // player accepted.
    if (const Result result = soundPlayer_->setMusic(name); result != Ok) return result;
    if (name != nullptr) soundPlayer_->seek(time());
    music_ = name;
    return Ok;
}

int32_t ScriptPlayer::getMusicDuration() const {
    return soundPlayer_ ? soundPlayer_->musicLength() : 0;
}

Result ScriptPlayer::readRecordedAudio(int32_t start, int32_t divisor, uint8_t* buffer,
                                       int32_t length) {
    const bool filled =
        soundPlayer_ && soundPlayer_->readRecordedAudio(start, divisor, buffer, length) == Ok;
    // A missing sound player or a failed read still returns Ok, with the buffer filled with zeros.
    if (!filled && buffer != nullptr && length > 0) {
        std::memset(buffer, 0, static_cast<size_t>(length));
    }
    return Ok;
}

Result ScriptPlayer::advanceAudioRecording(int32_t milliseconds) {
    if (!recording_.audio || !soundPlayer_) return 1;
    // The file device counts frames: a step of 50 ms is 2,205 of them, not 50.
    const int64_t frames = int64_t{milliseconds} * FileAudioDevice::kRate / kMillisecondsPerSecond;
    // The product is formed in 64 bits because, at 44,100 frames a second, 32 bits would overflow
    // from 48,696 ms. The division drops fractions: 1 ms gives 44 frames.
    soundPlayer_->advanceRecording(static_cast<int32_t>(frames));
    return Ok;
}
