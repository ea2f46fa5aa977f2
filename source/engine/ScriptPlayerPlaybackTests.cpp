// Tests of playback: the seek cost rule, the rebuild's passes, the idle tick's jump after a long
// gap and its frame statistics, hibernation, rendering, and the determinism of the sky: played
// straight to a step or sought there from anywhere, the same shells fly at the same positions.
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "definitions/DefinitionTestHelpers.h"
#include "definitions/Pob.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "engine/ScriptPlayerFixture.h"
#include "engine/SoundPlayerFixture.h"
#include "pixmaps/Pixel.h"
#include "platform/audio/FakeAudioObjects.h"
#include "simulation/Shell.h"
#include "simulation/Simulator.h"
#include "simulation/TrailDef.h"
#include "values/LogLines.h"
#include "values/UvalReader.h"

namespace {

constexpr int32_t kDef0 = 0;

// The dummy window, counting the repaints asked for.
class CountingPixelWindow : public DummyPixelWindow {
public:
    void invalidate() override { ++invalidations; }

    int32_t invalidations = 0;
};

constexpr uint32_t kHashStart = 2166136261u;

uint32_t HashWord(uint32_t h, uint32_t word) {
    return (h ^ word) * 16777619u;
}

// The sky of the player: every shell's position, velocity and steps left in list order, and
// the instance and remaining life of every Pob with life left. One whose life has run out only
// waits for the next step to leave the list, and a replay, which starts after it has ended,
// does not make it again.
uint32_t SkyHash(const ScriptPlayer& player) {
    uint32_t h = kHashStart;
    for (const Shell* shell = player.simulator()->firstShell(); shell != nullptr;
         shell = shell->next()) {
        const Star& star = shell->star();
        for (const float v : {star.position.x, star.position.y, star.position.z, star.velocity.x,
                              star.velocity.y, star.velocity.z}) {
            h = HashWord(h, std::bit_cast<uint32_t>(v));
        }
        h = HashWord(h, star.stepsLeft);
    }
    for (const Pob* pob = player.pobs(); pob != nullptr; pob = pob->next()) {
        if (pob->remainingSteps() == 0) continue;
        h = HashWord(h, static_cast<uint32_t>(pob->sobInstance()->id()));
        h = HashWord(h, static_cast<uint32_t>(pob->remainingSteps()));
    }
    return h;
}

// The pixels of the current step rendered by the player.
uint32_t FrameHash(ScriptPlayer& player) {
    Pixmap pixmap =
        Pixmap::create(player.simulator()->viewWidth(), player.simulator()->viewHeight());
    player.render(pixmap);
    uint32_t h = kHashStart;
    for (int32_t y = 0; y < pixmap.height; ++y) {
        for (int32_t x = 0; x < pixmap.width; ++x) h = HashWord(h, pixmap.pixelAtPosition(x, y));
    }
    pixmap.release();
    return h;
}

// The fake audio environment, changing a trail definition while changes are left whenever it
// opens an effect stream: the one way a test can reach into the middle of a replay. Every
// effect stream it hands out stays playing, so that each play of a cue opens a new one.
class TrailDefChangingEnv : public FakeSoundPlayerEnv {
public:
    audiere::OutputStream* openSound(audiere::AudioDevice* device, audiere::SampleSource* source,
                                     bool streaming) override {
        audiere::OutputStream* stream = FakeSoundPlayerEnv::openSound(device, source, streaming);
        if (stream == nullptr || streaming) return stream;
        lastOutputStream->playing = true;
        if (changesLeft > 0) {
            --changesLeft;
            ++TrailDef::updateCount;
        }
        return stream;
    }

    int32_t changesLeft = 0;
};

// A row's label and its outcome as one text, so that a failing row names itself.
SimpleString Outcome(const char* label, int32_t a, int32_t b) {
    return SimpleString(
        (std::string(label) + " " + std::to_string(a) + " " + std::to_string(b)).c_str());
}

}  // namespace

// A paused test player on a counting window whose Script holds definition 0 (a rising star
// with its trail) and definition 1 (a fountain whose sparks are shells too).
struct ScriptPlayerPlaybackFixture : ScriptPlayerLaunchingFixture {
    CountingPixelWindow window;

