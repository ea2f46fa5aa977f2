// make-demo-show: writes the demo show, data/shows/Demo.zes: a minute of fireworks from the
// definition library set to the demo music (data/sound/Demo.wav, made by make-demo-music), two
// seconds a bar at 120 beats a minute, over a night sky with a city's skyline (data/backgrounds/
// Night Skyline.jpg, made by make-background). Comets (definition 53) rise whistling on the beats
// in the colours of their customizations, fountains (definition 54) stand in rows, cakes fire fans
// of comets at once and chains walk across the site, and shells (definitions 50 to 52: a peony, a
// ring and a willow) leave their mortars with a thump and burst into stars high above with a boom
// or a crackle, in volleys and in the finale; every item is named for its colour and kind. The
// show is opened in a show player and written by it, so the file is in the writer's own form;
// nothing is drawn at random, so every run writes the same bytes.
//
//   make-demo-show FILE
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "FormattedText.h"
#include "WrittenShow.h"
#include "platform/PlatformTestHelpers.h"

namespace {

constexpr int32_t kTuPerBeat = 900;
constexpr int32_t kBeatsPerBar = 4;
constexpr int32_t kComet = 53;
constexpr int32_t kFountain = 54;
constexpr int32_t kCake = 44;
constexpr int32_t kChain = 45;
constexpr int32_t kShells[] = {50, 51, 52};
// The launch line stands this far in front of the viewer, the cakes and chains a little behind.
constexpr double kFrontZ = -100.0;
constexpr double kBackZ = -120.0;
// Comets rise at this speed (metres a step) and leave long, bright trails.
constexpr double kCometRise = 12.0;

struct Colour {
    int red;
    int green;
    int blue;
    // What the items of the colour are called: "Red peony", "Gold comet".
    const char* name;
};

constexpr Colour kRed{0xff, 0x40, 0x30, "Red"};
constexpr Colour kGold{0xff, 0xc0, 0x40, "Gold"};
constexpr Colour kGreen{0x60, 0xff, 0x60, "Green"};
constexpr Colour kBlue{0x60, 0x90, 0xff, "Blue"};
constexpr Colour kViolet{0xc0, 0x60, 0xff, "Violet"};
constexpr Colour kWhite{0xff, 0xf0, 0xe0, "White"};
constexpr Colour kPalette[] = {kRed, kGold, kGreen, kBlue, kViolet, kWhite};

int32_t Beat(int32_t bar, int32_t beat) {
    return (bar * kBeatsPerBar + beat) * kTuPerBeat;
}

// The show's launch groups, each (time item ...), written in time order. An item refers to
// another by its reference, its place in the written text, which is known only once every item is
// in; until then items name each other by the number add gave, written as Ref(number).
class ShowText {
public:
    // The item at the time; the number it is named by.
    int32_t add(int32_t time, const std::string& item) {
        items_.push_back({time, item});
        return static_cast<int32_t>(items_.size()) - 1;
    }
    // The number the next item will have.
    [[nodiscard]] int32_t next() const { return static_cast<int32_t>(items_.size()); }

