// The stand-alone self-tests of shells and shell definitions, run by the suite's wrapped tests.
// Each returns Ok when every check passed, else 1; the first two write a line per case to the
// log.
#pragma once

#include "maths/Common.h"

// Creation, removal of finished shells from a list, trail emission, release of references.
Result ShellUnitTest();
// The references a shell definition holds on a trail definition.
Result ShellDefUnitTest();
// Sharing of shell definitions by their block and references; every count returns to its start.
Result ShellDefFactoryUnitTest();