    void setUp() override {
        ScriptPlayerLaunchingFixture::setUp();
        player = newPlayer();
    }

    ScriptPlayer* newPlayer() {
        ScriptPlayer* made =
            newScriptPlayer(&window, 128, 128, 2, Stepper::kVirtualClock, EmptyScriptKind, true,
                            false, 365.76f, ScriptPlayerBottomMargin);
        CHECK_EQUAL(0, AddTestFireworkDefs(*made));
        return made;
    }
    Result insert(int32_t id, int32_t sobDefId, int32_t step, float x) {
        return InsertTestFirework(*player, id, sobDefId, step, x);
    }
    void insertShow() { CHECK_EQUAL(0, InsertTestShow(*player)); }
    // The life of a Pob of the instance in steps.
    [[nodiscard]] int32_t pobLife(int32_t id) const {
        return player->script()->sobInstanceById(id)->maxVisibleSteps() + 6;
    }
    // The steps the player runs for what it is asked: each step and each emptying of the Pob
    // list count once.
    template <class Action>
    int32_t changesOf(Action action) {
        const int32_t before = player->pobListChangeCount();
        action();
        return player->pobListChangeCount() - before;
    }
};

// Forward, the cheaper of stepping on and replaying from the replay start step is taken; the
// replay is only marked and runs when the sky is next needed. Back, the sky is only marked.
TEST_F(ScriptPlayerPlayback, SeekTakesTheCheaperWay) {
    struct Case {
        const char* label;
        int32_t launchStep;  // of the one instance
        int32_t from;
        int32_t to;
        bool marked;
        int32_t stepsRun;  // by the seek, or by the rebuild it marked
    };
    // The instance of step 0 still burns at step 30, so a replay to 30 takes 30 steps and
    // stepping on from 10 is cheaper; the instance of step 115 makes the replay to step 120
    // five steps long, cheaper than the twenty from step 100; the one of step 100 makes the
    // replay to 110 as long as stepping on, which is taken then.
    const Case cases[] = {
        {"stepping on is cheaper", 0, 10, 30, false, 20},
        {"replaying is cheaper", 115, 100, 120, true, 5},
        {"as cheap", 100, 100, 110, false, 10},
        {"back", 115, 120, 117, true, 2},
    };
    for (const Case& c : cases) {
        DeleteTestScriptPlayer(player);
        player = newPlayer();
        CHECK_EQUAL(0, insert(1, kDef0, c.launchStep, 0.0f));
        CHECK(pobLife(1) > 30);
        player->storeTime(c.from * StepTu);
        player->updateSimulator();
        const int32_t sought = c.to * StepTu + 7;
        const int32_t run = changesOf([&] { CHECK_EQUAL(0, player->seek(sought)); });
        CHECK_EQUAL(sought, player->time());
        CHECK_EQUAL(c.marked, player->needsUpdate());
        const int32_t rebuilt = changesOf([&] { player->updateSimulatorIfNeeded(); });
        // A rebuild empties the Pob list, then runs the steps of the replay.
        CHECK_EQUAL(Outcome(c.label, c.marked ? 0 : c.stepsRun, c.marked ? 1 + c.stepsRun : 0),
                    Outcome(c.label, run, rebuilt));
        CHECK(player->sobInstanceIsLaunched(1) != nullptr);
        CHECK_EQUAL(sought, player->time());
    }
}

TEST_F(ScriptPlayerPlayback, SeekWithinTheStepMovesOnlyTheTime) {
    CHECK_EQUAL(0, insert(1, kDef0, 0, 0.0f));
    player->storeTime(5 * StepTu);
    player->updateSimulator();
    const uint32_t sky = SkyHash(*player);
    window.invalidations = 0;
    CHECK_EQUAL(0, changesOf([&] { CHECK_EQUAL(0, player->seek(5 * StepTu + 40)); }));
    CHECK_EQUAL(5 * StepTu + 40, player->time());
    CHECK(!player->needsUpdate());
    CHECK_EQUAL(1, window.invalidations);
    CHECK_EQUAL(sky, SkyHash(*player));
    // The same time again asks for nothing.
    CHECK_EQUAL(0, player->seek(5 * StepTu + 40));
    CHECK_EQUAL(1, window.invalidations);
}

