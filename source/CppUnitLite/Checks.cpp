// The checks' reporting: each failed check becomes one Failure handed to the running result.
#include <cstring>
#include <string>

#include "CppUnitLite/TestHarness.h"

namespace cppunitlite {

void ReportFailure(const Failure& failure) {
    // Outside a run there is no result to hand the failure to, so it is dropped without a trace.
    if (RunningTestResult != nullptr) RunningTestResult->addFailure(failure);
}

void ReportCondition(const char* file, int32_t line, const char* message) {
    ReportFailure(Failure(CurrentTestName(), file, line, SimpleString(message)));
}

// The test's name stands in for the file: an exception has no check of its own to point at.
void ReportUncaughtException(const char* what) {
    const std::string message = std::string("Uncaught exception: ") + what;
    ReportFailure(Failure(CurrentTestName(), CurrentTestName(), 0, message.c_str()));
}

// Does no comparing itself: the caller has already found the values unequal and rendered both as
// text.
void ReportUnequal(const Comparison& comparison, const char* file, int32_t line) {
    ReportFailure(
        Failure(CurrentTestName(), file, line, comparison.expectedText, comparison.actualText));
}

// Takes the operands' source texts, not their values, so the message names the two expressions
// that turned out equal.
void ReportEqual(const char* firstSource, const char* secondSource, const char* file,
                 int32_t line) {
    ReportFailure(Failure(CurrentTestName(), file, line, "expected %s not to be equal to %s",
                          firstSource, secondSource));
}

void CheckPrefix(const StringOperands& operands, const char* file, int32_t line) {
    const SimpleString& expected = operands.expected;
    const SimpleString& actual = operands.actual;
    const size_t n = static_cast<size_t>(expected.size());
    // An actual text shorter than the prefix fails at its terminator: "ab" against "abc" differs
    // at index 2. An empty prefix compares zero characters and passes.
    if (std::strncmp(actual.asCharString(), expected.asCharString(), n) == 0) return;
    ReportFailure(Failure(CurrentTestName(), file, line, expected, actual));
}

void CheckSuffix(const StringOperands& operands, const char* file, int32_t line) {
    const SimpleString& expected = operands.expected;
    const SimpleString& actual = operands.actual;
    const int32_t e = expected.size();
    const int32_t a = actual.size();
    // The length test must come first, or a - e would be negative and point before the text. For
    // "abc.txt" and ".txt" the offset is 7 - 4 = 3, leaving ".txt" to match up to the terminator.
    if (e <= a && std::strcmp(actual.asCharString() + (a - e), expected.asCharString()) == 0)
        return;
    ReportFailure(Failure(CurrentTestName(), file, line, expected, actual));
}

}  // namespace cppunitlite
