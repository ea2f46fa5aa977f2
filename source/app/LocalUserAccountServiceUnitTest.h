// LocalUserAccountServiceUnitTest: the stand-alone self-test of the local user-account service.
#pragma once

#include "maths/Common.h"

// Checks the answers for the ids (0 1), (2147483647 0 1) and none, counting, cancelling and the
// release of answered and pending requests; Ok when every check passed, else 1.
Result LocalUserAccountServiceUnitTest();
