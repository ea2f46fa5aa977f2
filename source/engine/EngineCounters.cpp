// EngineCounters: the serial counters of show players and tasks, and the seed maker.
#include "engine/EngineCounters.h"

#include "maths/RandomGenerator8.h"

namespace {

int32_t engineSeedCounter = 1;
RandomGenerator8 engineSeedGenerator;
int32_t scriptPlayerSerialCounter = 1;
int32_t taskSerialCounter = 1;

// The counters wrap as 32-bit counters do, never overflowing a signed int.
int32_t PostIncrement(int32_t& counter) {
    const int32_t value = counter;
    counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + 1u);
    return value;
}

}  // namespace

void StartUpEngineCounters() {
    ResetEngineSeeds();
    scriptPlayerSerialCounter = 1;
    taskSerialCounter = 1;
}

void ResetEngineSeeds() {
    engineSeedCounter = 1;
    engineSeedGenerator.setPosition(0);
}

void CountEngineIdleTick() {
    PostIncrement(engineSeedCounter);
}

int32_t NewEngineSeed(bool keepLowBits) {
    const uint32_t seed =
        static_cast<uint32_t>(PostIncrement(engineSeedCounter)) + engineSeedGenerator.nextByte();
    return static_cast<int32_t>(keepLowBits ? seed : seed & ~3u);
}

int32_t TakeScriptPlayerSerial() {
    return PostIncrement(scriptPlayerSerialCounter);
}

int32_t TakeTaskSerial() {
    // 0 names no task: a counter that wraps skips it.
    if (taskSerialCounter == 0) PostIncrement(taskSerialCounter);
    return PostIncrement(taskSerialCounter);
}
