// SndfileSampleSource: the frames of a sound file, decoded by libsndfile as signed 16-bit.
#include "platform/audio/SndfileSampleSource.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/audio/AudioLog.h"

namespace {

struct TagRow {
    int type;
    const char* key;
};
constexpr std::array<TagRow, 10> kTagRows = {{
    {SF_STR_TITLE, "title"},
    {SF_STR_ARTIST, "artist"},
    {SF_STR_ALBUM, "album"},
    {SF_STR_TRACKNUMBER, "track"},
    {SF_STR_DATE, "date"},
    {SF_STR_GENRE, "genre"},
    {SF_STR_COMMENT, "comment"},
    {SF_STR_COPYRIGHT, "copyright"},
    {SF_STR_LICENSE, "license"},
    {SF_STR_SOFTWARE, "software"},
}};

std::string ContainerName(SNDFILE* file, int format) {
    SF_FORMAT_INFO info{};
    info.format = format & SF_FORMAT_TYPEMASK;
    if (sf_command(file, SFC_GET_FORMAT_INFO, &info, sizeof info) != 0 || info.name == nullptr) {
        return {};
    }
    return info.name;
}

void LogRefusal(const char* fileName, const char* reason) {
    LogAudioLine(std::string("Failed to open sound file ") + fileName + ": " + reason + "\n");
}

bool HoldsFloats(int format) {
    const int samples = format & SF_FORMAT_SUBMASK;
    return samples == SF_FORMAT_FLOAT || samples == SF_FORMAT_DOUBLE;
}

// Full scale of float samples: a 16-bit sample s is stored as s / 32768.
constexpr float kFloatScale = 32768.0f;

int16_t SampleFromFloat(float value) {
    if (std::isnan(value)) return 0;
    return static_cast<int16_t>(std::lrint(std::clamp(value * kFloatScale, -32768.0f, 32767.0f)));
}

// Closes a handle of the file, on every way out.
struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

SndfileHandle OpenForReading(const char* fileName) {
    SF_INFO info{};
    return SndfileHandle(sf_open(fileName, SFM_READ, &info));
}

// The frames the file delivers. The header's count holds for whole files, which is seen by
// reading their last frame; a file cut short (FLAC and MP3 keep the header's count then) or of
// unknown length is counted by decoding it. Each is done on a handle of its own, as a FLAC handle
// that failed a seek reads nothing more. -1 when the file no longer opens, or holds more frames
// than a source can count.
int64_t DeliveredFrames(const char* fileName, const SF_INFO& header) {
    constexpr sf_count_t kBlockFrames = 4096;
    std::vector<int16_t> block(static_cast<size_t>(kBlockFrames) * header.channels);
    if (header.frames > 0) {
        const SndfileHandle probe = OpenForReading(fileName);
        if (probe == nullptr) return -1;
        if (sf_seek(probe.get(), header.frames - 1, SEEK_SET) == header.frames - 1 &&
            sf_readf_short(probe.get(), block.data(), 1) == 1) {
            return header.frames;
        }
    }
    const SndfileHandle counter = OpenForReading(fileName);
    if (counter == nullptr) return -1;
    int64_t frames = 0;
    for (;;) {
        const sf_count_t got = sf_readf_short(counter.get(), block.data(), kBlockFrames);
        if (got <= 0) return frames;
        frames += got;
        if (frames > INT_MAX) return -1;
    }
}

}  // namespace

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FW_LEAK_CHECKED 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define FW_LEAK_CHECKED 1
#endif
#ifdef FW_LEAK_CHECKED
// libsndfile's Ogg Vorbis reader leaks its codec set-up (the block vorbis_info_init allocates,
// about 5.8 KB) each time it refuses a file it has taken for Ogg Vorbis, such as one cut short:
// the leak is inside the library, which hands out no handle to free it through. The leak checker
// is told to pass over that block, so that tests and fuzzing can refuse damaged Ogg files.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:vorbis_info_init\n";
}
#endif

SndfileSampleSource* SndfileSampleSource::open(const char* fileName) {
    if (fileName == nullptr || fileName[0] == 0) {
        LogAudioLine("Failed to open sound file: no name\n");
        return nullptr;
    }
    SF_INFO info{};
    SNDFILE* file = sf_open(fileName, SFM_READ, &info);
    if (file == nullptr) {
        LogRefusal(fileName, sf_strerror(nullptr));
        return nullptr;
    }
    const char* refusal = nullptr;
    int64_t frames = info.frames;
    if (!audiere::IsPlayableFormat(info.channels, info.samplerate, audiere::SF_S16)) {
        refusal = "unsupported channel count or rate";
    } else if (info.seekable != 0) {
        frames = DeliveredFrames(fileName, info);
    }
    if (refusal == nullptr && (frames < 0 || frames > INT_MAX)) refusal = "unsupported length";
    if (refusal != nullptr) {
        sf_close(file);
        LogRefusal(fileName, refusal);
        return nullptr;
    }
    auto* source =
        new SndfileSampleSource(file, info.channels, info.samplerate, static_cast<int>(frames),
                                info.seekable != 0, HoldsFloats(info.format));
    source->container_ = ContainerName(file, info.format);
    source->readTags();
    return source;
}

