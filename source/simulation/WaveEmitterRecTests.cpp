// Tests of gerb emission: when a gerb throws, how many sparks per step, the tube layouts of the
// cycle patterns, wave skips and duty cycles, right-angle cones, ramps and where sparks start.
#include <cmath>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "maths/ScalarMath.h"
#include "simulation/FakeSimulator.h"
#include "simulation/Shell.h"
#include "simulation/ShellDef.h"
#include "simulation/WaveEmitterParams.h"
#include "simulation/WaveEmitterRec.h"
#include "values/WellKnownSymbols.h"

namespace {

// A gerb with the given emissions per second, continuous for the whole flight.
WaveEmitterRec Gerb(float emissionsPerSecond) {
    WaveEmitterParams p;
    p.setDefaults();
    p.emissionsPerSecond = emissionsPerSecond;
    WaveEmitterRec gerb;
    gerb.setFrom(p);
    return gerb;
}

// Waves of the pattern: period 4 steps, one emission at the start of each.
WaveEmitterRec Waves(int32_t pattern, uint32_t tubes, float fan) {
    WaveEmitterRec gerb = Gerb(0.0f);
    gerb.wavePeriodSteps = 4;
    gerb.cyclePattern = pattern;
    gerb.tubesPerCycle = tubes;
    gerb.cycleFanAngle = fan;
    gerb.waveAxisPerturbationMax = 0.0f;
    return gerb;
}

Vec3 Turned(float theta) {
    return {-std::sin(theta), std::cos(theta), 0.0f};
}

bool Near(const Vec3& a, const Vec3& b, float tolerance = 1e-5f) {
    return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance &&
           std::fabs(a.z - b.z) < tolerance;
}

ShellDef* SparkDef(float windResistance) {
    return ShellDef::create(0, 0, 0, SoundDefRef::none(), 10, -0.1f, windResistance, 1.0f, 0.0f,
                            0.0f, nullptr);
}

}  // namespace

struct WaveEmitterRecFixture : TestFixture {
    FakeSimulator simulator;
    ShellDef* spark = SparkDef(0.1f);
    void tearDown() override {
        simulator.releaseShells();
        spark->release();
    }
    // Emits step idx of a still carrier; the sparks thrown.
    size_t emitAt(WaveEmitterRec& gerb, uint32_t idx, uint32_t stepsLeft = 100) {
        gerb.child = spark;
        simulator.releaseShells();
        gerb.emit(&simulator, 1, Vec3{}, idx, stepsLeft, Quaternion{}, 0.0f, Vec3{}, Vec3{}, 77, 0,
                  0.05f);
        gerb.child = nullptr;
        return simulator.shells().size();
    }
};

TEST_F(WaveEmitterRec, StartsAfterItsDelayAndStopsAfterItsDuration) {
    WaveEmitterRec gerb = Gerb(20.0f);
    gerb.delaySteps = 5;
    gerb.durationSteps = 10;
    gerb.wavePeriodSteps = 2400;
    CHECK_EQUAL(0u, emitAt(gerb, 4));
    CHECK_EQUAL(1u, emitAt(gerb, 5));
    CHECK_EQUAL(1u, emitAt(gerb, 14));
    CHECK_EQUAL(0u, emitAt(gerb, 15));
}

TEST_F(WaveEmitterRec, ContinuousCountsSpreadTheRate) {
    const WaveEmitterRec twenty = Gerb(20.0f);
    const WaveEmitterRec ten = Gerb(10.0f);
    CHECK_EQUAL(1200u, twenty.emissionRate);
    CHECK_EQUAL(600u, ten.emissionRate);
    for (uint32_t k = 0; k < 12; ++k) {
        CHECK_EQUAL(1u, twenty.waveForStep(5, k, YAxis).count);
        CHECK_EQUAL(k % 2 == 0 ? 1u : 0u, ten.waveForStep(5, k, YAxis).count);
        CHECK_EQUAL(static_cast<int32_t>(k), ten.waveForStep(5, k, YAxis).phase);
    }
    WaveEmitterParams p;
    p.setDefaults();
    p.randomEmissionsPerSecond = 30.0f;  // one whole 20, and half a chance of another
    WaveEmitterRec random;
    random.setFrom(p);
    CHECK_EQUAL(300u + 1200u, random.emissionRate);
    CHECK_EQUAL(128u, random.emissionFraction256);
}

