// LocalZebServiceUnitTest: the stand-alone self-test of the local definition service.
#pragma once

#include "maths/Common.h"

// Checks the library's path scheme, the list checks of requests and the answers for several
// (id version) lists with the local user-account service, the failing one and the test form of
// the definition service, and that releasing the services frees every request; Ok when every
// check passed, else 1.
Result LocalZebServiceUnitTest();

// Interns, before the suite counts any cells, the error text that the test form of the service
// answers in that self-test (each text the service answers is interned once per process).
void PrewarmLocalZebServiceUnitTest();
