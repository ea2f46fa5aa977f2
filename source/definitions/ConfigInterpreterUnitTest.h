// ConfigInterpreterUnitTest: the stand-alone self-test of configuring firework definitions, run
// by the suite through its wrapped test.
#pragma once

#include "maths/Common.h"

// Ok when every check passed; logs one result line per numbered test.
Result ConfigInterpreterUnitTest();
