// TestRegistry: the list of every registered test, newest registration first.
#pragma once

#include <cstdint>
#include <functional>

class Test;
class TestResult;

class TestRegistry {
public:
    // Constant-initialised, so tests may register from any file before any dynamic start-up.
    constexpr TestRegistry() = default;

    // The registry that static test objects join.
    static TestRegistry& instance();

    static void addTest(Test& test) { instance().add(test); }
    static void runAllTests(TestResult& result) { instance().runAll(result); }
    static void runTestsNamed(TestResult& result, const char* namePart) {
        instance().runNamed(result, namePart);
    }
    static void runTestsNumbered(TestResult& result, int32_t number) {
        instance().runNumbered(result, number);
    }

    void add(Test& test);
    void runAll(TestResult& result);
    // Tests whose name contains the part, byte-wise and case-sensitive; "" runs all.
    void runNamed(TestResult& result, const char* namePart);
    void runNumbered(TestResult& result, int32_t number);
    // Tests the predicate accepts, in run order, between testsStarted and testsEnded.
    void runIf(TestResult& result, const std::function<bool(const Test&)>& accepts);

    [[nodiscard]] Test* first() const { return head_; }

private:
    Test* head_ = nullptr;
};
