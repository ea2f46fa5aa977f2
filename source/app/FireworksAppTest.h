// FireworksAppTest: what the suite runner calls of the application's tests: the anchor that
// keeps their file in the program, and the stand-alone open-show test it wraps.
#pragma once

#include "maths/Common.h"

void LinkFireworksAppTests();

// Opens the test show through an open-show request on an application of its own; Ok when every
// step went as it should.
Result FireworksAppApiOpenShowUnitTest();
