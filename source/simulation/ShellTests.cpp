// Tests of shells in flight: life at creation, propulsion, orientation, the light cycle, breaks
// and gerbs through the step, a projection behind the viewer and extreme definitions.
#include <cmath>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "pixmaps/PixmapTestHelpers.h"
#include "simulation/AccBuffer.h"
#include "simulation/BreakParams.h"
#include "simulation/FakeSimulator.h"
#include "simulation/Shell.h"
#include "simulation/ShellDef.h"
#include "simulation/StubTrailDefApi.h"
#include "simulation/TrailDef.h"
#include "simulation/WaveEmitterParams.h"
#include "values/WellKnownSymbols.h"

namespace {

// Builds a def with no trail slots and no launch sound. The caller owns the returned reference and
// has to release it, or the fixture's live count of defs will not match at the end.
ShellDef* PlainDef(uint32_t steps, const LightCycleAndPropulsionParams* light = nullptr,
                   uint32_t breaks = 0, uint32_t gerbs = 0) {
    return ShellDef::create(0, gerbs, breaks, SoundDefRef::none(), steps, 0.0f, 0.0f, 1.0f, 0.0f,
                            0.0f, light);
}

// Fields not named here keep what clear() gave them, so a test sets the extra ones it needs on the
// returned copy. The delay counts from step 0: a delay of 4 breaks in the fifth step.
BreakParams Burst(uint32_t delay, uint32_t stars) {
    BreakParams p;
    p.clear();
    p.pattern = BreakPatternCodeBase;
    p.up = YAxis;
    p.delaySteps = delay;
    p.numShells = stars;
    p.speed = 5.0f;
    p.skyLight = 0.5f;
    return p;
}

// A light trail of five frames on a bare trail definition.
StubTrailDefApi* FiveFrameLight() {
    TrailDef* trail = TrailDef::create();
    trail->setImageArray(1, 1, 2, 0, 5, 1, 0);
    // The stub takes over the trail's reference, so the caller releases just the stub.
    return StubTrailDefApi::create(trail);
}

}  // namespace

struct ShellFixture : TestFixture {
    FakeSimulator simulator;
    // Both counts are read while the fixture is built, before a test body can create a shell or a
    // def.
    int32_t shellsBefore = Shell::liveCount();
    int32_t defsBefore = ShellDef::liveCount();
    void tearDown() override {
        // The simulator's list holds references to its shells, and these hold their defs, so the
        // list has to be emptied before the counts are compared.
        simulator.releaseShells();
        CHECK_EQUAL(shellsBefore, Shell::liveCount());
        CHECK_EQUAL(defsBefore, ShellDef::liveCount());
    }
};

// The expected life is the def's 10 steps less the elapsed ones, but at least 1: 10 - 3 = 7 and 10
// - 9 = 1. For 50 or 0xFFFFFFFF an unsigned difference would wrap round, and the shell must still
// get 1 step.
TEST_F(Shell, LifeIsShortenedButNeverBelowItsFloor) {
    ShellDef* plain = PlainDef(10);
    struct Case {
        uint32_t elapsed;
        uint32_t life;
    };
    for (const Case& c :
         {Case{0, 10}, Case{3, 7}, Case{8, 2}, Case{9, 1}, Case{50, 1}, Case{0xFFFFFFFFu, 1}}) {
        Shell* shell = Shell::create(plain, 0, 1, 0, Vec3{}, YAxis, c.elapsed, nullptr);
        CHECK_EQUAL(c.life, shell->stepsLeft());
        shell->release();
    }
    ShellDef* breaking = PlainDef(3, nullptr, 1);
    // The break's delay of 10 lies beyond the def's 3 steps. With a break in the def the expected
    // life is 2 steps, not the 1 that ends the cases above.
    breaking->setBreak(0, Burst(10, 0), {nullptr, nullptr, nullptr}, {nullptr, nullptr});
    Shell* shell = Shell::create(breaking, 0, 1, 2, Vec3{}, YAxis, 0, nullptr);
    CHECK_EQUAL(2u, shell->stepsLeft());
    shell->release();
    // Without a def there is no shell: create returns null and leaves nothing to release.
    CHECK(Shell::create(nullptr, 0, 1, 0, Vec3{}, YAxis, 0, nullptr) == nullptr);
    plain->release();
    breaking->release();
}