TEST_F(WaveEmitterRec, WavesWithoutARateThrowOnceAndSoundAtTheirStart) {
    FakeSoundEffectPlayer player;
    simulator.player = &player;
    WaveEmitterRec gerb = Waves(9, 3, 1.0f);
    gerb.waveSoundDef.filename = SymbolIdFromSymbol(symSphere);
    std::vector<size_t> thrown;
    for (uint32_t idx = 0; idx < 8; ++idx) thrown.push_back(emitAt(gerb, idx));
    const std::vector<size_t> expected = {1, 0, 0, 0, 1, 0, 0, 0};
    CHECK(thrown == expected);
    CHECK_EQUAL(2u, player.played.size());
    simulator.player = nullptr;
}

TEST_F(WaveEmitterRec, TubesFollowTheCyclePatterns) {
    struct Case {
        int32_t pattern;
        uint32_t tubes;
        uint32_t wave;
        std::vector<float> angles;  // the tubes as turns of up, in order
    };
    const float f = 1.0f;
    const std::vector<Case> cases = {
        {1, 5, 0, {0.0f}},           // curtainOpen: up first
        {1, 5, 1, {0.25f, -0.25f}},  // then the pairs move out
        {1, 5, 2, {0.5f, -0.5f}},
        {8, 5, 0, {-0.5f}},  // fanRightToLeftToRight sweeps there and back
        {8, 5, 1, {0.0f}},
        {8, 5, 2, {0.5f}},
        {8, 5, 3, {0.0f}},
        {8, 5, 4, {-0.5f}},
        {20, 1, 0, {0.0f}},  // vShape
        {20, 2, 0, {0.5f, -0.5f}},
        {21, 2, 0, {0.5f, -0.5f}},  // wShape
        {21, 3, 0, {0.5f, -0.5f, 0.0f}},
        {9, 7, 3, {0.0f}},  // straightUp
        {14, 2, 1, {0.5f}},
        {15, 2, 1, {-0.5f}},
    };
    for (const Case& c : cases) {
        std::array<Vec3, 3> tubes{};
        const uint32_t n =
            WaveEmitterRec::tubeDirections(tubes, YAxis, c.wave, c.pattern, f, 0, c.tubes, 0);
        CHECK_EQUAL(c.angles.size(), static_cast<size_t>(n));
        for (size_t j = 0; j < c.angles.size() && j < n; ++j) {
            CHECK(Near(tubes[j], Turned(c.angles[j])));
        }
    }
    CHECK_EQUAL(3u, starCountForPattern(5, 0, 1));
    CHECK_EQUAL(2400u, starCountForPattern(0, 0, 5));
    CHECK_EQUAL(7u, starCountForPattern(0, 7, 5));
}

TEST_F(WaveEmitterRec, SkippedWavesAndOffDutyStepsThrowNothing) {
    WaveEmitterRec skipped = Waves(9, 1, 0.0f);
    skipped.skipChance256 = 256;
    WaveEmitterRec offDuty = Gerb(1200.0f);
    offDuty.wavePeriodSteps = 10;
    offDuty.waveDutyCycleMin = 0.0f;
    offDuty.waveDutyCycleMax = 0.0f;
    for (uint32_t k = 0; k < 20; ++k) {
        const WaveStepEmission a = skipped.waveForStep(3, k, YAxis);
        const WaveStepEmission b = offDuty.waveForStep(3, k, YAxis);
        CHECK(a.phase == -1 && a.count == 0 && a.tubeCount == 0);
        CHECK(b.phase == -1 && b.count == 0 && b.tubeCount == 0);
    }
    // A period of no steps, and a cycle of no steps, are quiet rather than a division by zero.
    WaveEmitterRec empty = Waves(9, 1, 0.0f);
    empty.wavePeriodSteps = 0;
    CHECK_EQUAL(-1, empty.waveForStep(3, 4, YAxis).phase);
}

TEST_F(WaveEmitterRec, RightAngleConesThrowSideways) {
    WaveEmitterRec gerb = Gerb(200.0f);
    gerb.waveConeAngleMin = gerb.waveConeAngleMax = WrapAngleTwoPi(90.0f * Pi / 180.0f);
    CHECK(emitAt(gerb, 3) > 5u);
    for (Shell* shell : simulator.shells()) {
        const Vec3& v = shell->star().velocity;
        CHECK(std::fabs(v.y) < 1e-5f * v.length() + 1e-6f);
        CHECK(v.length() > 0.0f);
    }
}

