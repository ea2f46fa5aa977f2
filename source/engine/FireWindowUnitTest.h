// The stand-alone self-tests of the show engine: shows opened, switched, closed, serialised and
// reopened through the engine's interface; fireworks inserted by insert requests and directly,
// with customizations; built-in definitions and a library definition file made the default
// firework. Each returns Ok when every step passed, else 1; the suite runs them through its
// wrapped tests. FireWindowEngineApiUnitTest writes the data folder's unitTest/TestShow2Good.zes,
// so the suite runs it on its own copy of the data folder.
#pragma once

#include "maths/Common.h"

Result FireWindowEngineApiUnitTest();
Result FireWindowEngineApiInsertUnitTest();
Result FireWindowEditingUnitTest();
Result FireWindowUnitTest();