TEST_F(Shell, SidewaysPropulsionPushesAlongTheBodyX) {
    LightCycleAndPropulsionParams light;
    light.setDefaults();
    light.propulsionAccPerStepMagnitude = 2.0f;
    light.propulsionDurationSteps = 5;
    // At 90 the whole push is expected along the body's x axis, with no share along the flight
    // axis y.
    light.propulsionTortuosity = 90.0f;
    ShellDef* def = PlainDef(20, &light);
    // The upward launch velocity gives the body its y axis; the check below confirms that before x
    // is relied on.
    Shell* shell = simulator.launchShell(def, 0, 9, 0, Vec3{}, Vec3{0.0f, 10.0f, 0.0f}, 0);
    Vec3 x;
    Vec3 y;
    Vec3 z;
    shell->orientation().toRotationMatrix(x, y, z);
    CHECK(std::fabs(Vec3::dot(y, YAxis) - 1.0f) < 1e-5f);  // the flight axis is the launch's
    // Taken by value, because star() shows the shell's live state and the step changes it.
    const Vec3 before = shell->star().velocity;
    simulator.stepAll(1.0f, Vec3{});
    const Vec3 after = shell->star().velocity;
    const Vec3 push{after.x - before.x, after.y - before.y, after.z - before.z};
    // The velocity's change over one step must be the magnitude 2 times x in each component. The
    // five propulsion steps cover the single step taken here.
    CHECK(std::fabs(push.x - 2.0f * x.x) < 1e-5f && std::fabs(push.y - 2.0f * x.y) < 1e-5f &&
          std::fabs(push.z - 2.0f * x.z) < 1e-5f);
    shell->release();
    def->release();
}

TEST_F(Shell, StillShellsKeepTheIdentityOrientation) {
    ShellDef* def = PlainDef(5, nullptr, 1);
    // The delay of 100 is far beyond the def's 5 steps, so the break affects how the def is
    // classed and never fires in this test.
    BreakParams tilted = Burst(100, 0);
    tilted.up = XAxis;  // a break that is not upright makes the def steer
    def->setBreak(0, tilted, {nullptr, nullptr, nullptr}, {nullptr, nullptr});
    // Makes sure the shell takes the steering path; otherwise an unchanged orientation would prove
    // nothing.
    CHECK(def->tracksOrientation());
    // The launch velocity is zero, so there is no direction of flight to turn the body to.
    Shell* shell = simulator.launchShell(def, 0, 3, 0, Vec3{0.0f, 5.0f, 0.0f}, Vec3{}, 0);
    simulator.stepAll(1.0f, Vec3{});
    const Quaternion& q = shell->orientation();
    // Compared exactly: the identity has to stay as it was, not be rebuilt from a zero-length
    // direction, which could bring in NaN.
    CHECK(q.w == 1.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f);
    shell->release();
    def->release();
}

TEST_F(Shell, LightJumpsToItsLastFrameAndFalls) {
    LightCycleAndPropulsionParams light;
    light.setDefaults();
    light.lightCycleDelaySteps = 2;
    // The high steps outlast the nine steps watched, so the end of the cycle does not show in the
    // frames.
    light.lightCycleHighSteps = 100;
    ShellDef* def = PlainDef(30, &light);
    StubTrailDefApi* trail = FiveFrameLight();
    def->setLightTrailDef(trail);
    // The def keeps its own reference to the trail, so the test can drop its one here.
    trail->release();
    Shell* shell = simulator.launchShell(def, 0, 3, 0, Vec3{0.0f, 50.0f, 0.0f}, Vec3{}, 0);
    // Before the first step there is no light frame, which is reported as 0xFFFFFFFF.
    CHECK_EQUAL(0xFFFFFFFFu, shell->lightFrame());
    std::vector<uint32_t> frames;
    for (int i = 0; i < 9; ++i) {
        simulator.stepAll(1.0f, Vec3{});
        frames.push_back(shell->lightFrame());
    }
    const uint32_t none = 0xFFFFFFFFu;
    // The delay of 2 gives two steps without light. Then the light starts at frame 4, the last of
    // five, drops by one a step to 1 and holds there.
    const std::vector<uint32_t> expected = {none, none, 4, 3, 2, 1, 1, 1, 1};
    CHECK(frames == expected);
    shell->release();
    def->release();
}

