// The test-writing interface: the forms that define tests and the three kinds of check.
//
//   TEST(Name)                    plain test, registered as "NameTest"
//   TEST_F(Group, Name)           fixture test on GroupFixture, registered as "Group::Name"
//   ..._NUMBERED(..., number)     the same with a test number (1 = left out of quick runs)
//
//   CHECK(condition)              condition check: on failure returns from the enclosing function
//   CHECK_OR_RETURN(cond, value)  the same for a function that returns a value
//   CHECK_EQUAL(expected, actual) equality check: integers, pointers or byte strings
//   CHECK_EQUAL_HEX(exp, actual)  equality check of integers shown in hexadecimal
//   CHECK_EQUAL_PREFIX/SUFFIX     string equality of the actual text's beginning or end
//   CHECK_NOT_EQUAL(first, second) inequality check, reported with the operands' source texts
// Equality and inequality checks go on after a failure, so every row of a table reports.
#pragma once

#include <cstdint>
#include <cstring>
#include <exception>
#include <type_traits>

#include "CppUnitLite/Failure.h"
#include "CppUnitLite/SimpleString.h"
#include "CppUnitLite/Test.h"
#include "CppUnitLite/TestRegistry.h"
#include "CppUnitLite/TestResult.h"

// The name of the running test (empty between tests) and the result its checks report to (null
// between tests). Checks read these rather than a body's argument so that setUp, tearDown and
// helper functions can report too.
SimpleString& CurrentTestName();
extern TestResult* RunningTestResult;

namespace cppunitlite {

// Hands a failure to the running result; a check outside any test is dropped.
void ReportFailure(const Failure& failure);
void ReportCondition(const char* file, int32_t line, const char* message);
void ReportUncaughtException(const char* what);

// Runs one phase of a test so that an exception thrown by test code becomes a failure of that
// test instead of ending the suite.
template <class Phase>
void RunGuarded(Phase&& phase) {
    try {
        phase();
    } catch (const std::exception& error) {
        ReportUncaughtException(error.what());
    } catch (...) {
        ReportUncaughtException("unknown exception");
    }
}

// setUp, body and tearDown each run whatever the previous one did.
template <class Body>
void RunFixture(TestFixture& fixture, Body&& body) {
    RunGuarded([&] { fixture.setUp(); });
    RunGuarded(body);
    RunGuarded([&] { fixture.tearDown(); });
}

template <class T>
using Bare = std::remove_cvref_t<std::decay_t<T>>;

template <class T>
constexpr bool IsByteString =
    std::is_same_v<Bare<T>, char*> || std::is_same_v<Bare<T>, const char*> ||
    std::is_same_v<Bare<T>, SimpleString>;

template <class T>
constexpr bool IsInteger = (std::is_integral_v<Bare<T>> ||
                            std::is_enum_v<Bare<T>>)&&!IsByteString<T>;

template <class T>
constexpr bool IsAddress = (std::is_pointer_v<Bare<T>> ||
                            std::is_null_pointer_v<Bare<T>>)&&!IsByteString<T>;

// Integers compare as signed 32-bit values, the width every counted or coded value has here.
template <class T>
int32_t AsInteger(const T& value) {
    return static_cast<int32_t>(value);
}

template <class T>
const void* AsAddress(const T& value) {
    if constexpr (std::is_null_pointer_v<Bare<T>>) {
        return nullptr;
    } else if constexpr (std::is_pointer_v<Bare<T>>) {
        return static_cast<const void*>(value);
    } else {
        // An integer beside a pointer is a null constant (NULL is an integer in C++).
        return reinterpret_cast<const void*>(static_cast<intptr_t>(value));
    }
}

template <class T>
SimpleString AsByteString(const T& value) {
    return SimpleString(value);
}
inline SimpleString AsByteString(const SimpleString& value) {
    return value;
}

// Compares two check operands by the rules of their types; the texts are what a failure shows.
struct Comparison {
    bool equal;
    SimpleString expectedText;
    SimpleString actualText;
};

template <class E, class A>
Comparison Compare(const E& expected, const A& actual) {
    if constexpr (IsByteString<E> && IsByteString<A>) {
        SimpleString e = AsByteString(expected);
        SimpleString a = AsByteString(actual);
        return {e == a, StringFrom(e), StringFrom(a)};
    } else if constexpr (IsInteger<E> && IsInteger<A>) {
        return {AsInteger(expected) == AsInteger(actual), StringFrom(AsInteger(expected)),
                StringFrom(AsInteger(actual))};
    } else if constexpr ((IsAddress<E> || IsInteger<E>)&&(IsAddress<A> || IsInteger<A>)) {
        return {AsAddress(expected) == AsAddress(actual), StringFrom(AsAddress(expected)),
                StringFrom(AsAddress(actual))};
    } else {
        static_assert(IsInteger<E> && IsInteger<A>,
                      "equality checks take integers, pointers or byte strings");
        return {false, SimpleString(), SimpleString()};
    }
}

// The operands of a check, actual first: the order in which they are evaluated.
template <class A, class E>
struct Operands {
    const A& actual;
    const E& expected;
};
template <class A, class E>
Operands(const A&, const E&) -> Operands<A, E>;

struct StringOperands {
    SimpleString actual;
    SimpleString expected;
};

void ReportUnequal(const Comparison& comparison, const char* file, int32_t line);
void ReportEqual(const char* firstSource, const char* secondSource, const char* file, int32_t line);

template <class A, class E>
void CheckEqual(const Operands<A, E>& operands, const char* file, int32_t line) {
    const Comparison comparison = Compare(operands.expected, operands.actual);
    if (!comparison.equal) ReportUnequal(comparison, file, line);
}

template <class A, class E>
void CheckEqualHex(const Operands<A, E>& operands, const char* file, int32_t line) {
    const int32_t expected = AsInteger(operands.expected);
    const int32_t actual = AsInteger(operands.actual);
    if (expected != actual) {
        ReportUnequal({false, HexStringFrom(expected), HexStringFrom(actual)}, file, line);
    }
}

// Operands arrive second first, so that the first is compared as the expected value.
template <class A, class E>
void CheckNotEqual(const Operands<A, E>& operands, const char* firstSource,
                   const char* secondSource, const char* file, int32_t line) {
    if (Compare(operands.expected, operands.actual).equal) {
        ReportEqual(firstSource, secondSource, file, line);
    }
}

// The actual text must begin (or end) with the expected text.
void CheckPrefix(const StringOperands& operands, const char* file, int32_t line);
void CheckSuffix(const StringOperands& operands, const char* file, int32_t line);

}  // namespace cppunitlite

