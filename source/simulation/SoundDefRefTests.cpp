// Tests of the shell sound trigger: skipping, volume, pitch, pan and the cases that play nothing.
#include <cmath>

#include "CppUnitLite/TestHarness.h"
#include "maths/Vec3.h"
#include "simulation/FakeSimulator.h"
#include "simulation/SoundDefRef.h"
#include "values/Symbol.h"
#include "values/WellKnownSymbols.h"

namespace {

// Checks the trigger through a fake simulator whose fake player records the effects it receives.
// The fixture joins the two, each test fires sounds made by this helper, and the recorded list
// shows what was played and with which values. The helper's sound has volume 0.5 and no random
// spread, so a test sets just the fields it studies.
SoundDefRef Sound(float skipChance) {
    SoundDefRef sound;
    // The declaration above leaves the fields indeterminate; zeroing them keeps pitch shift and
    // both random ranges at 0.
    sound.clear();
    sound.filename = SymbolIdFromSymbol(symSphere);
    sound.skipChance = skipChance;
    sound.volume = 0.5f;
    sound.preemptive = 1;
    return sound;
}

}  // namespace

struct SoundDefRefFixture : TestFixture {
    FakeSoundEffectPlayer player;
    FakeSimulator simulator;
    void setUp() override { simulator.player = &player; }
    // The switch is process-wide and would otherwise stay off for later tests if one ended early.
    void tearDown() override { SetShellSoundsEnabled(true); }
};

// The names tell whether the sound plays: chance 0 always plays, chance 1 never does. Events 1, 4,
// ... 199 make 67 triggers of each, so 67 effects are recorded.
TEST_F(SoundDefRef, SkipChanceNeverOrAlwaysSkips) {
    const SoundDefRef always = Sound(0.0f);
    const SoundDefRef never = Sound(1.0f);
    for (int32_t event = 1; event < 200; event += 3) {
        CHECK_EQUAL(Ok, always.trigger(&simulator, event, 77, Vec3{}));
        CHECK_EQUAL(Ok, never.trigger(&simulator, event, 77, Vec3{}));
    }
    CHECK_EQUAL(67u, player.played.size());
    CHECK(player.played[0].sound == symSphere && player.played[0].preemptive);
    CHECK(player.played[0].volume == 0.5f && player.played[0].eventId == 1);
}

TEST_F(SoundDefRef, PitchShiftsHalveAndDouble) {
    struct Case {
        float shift;
        float pitch;
    };
    // With no random pitch shift the random factor is (1 - 1) * u2 + 1 = 1, so exact comparison
    // works.
    const Case cases[] = {{-1.0f, 0.5f}, {0.0f, 1.0f}, {1.0f, 2.0f}, {0.5f, 1.5f}};
    for (const Case& c : cases) {
        SoundDefRef sound = Sound(0.0f);
        sound.pitchShift = c.shift;
        player.played.clear();
        sound.trigger(&simulator, 3, 5, Vec3{});
        CHECK_EQUAL(1u, player.played.size());
        if (!player.played.empty()) CHECK(player.played[0].pitch == c.pitch);
    }
}

TEST_F(SoundDefRef, PansAcrossTheSceneAndCapsTheVolume) {
    SoundDefRef sound = Sound(0.0f);
    sound.randomVolume = 1.0f;
    const float h = simulator.height;
    // The pan is x * 0.75 / h: 4/3 h gives 1, -10 h gives -7.5 and is clamped to -1, h / 3 gives
    // 0.25.
    sound.trigger(&simulator, 1, 9, Vec3{h * 4.0f / 3.0f, 0.0f, 0.0f});
    sound.trigger(&simulator, 1, 9, Vec3{-h * 10.0f, 0.0f, 0.0f});
    sound.trigger(&simulator, 1, 9, Vec3{h / 3.0f, 0.0f, 0.0f});
    CHECK_EQUAL(3u, player.played.size());
    if (player.played.size() != 3) return;
    CHECK(std::fabs(player.played[0].pan - 1.0f) < 1e-6f);
    CHECK(player.played[1].pan == -1.0f);
    CHECK(std::fabs(player.played[2].pan - 0.25f) < 1e-6f);
    // The volume before the cap is 0.5 plus a draw of up to 1.
    for (const auto& played : player.played) CHECK(played.volume >= 0.5f && played.volume <= 1.0f);
}

TEST_F(SoundDefRef, NoPlayerOrNoSoundGivesOne) {
    const SoundDefRef sound = Sound(0.0f);
    CHECK_EQUAL(1, SoundDefRef::none().trigger(&simulator, 1, 1, Vec3{}));
    CHECK_EQUAL(1, sound.trigger(nullptr, 1, 1, Vec3{}));
    simulator.player = nullptr;
    CHECK_EQUAL(1, sound.trigger(&simulator, 1, 1, Vec3{}));
    simulator.player = &player;
    // Switched off, or a player not ready: the trigger is taken but nothing plays.
    SetShellSoundsEnabled(false);
    CHECK_EQUAL(Ok, sound.trigger(&simulator, 1, 1, Vec3{}));
    SetShellSoundsEnabled(true);
    player.ready = false;
    CHECK_EQUAL(Ok, sound.trigger(&simulator, 1, 1, Vec3{}));
    CHECK_EQUAL(0u, player.played.size());
}
