// AppTimeConstants: the application's three limits of show time, in Tu (1,800 a second), kept
// as whole simulation steps of 90 Tu: where a new show's playhead starts, the longest show, and
// the shortest show that halving a duration may leave.
#pragma once

#include <cstdint>

#include "engine/EngineIds.h"

extern Tu newShowPlayheadTu;
extern Tu maxShowDurationTu;
extern Tu minHalvedShowDurationTu;

// The start-up row that computes the three from their step counts.
void StartUpAppTimeConstants();

// A show duration as the application keeps it: no longer than the longest show, never negative.
[[nodiscard]] Tu CappedShowDurationTu(Tu duration);
