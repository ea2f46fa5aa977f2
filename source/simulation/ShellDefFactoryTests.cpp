// Tests of shell definitions and their factory: refused blocks, compaction of the references,
// the derived extents, the launch draws, break delays and the caller's block.
#include <array>

#include "CppUnitLite/TestHarness.h"
#include "simulation/ShellDef.h"
#include "simulation/ShellDefFactory.h"
#include "simulation/ShellDefParams.h"
#include "simulation/StubTrailDefApi.h"
#include "simulation/TrailDef.h"
#include "simulation/TrailDefFactory.h"

namespace {

// Checks shared definitions from the outside, through counts and returned values. The fixture
// gives a test a factory of its own and, at the end, deletes it and compares the live counts of
// shell and trail defs with those at the start, so a reference left behind fails the test. Some
// tests go through the factory with blocks and lists; others fill a ShellDef directly to read its
// derived values. The last one runs without the fixture, because it changes process-wide state and
// puts it back itself.
ShellDef* Leaf(uint32_t steps) {
    return ShellDef::create(0, 0, 0, SoundDefRef::none(), steps, -0.2f, 0.05f, 1.0f, 0.0f, 0.0f,
                            nullptr);
}

// A block whose one trail slot names trail def t and whose one gerb names child c.
ShellDefParams SlotAndGerb(int32_t t, int32_t c) {
    ShellDefParams block;
    block.setDefaults();
    block.numTrailEmitters = 1;
    block.trailEmitters[0].setDefaults();
    block.trailEmitters[0].trailDef = t;
    block.numGerbs = 1;
    block.gerbs[0].setDefaults();
    block.gerbs[0].shellDef = c;
    return block;
}

}  // namespace

struct ShellDefFactoryFixture : TestFixture {
    ShellDefFactory* factory = NewShellDefFactory();
    int32_t defsBefore = ShellDef::liveCount();
    int32_t trailsBefore = TrailDef::liveCount();
    void tearDown() override {
        // Goes first, since remaining entries still hold definitions, and through them children
        // and trail defs, that would show up in the counts.
        DeleteShellDefFactory(factory);
        CHECK_EQUAL(defsBefore, ShellDef::liveCount());
        CHECK_EQUAL(trailsBefore, TrailDef::liveCount());
    }
    StubTrailDefApi* newTrail(int32_t frames) {
        TrailDef* trail = TrailDef::create();
        trail->setImageArray(1, 1, 2, 0, frames, 1, 0);
        return StubTrailDefApi::create(trail);
    }
};

TEST_F(ShellDefFactory, RefusesBlocksItCannotBuild) {
    ShellDef* leaf = Leaf(5);
    StubTrailDefApi* trail = newTrail(3);
    TrailDefApi* trails[] = {trail};
    ShellDef* children[] = {leaf};
    // Counted over all factories, so the test compares with the value at its start.
    const int32_t shared = ShellDefFactory::sharedCount();
    // An index beyond the lists is refused rather than used.
    CHECK(factory->getSharedShellDef(SlotAndGerb(1, 0), trails, 1, children, 1) == nullptr);
    CHECK(factory->getSharedShellDef(SlotAndGerb(0, 1), trails, 1, children, 1) == nullptr);
    // Minus one is the index for no entry; another negative one is refused, although compaction
    // would treat it alike.
    CHECK(factory->getSharedShellDef(SlotAndGerb(0, -2), trails, 1, children, 1) == nullptr);
    ShellDefParams block;
    block.setDefaultsWithTrailDef(2);  // no such kind
    CHECK(factory->getSharedShellDef(block, nullptr, 0, nullptr, 0) == nullptr);
    block.setDefaults();
    block.numBreaks = 1;
    block.breaks[0].clear();
    block.breaks[0].primaryShellDef = 3;
    CHECK(factory->getSharedShellDef(block, nullptr, 0, children, 1) == nullptr);
    CHECK_EQUAL(shared, ShellDefFactory::sharedCount());
    // Still the test's own single references: a refused request leaves none behind.
    CHECK_EQUAL(1, trail->referenceCount());
    CHECK_EQUAL(1, leaf->referenceCount());
    ShellDef* good = factory->getSharedShellDef(SlotAndGerb(0, 0), trails, 1, children, 1);
    CHECK(good != nullptr);
    // The factory's entry still holds the definition, and with it trail and leaf, until tearDown.
    ReleaseShellDef(good);
    trail->release();
    leaf->release();
}

