// ScriptPlayerUnitTest: the stand-alone self-test of the show player: playing, seeking and idling
// a show of the built-in test fireworks, and writing a show and opening it again.
#pragma once

#include "maths/Common.h"

// Ok when every check passed, 1 otherwise; logs nothing.
Result ScriptPlayerUnitTest();
