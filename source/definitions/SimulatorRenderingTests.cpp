// The whole road from definition text to pixels: a built-in test definition is read and
// configured into a sob instance, launched into a Simulator by its pob, stepped, and drawn; its
// stars must light the pixels the camera puts them at, and nothing else.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/ConfigInterpreter.h"
#include "definitions/DefinitionTestHelpers.h"
#include "definitions/SharedSimulationDefinitions.h"
#include "definitions/ShowModelTestHelpers.h"
#include "definitions/ZebPathname.h"
#include "pixmaps/Pixel.h"
#include "platform/DataDirectory.h"
#include "platform/Files.h"
#include "simulation/AccBuffer.h"
#include "simulation/Shell.h"
#include "simulation/ShellDef.h"
#include "simulation/Simulator.h"
#include "simulation/TrailDef.h"
#include "simulation/TrailDefFactory.h"
#include "values/TextEncoding.h"

namespace {

constexpr int32_t kViewWidth = 1280;
constexpr int32_t kViewHeight = 814;
constexpr int32_t kBar = 94;
constexpr float kSceneHeight = 100.0f;

// The brightest pixel within the radius around the point.
uint32_t BrightestNear(const Pixmap& pixmap, float x, float y, int32_t radius) {
    uint32_t best = 0;
    const auto cx = static_cast<int32_t>(x);
    const auto cy = static_cast<int32_t>(y);
    for (int32_t dy = -radius; dy <= radius; ++dy) {
        for (int32_t dx = -radius; dx <= radius; ++dx) {
            best = std::max(best, PixelBrightness(pixmap.pixelAtPosition(cx + dx, cy + dy)));
        }
    }
    return best;
}

int64_t LitPixels(const Pixmap& pixmap) {
    int64_t lit = 0;
    for (int32_t y = 0; y < pixmap.height; ++y) {
        for (int32_t x = 0; x < pixmap.width; ++x) lit += pixmap.pixelAtPosition(x, y) != 0;
    }
    return lit;
}

// What a frame of the firework shows: its stars in flight, how many of them lie dark or outside
// the picture, and the lit pixels of the whole frame.
struct Frame {
    int32_t stars = 0;
    int32_t dark = 0;
    int32_t outside = 0;
    int64_t lit = 0;
    uint32_t corner = 0;
    uint32_t hash = 0;
};

constexpr uint32_t kHashStart = 2166136261u;

// One step of 32-bit FNV-1a over a word.
uint32_t HashWord(uint32_t h, uint32_t word) {
    return (h ^ word) * 16777619u;
}

// FNV-1a over the pixels, row by row, continuing from h.
uint32_t PixelHash(const Pixmap& pixmap, uint32_t h = kHashStart) {
    for (int32_t y = 0; y < pixmap.height; ++y) {
        for (int32_t x = 0; x < pixmap.width; ++x) h = HashWord(h, pixmap.pixelAtPosition(x, y));
    }
    return h;
}

// The bits of every shell's position, velocity and steps left, in list order.
uint32_t FlightHash(const Simulator& simulator, uint32_t h) {
    for (const Shell* shell = simulator.firstShell(); shell != nullptr; shell = shell->next()) {
        const Star& star = shell->star();
        for (const float v : {star.position.x, star.position.y, star.position.z, star.velocity.x,
                              star.velocity.y, star.velocity.z}) {
            h = HashWord(h, std::bit_cast<uint32_t>(v));
        }
        h = HashWord(h, star.stepsLeft);
    }
    return h;
}

Frame LaunchStepAndRender(SobInstance& instance, int32_t steps, float sceneHeight = kSceneHeight) {
    Frame frame;
    Simulator simulator;
    if (!simulator.init(kViewWidth, kViewHeight, 5, 3, 0, false, sceneHeight, kBar)) return frame;
    Pob* pob = instance.newPob(&simulator, 0, nullptr, nullptr);
    for (int32_t step = 0; step < steps; ++step) simulator.step(step);
    Pixmap pixmap = Pixmap::create(kViewWidth, kViewHeight);
    simulator.render(steps, pixmap);
    const PixelRect area = simulator.renderAreaIn(pixmap.width, pixmap.height);
    for (const Shell* shell = simulator.firstShell(); shell != nullptr; shell = shell->next()) {
        if (shell->hasNoStepsLeft()) continue;
        ++frame.stars;
        Vec2 screen;
        if (!simulator.screenFromWorld(shell->star().position, screen)) {
            ++frame.outside;
            continue;
        }
        const float x = static_cast<float>(area.x) + screen.x;
        const float y = static_cast<float>(area.y) + screen.y;
        if (x < static_cast<float>(area.x) || x >= static_cast<float>(area.x + area.width) ||
            y < static_cast<float>(area.y) || y >= static_cast<float>(area.y + area.height)) {
            ++frame.outside;
            continue;
        }
        if (BrightestNear(pixmap, x, y, 2) == 0) ++frame.dark;
    }
    frame.lit = LitPixels(pixmap);
    frame.corner = pixmap.pixelAtPosition(area.x + 5, area.y + 5);
    frame.hash = PixelHash(pixmap);
    pixmap.release();
    if (pob != nullptr) pob->release();
    return frame;
}

// A rising shell with a trail whose gerb throws sparks and whose break throws stars, both of
// a trail jittered sideways and in its frames (two rows) and a light (three rows), so that the
// draws of particles left out decide the rows of the lights after them.
#define FW_CULLING_TEST_BODY(colour)                                                             \
    L" (numLaunches 1) (launch 0 (shellDef 1) (position #(0.0 0.0 0.0)) (velocity #(0 0 0)))"    \
    L" (numImageRendererDefs 1) (imageRendererDef 0 (numLayers 1) (layer 0 (outsideRadius 0.6)"  \
    L" (shapeType ring) (color " colour                                                          \
    ")))"                                                                                        \
    L" (numTrailDefs 2)"                                                                         \
    L" (trailDef 0 (widthPixels 2) (numRenditions 16) (durationSteps 7) (numVariations 2)"       \
    L" (variation 0 (maxIntensity 0x30) (imageRendererDef 0))"                                   \
    L" (variation 1 (maxIntensity 0x18) (imageRendererDef 0)))"                                  \
    L" (trailDef 1 (widthPixels 3) (numRenditions 4) (durationSteps 5) (numVariations 3)"        \
    L" (variation 0 (maxIntensity 0x50) (imageRendererDef 0))"                                   \
    L" (variation 1 (maxIntensity 0x40) (imageRendererDef 0))"                                   \
    L" (variation 2 (maxIntensity 0x20) (imageRendererDef 0)))"                                  \
    L" (numShellDefs 2)"                                                                         \
    L" (shellDef 0 (numTrailEmitters 1) (durationSteps 30) (lightTrailDef 1)"                    \
    L" (lightCycleDelaySteps 1) (lightCycleRandomDelaySteps 5) (lightCycleHighSteps 1)"          \
    L" (lightCycleLowSteps 2) (lightCycleLowRandomSteps 3) (lightCycleTurnaroundFrame 2)"        \
    L" (trailEmitter 0 (trailDef 0) (nose 3) (spread 0.7) (spacing 0.5) (randomOffsetSteps 3)))" \
    L" (shellDef 1 (numTrailEmitters 1) (numGerbs 1) (numBreaks 1) (durationSteps 40)"           \
    L" (gravity 0.0) (windResistance 0.0) (trailEmitter 0 (trailDef 0) (spacing 0.5))"           \
    L" (gerb 0 (shellDef 0) (speed 4.0) (emissionsPerSecond 60) (durationSteps 40))"             \
    L" (break 0 (primaryShellDef 0) (pattern sphere) (numShells 24) (delaySteps 12))))"

const wchar_t* CullingTestText() {
    return L"(fireworkDef 5" FW_CULLING_TEST_BODY(L"#(0xff 0xa0 0x40)");
}

// The same firework in another colour, so that it has trail defs of its own.
const wchar_t* CullingTestTextInBlue() {
    return L"(fireworkDef 6" FW_CULLING_TEST_BODY(L"#(0x40 0xa0 0xff)");
}

#undef FW_CULLING_TEST_BODY

// What a culling test's show gave: the hash of every frame and of the flights, and how many
// rendition arrays were drawn from (each raises the update count once as it is unfrozen).
struct PlayedShow {
    uint32_t frames = kHashStart;
    uint32_t flights = kHashStart;
    uint32_t renditionsDrawn = 0;
};

// The first firework rising from the ground, the second a kilometre up, where no picture shows
// its particles; stepped, pruned and drawn as the player does.
PlayedShow PlayCullingShow(ShellDef* low, ShellDef* high) {
    PlayedShow played;
    // Every array starts undrawn, whatever was drawn before.
    TrailDefFactory::instance()->unfreezeAll();
    {
        Simulator simulator;
        if (!simulator.init(640, 384, 5, 3, 0, false, 60.0f, 0)) return played;
        Pixmap pixmap = Pixmap::create(640, 384);
        for (int32_t step = 0; step < 60; ++step) {
            if (step % 10 == 0) {
                const auto x = static_cast<float>(step) - 30.0f;
                const int32_t seed = step * 131 + 7;
                const Vec3 rising{0.3f, 1.5f, 0.0f};
                simulator.launchShell(low, step, seed, 1, {x, 0.0f, 0.0f}, rising, 0)->release();
                simulator.launchShell(high, step, seed + 1, 2, {x, 1000.0f, 0.0f}, rising, 0)
                    ->release();
            }
            simulator.step(step);
            simulator.pruneAccBuffer(static_cast<uint32_t>(step + 1));
            simulator.render(step + 1, pixmap);
            played.frames = PixelHash(pixmap, played.frames);
            played.flights = FlightHash(simulator, played.flights);
        }
        pixmap.release();
    }
    const uint32_t before = TrailDef::updateCount;
    TrailDefFactory::instance()->unfreezeAll();
    played.renditionsDrawn = TrailDef::updateCount - before;
    return played;
}

// Two definitions read and configured into a sob instance each, released when it goes.
struct ConfiguredPair {
    Pfd* pfds[2] = {};
    SobInstance* instances[2] = {};