#define CPPUNITLITE_LINE static_cast<int32_t>(__LINE__)

// Tests compare pointers with NULL, an integer constant; binding it to a local is intended.
#define CPPUNITLITE_ALLOW_NULL_BEGIN \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wconversion-null\"")
#define CPPUNITLITE_ALLOW_NULL_END _Pragma("GCC diagnostic pop")

#define CHECK_OR_RETURN(condition, value)                                      \
    do {                                                                       \
        if (!(condition)) {                                                    \
            ::cppunitlite::ReportCondition(__FILE__, CPPUNITLITE_LINE,         \
                                           "Condition not true: " #condition); \
            return value;                                                      \
        }                                                                      \
    } while (0)

#define CHECK(condition) CHECK_OR_RETURN(condition, )

// The actual operand is evaluated before the expected one, each exactly once: a braced list
// fixes that order, and both values live until the check's statement ends.
#define CHECK_EQUAL(expected, actual)                                                      \
    do {                                                                                   \
        CPPUNITLITE_ALLOW_NULL_BEGIN                                                       \
        ::cppunitlite::CheckEqual(::cppunitlite::Operands{(actual), (expected)}, __FILE__, \
                                  CPPUNITLITE_LINE);                                       \
        CPPUNITLITE_ALLOW_NULL_END                                                         \
    } while (0)

#define CHECK_EQUAL_HEX(expected, actual)                                                 \
    ::cppunitlite::CheckEqualHex(::cppunitlite::Operands{(actual), (expected)}, __FILE__, \
                                 CPPUNITLITE_LINE)

#define CHECK_NOT_EQUAL(first, second)                                                            \
    do {                                                                                          \
        CPPUNITLITE_ALLOW_NULL_BEGIN                                                              \
        ::cppunitlite::CheckNotEqual(::cppunitlite::Operands{(second), (first)}, #first, #second, \
                                     __FILE__, CPPUNITLITE_LINE);                                 \
        CPPUNITLITE_ALLOW_NULL_END                                                                \
    } while (0)

#define CPPUNITLITE_CHECK_PART(check, expected, actual)                                        \
    ::cppunitlite::check(                                                                      \
        ::cppunitlite::StringOperands{SimpleString(actual), SimpleString(expected)}, __FILE__, \
        CPPUNITLITE_LINE)

#define CHECK_EQUAL_PREFIX(expected, actual) CPPUNITLITE_CHECK_PART(CheckPrefix, expected, actual)
#define CHECK_EQUAL_SUFFIX(expected, actual) CPPUNITLITE_CHECK_PART(CheckSuffix, expected, actual)

#define TEST_NUMBERED(name, number)                  \
    class name##Test : public Test {                 \
    public:                                          \
        name##Test() : Test(#name "Test", number) {} \
        void run(TestResult& result_) override;      \
    };                                               \
    static name##Test name##TestInstance;            \
    void name##Test::run([[maybe_unused]] TestResult& result_)

#define TEST(name) TEST_NUMBERED(name, 0)

#define TEST_F_NUMBERED(group, name, number)                             \
    class group##name##Test : public group##Fixture {                    \
    public:                                                              \
        void body(TestResult& result_);                                  \
    };                                                                   \
    class group##name##TestFactory : public Test {                       \
    public:                                                              \
        group##name##TestFactory() : Test(#group "::" #name, number) {}  \
        void run(TestResult& result) override {                          \
            group##name##Test test;                                      \
            ::cppunitlite::RunFixture(test, [&] { test.body(result); }); \
        }                                                                \
    };                                                                   \
    static group##name##TestFactory group##name##TestFactoryInstance;    \
    void group##name##Test::body([[maybe_unused]] TestResult& result_)

#define TEST_F(group, name) TEST_F_NUMBERED(group, name, 0)
