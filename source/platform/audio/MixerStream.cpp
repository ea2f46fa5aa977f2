// MixerStream: one sound on a MixerDevice.
#include "platform/audio/MixerStream.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/MixerDevice.h"

namespace {

// Frames read from the source at a time: small enough for the sound card's callback, large
// enough that decoding runs in long strides.
constexpr int kChunkFrames = 512;
// Pitch shifts are clamped to these bounds, which also keeps the mixing step above zero.
constexpr float kMinPitch = 0.5f;
constexpr float kMaxPitch = 2.0f;

// Brings both formats to the signed 16-bit scale: unsigned bytes 0, 128 and 255 become -32768, 0
// and 32512. The memcpy reads a sample at any alignment.
float SampleAt(const uint8_t* bytes, audiere::SampleFormat format) {
    if (format == audiere::SF_U8) return static_cast<float>((bytes[0] - 128) * 256);
    int16_t sample = 0;
    std::memcpy(&sample, bytes, sizeof sample);
    return static_cast<float>(sample);
}

}  // namespace

MixerStream::MixerStream(MixerDevice* device, audiere::SampleSource* source)
    : device_(device), source_(source) {
    source->getFormat(channels_, rate_, format_);
    frameBytes_ = channels_ * audiere::SampleSizeFromFormat(format_);
    chunk_.resize(static_cast<size_t>(kChunkFrames) * frameBytes_);
    auto lock = device_->lock();
    // Attached last, when the format and chunk are ready, because the device may mix the stream as
    // soon as the lock is free.
    device_->attach(this);
}

// The lock is a local, so it is released before the device_ member is destroyed. That order
// matters when this stream holds the last reference, since the mutex belongs to the device.
MixerStream::~MixerStream() {
    auto lock = device_->lock();
    device_->detach(this);
}

void MixerStream::play() {
    auto lock = device_->lock();
    // Time already passed is mixed in the old state first; otherwise the stream would also play
    // for the time before this call.
    device_->keepTime();
    playing_ = true;
}

void MixerStream::stop() {
    auto lock = device_->lock();
    device_->keepTime();
    playing_ = false;
}

bool MixerStream::isPlaying() {
    auto lock = device_->lock();
    device_->keepTime();
    return playing_;
}

void MixerStream::reset() {
    auto lock = device_->lock();
    device_->keepTime();
    restart();
    source_->reset();
}

void MixerStream::setRepeat(bool repeat) {
    auto lock = device_->lock();
    device_->keepTime();
    repeat_ = repeat;
}

bool MixerStream::getRepeat() {
    auto lock = device_->lock();
    // Passing time does not change this setting, so the device need not catch up.
    return repeat_;
}