TEST_F(ScriptPlayerPlayback, StoppedShowCannotBeSought) {
    player->setUpdateMode(ScriptPlayerStop);
    CHECK_EQUAL(1, player->seek(20 * StepTu));
    CHECK_EQUAL(1, player->setTime(20 * StepTu));
    CHECK_EQUAL(0, player->time());
    CHECK(!player->needsUpdate());
    CHECK_EQUAL(0, player->activeShowPlayheadPosition());
    // Stop -> play starts again at 0; pause -> play keeps the time.
    player->setUpdateMode(ScriptPlayerPlay);
    CHECK_EQUAL(0, player->time());
    CHECK_EQUAL(0, player->setTime(9 * StepTu + 3));
    CHECK_EQUAL(9 * StepTu + 3, player->activeShowPlayheadPosition());
    player->setUpdateMode(ScriptPlayerPause);
    player->setUpdateMode(ScriptPlayerPlay);
    CHECK_EQUAL(9 * StepTu + 3, player->time());
}

// advance steps on, unless the show changed: then the rebuild lands on the new time directly.
TEST_F(ScriptPlayerPlayback, AdvanceOfAChangedShowRebuildsAtTheNewTime) {
    CHECK_EQUAL(0, insert(1, kDef0, 40, 0.0f));
    player->storeTime(2 * StepTu + 11);
    CHECK_EQUAL(3, changesOf([&] { CHECK_EQUAL(0, player->advance(3)); }));
    CHECK_EQUAL(5 * StepTu + 11, player->time());
    player->changed();
    // From step 5 to step 45: the instance of step 40 makes it a replay of five steps.
    CHECK_EQUAL(1 + 5, changesOf([&] { CHECK_EQUAL(0, player->advance(40)); }));
    CHECK_EQUAL(45 * StepTu + 11, player->time());
    CHECK(!player->needsUpdate());
    const Pob* pob = player->sobInstanceIsLaunched(1);
    CHECK_OR_RETURN(pob != nullptr, );
    CHECK_EQUAL(pobLife(1) - 5, pob->remainingSteps());
}

// A trail definition that changes while the sky is replayed leaves spans that may point at
// images that are gone: the replay runs once more, and never a third time.
TEST_F(ScriptPlayerPlayback, RebuildReplaysOnceMoreWhenATrailDefinitionChanges) {
    TrailDefChangingEnv env;
    SetDefaultSoundPlayerEnv(&env);
    player->resetSoundPlayer();
    player->setUpdateMode(ScriptPlayerPlay);
    CHECK_EQUAL(0, insert(1, kDef0, 0, 0.0f));
    Uval* sounds = NewTreeFromWcs(L"(\"cue.mp3\")");
    Uval* track = NewTreeFromWcs(L"((0 0))");
    CHECK_EQUAL(0, player->setOverlayTrees(sounds, track));
    FreeUval(&sounds);
    FreeUval(&track);
    player->storeTime(12 * StepTu);
    const uint32_t updateCount = TrailDef::updateCount;
    struct Case {
        int32_t changes;
        int32_t passes;
        bool spans;
    };
    // A change in the second pass too leaves the sky as that pass made it: its spans, which
    // may point at images that are gone, cleared.
    for (const Case c : {Case{0, 1, true}, Case{1, 2, true}, Case{5, 2, false}}) {
        env.changesLeft = c.changes;
        player->changed();
        const int32_t changes = changesOf([&] { player->updateSimulatorIfNeeded(); });
        CHECK_EQUAL(c.passes * (1 + 12), changes);
        CHECK_EQUAL(12 * StepTu, player->time());
        CHECK_EQUAL(1, player->simulator()->shellCount());
        CHECK_EQUAL(c.spans, player->accBufferHasFlaggedTile());
        CHECK_EQUAL(TrailDef::updateCount, player->simulator()->accBufferTrailDefUpdateCount());
    }
    // The changes were made by the cues of the passes that ran.
    CHECK_EQUAL(updateCount + 1 + 2, TrailDef::updateCount);
    // The player's sound player goes with the environment it was made with.
    DeleteTestScriptPlayer(player);
    SetDefaultSoundPlayerEnv(nullptr);
    player = newPlayer();
}

