// AudioLibrary: opening audio devices, sound files and streams, and the file device that a
// recording advances itself. Every object comes back with a count of 0 (RefCounted.h) or null
// when it cannot be had; a failure is logged, never thrown.
#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/OutputStream.h"
#include "platform/audio/SampleSource.h"

// The device of the name: "" the sound card through SDL, or, where none can be opened (a
// server, CI), the null device, which keeps time and plays nothing; "null" the null device;
// "file" the file device writing to the path last given to AdrSetFileDevicePathname. No device
// takes parameters. Null for any other name and for a file device whose file cannot be made.
audiere::AudioDevice* AdrOpenDevice(const char* name, const char* parameters);

// The decoded frames of a sound file (WAV, AIFF, FLAC, Ogg Vorbis, MP3); null for a missing,
// empty or non-audio file and for an Ogg file cut short, which the decoder refuses. Other files
// cut short give the frames they still hold, and their length is the count of those. The file
// name is the system's byte path (UTF-8).
audiere::SampleSource* AdrOpenSampleSource(const char* fileName, audiere::FileFormat format);

// A stream of the source on the device. A streaming stream reads the source as it plays (music);
// otherwise the whole source is decoded into memory first, so that many streams of one sound
// (effects) each play at their own position. Null when either is null or the sound cannot be
// held.
audiere::OutputStream* AdrOpenSound(audiere::AudioDevice* device, audiere::SampleSource* source,
                                    bool streaming);

// The file device: the path (bytes) of the WAV file that the next file device writes.
void AdrSetFileDevicePathname(const char* path);
// More than 0 while the newest file device is open and has written every frame asked of it.
int AdrCanAdvanceFileDevice();
// Mixes the next frames of the newest file device and appends them to its file.
void AdrAdvanceFileDevice(int frames);
