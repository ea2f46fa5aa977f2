// TestResultLog: one TEST PASSED/FAILED line per test with its time, every line through the log.
#include "TestResultLog.h"

#include <cstdio>
#include <cstring>

#include "CppUnitLite/Test.h"
#include "values/Log.h"
#include "values/TextEncoding.h"

void TestResultLog::startTest(Test& test) {
    TestResult::startTest(test);
    // The count runs over the whole suite, so a test's own outcome is whether it grew between
    // startTest and endTest.
    failuresAtTestStart_ = failureCount();
    // A new timer starts from zero after the base class's work, so that work is not counted in the
    // test's time.
    stopwatch_ = HiResTimer();
}

void TestResultLog::endTest(Test& test) {
    TestResult::endTest(test);
    const int milliseconds = static_cast<int>(testSeconds() * 1000.0);
    const char* status = failureCount() == failuresAtTestStart_ ? "PASSED" : "FAILED";
    char line[512];
    std::snprintf(line, sizeof line, "TEST %s: %s (%dms)\n", status, test.getName(), milliseconds);
    print(line);
}

void TestResultLog::print(const char* text) {
    wchar_t* wide = NewByteWcsFromChars(text, static_cast<int32_t>(std::strlen(text)));
    LogWcs(wide);
    FreeWcs(&wide);
}
