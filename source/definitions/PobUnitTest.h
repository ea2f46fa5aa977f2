// PobUnitTest: the stand-alone self-test of the show model's reference-counted records: parsed
// definitions in a list, the sob instances made from them and the pobs they launch.
#pragma once

#include <cstdint>

// Ok when every check passed, 1 otherwise; logs nothing.
int32_t PobUnitTest();
