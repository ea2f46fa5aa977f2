// AudioDevice: where sounds are mixed and played, and the callbacks it tells about them.
#pragma once

#include "platform/audio/OutputStream.h"
#include "platform/audio/RefCounted.h"
#include "platform/audio/SampleSource.h"

namespace audiere {

// Told, from AudioDevice::update, of each stream of the device that stopped at its end.
class Callback : public RefCounted {
public:
    virtual void streamStopped(OutputStream* stream) = 0;
};

class AudioDevice : public RefCounted {
public:
    // Delivers the callbacks of what happened since the last call; callers poll it.
    virtual void update() = 0;
    // A stream that reads the source as it plays (null for a null source).
    virtual OutputStream* openStream(SampleSource* source) = 0;
    // A stream on a copy of the frames (null when they do not describe sound).
    virtual OutputStream* openBuffer(void* samples, int frameCount, int channelCount,
                                     int sampleRate, SampleFormat sampleFormat) = 0;
    // "sdl", "null" or "file".
    virtual const char* getName() = 0;

    // The device keeps a reference to each registered callback until it is unregistered.
    virtual void registerCallback(Callback* callback) = 0;
    virtual void unregisterCallback(Callback* callback) = 0;
    virtual void clearCallbacks() = 0;
};

}  // namespace audiere
