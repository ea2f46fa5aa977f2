// Tests of the parameter blocks: clearing leaves every byte zero whatever the block held before
// (the factories share definitions by comparing bytes), and the defaults that readers and the
// built-in definitions start from.
#include <cstring>

#include "CppUnitLite/TestHarness.h"
#include "simulation/LaunchParams.h"
#include "simulation/ShellDefParams.h"
#include "simulation/TrailDefParams.h"

namespace {

template <class Block>
void FillWith(Block& block, unsigned char byte) {
    std::memset(static_cast<void*>(&block), byte, sizeof block);
}

template <class Block>
bool IsAllZero(const Block& block) {
    Block zero;
    ZeroBlock(zero);
    return BlockBytesEqual(block, zero);
}

// Two blocks cleared from different garbage compare equal, and no byte survives the clearing.
template <class Block>
bool ClearForgetsTheOldBytes() {
    Block a;
    Block b;
    FillWith(a, 0xA5);
    FillWith(b, 0x3C);
    a.clear();
    b.clear();
    return BlockBytesEqual(a, b) && IsAllZero(a);
}

}  // namespace

TEST(ParameterBlocksClearEveryByte) {
    CHECK(ClearForgetsTheOldBytes<SoundDefRef>());
    CHECK(ClearForgetsTheOldBytes<TrailSlotParams>());
    CHECK(ClearForgetsTheOldBytes<BreakParams>());
    CHECK(ClearForgetsTheOldBytes<ShellDefParams>());
    CHECK(ClearForgetsTheOldBytes<StarShapeParams>());
    CHECK(ClearForgetsTheOldBytes<StarImageParams>());
    CHECK(ClearForgetsTheOldBytes<ImageRendererParams>());
    CHECK(ClearForgetsTheOldBytes<TrailDefParams>());
}

TEST(WaveEmitterClearKeepsOneCycleOfTheFirstPattern) {
    WaveEmitterParams a;
    WaveEmitterParams b;
    FillWith(a, 0xFF);
    FillWith(b, 0x11);
    a.clear();
    b.clear();
    CHECK(BlockBytesEqual(a, b));
    CHECK_EQUAL(1, a.cyclePattern);
    CHECK_EQUAL(1u, a.numCycles);
    CHECK(IsAllZero(a.waveSoundDef));
    a.cyclePattern = 0;
    a.numCycles = 0;
    CHECK(IsAllZero(a));
}

TEST(LightCycleDefaultsToSteadyLightFromTheFirstFrame) {
    LightCycleAndPropulsionParams block;
    FillWith(block, 0x77);
    block.setDefaults();
    CHECK_EQUAL(1u, block.lightCycleStartFrame);
    CHECK_EQUAL(LightCyclePatternBackAndForth, block.lightCyclePattern);
    block.lightCycleStartFrame = 0;
    block.lightCyclePattern = 0;
    CHECK(IsAllZero(block));
}

TEST(LaunchDefaultsHaveNoShellDef) {
    LaunchParams launch;
    FillWith(launch, 0x42);
    launch.setDefaults();
    CHECK_EQUAL(-1, launch.shellDef);
    launch.shellDef = 0;
    CHECK(IsAllZero(launch));
}

TEST(ShellDefDefaultsOfTheBuiltInKinds) {
    struct Case {
        int32_t which;
    };
    constexpr Case kCases[] = {{ShellDefKindDefined}, {0}, {1}};
    for (const Case& c : kCases) {
        ShellDefParams block;
        FillWith(block, 0x5A);
        block.setDefaultsWithTrailDef(c.which);
        CHECK_EQUAL(c.which, block.kind);
        CHECK_EQUAL(7u, block.durationSteps);
        CHECK(block.gravity == -0.2f);
        CHECK_EQUAL(-1, block.lightTrailDef);
        CHECK_EQUAL(0u, block.numTrailEmitters + block.numGerbs + block.numBreaks);
        LightCycleAndPropulsionParams light;
        light.setDefaults();
        CHECK(BlockBytesEqual(light, block.lightCycle));
        // Everything else is zero, so two default blocks of one kind share one definition.
        ShellDefParams again;
        FillWith(again, 0x01);
        again.setDefaultsWithTrailDef(c.which);
        CHECK(BlockBytesEqual(block, again));
    }
}
