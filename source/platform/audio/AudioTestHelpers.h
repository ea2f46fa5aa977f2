// AudioTestHelpers: the test sound and readers of what the audio tests write. The test sound,
// data/unitTest/sound/Sawtooth.wav (written by tools/make-test-sound), holds 1,024 mono signed
// 16-bit frames at 44,100 Hz whose sample i is (i * 64) % 8192 - 4096.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audiere {
class SampleSource;
}

inline constexpr int32_t kSawtoothFrames = 1024;
inline constexpr int32_t kSawtoothRate = 44100;

// The test sound's sample at the frame; 0 outside it, as a mix hears it.
int16_t SawtoothSample(int32_t frame);
// Writes the test sound's frames, repeated, in a libsndfile format (such as SF_FORMAT_WAV |
// SF_FORMAT_PCM_16, the test sound's own) to the byte path; false when it cannot. Float formats
// hold each sample s as s / 32768, as files converted from 16-bit sound do.
bool WriteSawtoothAs(const std::string& path, int format, int32_t repeats = 1);
// The system's byte path of the test sound in the data directory.
std::string SawtoothWavPath();
// Every frame from the source's position on, as interleaved signed 16-bit samples.
std::vector<int16_t> ReadAllSamples(audiere::SampleSource* source);