    ConfiguredPair(const wchar_t* const (&texts)[2], const wchar_t* const (&pcs)[2]) {
        for (int32_t i = 0; i < 2; ++i) {
            pfds[i] = NewPfdFromText(texts[i], 0, nullptr, nullptr);
            if (pfds[i] == nullptr) return;
            instances[i] = pfds[i]->newSobInstanceFromTextWithNewId(pcs[i], 0, nullptr);
        }
    }
    ~ConfiguredPair() {
        for (int32_t i = 0; i < 2; ++i) {
            if (instances[i] != nullptr) instances[i]->release();
            if (pfds[i] != nullptr) pfds[i]->release();
        }
    }
    ConfiguredPair(const ConfiguredPair&) = delete;
    ConfiguredPair& operator=(const ConfiguredPair&) = delete;

    [[nodiscard]] bool ready() const {
        return instances[0] != nullptr && instances[1] != nullptr &&
               instances[0]->launchShellDef() != nullptr &&
               instances[1]->launchShellDef() != nullptr;
    }
};

}  // namespace

struct SimulatorRenderingFixture : TestFixture {
    ShowModelCounts counts;
    int32_t shells = 0;
    int32_t shellDefs = 0;

    void setUp() override {
        ReleaseSharedSimulationDefinitions();
        counts = ShowModelCounts();
        shells = Shell::liveCount();
        shellDefs = ShellDef::liveCount();
    }
    void tearDown() override {
        ReleaseSharedSimulationDefinitions();
        CHECK_EQUAL(shells, Shell::liveCount());
        CHECK_EQUAL(shellDefs, ShellDef::liveCount());
        CHECK_EQUAL(counts.pobs, Pob::liveCount());
        CHECK_EQUAL(counts.instances, SobInstance::liveCount());
        CHECK_EQUAL(counts.pfds, Pfd::liveCount());
        CHECK_EQUAL(counts.uvals, Uval::numUvals());
    }
};

