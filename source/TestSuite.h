// The suite runner: runs every registered self-test inside the running system, reporting through
// the log.
#pragma once

#include <functional>

class Test;
class TestResultLog;

// Runs the suite (only the tests numbered 0 when the flag is set); true when any check failed.
bool RunTestSuite(bool numberZeroOnly);

// The same run with the caller's result, over the tests the predicate accepts. The command-line
// runner uses it to select tests and count them.
bool RunTestSuiteWith(TestResultLog& log, const std::function<bool(const Test&)>& accepts);

// Creates up front what the system otherwise creates on first use and keeps for the life of the
// process, so that the fixtures' live-value counts are not disturbed by it.
void PrewarmTestSuite();
