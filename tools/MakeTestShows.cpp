// make-test-shows: writes the show files of the self-tests and the benchmarks into a folder:
// TestShow2Good.zes, a small show of the library's definitions 0 and 1 (version 2) with a cake of
// three children; TestShow1Bad.zes, that show cut off in its middle, which does not open; and
// LargeGoodShow.zes, an hour of 4,000 launches of definitions 0 (version 3), 1 (version 2), the
// built-in default firework and cakes, for the benchmark of opening and saving shows. Each show
// is opened in a show player and written by it, so the files are in the writer's own form and a
// show opened from them writes the same bytes again. The launches come from a generator of fixed
// seed, so every run writes the same bytes.
//
//   make-test-shows FOLDER
#include <cstdint>
#include <cstdio>
#include <string>

#include "FormattedText.h"
#include "WrittenShow.h"
#include "platform/Files.h"
#include "platform/PlatformTestHelpers.h"

namespace {

constexpr int32_t kLargeShowGroups = 4000;
constexpr int32_t kLaunchPositions = 40;
// The hour of a show, less the last minute, in which the last launches are still seen.
constexpr int32_t kLargeShowSpan = 59 * 60 * 1800;

// The generator's raw output, as the standard fixes it.
class Draws {
public:
    uint32_t below(uint32_t n) {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % n;
    }

private:
    uint32_t state_ = 20240705u;
};

std::string Position(double x, double z) {
    return Format(" (:launchPosition #(%.1f 0.0 %.1f))", x, z);
}

std::string Item(int32_t sobDef, uint32_t seed, const std::string& rest) {
    return " (sobInstance (sobDef " + std::to_string(sobDef) + ") (randomSeed " +
           std::to_string(seed) + ")" + rest + ")";
}

std::string ShowSettings(const char* fireworks) {
    return std::string("(script (fireworks ") + fireworks +
           ") (windVelocity #(4.0 0.0 0.0)) (viewportHeightMeters 243.84) "
           "(portraitOrientation false) (backgroundImage \"Evening Sky.jpg\")";
}

// A cake of three stars at (x, z), launched from the groupTime on, its children first in the
// text; reference is the text's reference of the first child.
std::string Cake(int32_t reference, double x, double z, uint32_t seed, int32_t star) {
    std::string text;
    for (int32_t child = 0; child < 3; ++child) {
        text += Item(star, seed + 4 * static_cast<uint32_t>(child) + 4,
                     Position(-2.0 + 2.0 * child, z) + " (parentSobInstanceRef " +
                         std::to_string(reference + 3) + ")");
    }
    return text +
           Item(44, seed,
                Position(x, z) + " (variation (:name \"Cake\") (:prefire 0.1))" +
                    " (childSobInstanceRefList " + std::to_string(reference) + " " +
                    std::to_string(reference + 1) + " " + std::to_string(reference + 2) + ")");
}

std::string SmallShow() {
    std::string text = ShowSettings("(0 2) (1 2) (44 1)") + " (launches";
    text += " (900" + Item(0, 132, Position(-20.0, -40.0)) + ")";
    text += " (1800" + Item(1, 136, Position(0.0, -40.0)) + Cake(2, 20.0, -60.0, 140, 0) + ")";
    text += " (3600" +
            Item(0, 152,
                 Position(-40.0, -40.0) + " (editInfo \"{\\\"firingNotes\\\":\\\"cue 3\\\"}\")") +
            ")";
    return text + "))";
}

std::string LargeShow() {
    Draws draws;
    std::string text = ShowSettings("(0 3) (1 2) (2 1) (44 1)") + " (launches";
    int32_t reference = 0;
    for (int32_t group = 0; group < kLargeShowGroups; ++group) {
        const int32_t time = 900 + group * (kLargeShowSpan / kLargeShowGroups) / 90 * 90;
        text += "\n (" + std::to_string(time);
        const int32_t items = 1 + static_cast<int32_t>(draws.below(2));
        for (int32_t i = 0; i < items; ++i) {
            const int32_t place = static_cast<int32_t>(draws.below(kLaunchPositions));
            const double x = -200.0 + 10.0 * place;
            const double z = -40.0 - 10.0 * (place % 4);
            const uint32_t seed = draws.below(1u << 24) * 4;
            const uint32_t kind = draws.below(10);
            if (kind == 0) {
                text += Cake(reference, x, z, seed, 0);
                reference += 4;
                continue;
            }
            std::string rest = Position(x, z);
            if (kind == 1)
                rest += Format(" (:launchVelocity #(%.1f 7.0 0.0))", draws.below(5) * 0.5);
            if (kind == 2)
                rest += " (editInfo \"{\\\"firingNotes\\\":\\\"cue " + std::to_string(group) +
                        "\\\"}\")";
            text += Item(static_cast<int32_t>(kind % 3), seed, rest);
            ++reference;
        }
        text += ")";
    }
    return text + "))";
}

bool Write(const std::string& folder, const char* name, const std::string& bytes) {
    if (!bytes.empty() && WriteFileBytes(folder + "/" + name, bytes)) return true;
    std::fprintf(stderr, "make-test-shows: cannot write %s\n", name);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-test-shows FOLDER\n");
        return 2;
    }
    const ShowMakingScope scope;
    const std::string folder = argv[1];
    const std::string good = WrittenShow(SmallShow());
    // A show file cut off in the middle of an item, as a copy that did not finish leaves it.
    const std::string bad = good.substr(0, good.size() / 2);
    const bool written = Write(folder, "TestShow2Good.zes", good) &&
                         Write(folder, "TestShow1Bad.zes", bad) &&
                         Write(folder, "LargeGoodShow.zes", WrittenShow(LargeShow()));
    return written ? 0 : 1;
}