TEST_F(SimulatorRendering, ConfiguredFireworksLightThePixelsOfTheirStars) {
    struct Case {
        const wchar_t* definition;
        const wchar_t* pcs;
        int32_t steps;
        int32_t leastStars;
    };
    // A rising star with its trail, part way up; a fountain standing on the ground, well into
    // its sparks.
    const Case cases[] = {
        {BuiltInFireworkDef0Text(),
         L"(sobInstance (sobDef 0) (randomSeed 9) (:launchPosition #(-20.0 0.0 0.0)))", 8, 1},
        {BuiltInFireworkDef1Text(),
         L"(sobInstance (sobDef 1) (randomSeed 9) (:launchPosition #(15.0 0.0 0.0))"
         L" (:launchVelocity #(0.0 0.0 0.0)))",
         30, 20},
    };
    for (const Case& c : cases) {
        Pfd* pfd = NewPfdFromText(c.definition, 0, nullptr, nullptr);
        CHECK(pfd != nullptr);
        SobInstance* instance = pfd->newSobInstanceFromTextWithNewId(c.pcs, 0, nullptr);
        Frame frame;
        Frame again;
        if (instance != nullptr) {
            frame = LaunchStepAndRender(*instance, c.steps);
            again = LaunchStepAndRender(*instance, c.steps);
            instance->release();
        }
        pfd->release();
        CHECK(instance != nullptr);
        CHECK(frame.stars >= c.leastStars);
        CHECK_EQUAL(0, frame.outside);
        CHECK_EQUAL(0, frame.dark);
        // The sky away from the firework stays black: the star and its trail light some hundred
        // pixels, the fountain's sparks some thousands, both well under 2% of the picture.
        CHECK(frame.lit > frame.stars && frame.lit < kViewWidth * kViewHeight / 50);
        CHECK_EQUAL(0u, frame.corner);
        // Every random decision is seeded, so the same show gives the same picture.
        CHECK(frame.hash == again.hash);
        CHECK(frame.lit == again.lit);
    }
}

