// ScriptUnitTest and ScriptSelectionSetUnitTest: the stand-alone self-tests of the Script's
// launch-step buckets and of its selection set.
#pragma once

#include <cstdint>

// Ok when every check passed, 1 otherwise; neither logs anything.
int32_t ScriptUnitTest();
int32_t ScriptSelectionSetUnitTest();
