// TestResultLog: the result the suite runner uses; it times each test and reports through the log.
#pragma once

#include <cstdint>

#include "CppUnitLite/TestResult.h"
#include "platform/HiResTimer.h"

class TestResultLog : public TestResult {
public:
    void startTest(Test& test) override;
    void endTest(Test& test) override;
    void print(const char* text) override;

    [[nodiscard]] int32_t failuresAtTestStart() const { return failuresAtTestStart_; }

protected:
    // The seconds the current test has run; the framework's own tests fix them.
    [[nodiscard]] virtual double testSeconds() const { return stopwatch_.elapsed(); }

private:
    int32_t failuresAtTestStart_ = 0;
    HiResTimer stopwatch_;
};