// More than ten steps due are jumped over by a rebuild when it replays fewer; ten are stepped.
TEST_F(ScriptPlayerPlayback, IdleTickJumpsOnlyAfterMoreThanTenSteps) {
    player->setUpdateMode(ScriptPlayerPlay);
    CHECK_EQUAL(0, insert(1, kDef0, 0, 0.0f));
    CHECK_EQUAL(0, insert(2, kDef0, 105, 0.0f));
    struct Case {
        const char* label;
        int32_t from;
        int32_t due;
        int32_t changes;
    };
    // 12 due from step 100 reach step 112, a replay of 7 steps from 105; 10 due are stepped
    // although the replay to 110 would take 5; at step 10 the instance of step 0 still burns,
    // so 12 due are stepped; at step 300, with nothing burning, 12 due only empty the sky.
    const Case cases[] = {
        {"jump", 100, 12, 1 + 7},
        {"ten", 100, 10, 10},
        {"stepping is cheaper", 10, 12, 12},
        {"empty sky", 300, 12, 1},
    };
    for (const Case& c : cases) {
        player->storeTime(c.from * StepTu);
        player->updateSimulator();
        const int32_t changes = changesOf([&] { player->playDueSteps(c.due); });
        CHECK_EQUAL(Outcome(c.label, c.changes, (c.from + c.due) * StepTu),
                    Outcome(c.label, changes, player->time()));
    }
}

TEST_F(ScriptPlayerPlayback, IdleTickAdvancesOnlyInPlay) {
    CHECK_EQUAL(0, insert(1, kDef0, 0, 0.0f));
    for (const int32_t mode : {ScriptPlayerPause, ScriptPlayerStop}) {
        player->setUpdateMode(mode);
        for (int32_t i = 0; i < 5; ++i) player->onIdle();
        CHECK_EQUAL(0, player->time());
        CHECK_EQUAL(0u, player->framesCounted());
    }
    // The clock was kept current meanwhile: the first tick in play runs one step, not eleven.
    player->setUpdateMode(ScriptPlayerPlay);
    window.invalidations = 0;
    player->onIdle();
    CHECK_EQUAL(StepTu, player->time());
    CHECK(player->sobInstanceIsLaunched(1) != nullptr);
    CHECK_EQUAL(1, window.invalidations);
}

// On the virtual clock every tick of the statistics clock closes a second: a second with a
// tick that ran several steps is not smooth.
TEST_F(ScriptPlayerPlayback, SmoothnessCountsSecondsWithoutMultiStepTicks) {
    player->setUpdateMode(ScriptPlayerPlay);
    CHECK(player->smoothness() == 1.0);
    player->playDueSteps(0);
    CHECK_EQUAL(0u, player->statisticsSeconds());
    player->playDueSteps(1);
    CHECK_EQUAL(1u, player->statisticsSeconds());
    CHECK(player->smoothness() == 1.0);
    player->playDueSteps(3);
    player->playDueSteps(1);
    player->playDueSteps(1);
    CHECK_EQUAL(4u, player->statisticsSeconds());
    CHECK(player->smoothness() == 0.75);
    CHECK_EQUAL(0u, player->framesCounted());
    CHECK_EQUAL(0u, player->multiStepFrames());
    CHECK_EQUAL(6 * StepTu, player->time());
}

TEST_F(ScriptPlayerPlayback, DebugModeOneLogsAMarkPerTick) {
    player->setUpdateMode(ScriptPlayerPlay);
    player->setDebugMode(1);
    const LogLines log;
    player->playDueSteps(1);
    player->playDueSteps(0);
    player->playDueSteps(3);
    CHECK_EQUAL(SimpleString(".-[3]"), SimpleString(AsciiFromWcs(log.text.c_str()).c_str()));
    player->setDebugMode(2);
    player->playDueSteps(2);
    CHECK_EQUAL(SimpleString(".-[3]"), SimpleString(AsciiFromWcs(log.text.c_str()).c_str()));
}