SndfileSampleSource::SndfileSampleSource(SNDFILE* file, int channels, int rate, int length,
                                         bool seekable, bool floats)
    : file_(file),
      channels_(channels),
      rate_(rate),
      length_(length),
      seekable_(seekable),
      floats_(floats) {}

SndfileSampleSource::~SndfileSampleSource() {
    sf_close(file_);
}

void SndfileSampleSource::readTags() {
    for (const TagRow& row : kTagRows) {
        const char* value = sf_get_string(file_, row.type);
        if (value != nullptr && value[0] != 0) tags_.push_back({row.key, value});
    }
}

void SndfileSampleSource::getFormat(int& channelCount, int& sampleRate,
                                    audiere::SampleFormat& sampleFormat) {
    channelCount = channels_;
    sampleRate = rate_;
    sampleFormat = audiere::SF_S16;
}

int SndfileSampleSource::readOnce(int frameCount, int16_t* buffer) {
    sf_count_t got = 0;
    if (floats_) {
        // Read as floats and scaled here: libsndfile gives float data read as integers
        // unscaled (every sample -1, 0 or 1), or, asked to scale, scaled to the file's peak.
        floatBlock_.resize(static_cast<size_t>(frameCount) * channels_);
        got = sf_readf_float(file_, floatBlock_.data(), frameCount);
        for (sf_count_t i = 0; i < got * channels_; ++i)
            buffer[i] = SampleFromFloat(floatBlock_[static_cast<size_t>(i)]);
    } else {
        got = sf_readf_short(file_, buffer, frameCount);
    }
    if (got <= 0) return 0;
    position_ += static_cast<int>(got);
    return static_cast<int>(got);
}

int SndfileSampleSource::read(int frameCount, void* buffer) {
    if (frameCount <= 0 || buffer == nullptr) return 0;
    std::lock_guard lock(mutex_);
    auto* samples = static_cast<int16_t*>(buffer);
    int total = 0;
    while (total < frameCount) {
        const int got = readOnce(frameCount - total, samples + total * channels_);
        total += got;
        if (total == frameCount) break;
        // A source that gave nothing right after rewinding would rewind for ever.
        const bool rewind = repeat_ && seekable_ && (got > 0 || position_ != 0);
        if (!rewind || sf_seek(file_, 0, SEEK_SET) < 0) break;
        position_ = 0;
    }
    return total;
}

void SndfileSampleSource::setPosition(int position) {
    std::lock_guard lock(mutex_);
    if (!seekable_) return;
    const int wanted = std::clamp(position, 0, length_);
    if (wanted > 0 && wanted == length_) {
        // The end is reached by reading the last frame: in a file cut short a seek to it lands
        // in the damaged part, after which a FLAC decoder reads nothing more.
        if (sf_seek(file_, wanted - 1, SEEK_SET) != wanted - 1) return;
        position_ = wanted - 1;
        std::array<int16_t, audiere::kMaxChannelCount> frame{};
        readOnce(1, frame.data());
        return;
    }
    const sf_count_t reached = sf_seek(file_, wanted, SEEK_SET);
    if (reached >= 0) position_ = static_cast<int>(reached);
}

int SndfileSampleSource::getPosition() {
    std::lock_guard lock(mutex_);
    return position_;
}

bool SndfileSampleSource::getRepeat() {
    std::lock_guard lock(mutex_);
    return repeat_;
}

void SndfileSampleSource::setRepeat(bool repeat) {
    std::lock_guard lock(mutex_);
    repeat_ = repeat;
}

const char* SndfileSampleSource::getTagKey(int index) {
    if (index < 0 || index >= getTagCount()) return "";
    return tags_[static_cast<size_t>(index)].key;
}

const char* SndfileSampleSource::getTagValue(int index) {
    if (index < 0 || index >= getTagCount()) return "";
    return tags_[static_cast<size_t>(index)].value.c_str();
}

const char* SndfileSampleSource::getTagType(int index) {
    if (index < 0 || index >= getTagCount()) return "";
    return container_.c_str();
}