// The library's shells that break: each is read from its file in the data directory and
// configured, rises as a lone star with a faint trail, and bursts into stars, so that the frame
// some seconds after launch lights many more pixels than the one just after it. The picture is
// as high as the demo show's sky.
TEST_F(SimulatorRendering, LibraryShellsBreakIntoStars) {
    constexpr float kShowSky = 243.84f;
    for (const uint32_t id : {50u, 51u, 52u}) {
        wchar_t path[kDataDirectoryCapacity + 100];
        CHECK_EQUAL(Ok, ZebPathnameFromIdAndVersion(path, static_cast<int32_t>(std::size(path)),
                                                    DataDirectory(), id, 1));
        wchar_t* text = LoadTextFile(path);
        CHECK_OR_RETURN(text != nullptr, );
        Pfd* pfd = NewPfdFromText(text, 1, nullptr, nullptr);
        FreeWcs(&text);
        CHECK_OR_RETURN(pfd != nullptr, );
        // The definition configures as it stands, and the message says why where it does not.
        ConfigInterpreter* record = NewConfigInterpreter(0);
        const Result configured = record->Configure(pfd->tree(), nullptr, nullptr);
        const std::string message =
            configured == Ok ? std::string() : AsciiFromWcs(record->sourceError().message());
        CHECK_EQUAL("", message.c_str());
        DeleteConfigInterpreter(record);
        const std::wstring pcs = L"(sobInstance (sobDef " + std::to_wstring(id) +
                                 L") (randomSeed 9) (:launchPosition #(0.0 0.0 -100.0)))";
        SobInstance* instance = pfd->newSobInstanceFromTextWithNewId(pcs.c_str(), 0, nullptr);
        Frame rising;
        Frame burst;
        if (instance != nullptr) {
            rising = LaunchStepAndRender(*instance, 5, kShowSky);
            burst = LaunchStepAndRender(*instance, 60, kShowSky);
            instance->release();
        }
        pfd->release();
        CHECK(instance != nullptr);
        CHECK_EQUAL(1, rising.stars);
        CHECK(burst.stars >= 24);
        CHECK_EQUAL(0, burst.outside);
        CHECK(burst.lit > 4 * rising.lit);
    }
}

