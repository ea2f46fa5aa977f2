// make-demo-music: writes the demo show's music (data/sound/Demo.wav): 31 bars at 120 beats a
// minute (62 seconds), synthesized here from nothing but arithmetic, as a 16-bit mono WAV file
// at 22,050 frames a second through libsndfile, the library the system decodes sounds with. The
// chords go A minor, F, C, G; a pad holds them throughout, the bass and the drums come in at bar
// 4, an arpeggio at bar 8, the hi-hat at bar 16; bars 24 and 25 drop back to the pad, the finale
// runs from bar 26 and bar 30 is the last chord dying away. The noise of the drums comes from a
// generator of fixed seed, so every run writes the same bytes.
//
//   make-demo-music FILE
#include <sndfile.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "SynthNoise.h"

namespace {

constexpr int32_t kRate = 22050;
constexpr int32_t kBars = 31;
constexpr int32_t kBeatsPerBar = 4;
constexpr double kBeatSeconds = 0.5;
constexpr int32_t kFramesPerBeat = static_cast<int32_t>(kRate * kBeatSeconds);
constexpr int32_t kFrames = kBars * kBeatsPerBar * kFramesPerBeat;
constexpr double kPi = 3.14159265358979323846;

// MIDI note numbers of the chords, root first: A minor, F, C, G.
constexpr std::array<std::array<int32_t, 3>, 4> kChords{{
    {57, 60, 64},
    {53, 57, 60},
    {48, 52, 55},
    {55, 59, 62},
}};

double Frequency(int32_t note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A note of the frequency from t seconds after its start: a sine with its octave, fading.
double Pluck(double frequency, double t, double decay) {
    if (t < 0.0) return 0.0;
    const double phase = 2.0 * kPi * frequency * t;
    return (std::sin(phase) + 0.3 * std::sin(2.0 * phase)) * std::exp(-t * decay);
}

// The soft triangle of the pad.
double Triangle(double frequency, double t) {
    const double cycle = frequency * t - std::floor(frequency * t);
    return 4.0 * std::fabs(cycle - 0.5) - 1.0;
}

struct Parts {
    bool bass;
    bool drums;
    bool arpeggio;
    bool hat;
};

Parts PartsOfBar(int32_t bar) {
    if (bar >= 30 || bar == 24 || bar == 25) return {false, false, false, false};
    return {bar >= 4, bar >= 4, bar >= 8, bar >= 16};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-demo-music FILE\n");
        return 2;
    }
    std::vector<double> mix(kFrames, 0.0);
    SynthNoise noise;
    for (int32_t frame = 0; frame < kFrames; ++frame) {
        const int32_t beatIndex = frame / kFramesPerBeat;
        const int32_t bar = beatIndex / kBeatsPerBar;
        const int32_t beat = beatIndex % kBeatsPerBar;
        const double t = static_cast<double>(frame) / kRate;
        const double inBar = t - bar * kBeatsPerBar * kBeatSeconds;
        const double inBeat = t - beatIndex * kBeatSeconds;
        const auto& chord = kChords[bar % kChords.size()];
        const Parts parts = PartsOfBar(bar);
        // The pad swells in over each bar's first quarter second; the last chord dies away.
        const double swell = std::min(1.0, inBar * 4.0);
        const double fade = bar >= 30 ? std::exp(-inBar * 1.5) : 1.0;
        double sample = 0.0;
        for (const int32_t note : chord) sample += 0.08 * Triangle(Frequency(note), t);
        sample *= swell * fade;
        if (parts.bass) {
            const double inEighth = std::fmod(inBeat, kBeatSeconds / 2.0);
            sample += 0.25 * Pluck(Frequency(chord[0] - 24), inEighth, 6.0);
        }
        if (parts.arpeggio) {
            const double sixteenth = kBeatSeconds / 4.0;
            const int32_t step = static_cast<int32_t>(inBar / sixteenth);
            const int32_t note = chord[step % 3] + 12 * (1 + step / 3 % 2);
            sample += 0.12 * Pluck(Frequency(note), inBar - step * sixteenth, 9.0);
        }
        const double hiss = noise.next();
        if (parts.drums) {
            // The kick: a sine falling from 150 Hz on every beat.
            const double kickPhase =
                2.0 * kPi * (50.0 * inBeat + 100.0 * (1.0 - std::exp(-inBeat * 20.0)) / 20.0);
            sample += 0.5 * std::sin(kickPhase) * std::exp(-inBeat * 9.0);
            if (beat % 2 == 1) sample += 0.25 * hiss * std::exp(-inBeat * 18.0);
        }
        if (parts.hat) {
            const double inEighth = std::fmod(inBeat, kBeatSeconds / 2.0);
            sample += 0.06 * hiss * std::exp(-inEighth * 80.0);
        }
        mix[frame] = sample;
    }
    std::vector<int16_t> samples(kFrames);
    for (int32_t frame = 0; frame < kFrames; ++frame) {
        // A soft limit keeps the loudest beats of the finale from clipping.
        samples[frame] = static_cast<int16_t>(std::lround(std::tanh(mix[frame]) * 30000.0));
    }
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(argv[1], SFM_WRITE, &info);
    const bool written =
        file != nullptr && sf_writef_short(file, samples.data(), kFrames) == kFrames;
    if (file == nullptr || sf_close(file) != 0 || !written) {
        std::fprintf(stderr, "make-demo-music: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