TEST_F(WaveEmitterRec, RampDownSlowsTheSparksToTheCarriedVelocity) {
    WaveEmitterRec gerb = Gerb(20.0f);
    gerb.rampDownSteps = 10;
    gerb.randomSpeedReduction = 0.0f;
    gerb.child = spark;
    const auto sparkSpeed = [&](uint32_t stepsLeft) {
        simulator.releaseShells();
        gerb.emit(&simulator, 1, Vec3{}, 0, stepsLeft, Quaternion{}, 0.0f, Vec3{}, Vec3{}, 77, 0,
                  0.1f);
        return simulator.head != nullptr ? simulator.head->star().velocity.length() : -1.0f;
    };
    const float full = sparkSpeed(50);
    const float half = sparkSpeed(5);
    CHECK(std::fabs(half - full * 0.5f) < 1e-4f * full);
    CHECK(sparkSpeed(0) == 0.0f);
    gerb.child = nullptr;
}

TEST_F(WaveEmitterRec, SparksStartAlongTheCarriersPath) {
    const Vec3 p0{0.0f, 10.0f, 0.0f};
    const Vec3 delta{4.0f, 0.0f, 0.0f};
    // A spark without drag keeps all of its carrier's move: ratio 1, not a stand-in for 0
    // that puts it about a million times too far behind.
    const SparkStart still = WaveEmitterRec::sparkStart(p0, delta, Quaternion{}, 0.0f, Vec3{}, 0.0f,
                                                        YAxis, 0.0f, 0.05f, 0.0f, 0.0f);
    CHECK(Near(still.position, Vec3{4.0f, 10.0f, 0.0f}));
    CHECK(still.velocity.equals(Vec3{}));
    // More drag than the carrier: left behind in proportion; leaving at the end of the step
    // (u = 1) puts it at the carrier's new place with its full speed.
    const SparkStart dragged = WaveEmitterRec::sparkStart(p0, delta, Quaternion{}, 0.0f, Vec3{},
                                                          2.0f, YAxis, 0.0f, 0.05f, 0.1f, -0.2f);
    CHECK(Near(dragged.position, Vec3{2.0f, 10.0f + 2.0f * 0.9f - 0.2f, 0.0f}));
    CHECK(Near(dragged.velocity, Vec3{0.0f, 2.0f * 0.9f, 0.0f}));
    const SparkStart late = WaveEmitterRec::sparkStart(p0, delta, Quaternion{}, 0.0f, Vec3{}, 2.0f,
                                                       YAxis, 1.0f, 0.05f, 0.1f, -0.2f);
    CHECK(Near(late.position, Vec3{4.0f, 10.0f, 0.0f}));
    CHECK(Near(late.velocity, Vec3{0.0f, 2.0f, 0.0f}));
}

TEST_F(WaveEmitterRec, AWaveSoundDoesNotChangeTheSparks) {
    FakeSoundEffectPlayer player;
    WaveEmitterRec gerb = Waves(9, 3, 1.0f);
    gerb.emissionFraction256 = 128;
    gerb.waveSoundDef.filename = SymbolIdFromSymbol(symSphere);
    gerb.waveSoundDef.randomVolume = 1.0f;
    gerb.child = spark;
    const auto thrown = [&](int32_t s, bool withSound) {
        simulator.releaseShells();
        simulator.player = withSound ? &player : nullptr;
        gerb.emit(&simulator, 1, Vec3{}, 0, 100, Quaternion{}, 0.0f, Vec3{}, Vec3{}, s, 0, 0.05f);
        return simulator.shells().size();
    };
    int32_t extra = 0;
    for (int32_t s = 0; s < 64; ++s) {
        const size_t quiet = thrown(s, false);
        CHECK_EQUAL(quiet, thrown(s, true));
        if (quiet > 1) ++extra;
    }
    CHECK(extra > 0 && extra < 64);  // the extra emission's chance was drawn both ways
    CHECK_EQUAL(64u, player.played.size());
    simulator.player = nullptr;
    gerb.child = nullptr;
}