// The fountain show of bench-simulator, shortened: rising stars and fountains side by side, one
// at the left edge so that its sparks leave the picture and are clipped, stepped, pruned and drawn
// as the player does. Every fifth frame and the flight of every shell are pinned by hashes, so a
// faster drawing or stepping path that changes a single pixel or position fails here.
TEST_F(SimulatorRendering, FountainShowFramesAndFlightsArePinned) {
    constexpr int32_t kWidth = 1280;
    constexpr int32_t kHeight = 720;
    constexpr int32_t kSteps = 60;
    constexpr float kLaunchX[] = {-82.0f, -40.0f, -10.0f, 0.0f, 25.0f, 60.0f, 80.0f, 5.0f};
    const wchar_t* const texts[] = {BuiltInFireworkDef0Text(), BuiltInFireworkDef1Text()};
    const wchar_t* const pcs[] = {L"(sobInstance (sobDef 0) (randomSeed 9))",
                                  L"(sobInstance (sobDef 1) (randomSeed 9))"};
    const ConfiguredPair fireworks(texts, pcs);
    CHECK_OR_RETURN(fireworks.ready(), );
    SobInstance* const* instances = fireworks.instances;
    uint32_t frames = kHashStart;
    uint32_t flights = kHashStart;
    int32_t peak = 0;
    int32_t miscounts = 0;
    {
        Simulator simulator;
        CHECK(simulator.init(kWidth, kHeight, 5, 3, 0, false, kSceneHeight, 0));
        Pixmap pixmap = Pixmap::create(kWidth, kHeight);
        int32_t launched = 0;
        for (int32_t step = 0; step < kSteps; ++step) {
            if (step % 4 == 0 && launched < static_cast<int32_t>(std::size(kLaunchX))) {
                const SobInstance& instance = *instances[launched % 2];
                simulator
                    .launchShell(instance.launchShellDef(), step, launched * 1097 + 9, 9,
                                 {kLaunchX[launched], 0.0f, 0.0f}, instance.launchVelocity(), 0)
                    ->release();
                ++launched;
            }
            simulator.step(step);
            simulator.pruneAccBuffer(static_cast<uint32_t>(step + 1));
            simulator.render(step + 1, pixmap);
            peak = std::max(peak, simulator.shellCount());
            // The count kept as shells are launched, thrown and taken out is the list's length.
            int32_t walked = 0;
            for (const Shell* s = simulator.firstShell(); s != nullptr; s = s->next()) ++walked;
            if (walked != simulator.shellCount()) ++miscounts;
            if (step % 5 == 4) frames = PixelHash(pixmap, frames);
            if (step % 10 == 9) flights = FlightHash(simulator, flights);
        }
        pixmap.release();
    }
    CHECK(peak > 500);
    CHECK_EQUAL(0, miscounts);
    CHECK_EQUAL_HEX(0x47d7d485u, frames);
    CHECK_EQUAL_HEX(0xa4dcb496u, flights);
}

// Particles that no picture can show are left out as they are laid: the frames, the flights and
// the rendition arrays drawn from (the two of the firework high above included) are those of the
// same show with every particle laid.
TEST_F(SimulatorRendering, ParticlesLeftOutChangeNothing) {
    const wchar_t* const texts[] = {CullingTestText(), CullingTestTextInBlue()};
    const wchar_t* const pcs[] = {L"(sobInstance (sobDef 5) (randomSeed 3))",
                                  L"(sobInstance (sobDef 6) (randomSeed 3))"};
    const ConfiguredPair fireworks(texts, pcs);
    CHECK_OR_RETURN(fireworks.ready(), );
    ShellDef* low = fireworks.instances[0]->launchShellDef();
    ShellDef* high = fireworks.instances[1]->launchShellDef();
    const PlayedShow culled = PlayCullingShow(low, high);
    AccBuffer::setFastPathAllowed(false);
    const PlayedShow everyParticle = PlayCullingShow(low, high);
    AccBuffer::setFastPathAllowed(true);
    CHECK_EQUAL_HEX(everyParticle.frames, culled.frames);
    CHECK_EQUAL_HEX(everyParticle.flights, culled.flights);
    CHECK_EQUAL(everyParticle.renditionsDrawn, culled.renditionsDrawn);
    CHECK_EQUAL(4u, culled.renditionsDrawn);
}
