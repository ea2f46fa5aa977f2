// The running-tests flag, false at start-up.
#include "platform/RunningTestSuite.h"

namespace {
bool runningTestSuite = false;
}

void SetRunningTestSuite(bool running) {
    runningTestSuite = running;
}

bool IsRunningTestSuite() {
    return runningTestSuite;
}
