// make-thump: writes the music of the application's tests (data/sound/Thump.wav): a short low
// thump, a falling sine with a click of noise at its start, synthesized here from nothing but
// arithmetic, as a 16-bit mono WAV file at 22,050 frames a second through libsndfile, the
// library the system decodes sounds with. The noise comes from a generator of fixed seed, so
// every run writes the same bytes.
//
//   make-thump FILE
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "SynthNoise.h"

namespace {

constexpr int32_t kRate = 22050;
constexpr double kSeconds = 0.6;
constexpr double kPi = 3.14159265358979323846;
// The pitch falls from the first frequency towards the second, the body dies away at kDecay a
// second and the click within its first milliseconds.
constexpr double kStartHz = 120.0;
constexpr double kEndHz = 45.0;
constexpr double kSweep = 18.0;
constexpr double kDecay = 7.0;
constexpr double kClickDecay = 400.0;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-thump FILE\n");
        return 2;
    }
    const auto frames = static_cast<int32_t>(kRate * kSeconds);
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    SynthNoise noise;
    double phase = 0.0;
    for (int32_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double frequency = kEndHz + (kStartHz - kEndHz) * std::exp(-t * kSweep);
        phase += 2.0 * kPi * frequency / kRate;
        const double body = std::sin(phase) * std::exp(-t * kDecay);
        const double click = 0.3 * noise.next() * std::exp(-t * kClickDecay);
        samples[static_cast<size_t>(i)] =
            static_cast<int16_t>(std::lround((body + click) * 0.7 * 32767.0));
    }
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(argv[1], SFM_WRITE, &info);
    if (file == nullptr) {
        std::fprintf(stderr, "make-thump: cannot write %s: %s\n", argv[1], sf_strerror(nullptr));
        return 1;
    }
    const bool written = sf_writef_short(file, samples.data(), frames) == frames;
    if (sf_close(file) != 0 || !written) {
        std::fprintf(stderr, "make-thump: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
