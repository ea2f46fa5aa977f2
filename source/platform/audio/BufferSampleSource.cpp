// BufferSampleSource: frames held in memory.
#include "platform/audio/BufferSampleSource.h"

#include <algorithm>
#include <cstring>

// Serves reads by copying whole frames from a byte vector that stays unchanged, with one frame
// position shared by reading and seeking. The length comes from the bytes, so 4,096 bytes of
// 16-bit stereo make 1,024 frames. The format must give a frame size above zero, since the length
// is divided by it.
BufferSampleSource::BufferSampleSource(std::vector<uint8_t> bytes, int channelCount, int sampleRate,
                                       audiere::SampleFormat sampleFormat)
    : bytes_(std::move(bytes)),
      channels_(channelCount),
      rate_(sampleRate),
      format_(sampleFormat),
      frameBytes_(channelCount * audiere::SampleSizeFromFormat(sampleFormat)),
      length_(static_cast<int>(bytes_.size() / static_cast<size_t>(frameBytes_))) {}

void BufferSampleSource::getFormat(int& channelCount, int& sampleRate,
                                   audiere::SampleFormat& sampleFormat) {
    channelCount = channels_;
    sampleRate = rate_;
    sampleFormat = format_;
}

int BufferSampleSource::read(int frameCount, void* buffer) {
    if (frameCount <= 0 || buffer == nullptr) return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    int total = 0;
    while (total < frameCount) {
        const int count = std::min(frameCount - total, length_ - position_);
        if (count > 0) {
            std::memcpy(out + static_cast<size_t>(total) * frameBytes_,
                        bytes_.data() + static_cast<size_t>(position_) * frameBytes_,
                        static_cast<size_t>(count) * frameBytes_);
        }
        total += count;
        position_ += count;
        // Repeating wraps within one read: with 3 frames, a read of 5 from position 2 copies 1, 3
        // and 1, leaving position 1. The length check keeps an empty repeating buffer from looping
        // forever.
        if (total == frameCount || !repeat_ || length_ == 0) break;
        position_ = 0;
    }
    return total;
}

void BufferSampleSource::setPosition(int position) {
    position_ = std::clamp(position, 0, length_);
}
