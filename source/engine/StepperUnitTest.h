// StepperUnitTest: the stand-alone self-test of the Stepper on its virtual clock.
#pragma once

#include "maths/Common.h"

// Ok when every check passed, 1 otherwise; logs nothing.
Result StepperUnitTest();
