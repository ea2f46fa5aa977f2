// WavCuePoints: the cue points of a WAV file, the moments a sound editor marked in it: the sample
// offsets its RIFF 'cue ' chunk lists, and the sample rate of its 'fmt ' chunk, which turns them
// into times. A WAV file is outside input: every size it states is checked against what is there
// before anything is read, and a file that does not hold together is refused with the reason.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct WavCuePoints {
    uint32_t sampleRate = 0;
    // In the order of the file.
    std::vector<uint32_t> sampleOffsets;

    // Cue point i's time in Tu (1,800 a second), rounded down.
    [[nodiscard]] int64_t timeTu(size_t i) const;
};

// The cue points of the whole file's bytes: empty on success (a file without a 'cue ' chunk has
// none), else why the bytes are no WAV file whose cue points can be read, the points untouched.
// A file may list at most 1,048,576 cue points.
[[nodiscard]] std::wstring ReadWavCuePoints(std::span<const uint8_t> bytes, WavCuePoints* points);
// The same from the file at the path (Utf8Wcs), of which only the chunks' headers and the two
// chunks are read: a show's music runs to hundreds of megabytes.
[[nodiscard]] std::wstring ReadWavCuePointsFromFile(const wchar_t* path, WavCuePoints* points);
