// TestRegistry: newest registration first, so a run goes from the last registered test back.
#include "CppUnitLite/TestRegistry.h"

#include <cstring>

#include "CppUnitLite/Test.h"
#include "CppUnitLite/TestResult.h"

namespace {
constinit TestRegistry processRegistry;
}

TestRegistry& TestRegistry::instance() {
    return processRegistry;
}

void TestRegistry::add(Test& test) {
    test.setNext(head_);
    head_ = &test;
}

void TestRegistry::runIf(TestResult& result, const std::function<bool(const Test&)>& accepts) {
    result.testsStarted();
    for (Test* test = head_; test != nullptr; test = test->getNext()) {
        if (accepts(*test)) test->runWithResult(result);
    }
    result.testsEnded();
}

void TestRegistry::runAll(TestResult& result) {
    runIf(result, [](const Test&) { return true; });
}

void TestRegistry::runNamed(TestResult& result, const char* namePart) {
    runIf(result, [namePart](const Test& test) {
        return std::strstr(test.getName(), namePart) != nullptr;
    });
}

void TestRegistry::runNumbered(TestResult& result, int32_t number) {
    runIf(result, [number](const Test& test) { return test.getNumber() == number; });
}
