// make-shell-sounds: writes the sounds of the definition library's shells into a folder
// (data/sound): the thump of a shell leaving its mortar (Launch.wav), the boom of a burst
// (Burst.wav), the crackle of a willow's stars (Crackle.wav) and the whistle of a rising comet
// (Whistle.wav). Each is synthesized here from nothing but arithmetic, as a 16-bit mono WAV file
// at 22,050 frames a second; the noise in them comes from a generator of fixed seed, so every run
// writes the same bytes. The definitions name them in their sound sections.
//
//   make-shell-sounds FOLDER
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "SynthNoise.h"
#include "SynthWav.h"

namespace {

constexpr int32_t kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

Samples Silence(double seconds) {
    return Samples(static_cast<size_t>(seconds * kRate), 0.0);
}

double Time(size_t frame) {
    return static_cast<double>(frame) / kRate;
}

// Noise through a one-pole low-pass filter: the smaller the factor, the deeper the rumble.
class Rumble {
public:
    explicit Rumble(double factor) : factor_(factor) {}
    double next(SynthNoise& noise) { return level_ += factor_ * (noise.next() - level_); }

private:
    double factor_;
    double level_ = 0.0;
};

// Scaled so that the loudest sample reaches the peak.
Samples Normalized(Samples samples, double peak) {
    double loudest = 0.0;
    for (const double s : samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0.0) {
        for (double& s : samples) s *= peak / loudest;
    }
    return samples;
}

// A falling sine pushed out with a puff of air and a click.
Samples Launch(SynthNoise& noise) {
    Samples out = Silence(0.5);
    Rumble air(0.12);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        phase += 2.0 * kPi * (40.0 + 80.0 * std::exp(-t * 14.0)) / kRate;
        const double body = std::sin(phase) * std::exp(-t * 9.0);
        const double puff = 1.5 * air.next(noise) * std::exp(-t * 12.0);
        const double click = 0.3 * noise.next() * std::exp(-t * 300.0);
        out[i] = body + puff + click;
    }
    return Normalized(out, 0.85);
}

// A sharp crack, then a deep rumble rolling away, over a low boom.
Samples Burst(SynthNoise& noise) {
    Samples out = Silence(2.2);
    Rumble rumble(0.05);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double attack = std::min(1.0, t / 0.004);
        phase += 2.0 * kPi * (45.0 + 30.0 * std::exp(-t * 8.0)) / kRate;
        const double boom = std::sin(phase) * std::exp(-t * 5.0);
        const double roll = 4.0 * rumble.next(noise) * std::exp(-t * 2.6);
        const double crack = 0.6 * noise.next() * std::exp(-t * 50.0);
        out[i] = attack * (boom + roll + crack);
    }
    return Normalized(out, 0.9);
}

// Short pops of noise, thick at first and thinning out.
Samples Crackle(SynthNoise& noise) {
    Samples out = Silence(1.8);
    constexpr int32_t kPops = 220;
    constexpr double kPopSeconds = 0.008;
    for (int32_t pop = 0; pop < kPops; ++pop) {
        const double u = (noise.next() + 1.0) / 2.0;
        const double start = 1.6 * std::pow(u, 1.8);
        const double level = 0.3 + 0.35 * (noise.next() + 1.0);
        const auto first = static_cast<size_t>(start * kRate);
        const auto length = static_cast<size_t>(kPopSeconds * kRate);
        for (size_t i = 0; i < length && first + i < out.size(); ++i) {
            const double t = Time(i);
            out[first + i] += level * noise.next() * std::exp(-t * 900.0);
        }
    }
    // The last pops die away with the stars.
    for (size_t i = 0; i < out.size(); ++i) out[i] *= std::exp(-Time(i) * 0.8);
    return Normalized(out, 0.8);
}

// A rising whistle with a little warble and breath, swelling in and fading out.
Samples Whistle(SynthNoise& noise) {
    constexpr double kSeconds = 1.4;
    Samples out = Silence(kSeconds);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double rise = 900.0 + 1900.0 * std::pow(t / kSeconds, 0.7);
        const double warble = 1.0 + 0.02 * std::sin(2.0 * kPi * 7.0 * t);
        phase += 2.0 * kPi * rise * warble / kRate;
        const double envelope = std::min({1.0, t / 0.08, (kSeconds - t) / 0.3});
        out[i] = envelope * (std::sin(phase) + 0.04 * noise.next());
    }
    return Normalized(out, 0.6);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-shell-sounds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    SynthNoise noise;
    struct Sound {
        const char* name;
        Samples samples;
    };
    const Sound sounds[] = {
        {"Launch.wav", Launch(noise)},
        {"Burst.wav", Burst(noise)},
        {"Crackle.wav", Crackle(noise)},
        {"Whistle.wav", Whistle(noise)},
    };
    for (const Sound& sound : sounds) {
        const std::string path = folder + "/" + sound.name;
        if (!WriteMonoWav(path, sound.samples, kRate)) {
            std::fprintf(stderr, "make-shell-sounds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