TEST_F(ShellDefFactory, UnusedReferencesAreCutAndShareOneDef) {
    ShellDef* a = Leaf(5);
    ShellDef* b = Leaf(6);
    StubTrailDefApi* t = newTrail(3);
    StubTrailDefApi* u = newTrail(4);
    TrailDefApi* oneTrail[] = {t};
    TrailDefApi* twoTrails[] = {u, t};
    ShellDef* oneChild[] = {a};
    ShellDef* twoChildren[] = {b, a};
    ShellDef* plain = factory->getSharedShellDef(SlotAndGerb(0, 0), oneTrail, 1, oneChild, 1);
    // The same references at other places of longer lists: cut down, it is the same block.
    ShellDef* longer = factory->getSharedShellDef(SlotAndGerb(1, 1), twoTrails, 2, twoChildren, 2);
    // Compaction turns index 1 of {u, t} and of {b, a} into 0 over {t} and {a}, which is the first
    // request's key. Each call gave a reference, so the one definition is released twice below.
    CHECK(plain != nullptr && plain == longer);
    CHECK(plain->trailSlot(0).trailDef == t && plain->gerb(0).child == a);
    ShellDefParams copied;
    CHECK_EQUAL(Ok, factory->copyParamsOf(copied, plain));
    CHECK_EQUAL(0, copied.trailEmitters[0].trailDef);  // the first caller's block, uncut
    CHECK_EQUAL(1, factory->copyParamsOf(copied, a));
    // Other references at the same places: another def.
    ShellDef* other = factory->getSharedShellDef(SlotAndGerb(0, 0), twoTrails, 2, twoChildren, 2);
    CHECK(other != nullptr && other != plain);
    for (ShellDef* def : {plain, longer, other}) ReleaseShellDef(def);
    // No further request follows to sweep the entries, and until they go their definitions keep
    // references on a and t.
    factory->releaseUnused();
    CHECK_EQUAL(1, a->referenceCount());
    CHECK_EQUAL(1, t->referenceCount());
    for (ShellDef* def : {a, b}) def->release();
    t->release();
    u->release();
}

TEST_F(ShellDefFactory, ExtentsMakeTheLifetime) {
    ShellDef* child = Leaf(30);
    StubTrailDefApi* trail = newTrail(12);
    ShellDef* def =
        ShellDef::create(1, 1, 1, SoundDefRef::none(), 40, -0.2f, 0.05f, 1.0f, 0.0f, 0.0f, nullptr);
    CHECK_EQUAL(40u, def->lifetimeSteps());
    CHECK_EQUAL(41u, def->defaultLengthSteps());
    TrailSlotParams slot;
    slot.setDefaults();
    slot.offsetSteps = 2;
    def->setTrailSlot(0, trail, slot);
    CHECK_EQUAL(50u, def->lifetimeSteps());  // a tail of 12 - 2 frames
    WaveEmitterParams gerb;
    gerb.setDefaults();
    gerb.delaySteps = 5;
    gerb.durationSteps = 20;
    def->setGerb(0, child, gerb);
    // Delay, throwing time and the child's life add up to 55, which replaces the tail's 10 as the
    // longest extent; the two are not summed.
    CHECK_EQUAL(40u + 5 + 20 + 30, def->lifetimeSteps());
    BreakParams burst;
    burst.clear();
    burst.delaySteps = 60;
    def->setBreak(0, burst, {nullptr, child, nullptr}, {nullptr, nullptr});
    // Now 60 + 30 = 90 beats the gerb's 55. The child sits in the second place, so the extent
    // cannot rest on the first child alone.
    CHECK_EQUAL(40u + 60 + 30, def->lifetimeSteps());
    CHECK_EQUAL(1, def->setTrailSlot(1, trail, slot));
    CHECK_EQUAL(1, def->setGerb(1, child, gerb));
    CHECK_EQUAL(1, def->setBreak(1, burst, {}, {}));
    ShellDef* leaf = Leaf(1);
    CHECK_EQUAL(6u, leaf->defaultLengthSteps());
    leaf->release();
    def->release();
    // Bound twice, by the gerb and by the break; the last release must drop both.
    CHECK_EQUAL(1, child->referenceCount());
    child->release();
    trail->release();
}

TEST_F(ShellDefFactory, LaunchValuesStayInTheirRanges) {
    LightCycleAndPropulsionParams light;
    light.setDefaults();
    light.propulsionBaseDelaySteps = 20;
    light.randomPropulsionDelayReduction = 1.0f;
    light.randomGravity = 0.5f;
    ShellDef* def =
        ShellDef::create(0, 0, 0, SoundDefRef::none(), 100, -0.4f, 0.15f, 1.0f, 1.0f, 0.5f, &light);
    bool inRange = true;
    bool varied = false;
    const ShellLaunchValues first = def->randomizedLaunchValues(0);
    for (int32_t seed = 0; seed < 300; ++seed) {
        const ShellLaunchValues v = def->randomizedLaunchValues(seed);
        const ShellLaunchValues again = def->randomizedLaunchValues(seed);
        // The bounds follow from the arguments: half of 100 steps may go, the delay of 20 may
        // vanish, 0.15 may grow but is held at 0.2, and gravity may rise by 0.5 from -0.4 to 0.1.
        inRange = inRange && v.durationSteps >= 50 && v.durationSteps <= 100 &&
                  v.propulsionDelaySteps <= 20 && v.windResistance >= 0.15f &&
                  v.windResistance <= 0.2f && v.gravity >= -0.4f && v.gravity <= 0.1f &&
                  v.durationSteps == again.durationSteps && v.gravity == again.gravity;
        varied = varied || v.durationSteps != first.durationSteps;
    }
    CHECK(inRange);
    CHECK(varied);
    def->release();
}

