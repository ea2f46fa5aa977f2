// WcsUnitTest: the stand-alone test of counting pattern occurrences and copying wide texts into
// byte buffers; Ok when every check held, else 1.
#pragma once

#include "maths/Common.h"

Result WcsUnitTest();
