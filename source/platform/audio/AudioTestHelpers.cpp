// AudioTestHelpers: the test sound and readers of what the audio tests write.
#include "platform/audio/AudioTestHelpers.h"

#include <sndfile.h>

#include "platform/DataDirectory.h"
#include "platform/PlatformTestHelpers.h"
#include "platform/audio/SampleSource.h"

// Builds the test sound from a formula, so files written and samples expected come from one rule.
// The writer lays the 1,024 frames end to end into a file, and the reader drains a source block by
// block into one vector for comparison.
int16_t SawtoothSample(int32_t frame) {
    if (frame < 0 || frame >= kSawtoothFrames) return 0;
    return static_cast<int16_t>((frame * 64) % 8192 - 4096);
}

bool WriteSawtoothAs(const std::string& path, int format, int32_t repeats) {
    const int32_t frames = kSawtoothFrames * repeats;
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    // The modulo restarts the wave for each repeat; without it, frames from 1024 on would be
    // silent.
    for (int32_t i = 0; i < frames; ++i) samples[i] = SawtoothSample(i % kSawtoothFrames);
    SF_INFO info{};
    info.samplerate = kSawtoothRate;
    info.channels = 1;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) return false;
    // Without this, libsndfile would store 16-bit values unscaled in float files: -4096.0 instead
    // of -0.125.
    sf_command(file, SFC_SET_SCALE_INT_FLOAT_WRITE, nullptr, SF_TRUE);
    const sf_count_t written = sf_writef_short(file, samples.data(), frames);
    return sf_close(file) == 0 && written == frames;
}

std::string SawtoothWavPath() {
    return BytesFromUtf8Wcs(std::wstring(DataDirectory()) + L"/unitTest/sound/Sawtooth.wav");
}

// The source must not repeat, or the loop would not end. Each pass grows the vector by a full
// block, then trims it to the frames received.
std::vector<int16_t> ReadAllSamples(audiere::SampleSource* source) {
    int channels = 0;
    int rate = 0;
    audiere::SampleFormat format = audiere::SF_S16;
    source->getFormat(channels, rate, format);
    constexpr int kBlock = 256;
    std::vector<int16_t> samples;
    for (;;) {
        const size_t used = samples.size();
        samples.resize(used + static_cast<size_t>(kBlock) * channels);
        const int got = source->read(kBlock, samples.data() + used);
        samples.resize(used + static_cast<size_t>(got > 0 ? got : 0) * channels);
        if (got <= 0) return samples;
    }
}