// A life or a delay stretched past what a step count holds stays the longest count, and one
// shortened below zero is none.
TEST_F(ShellDefFactory, LaunchValuesHoldAtTheEndsOfTheStepCount) {
    struct Case {
        uint32_t steps;
        float reduction;
        uint32_t expected;
    };
    // A negative reduction lengthens. The largest count has no exact float and rounds up to 2 to
    // the power 32, one past the range, so even an unchanged value needs holding back if it passes
    // through a float.
    constexpr Case kCases[] = {
        {0xFFFFFFFFu, 0.0f, 0xFFFFFFFFu},
        {0xFFFFFFFFu, -4.0f, 0xFFFFFFFFu},
        {100, -1e30f, 0xFFFFFFFFu},
        {100, 1e30f, 0},
        {1, 0.0f, 1},
    };
    for (const Case& c : kCases) {
        LightCycleAndPropulsionParams light;
        light.setDefaults();
        light.propulsionBaseDelaySteps = c.steps;
        light.randomPropulsionDelayReduction = c.reduction;
        ShellDef* def = ShellDef::create(0, 0, 0, SoundDefRef::none(), c.steps, 0.0f, 0.0f, 1.0f,
                                         0.0f, c.reduction, &light);
        const ShellLaunchValues v = def->randomizedLaunchValues(7);
        def->release();
        CHECK_EQUAL(c.expected, v.propulsionDelaySteps);
        // A flight is held to at least one step, whereas a delay may be none.
        CHECK_EQUAL(c.expected == 0 ? 1u : c.expected, v.durationSteps);
    }
}

TEST_F(ShellDefFactory, BreakDelaysShortenByTheVariation) {
    struct Case {
        uint32_t delay;
        int32_t variation;
        uint32_t steps;
    };
    // Variations 7 and -1 both have 3 in their low two bits, so 10 becomes 7. 3 less 2 would be 1
    // and is raised to 2; delays of 1 and 0 stay as they are.
    constexpr Case kCases[] = {{10, 0, 10}, {10, 1, 9}, {10, 7, 7}, {10, -1, 7}, {4, 2, 2},
                               {3, 2, 2},   {2, 3, 2},  {1, 3, 1},  {0, 3, 0}};
    ShellDef* def =
        ShellDef::create(0, 0, 1, SoundDefRef::none(), 10, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, nullptr);
    for (const Case& c : kCases) {
        BreakParams burst;
        burst.clear();
        burst.delaySteps = c.delay;
        def->setBreak(0, burst, {}, {});
        uint32_t steps = 12345;
        CHECK_EQUAL(Ok, def->breakDelaySteps(0, c.variation, steps));
        CHECK_EQUAL(c.steps, steps);
    }
    uint32_t untouched = 12345;
    CHECK_EQUAL(1, def->breakDelaySteps(1, 0, untouched));
    CHECK_EQUAL(12345u, untouched);
    def->release();
}

TEST(DefaultShellDefsTakeTheirFlightStepsFromTheSetting) {
    // Definitions made earlier would keep their old flight, as the setting is read when one is
    // made.
    ReleaseDefaultShellDefs();
    SetDefaultShellDefDurationSteps(1, 12);
    ShellDef* zero = DefaultShellDef(0);
    ShellDef* one = DefaultShellDef(1);
    CHECK(zero != nullptr && one != nullptr && DefaultShellDef(2) == nullptr);
    if (zero != nullptr && one != nullptr) {
        CHECK_EQUAL(40u, zero->durationSteps());
        CHECK_EQUAL(12u, one->durationSteps());
        CHECK(zero->trailCount() == 1 && zero->trailSlot(0).trailDef != nullptr);
        CHECK(DefaultShellDef(1) == one);  // made once
    }
    SetDefaultShellDefDurationSteps(1, 40);
    // Leaves no unused shared definition behind for a later test's counts to see go.
    ReleaseDefaultShellDefs();
    // Comes after the release above, since the slots of the built-in definitions held the preset
    // trail def.
    TrailDefFactory::instance()->releaseUnused();
}
