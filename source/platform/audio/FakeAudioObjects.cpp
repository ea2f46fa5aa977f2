// FakeAudioObjects: the audio objects of the SoundPlayer tests.
#include "platform/audio/FakeAudioObjects.h"

// Gives the fixed format and the starting state the fakes answer from; a cleared stream can be
// used again like a new one, but without a source.
void FakeSampleSource::getFormat(int& channelCount, int& sampleRate,
                                 audiere::SampleFormat& sampleFormat) {
    channelCount = 2;
    sampleRate = kRate;
    sampleFormat = audiere::SF_U8;
}

FakeOutputStream::FakeOutputStream(audiere::SampleSource* streamSource) {
    clear();
    // Set after clear, which nulls the source.
    source = streamSource;
}

void FakeOutputStream::clear() {
    playCount = 0;
    stopCount = 0;
    position = 0;
    source = nullptr;
    playing = false;
}
