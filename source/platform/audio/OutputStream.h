// OutputStream: one sound playing on a device, with its own volume, pan, pitch and position.
#pragma once

#include "platform/audio/RefCounted.h"

namespace audiere {

class OutputStream : public RefCounted {
public:
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() = 0;
    // Back to the first frame; whether it plays does not change.
    virtual void reset() = 0;

    virtual void setRepeat(bool repeat) = 0;
    virtual bool getRepeat() = 0;

    // 0 silent to 1 full.
    virtual void setVolume(float volume) = 0;
    virtual float getVolume() = 0;
    // -1 full left, 0 centre, 1 full right.
    virtual void setPan(float pan) = 0;
    virtual float getPan() = 0;
    // Speed and pitch together: 1 as recorded, 0.5 to 2.
    virtual void setPitchShift(float shift) = 0;
    virtual float getPitchShift() = 0;

    virtual bool isSeekable() = 0;
    // In frames of the sound's source.
    virtual int getLength() = 0;
    virtual void setPosition(int position) = 0;
    virtual int getPosition() = 0;
};

}  // namespace audiere
