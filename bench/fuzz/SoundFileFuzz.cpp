// Fuzz target of the sound file decoder: the input is a whole file, opened, read to its end,
// sought and read again as the mixer and the music envelope would.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio/OwnedAudioPtr.h"
#include "platform/audio/SndfileSampleSource.h"

// The decoder's refusals are expected by the thousand; the fuzzer has no use for their lines.
void LogAudioLine(const std::string&) {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    // libsndfile reads files by name, as the system hands them over.
    static const std::string path = "/tmp/sound-file-fuzz-" + std::to_string(getpid());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    audiere::OwnedAudioPtr<audiere::SampleSource> source(SndfileSampleSource::open(path.c_str()));
    if (!source) return 0;
    int channels = 0;
    int rate = 0;
    audiere::SampleFormat format = audiere::SF_S16;
    source->getFormat(channels, rate, format);
    std::vector<int16_t> block(static_cast<size_t>(256) * channels);
    // Bounded: a header may claim far more frames than any input holds.
    for (int i = 0; i < 4096 && source->read(256, block.data()) > 0; ++i) {
    }
    source->setPosition(source->getLength() / 2);
    source->setRepeat(true);
    source->read(256, block.data());
    for (int i = 0; i < source->getTagCount(); ++i) {
        source->getTagKey(i);
        source->getTagValue(i);
    }
    return 0;
}
