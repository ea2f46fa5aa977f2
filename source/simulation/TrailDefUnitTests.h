// The stand-alone self-tests of trail definitions, run by the suite's wrapped tests. Each returns
// Ok when every check passed, else 1, and prints nothing; TrailDef3x3UnitTest reports its checks
// to the running test itself and always returns Ok.
#pragma once

#include "maths/Common.h"

// The rendition image array: sequences, path deltas, first frames, sub-pixel positions, rows.
Result TrailDefUnitTest();
// References of a trail definition, its open and frozen states, the update count and drawing.
Result TrailDefHandleUnitTest();
// Placement and saturating addition of a 3 x 3 image.
Result TrailDef3x3UnitTest();
// Sharing of trail definitions by their parameter block; every count returns to its start.
Result TrailDefFactoryUnitTest();