// Random holds of up to 1000 steps are sampled over 24 seeds. A hold kept in eight bits could
// never exceed 255, so a longest one above 256 shows that the full range is used.
TEST_F(Shell, LightHoldsBeyondAByteAreDrawnInFull) {
    LightCycleAndPropulsionParams light;
    light.setDefaults();
    light.lightCycleRandomDelaySteps = 1000;
    // A life of 1200 steps is longer than the loop's cap of 1100, so the shell cannot run out of
    // steps while its light is awaited.
    ShellDef* def = PlainDef(1200, &light);
    StubTrailDefApi* trail = FiveFrameLight();
    def->setLightTrailDef(trail);
    trail->release();
    uint32_t longest = 0;
    for (int32_t seed = 0; seed < 24; ++seed) {
        // The great height keeps the shell far from the ground during the long wait.
        Shell* shell =
            Shell::create(def, 0, seed * 37, 0, Vec3{0.0f, 1e6f, 0.0f}, Vec3{}, 0, nullptr);
        uint32_t held = 0;
        // step() needs a link it can rewrite, so a local head stands in for a list of this one
        // shell.
        Shell* head = shell;
        // The cap ends the loop if the light never comes on; held is then 1100 and the check after
        // the loop fails.
        while (shell->lightFrame() == 0xFFFFFFFFu && held < 1100) {
            shell->step(nullptr, nullptr, 1.0f, Vec2{}, Vec3{}, &head);
            ++held;
        }
        CHECK(held <= 1000);
        longest = std::max(longest, held);
        shell->release();
    }
    CHECK(longest > 256);
    def->release();
}

TEST_F(Shell, BreaksFireOnceWithLightAndSound) {
    FakeSoundEffectPlayer player;
    simulator.player = &player;
    ShellDef* star = PlainDef(20);
    ShellDef* def = PlainDef(10, nullptr, 1);
    BreakParams p = Burst(4, 12);
    p.soundDef.filename = SymbolIdFromSymbol(symSphere);
    // Only the first of the three star defs is given, so the 12 shells of the burst all come from
    // star.
    def->setBreak(0, p, {star, nullptr, nullptr}, {nullptr, nullptr});
    Shell* shell =
        simulator.launchShell(def, 100, 5, 0, Vec3{0.0f, 0.0f, 0.0f}, Vec3{0.0f, 8.0f, 0.0f}, 0);
    for (int i = 0; i < 4; ++i) simulator.stepAll(1.0f, Vec3{});  // steps 0 to 3
    CHECK_EQUAL(1u, simulator.shells().size());
    simulator.stepAll(1.0f, Vec3{});  // step 4 breaks
    // The launched shell stays in the list beside its 12 stars, which makes 13.
    CHECK_EQUAL(13u, simulator.shells().size());
    CHECK(simulator.skyLight == 0.5f);
    CHECK_EQUAL(1u, player.played.size());
    CHECK_EQUAL(105, simulator.head->frameNumber());  // stamped with the breaking step's number
    // Three more steps would show a second firing as a larger count. No shell runs out meanwhile:
    // the launched one has used 8 of its 10 steps, and the stars have 20.
    for (int i = 0; i < 3; ++i) simulator.stepAll(1.0f, Vec3{});
    CHECK_EQUAL(13u, simulator.shells().size());
    CHECK(simulator.skyLight == 0.5f);
    // The player is local to this test while the simulator belongs to the fixture and is used
    // again in tearDown, so the pointer must not outlive the player.
    simulator.player = nullptr;
    shell->release();
    star->release();
    def->release();
}

TEST_F(Shell, BehindTheViewerNothingIsEmitted) {
    ShellDef* star = PlainDef(20);
    ShellDef* def = PlainDef(10, nullptr, 1);
    def->setBreak(0, Burst(1, 12), {star, nullptr, nullptr}, {nullptr, nullptr});
    Shell* shell = simulator.launchShell(def, 0, 5, 0, Vec3{}, Vec3{0.0f, 8.0f, 0.0f}, 0);
    // Set after the launch, so only the steps are affected. With a delay of 1 the break would
    // otherwise fire within the three steps below.
    simulator.behindViewer = true;
    for (int i = 0; i < 3; ++i) simulator.stepAll(1.0f, Vec3{});
    CHECK_EQUAL(1u, simulator.shells().size());
    CHECK_EQUAL(0, shell->frameNumber());
    // The life still runs down, 10 - 3 = 7, although the frame number stays at 0.
    CHECK_EQUAL(7u, shell->stepsLeft());  // it flew on
    shell->release();
    star->release();
    def->release();
}

