// make-large-show: writes the large show of the reader's timing test (data/unitTest/LargeShow.zes):
// 400 fireworks, 60 launch positions, 9,000 launches and 500 cue markers, uncompressed. The
// launches come from a generator of fixed seed, so every run writes the same bytes.
//
//   make-large-show FILE
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>

#include "FormattedText.h"
#include "platform/PlatformTestHelpers.h"

namespace {

constexpr int kFireworks = 400;
constexpr int kLaunchPositions = 60;
constexpr int kLaunches = 9000;
constexpr int kCueMarkers = 500;
constexpr int kCueSpacing = 1800;  // one marker a second, in Tu
constexpr int kFirstSobInstanceId = 100000;
constexpr int32_t kShowDuration = 6479910;
// Launches follow one another at these spacings in Tu; 90 is drawn twice as often.
constexpr int kSpacings[] = {0, 90, 90, 180, 450, 900};

// Every draw is taken from the engine's raw output: the standard fixes that sequence, while its
// distributions may differ between libraries.
class Draws {
public:
    uint32_t below(uint32_t n) { return static_cast<uint32_t>(engine_() % n); }
    // A value of [lo, hi] in hundredths.
    double hundredths(int lo, int hi) {
        return (lo * 100 + static_cast<int>(below(static_cast<uint32_t>((hi - lo) * 100 + 1)))) /
               100.0;
    }
    int32_t seed() { return static_cast<int32_t>(engine_() & 0x7FFFFFFF); }

private:
    std::mt19937 engine_{20240601u};
};

std::string FireworksList() {
    std::string text = " (fireworks";
    for (int i = 0; i < kFireworks; ++i) text += Format(" (%d %d)", i, i % 3 + 1);
    return text + ")\n";
}

std::string LaunchPositions() {
    std::string text = " (launchPositions";
    for (int i = 0; i < kLaunchPositions; ++i) {
        text +=
            Format("\n  (launchPos (launchPosId %d) (name \"Pos %d\") (position #(%.1f 0.0 %.1f)))",
                   i, i, -300.0 + 10.0 * i, -30.0 - 20.0 * (i % 5));
    }
    return text + ")\n";
}

// Every seventh launch carries texts with an escaped quote and line break, every eleventh a
// launch velocity and fountain angle of its own.
std::string Launch(int i, int32_t time, Draws& draws) {
    const uint32_t definition = draws.below(kFireworks);
    const int32_t seed = draws.seed();
    const double x = draws.hundredths(-300, 300);
    const double z = draws.hundredths(-200, -30);
    std::string text = Format(
        "  (%d (fireworkInstance (fireworkDef %u) (randomSeed %d) (:launchPosition #(%.2f 0.0 "
        "%.2f)) (launchPosId %d) (sobInstanceId %d)",
        time, definition, seed, x, z, i % kLaunchPositions, kFirstSobInstanceId + i);
    if (i % 7 == 0) {
        text += Format(
            " (:caliber \"0.076 3\\\"\") (:name \"Shell %d\") (:notes \"cue %d; line\\nbreak\")", i,
            i / 7);
    }
    if (i % 11 == 0) {
        const double vx = draws.hundredths(-1, 1);
        const double vy = draws.hundredths(20, 35);
        const double vz = draws.hundredths(-1, 1);
        const double angle = draws.hundredths(0, 90);
        text += Format(" (:launchVelocity #(%.2f %.2f %.2f)) (:fountainAngle %.2fd)", vx, vy, vz,
                       angle);
    }
    return text + "))";
}

std::string Launches() {
    Draws draws;
    std::string text = " (launches";
    int32_t time = 450;
    for (int i = 0; i < kLaunches; ++i) {
        text += "\n" + Launch(i, time, draws);
        time += kSpacings[draws.below(std::size(kSpacings))];
    }
    return text + ")\n";
}

std::string CueMarkers() {
    std::string text = " (cueMarkers";
    for (int i = 0; i < kCueMarkers; ++i) {
        text += Format(" (%d (cueNumber %d) (selected false))", i * kCueSpacing, i);
    }
    return text + ")\n";
}

std::string Show() {
    return "(script\n (version 3)\n" + Format(" (showDuration %d)\n", kShowDuration) +
           FireworksList() + LaunchPositions() + Launches() + CueMarkers() +
           " (appData (portraitOrientation false) (viewportHeightMeters 250.0) (backgroundImage "
           "\"Evening Sky.jpg\")))\n"
           "; A large uncompressed show of generated launches: the reader's timing test reads it "
           "whole.\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-large-show FILE\n");
        return 2;
    }
    if (!WriteFileBytes(argv[1], Show())) {
        std::fprintf(stderr, "make-large-show: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
