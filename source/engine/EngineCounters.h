// EngineCounters: the show engine's process-wide counters: the serial numbers of new show
// players, which the engine uses as show ids, the ids of the task manager's tasks, and the seed
// maker of new and pasted sob instances,
// which counts the players' idle ticks and adds a byte of its own random generator to them.
// Every show player shares them, without locking: all of them run on the one thread.
#pragma once

#include <cstdint>

// The start-up rows of the engine, in their order: the seed counter at 1 and its generator at
// position 0, then the player serial counter and the task serial counter at 1.
void StartUpEngineCounters();

// The seed counter at 1 and its generator at position 0, so that the seeds drawn from here on
// are the same in every run whatever drew seeds before.
void ResetEngineSeeds();
// The seed counter counts one idle tick of a show player.
void CountEngineIdleTick();
// The seed counter (then counted up) plus the generator's next byte; without keepLowBits the
// two lowest bits are cleared.
int32_t NewEngineSeed(bool keepLowBits);

// The next player serial number; the counter then counts up.
int32_t TakeScriptPlayerSerial();
// The next task id, never 0 (which names no task) and never reused in the process; the counter
// then counts up.
int32_t TakeTaskSerial();
