// ExpressionUnitTest: the stand-alone self-test of the expression language's "*" across the
// number and triple kinds and of "float", "double" and "int" applied to strings.
#pragma once

#include "maths/Common.h"

// Runs every case whatever failed before; Ok when all passed, else 1. Writes nothing.
Result ExpressionUnitTest();