// Drives propulsion, spin, a gerb and a break with large values together and looks for an infinity
// or NaN in the position or velocity of each listed shell after each step.
TEST_F(Shell, ExtremeDefinitionsStayFinite) {
    LightCycleAndPropulsionParams light;
    light.setDefaults();
    light.propulsionAccPerStepMagnitude = 100.0f;
    light.propulsionDurationSteps = 2400;
    light.propulsionTortuosity = 180.0f;
    light.spin = 180.0f;
    light.randomSpin = 180.0f;
    light.uprightness = 1.0f;
    light.randomGravity = -1.0f;
    ShellDef* spark =
        ShellDef::create(0, 0, 0, SoundDefRef::none(), 3, -1.0f, 0.0f, 0.0f, 0.0f, 1.0f, nullptr);
    ShellDef* def =
        ShellDef::create(0, 1, 1, SoundDefRef::none(), 40, 1.0f, 0.2f, 10.0f, 1.0f, 1.0f, &light);
    WaveEmitterParams gerb;
    gerb.setDefaults();
    // At the 20 steps a second that the gerb test below relies on, 1500 a second is 75 sparks a
    // step before the random part.
    gerb.emissionsPerSecond = 1500.0f;
    gerb.randomEmissionsPerSecond = 1500.0f;
    gerb.speed = 100.0f;
    gerb.carriedVelocity = 2.0f;
    gerb.rampDownSteps = 2400;
    gerb.durationSteps = 20;
    def->setGerb(0, spark, gerb);
    // A delay of 0 breaks in the first step, so the 4000 stars are in flight from the start.
    BreakParams p = Burst(0, 4000);
    p.speed = 100.0f;
    p.initialPatternRadius = 10.0f;
    p.maxRadialDurationStepsReductionFromBreak = 2400;
    p.randomPatternPerturbation = 1.0f;
    def->setBreak(0, p, {spark, spark, spark}, {nullptr, nullptr});
    // The launch's own reference is dropped at once; the simulator's list keeps the shell alive.
    simulator.launchShell(def, 0, 1, 3, Vec3{}, Vec3{0.0f, 100.0f, 0.0f}, 0)->release();
    bool finite = true;
    // 45 steps run past the def's 40, so the shell's end is covered too, and the loop stops early
    // once the list is empty.
    for (int i = 0; i < 45 && simulator.head != nullptr; ++i) {
        simulator.stepAll(1.0f, Vec3{5.0f, 0.0f, 0.0f});
        // Checked after each step, since a shell with a bad value may have left the list by the
        // last one.
        for (Shell* shell : simulator.shells()) {
            finite =
                finite && shell->star().position.isFinite() && shell->star().velocity.isFinite();
        }
    }
    CHECK(finite);
    spark->release();
    def->release();
}

TEST_F(Shell, TrailsWithoutSpacingLayABoundedNumberOfParticles) {
    ShellDef* def =
        ShellDef::create(1, 0, 0, SoundDefRef::none(), 10, -0.2f, 0.0f, 1.0f, 0.0f, 0.0f, nullptr);
    StubTrailDefApi* trail = FiveFrameLight();
    TrailSlotParams slot;
    slot.setDefaults();
    slot.spacing = 0.0f;  // valid, and would ask for endless particles
    slot.spread = 10.0f;
    // The ramp is much longer than the 10 steps of flight, so the trail is still ramping up in
    // each step taken.
    slot.rampUpSteps = 2400;
    def->setTrailSlot(0, trail, slot);
    trail->release();
    AccBuffer buffer;
    buffer.resize(64, 64);
    const Vec3 high{0.0f, 1000.0f, 0.0f};
    Shell* still = Shell::create(def, 0, 1, 0, high, Vec3{}, 0, nullptr);
    // One shell rests and the other moves a million units a step on two axes, so zero spacing
    // meets both no distance and a huge one. The moving shell is linked in front of the resting
    // one.
    Shell* moving = Shell::create(def, 0, 2, 0, high, Vec3{1e6f, 1e6f, 0.0f}, 0, still);
    still->addReference();  // the test's own, beside the list's
    moving->addReference();
    Shell* head = moving;
    for (int i = 0; i < 3; ++i) {
        // step() returns the link to go on from, which lets the walk continue even if a shell is
        // taken out of the list.
        Shell** link = &head;
        while (*link != nullptr) link = (*link)->step(nullptr, &buffer, 1.0f, Vec2{}, Vec3{}, link);
    }
    CHECK(still->star().position.isFinite() && moving->star().position.isFinite());
    // Three of the 10 steps are used, so both shells flew on normally.
    CHECK_EQUAL(7u, still->stepsLeft());
    CHECK_EQUAL(7u, moving->stepsLeft());
    while (head != nullptr) head->unlinkAndRelease(&head);
    // The list's references went with the unlinking above; these are the test's own.
    still->release();
    moving->release();
    buffer.resetTiles();
    def->release();
}

