// WavTestBytes: WAV files with cue points for the tests, built byte by byte so that a test can
// also cut or bend what it builds: chunks with their 8-byte headers and pad bytes, the 'fmt '
// chunk of 16-bit mono sound at a sample rate, the 'cue ' chunk of sample offsets, and the RIFF
// form around chunks.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The value as four little-endian bytes.
[[nodiscard]] std::string LittleEndianBytes(uint32_t value);
// The chunk of the four-character id with the data, padded to an even length.
[[nodiscard]] std::string WavChunk(const char* id, const std::string& data);
[[nodiscard]] std::string WavFmtChunk(uint32_t sampleRate);
[[nodiscard]] std::string WavCueChunk(const std::vector<uint32_t>& sampleOffsets);
// "RIFF", the form's size, "WAVE" and the chunks.
[[nodiscard]] std::string RiffWave(const std::string& chunks);
// A whole file: the 'fmt ' chunk, the 'cue ' chunk and a short 'data' chunk of silence.
[[nodiscard]] std::string WavWithCuePoints(uint32_t sampleRate,
                                           const std::vector<uint32_t>& sampleOffsets);
// The bytes as the readers take them.
[[nodiscard]] std::span<const uint8_t> ByteSpan(const std::string& bytes);
