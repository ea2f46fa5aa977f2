// Failure: builds the message of a failed check.
#include "CppUnitLite/Failure.h"

#include <cstdio>
#include <cstring>
#include <vector>

Failure::Failure(const SimpleString& test, const SimpleString& file, int32_t line,
                 const SimpleString& condition)
    : message(condition), testName(test), fileName(file), lineNumber(line) {}

Failure::Failure(const SimpleString& test, const SimpleString& file, int32_t line,
                 const SimpleString& format, const SimpleString& first, const SimpleString& second)
    : message(formatMessage(format, first, second)),
      testName(test),
      fileName(file),
      lineNumber(line) {}

Failure::Failure(const SimpleString& test, const SimpleString& file, int32_t line,
                 const SimpleString& expected, const SimpleString& actual)
    : message(formatMessage("expected: '%s', but actually was: '%s'", expected, actual)),
      testName(test),
      fileName(file),
      lineNumber(line) {}

// The buffer holds the format and both texts whole, so nothing is cut.
SimpleString Failure::formatMessage(const SimpleString& format, const SimpleString& first,
                                    const SimpleString& second) {
    std::vector<char> buffer(static_cast<size_t>(format.size() + first.size() + second.size()) + 1);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(buffer.data(), buffer.size(), format.asCharString(), first.asCharString(),
                  second.asCharString());
#pragma GCC diagnostic pop
    return SimpleString(buffer.data());
}
