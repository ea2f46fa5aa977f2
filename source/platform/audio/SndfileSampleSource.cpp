// SndfileSampleSource: the frames of a sound file, decoded by libsndfile as signed 16-bit.
#include "platform/audio/SndfileSampleSource.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>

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

}  // namespace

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
    if (!audiere::IsPlayableFormat(info.channels, info.samplerate, audiere::SF_S16)) {
        refusal = "unsupported channel count or rate";
    } else if (info.frames < 0 || info.frames > INT_MAX) {
        refusal = "unsupported length";
    }
    if (refusal != nullptr) {
        sf_close(file);
        LogRefusal(fileName, refusal);
        return nullptr;
    }
    auto* source = new SndfileSampleSource(file, info.channels, info.samplerate,
                                           static_cast<int>(info.frames), info.seekable != 0);
    source->container_ = ContainerName(file, info.format);
    source->readTags();
    return source;
}

SndfileSampleSource::SndfileSampleSource(SNDFILE* file, int channels, int rate, int length,
                                         bool seekable)
    : file_(file), channels_(channels), rate_(rate), length_(length), seekable_(seekable) {}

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
    const sf_count_t got = sf_readf_short(file_, buffer, frameCount);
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
