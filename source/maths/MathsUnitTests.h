// The stand-alone self-tests of the shared maths, run by the suite's wrapped tests. Each returns
// Ok when every check passed, else 1.
#pragma once

#include "maths/Common.h"

Result Vec3UnitTest();
Result BumpUnitTest();
Result Random8UnitTest();
Result RandomUnitVectorGeneratorUnitTest();
