// Test: registration and the driver that runs one test between startTest and endTest.
#include "CppUnitLite/Test.h"

#include "CppUnitLite/TestHarness.h"
#include "CppUnitLite/TestRegistry.h"
#include "CppUnitLite/TestResult.h"

SimpleString& CurrentTestName() {
    static SimpleString name;
    return name;
}

TestResult* RunningTestResult = nullptr;

Test::Test(const SimpleString& name, int32_t number)
    : Test(name, number, TestRegistry::instance()) {}

Test::Test(const SimpleString& name, int32_t number, TestRegistry& registry)
    : name_(name), number_(number) {
    registry.add(*this);
}

Test::~Test() = default;

void Test::runWithResult(TestResult& result) {
    CurrentTestName() = name_;
    RunningTestResult = &result;
    result.startTest(*this);
    cppunitlite::RunGuarded([&] { run(result); });
    result.endTest(*this);
    CurrentTestName() = SimpleString();
    RunningTestResult = nullptr;
}
