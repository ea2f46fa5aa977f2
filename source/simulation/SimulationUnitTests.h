// The stand-alone self-tests of the simulation, run by the suite's wrapped tests. Each
// returns Ok when every check passed, else 1.
#pragma once

#include "maths/Common.h"

// The range and mean of the generated wind over 2,000 steps.
Result WindGeneratorUnitTest();
// Every direction of the sphere break pattern is a unit vector with a child of two.
Result SphereBreakPatternUnitTest();
// The launch velocity solver's miss over 250 random launches stays below a metre.
Result LaunchVelocitySolverUnitTest();
// Brightness normalisation of a pixmap: the summed intensity, grey from black, spread saturation.
Result NormalizeIntensityUnitTest();
// A Simulator's hibernation, view size, aspect ratio, buffer size and scale.
Result SimulatorUnitTest();
