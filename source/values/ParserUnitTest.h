// ParserUnitTest: the stand-alone test of the S-expression reader and printer that the suite
// wraps: eighteen numbered tests, one "[Passed]"/"[FAILED]" log line after each.
#pragma once

#include "maths/Common.h"

// Ok when every check of every test held, else 1.
Result ParserUnitTest();