TEST_F(Shell, ATrailLaysOneParticleWhereItsSpacingAsksForNone) {
    // One-pixel particles of brightness 16: the picture's brightness counts the particles laid,
    // even where they fall on one pixel.
    constexpr uint32_t kColour = 0x101010u;
    TrailDef* image = TrailDef::create();
    // One frame of one pixel, so each particle adds the same brightness wherever it lands.
    CHECK_EQUAL(Ok, image->setImageArray(1, 1, 1, 0, 1, 1, 0));
    CHECK_EQUAL(Ok, image->setImage(0, 0, 1, &kColour, nullptr));
    CHECK_EQUAL(Ok, image->freezeImages());
    StubTrailDefApi* trail = StubTrailDefApi::create(image);
    struct Case {
        float spacing;  // in pixels: the image is one pixel wide
        float speed;    // pixels along x in the step
        int64_t laid;
    };
    // A negative spacing asks for a negative count; no spacing and no move asks for 0 / 0.
    for (const Case& c : {Case{-1.0f, 10.0f, 1}, Case{-1.0f, 0.0f, 1}, Case{0.0f, 0.0f, 1},
                          Case{2.0f, 10.0f, 5}}) {  // every two pixels, the end point not laid
        ShellDef* def = ShellDef::create(1, 0, 0, SoundDefRef::none(), 10, 0.0f, 0.0f, 1.0f, 0.0f,
                                         0.0f, nullptr);
        TrailSlotParams slot;
        // Starts from cleared values rather than the defaults, so that just the spacing and
        // duration set here shape the trail.
        slot.clear();
        slot.spacing = c.spacing;
        slot.durationSteps = 2400;
        CHECK_EQUAL(Ok, def->setTrailSlot(0, trail, slot));
        // A new buffer for each case keeps the particles of one case out of the next one's sum.
        AccBuffer buffer;
        buffer.resize(64, 64);
        Shell* head =
            Shell::create(def, 0, 1, 0, Vec3{4.0f, 10.0f, 0.0f}, Vec3{c.speed, 0.0f, 0.0f}, 0,
                          nullptr);
        // A single step is taken, so the particles in the buffer belong to one stretch of path.
        // The offset of 30 and the start point keep that path inside the 64 x 64 picture.
        head->step(nullptr, &buffer, 1.0f, Vec2{0.0f, 30.0f}, Vec3{}, &head);
        OwnedPixmap picture;
        picture.pixmap = Pixmap::create(64, 64);
        buffer.render(1, picture.pixmap, 0, 0);
        // For spacing 2 and speed 10 the count is 10 / 2 = 5. For spacing -1 the division gives
        // -10, and the sum must still show one particle.
        CHECK_EQUAL(c.laid * PixelBrightness(kColour), picture.pixmap.brightnessSum());
        while (head != nullptr) head->unlinkAndRelease(&head);
        buffer.resetTiles();
        def->release();
    }
    trail->release();
}

TEST_F(Shell, LaunchSoundAndGerbSparksComeWithTheSteps) {
    FakeSoundEffectPlayer player;
    simulator.player = &player;
    SoundDefRef launchSound;
    launchSound.clear();
    launchSound.filename = SymbolIdFromSymbol(symSphere);
    // The sparks live 50 steps, so none dies during the four steps and the count can only grow.
    ShellDef* spark = PlainDef(50);
    ShellDef* def =
        ShellDef::create(0, 1, 0, launchSound, 10, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, nullptr);
    WaveEmitterParams gerb;
    gerb.setDefaults();
    gerb.emissionsPerSecond = 20.0f;  // one spark a step
    // With a delay of 1 the first step emits nothing, which is why the expected counts start at 0.
    gerb.delaySteps = 1;
    def->setGerb(0, spark, gerb);
    Shell* fountain = simulator.launchShell(def, 0, 8, 0, Vec3{0.0f, 1.0f, 0.0f}, Vec3{}, 0);
    std::vector<size_t> sparks;
    std::vector<size_t> sounds;
    for (int i = 0; i < 4; ++i) {
        simulator.stepAll(1.0f, Vec3{});
        // The fountain itself is in the list, so one is taken off to count the sparks.
        sparks.push_back(simulator.shells().size() - 1);
        sounds.push_back(player.played.size());
    }
    CHECK(sparks == (std::vector<size_t>{0, 1, 2, 3}));  // from the gerb's delay on
    CHECK(sounds == (std::vector<size_t>{0, 0, 1, 1}));  // at the third step
    simulator.player = nullptr;
    fountain->release();
    spark->release();
    def->release();
}
