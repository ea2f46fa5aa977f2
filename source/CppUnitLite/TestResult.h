// TestResult: counts tests and failures of one registry run and prints what happened.
#pragma once

#include <cstdint>

class Failure;
class Test;

class TestResult {
public:
    TestResult() = default;
    TestResult(const TestResult&) = delete;
    TestResult& operator=(const TestResult&) = delete;
    virtual ~TestResult() = default;

    virtual void testsStarted() {}
    virtual void startTest(Test& test);
    virtual void addFailure(const Failure& failure);
    virtual void endTest(Test& test);
    virtual void testsEnded();
    // The only way a result writes text; the base writes to standard output.
    virtual void print(const char* text);
    [[nodiscard]] virtual int32_t failureCount() const { return failureCount_; }

    [[nodiscard]] int32_t testCount() const { return testCount_; }

private:
    int32_t failureCount_ = 0;
    int32_t testCount_ = 0;
};