// A hibernating show holds no sky, asks for no repaint and does not play; it wakes paused and
// is rebuilt when it next renders.
TEST_F(ScriptPlayerPlayback, HibernatingShowSleepsPausedAndWakesRebuilt) {
    CHECK_EQUAL(0, insert(1, kDef0, 0, 0.0f));
    player->setUpdateMode(ScriptPlayerPlay);
    player->onIdle();
    player->onIdle();
    window.invalidations = 0;
    player->setHibernating(true);
    CHECK(player->isHibernating());
    CHECK_EQUAL(ScriptPlayerPause, player->updateMode());
    CHECK_EQUAL(0, player->simulator()->shellCount());
    CHECK(player->needsUpdate());
    const int32_t invalidations = window.invalidations;
    player->setUpdateMode(ScriptPlayerPlay);
    // The idle ticks of a sleeping show count for the seed maker alone.
    ResetEngineSeeds();
    const int32_t firstSeed = ScriptPlayer::newRandomSeed(true);
    ResetEngineSeeds();
    for (int32_t i = 0; i < 3; ++i) player->onIdle();
    CHECK_EQUAL(firstSeed + 3, ScriptPlayer::newRandomSeed(true));
    CHECK_EQUAL(2 * StepTu, player->time());
    CHECK_EQUAL(invalidations, window.invalidations);
    player->setHibernating(false);
    CHECK(!player->isHibernating());
    CHECK_EQUAL(ScriptPlayerPause, player->updateMode());
    CHECK(player->needsUpdate());
    FrameHash(*player);
    CHECK(!player->needsUpdate());
    CHECK(player->sobInstanceIsLaunched(1) != nullptr);
    CHECK(player->simulator()->shellCount() > 0);
    // Waking a show that is awake changes nothing.
    player->setHibernatingInternal(false);
    CHECK(!player->needsUpdate());
}

// A show whose Simulator did not render last is rebuilt before it draws: another show may have
// changed what both draw with.
TEST_F(ScriptPlayerPlayback, RenderRebuildsAShowThatDidNotRenderLast) {
    CHECK_EQUAL(0, insert(1, kDef0, 0, 0.0f));
    player->storeTime(4 * StepTu);
    player->changed();
    const uint32_t first = FrameHash(*player);
    CHECK_EQUAL(0, changesOf([&] { FrameHash(*player); }));
    ScriptPlayer* other = newPlayer();
    FrameHash(*other);
    uint32_t again = 0;
    CHECK_EQUAL(1 + 4, changesOf([&] { again = FrameHash(*player); }));
    CHECK_EQUAL(first, again);
    deleteScriptPlayer(other);
}

// Played straight to a step or sought there from anywhere, forward or back, by stepping on or
// by a replay: the same shells at the same positions, the same Pobs and the same picture. The
// sky at three steps is pinned, so a change of the replay rule or of the step shows.
TEST_F(ScriptPlayerPlayback, SoughtSkyIsThePlayedSkyBitForBit) {
    insertShow();
    constexpr int32_t kSteps[] = {60, 150, 230};
    constexpr uint32_t kPinned[] = {0xdb607c47u, 0x11049ad5u, 0x8371cad7u};
    uint32_t played[3] = {};
    uint32_t playedFrames[3] = {};
    player->setUpdateMode(ScriptPlayerPlay);
    for (int32_t i = 0; i < 3; ++i) {
        while (player->time() < kSteps[i] * StepTu) player->onIdle();
        played[i] = SkyHash(*player);
        playedFrames[i] = FrameHash(*player);
        CHECK(player->simulator()->shellCount() > 0);
    }
    player->setUpdateMode(ScriptPlayerPause);
    // From the start, from each other step and from beyond the end of the show.
    const int32_t froms[] = {0, 55, 60, 140, 150, 220, 230, 400};
    for (int32_t i = 0; i < 3; ++i) {
        CHECK_EQUAL_HEX(kPinned[i], played[i]);
        for (const int32_t from : froms) {
            player->seek(from * StepTu);
            player->updateSimulatorIfNeeded();
            CHECK_EQUAL(0, player->seek(kSteps[i] * StepTu));
            const uint32_t frame = FrameHash(*player);
            CHECK_EQUAL_HEX(played[i], SkyHash(*player));
            CHECK_EQUAL_HEX(playedFrames[i], frame);
        }
    }
}
