// Test and TestFixture: the runnable unit of the self-test suite and the set-up/tear-down pair
// that fixture tests share.
#pragma once

#include <cstdint>

#include "CppUnitLite/SimpleString.h"

class TestRegistry;
class TestResult;

class Test {
public:
    // Registers the test with the process-wide registry; test objects are static objects.
    Test(const SimpleString& name, int32_t number);
    // Registers with the given registry instead; used to exercise the framework itself.
    Test(const SimpleString& name, int32_t number, TestRegistry& registry);
    Test(const Test&) = delete;
    Test& operator=(const Test&) = delete;
    // Releases the name; the test stays linked, as test objects live until process exit.
    virtual ~Test();

    virtual void run(TestResult& result) = 0;
    // Names the running test and result, then runs it between startTest and endTest.
    void runWithResult(TestResult& result);

    [[nodiscard]] const char* getName() const { return name_.asCharString(); }
    [[nodiscard]] int32_t getNumber() const { return number_; }
    [[nodiscard]] Test* getNext() const { return next_; }
    void setNext(Test* next) { next_ = next; }

private:
    SimpleString name_;
    Test* next_ = nullptr;
    int32_t number_;
};

class TestFixture {
public:
    TestFixture() = default;
    TestFixture(const TestFixture&) = delete;
    TestFixture& operator=(const TestFixture&) = delete;
    virtual ~TestFixture() = default;

    virtual void setUp() {}
    virtual void tearDown() {}
};
