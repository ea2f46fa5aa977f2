// SelfTestPassFlag: the pass flag of the stand-alone self-tests. A failed check clears it and
// nothing sets it again, so the test goes on and every later case reports the failure too.
#pragma once

#include "maths/Common.h"

struct SelfTestPassFlag {
    bool pass = true;
    void check(bool condition) { pass = pass && condition; }
    [[nodiscard]] Result result() const { return pass ? Ok : 1; }
};
