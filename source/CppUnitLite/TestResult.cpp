// TestResult: the counts of a run and its ASSERTION FAILED and summary lines.
#include "CppUnitLite/TestResult.h"

#include <cinttypes>
#include <cstdio>

#include "CppUnitLite/Failure.h"

void TestResult::startTest(Test&) {
    ++testCount_;
}

void TestResult::endTest(Test&) {}

// The fixed buffers bound every line; a longer message is cut rather than overrun.
void TestResult::addFailure(const Failure& failure) {
    char message[2048];
    std::snprintf(message, sizeof message, "%s", failure.message.asCharString());
    char line[2560];
    std::snprintf(line, sizeof line, "ASSERTION FAILED: %s:%" PRId32 " %s\n",
                  failure.fileName.asCharString(), failure.lineNumber, message);
    print(line);
    ++failureCount_;
}

void TestResult::testsEnded() {
    char line[512];
    if (failureCount_ > 0) {
        std::snprintf(line, sizeof line,
                      "There were %" PRId32 " failures in %" PRId32 " tests run.\n", failureCount_,
                      testCount_);
    } else {
        std::snprintf(line, sizeof line, "There were no test failures in %" PRId32 " tests run.\n",
                      testCount_);
    }
    print(line);
}

void TestResult::print(const char* text) {
    std::fputs(text, stdout);
    std::fflush(stdout);
}