    [[nodiscard]] std::string text() const {
        std::vector<int32_t> order(items_.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
        std::stable_sort(order.begin(), order.end(),
                         [this](int32_t a, int32_t b) { return items_[a].time < items_[b].time; });
        std::vector<int32_t> reference(items_.size());
        for (size_t place = 0; place < order.size(); ++place)
            reference[order[place]] = static_cast<int32_t>(place);
        std::string text =
            "(script (music (track \"Demo.wav\" 0 0 0)) (backgroundImage \"Night Skyline.jpg\")"
            " (windVelocity #(2.0 0.0 0.0)) (viewportHeightMeters 243.84)"
            " (portraitOrientation false)"
            " (fireworks (53 1) (54 1) (44 1) (45 1) (50 1) (51 1) (52 1)) (launches";
        for (size_t place = 0; place < order.size(); ++place) {
            const Item& item = items_[order[place]];
            if (place == 0 || items_[order[place - 1]].time != item.time) {
                if (place > 0) text += ")";
                text += "\n (" + std::to_string(item.time);
            }
            text += Resolved(item.text, reference);
        }
        return text + (order.empty() ? "))" : ")))");
    }

private:
    struct Item {
        int32_t time;
        std::string text;
    };

    // The text with each Ref(number) replaced by that item's reference.
    static std::string Resolved(const std::string& text, const std::vector<int32_t>& reference) {
        std::string out;
        size_t at = 0;
        for (size_t ref = text.find(kRef); ref != std::string::npos; ref = text.find(kRef, at)) {
            const size_t end = text.find(')', ref);
            out += text.substr(at, ref - at);
            out += std::to_string(reference[std::stoul(text.substr(ref + 4, end - ref - 4))]);
            at = end + 1;
        }
        return out + text.substr(at);
    }

    static constexpr char kRef[] = "Ref(";
    std::vector<Item> items_;
};

std::string Ref(int32_t number) {
    return "Ref(" + std::to_string(number) + ")";
}

// Seeds are multiples of 4 and differ from item to item.
class Seeds {
public:
    uint32_t next() { return seed_ += 4; }

private:
    uint32_t seed_ = 1000;
};

std::string Vector(double x, double y, double z) {
    return Format("#(%.1f %.1f %.1f)", x, y, z);
}

std::string ColourText(const Colour& colour) {
    return Format("#(0x%02x 0x%02x 0x%02x)", colour.red, colour.green, colour.blue);
}

// The item's name: its colour and its kind.
std::string Name(const Colour& colour, const char* kind) {
    return Format(" (:name \"%s %s\")", colour.name, kind);
}

std::string Item(int32_t sobDef, uint32_t seed, const std::string& rest) {
    return " (sobInstance (sobDef " + std::to_string(sobDef) + ") (randomSeed " +
           std::to_string(seed) + ")" + rest + ")";
}

// A comet at x rising with the sideways speed, in the colour.
std::string Comet(uint32_t seed, double x, double z, double sideways, const Colour& colour,
                  const std::string& parent = {}) {
    return Item(kComet, seed,
                " (:launchPosition " + Vector(x, 0.0, z) + ") (:launchVelocity " +
                    Vector(sideways, kCometRise, 0.0) + ") (:trailColor " + ColourText(colour) +
                    ") (:trailIntensity 0x48) (:trailDuration 12)" + Name(colour, "comet") +
                    parent);
}

// A fountain at x. The fountain's labels stand inside the sections that use them, where an
// instance's customizations do not reach, so every fountain is the library's own.
std::string Fountain(uint32_t seed, double x) {
    return Item(kFountain, seed, " (:launchPosition " + Vector(x, 0.0, kFrontZ) + ")");
}

// A shell of the kind (0 peony, 1 ring, 2 willow) at x, its stars in the colour.
std::string ShellItem(uint32_t seed, int32_t kind, double x, const Colour& colour) {
    constexpr const char* kKinds[] = {"peony", "ring", "willow"};
    return Item(kShells[kind], seed,
                " (:launchPosition " + Vector(x, 0.0, kFrontZ) + ") (:starColor " +
                    ColourText(colour) + ")" + Name(colour, kKinds[kind]));
}

// A volley: shells of the kind across the site from x by step metres, one every interval, each
// in the next colour.
void AddVolley(ShowText& show, Seeds& seeds, int32_t time, int32_t kind, double x, double step,
               int32_t shells, int32_t interval, int32_t colour) {
    for (int32_t i = 0; i < shells; ++i) {
        show.add(time + i * interval, ShellItem(seeds.next(), kind, x + step * i,
                                                kPalette[(colour + i) % std::size(kPalette)]));
    }
}

std::string ParentRef(int32_t number) {
    return " (parentSobInstanceRef " + Ref(number) + ")";
}

std::string ChildList(int32_t first, int32_t count) {
    std::string text = " (childSobInstanceRefList";
    for (int32_t i = 0; i < count; ++i) text += " " + Ref(first + i);
    return text + ")";
}

// A cake at x firing a fan of comets at once: the children come first, then the cake that holds
// them, which refers to them as they refer to it.
void AddCake(ShowText& show, Seeds& seeds, int32_t time, double x, int32_t comets,
             const Colour& colour) {
    const int32_t first = show.next();
    const int32_t cake = first + comets;
    for (int32_t i = 0; i < comets; ++i) {
        const double spread = comets > 1 ? -1.2 + 2.4 * i / (comets - 1) : 0.0;
        show.add(time, Comet(seeds.next(), -1.0 * (comets - 1) + 2.0 * i, kBackZ, spread, colour,
                             ParentRef(cake)));
    }
    show.add(time,
             Item(kCake, seeds.next(),
                  " (:launchPosition " + Vector(x, 0.0, kBackZ) +
                      ") (variation (:name \"Fan\") (:prefire 0.0))" + ChildList(first, comets)));
}

// A chain walking from x by step metres: a comet every interval, each in the next colour.
void AddChain(ShowText& show, Seeds& seeds, int32_t time, double x, double step, int32_t comets,
              int32_t interval, int32_t colour) {
    const int32_t first = show.next();
    const int32_t chain = first + comets;
    for (int32_t i = 0; i < comets; ++i) {
        show.add(time + i * interval,
                 Comet(seeds.next(), step * i, kBackZ, 0.0,
                       kPalette[(colour + i) % std::size(kPalette)], ParentRef(chain)));
    }
    show.add(time,
             Item(kChain, seeds.next(),
                  " (:launchPosition " + Vector(x, 0.0, kBackZ) +
                      ") (variation (:name \"Walk\") (:prefire 0.0))" + ChildList(first, comets)));
}

// The show, bar by bar.
std::string DemoShow() {
    ShowText show;
    Seeds seeds;
    // Bars 0 to 3: fountains open one by one from the sides in.
    for (int32_t i = 0; i < 8; ++i) {
        const double x = (i % 2 == 0 ? -1.0 : 1.0) * (100.0 - 12.0 * (i / 2));
        show.add(Beat(0, i * 2), Fountain(seeds.next(), x));
    }
    // Bar 2: a peony from each side opens the sky.
    show.add(Beat(2, 0), ShellItem(seeds.next(), 0, -50.0, kRed));
    show.add(Beat(2, 0), ShellItem(seeds.next(), 0, 50.0, kGold));
    // Bars 4 to 7: comets on every beat, in pairs from the two sides.
    for (int32_t beat = 0; beat < 16; ++beat) {
        const double x = 30.0 + 5.0 * (beat % 8);
        const Colour& colour = kPalette[beat % std::size(kPalette)];
        show.add(Beat(4, beat), Comet(seeds.next(), -x, kFrontZ, 0.4, colour));
        show.add(Beat(4, beat), Comet(seeds.next(), x, kFrontZ, -0.4, colour));
    }
    // Bar 7: the first volley: peonies from the sides in.
    AddVolley(show, seeds, Beat(7, 0), 0, -80.0, 40.0, 5, kTuPerBeat / 2, 0);
    // Bars 8 to 11: a fan cake on the first and third beat of every bar.
    for (int32_t i = 0; i < 8; ++i) {
        AddCake(show, seeds, Beat(8, i * 2), (i % 2 == 0 ? -1.0 : 1.0) * (20.0 + 10.0 * (i % 4)),
                5 + i % 3, kPalette[(i + 2) % std::size(kPalette)]);
    }
    // Bars 12 to 15: chains walk across the site, one each way per bar.
    for (int32_t bar = 12; bar < 16; ++bar) {
        AddChain(show, seeds, Beat(bar, 0), -90.0, 15.0, 13, kTuPerBeat / 4, bar);
        AddChain(show, seeds, Beat(bar, 2), 90.0, -15.0, 13, kTuPerBeat / 4, bar + 3);
    }
    // Bars 16 to 19: two rows of fountains, comets rising between them.
    for (int32_t i = 0; i < 6; ++i) {
        const double x = -75.0 + 30.0 * i;
        show.add(Beat(16, 0), Fountain(seeds.next(), x));
        show.add(Beat(18, 0), Fountain(seeds.next(), x + 15.0));
    }
    for (int32_t beat = 0; beat < 16; beat += 2) {
        show.add(Beat(16, beat), Comet(seeds.next(), -60.0 + 8.0 * beat, kFrontZ, 0.0, kWhite));
    }
    // Bar 19: rings across the site, then peonies back.
    AddVolley(show, seeds, Beat(19, 0), 1, -60.0, 30.0, 5, kTuPerBeat / 4, 3);
    AddVolley(show, seeds, Beat(19, 2), 0, 60.0, -30.0, 5, kTuPerBeat / 4, 1);
    // Bars 20 to 23: the build: cakes and comets ever closer together.
    for (int32_t beat = 0; beat < 16; ++beat) {
        const Colour& colour = kPalette[(beat / 2) % std::size(kPalette)];
        AddCake(show, seeds, Beat(20, beat), (beat % 2 == 0 ? -1.0 : 1.0) * (60.0 - 3.0 * beat), 3,
                colour);
        if (beat >= 8) {
            show.add(Beat(20, beat) + kTuPerBeat / 2,
                     Comet(seeds.next(), 0.0, kFrontZ, (beat % 3 - 1) * 0.8, kWhite));
        }
    }
    // Bars 24 and 25: the music drops back: one fountain in the middle, two comets.
    show.add(Beat(24, 0), Fountain(seeds.next(), 0.0));
    show.add(Beat(25, 0), Comet(seeds.next(), -20.0, kFrontZ, 0.3, kBlue));
    show.add(Beat(25, 2), Comet(seeds.next(), 20.0, kFrontZ, -0.3, kBlue));
    show.add(Beat(24, 2), ShellItem(seeds.next(), 2, 0.0, kGold));
    // Bars 26 to 29: the finale: a row of fountains, fan cakes on every beat, chains both ways.
    for (int32_t i = 0; i < 9; ++i) {
        show.add(Beat(26, 0), Fountain(seeds.next(), -100.0 + 25.0 * i));
    }
    for (int32_t beat = 0; beat < 16; ++beat) {
        AddCake(show, seeds, Beat(26, beat), -80.0 + 160.0 * ((beat * 5) % 16) / 15.0, 7,
                kPalette[beat % std::size(kPalette)]);
    }
    for (int32_t bar = 26; bar < 30; ++bar) {
        AddVolley(show, seeds, Beat(bar, 0), bar % 3, -90.0 + 10.0 * (bar % 2), 45.0, 4, kTuPerBeat,
                  bar);
    }
    AddChain(show, seeds, Beat(28, 0), -100.0, 10.0, 21, kTuPerBeat / 8, 0);
    AddChain(show, seeds, Beat(28, 0), 100.0, -10.0, 21, kTuPerBeat / 8, 3);
    // Bar 30: the last chord: every colour at once across the site, willows over it all.
    for (int32_t i = 0; i < 12; ++i) {
        show.add(Beat(30, 0), Comet(seeds.next(), -110.0 + 20.0 * i, kFrontZ, (i - 5.5) * 0.1,
                                    kPalette[i % std::size(kPalette)]));
    }
    AddVolley(show, seeds, Beat(30, 0), 2, -100.0, 40.0, 6, 0, 0);
    return show.text();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-demo-show FILE\n");
        return 2;
    }
    const ShowMakingScope scope;
    const std::string bytes = WrittenShow(DemoShow());
    const bool written = !bytes.empty() && WriteFileBytes(argv[1], bytes);
    if (!written) std::fprintf(stderr, "make-demo-show: cannot write %s\n", argv[1]);
    return written ? 0 : 1;
}
