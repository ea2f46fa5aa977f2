// SynthWav: the synthesized sounds of the test data written as WAV files: 16-bit mono samples
// through libsndfile, the library the system decodes sounds with.
#pragma once

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// Writes the samples (each in -1..1, beyond it clipped) as the whole file; false when it cannot.
inline bool WriteMonoWav(const std::string& path, const std::vector<double>& samples,
                         int32_t rate) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const double clipped = std::fmax(-1.0, std::fmin(1.0, samples[i]));
        pcm[i] = static_cast<int16_t>(std::lround(clipped * 32767.0));
    }
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) return false;
    const auto frames = static_cast<sf_count_t>(pcm.size());
    const bool written = sf_writef_short(file, pcm.data(), frames) == frames;
    return sf_close(file) == 0 && written;
}
