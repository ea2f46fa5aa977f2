// The running-tests flag: while the self-test suite runs, production code leaves out its
// user-facing notices and warnings.
#pragma once

void SetRunningTestSuite(bool running);
bool IsRunningTestSuite();