void MixerStream::setVolume(float volume) {
    auto lock = device_->lock();
    device_->keepTime();
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

float MixerStream::getVolume() {
    auto lock = device_->lock();
    return volume_;
}

void MixerStream::setPan(float pan) {
    auto lock = device_->lock();
    device_->keepTime();
    pan_ = std::clamp(pan, -1.0f, 1.0f);
}

float MixerStream::getPan() {
    auto lock = device_->lock();
    return pan_;
}

void MixerStream::setPitchShift(float shift) {
    auto lock = device_->lock();
    device_->keepTime();
    pitch_ = std::clamp(shift, kMinPitch, kMaxPitch);
}

float MixerStream::getPitchShift() {
    auto lock = device_->lock();
    return pitch_;
}

bool MixerStream::isSeekable() {
    auto lock = device_->lock();
    return source_->isSeekable();
}

int MixerStream::getLength() {
    auto lock = device_->lock();
    return source_->getLength();
}

void MixerStream::setPosition(int position) {
    auto lock = device_->lock();
    device_->keepTime();
    restart();
    source_->setPosition(position);
}

int MixerStream::getPosition() {
    auto lock = device_->lock();
    device_->keepTime();
    // Once primed, the source has been read up to a chunk ahead, so its own position would be too
    // far on.
    return primed_ ? currentIndex_ : source_->getPosition();
}

void MixerStream::restart() {
    // The frames read ahead lie behind the source's read point: put it back where they began.
    if (primed_) source_->setPosition(currentIndex_);
    // Equal index and count mark the chunk as used up, so the next fetch reads from the source
    // again.
    chunkFrames_ = 0;
    chunkIndex_ = 0;
    primed_ = false;
    phase_ = 0.0;
}

bool MixerStream::fetch(float frame[2], int& index) {
    if (chunkIndex_ == chunkFrames_) {
        // Taken before the read moves the source on, so each frame's index can be counted from it.
        chunkStart_ = source_->getPosition();
        chunkFrames_ = source_->read(kChunkFrames, chunk_.data());
        // Rewinds at most once per fetch; a source that still gives nothing ends the stream
        // instead of looping.
        if (chunkFrames_ == 0 && repeat_ && source_->getLength() > 0) {
            source_->reset();
            chunkStart_ = 0;
            chunkFrames_ = source_->read(kChunkFrames, chunk_.data());
        }
        chunkIndex_ = 0;
        if (chunkFrames_ <= 0) {
            chunkFrames_ = 0;
            return false;
        }
    }
    const uint8_t* bytes = chunk_.data() + static_cast<size_t>(chunkIndex_) * frameBytes_;
    frame[0] = SampleAt(bytes, format_);
    // Mono feeds both sides; otherwise the second sample of the frame is the right one.
    frame[1] = channels_ == 1 ? frame[0] : SampleAt(bytes + frameBytes_ / channels_, format_);
    index = chunkStart_ + chunkIndex_;
    ++chunkIndex_;
    return true;
}

// Loads the two frames that interpolation needs. A single remaining frame is enough to start.
bool MixerStream::prime() {
    if (!fetch(current_, currentIndex_)) return false;
    hasNext_ = fetch(next_, nextIndex_);
    phase_ = 0.0;
    primed_ = true;
    return true;
}

// Leaves the source where reading stopped, so without repeat, playing again ends at once unless
// the position is moved back.
void MixerStream::end() {
    playing_ = false;
    primed_ = false;
    chunkFrames_ = 0;
    chunkIndex_ = 0;
    device_->streamEnded(this);
}

void MixerStream::mixInto(float* sums, int32_t frames) {
    if (!playing_) return;
    if (!primed_ && !prime()) {
        end();
        return;
    }
    // Source frames per output frame: a 22,050 Hz source at pitch 1 on a 44,100 Hz device gives
    // 0.5, so every second output lies halfway between two source frames.
    const double step = static_cast<double>(rate_) * pitch_ / device_->rate();
    // Pan only lowers the opposite side: 0.5 halves the left and leaves the right at full volume.
    const float left = volume_ * (pan_ > 0.0f ? 1.0f - pan_ : 1.0f);
    const float right = volume_ * (pan_ < 0.0f ? 1.0f + pan_ : 1.0f);
    for (int32_t i = 0; i < frames; ++i) {
        if (sums != nullptr) {
            const auto t = static_cast<float>(phase_);
            sums[2 * i] += left * (current_[0] + (next_[0] - current_[0]) * t);
            sums[2 * i + 1] += right * (current_[1] + (next_[1] - current_[1]) * t);
        }
        phase_ += step;
        // A step above 1 can pass several source frames at once; each is still fetched in turn so
        // that the end is not missed.
        while (phase_ >= 1.0) {
            phase_ -= 1.0;
            if (!hasNext_) {
                end();
                return;
            }
            std::copy(next_, next_ + 2, current_);
            currentIndex_ = nextIndex_;
            // At the end, fetch leaves next_ as it was, equal to the frame just copied, so the
            // last frame is held steady until the phase passes it.
            hasNext_ = fetch(next_, nextIndex_);
        }
    }
}
