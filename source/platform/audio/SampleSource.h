// SampleSource: decoded sound frames read in order, from a file or from memory.
#pragma once

#include <cstdint>

#include "platform/audio/RefCounted.h"

namespace audiere {

// How one sample of a frame is stored; a frame holds one sample per channel, interleaved.
enum SampleFormat : int32_t {
    SF_U8 = 0,   // unsigned 8-bit, silence at 128
    SF_S16 = 1,  // signed 16-bit, native byte order
};

// Sound files are told apart by their contents, so the only format callers name is "find out".
enum FileFormat : int32_t {
    FF_AUTODETECT = 0,
};

// The bytes one sample of the format takes.
inline int32_t SampleSizeFromFormat(SampleFormat format) {
    return format == SF_U8 ? 1 : 2;
}

// What the mixer plays: more channels or a stranger rate mean a damaged or exotic file.
inline constexpr int kMaxChannelCount = 8;
inline constexpr int kMaxSampleRate = 384000;

inline bool IsPlayableFormat(int channelCount, int sampleRate, SampleFormat sampleFormat) {
    return channelCount >= 1 && channelCount <= kMaxChannelCount && sampleRate >= 1 &&
           sampleRate <= kMaxSampleRate && (sampleFormat == SF_U8 || sampleFormat == SF_S16);
}

class SampleSource : public RefCounted {
public:
    virtual void getFormat(int& channelCount, int& sampleRate, SampleFormat& sampleFormat) = 0;
    // Reads up to frameCount frames into the buffer; the number read, 0 at the end (a source set
    // to repeat starts again from its beginning instead).
    virtual int read(int frameCount, void* buffer) = 0;
    // Back to the first frame.
    virtual void reset() = 0;

    virtual bool isSeekable() = 0;
    // Frames in the whole source.
    virtual int getLength() = 0;
    // Positions are frame indexes, kept within 0..length.
    virtual void setPosition(int position) = 0;
    virtual int getPosition() = 0;

    virtual bool getRepeat() = 0;
    virtual void setRepeat(bool repeat) = 0;

    // The texts the file carries (title, artist, ...): a key, a value and the container's name.
    virtual int getTagCount() = 0;
    virtual const char* getTagKey(int index) = 0;
    virtual const char* getTagValue(int index) = 0;
    virtual const char* getTagType(int index) = 0;
};

}  // namespace audiere
