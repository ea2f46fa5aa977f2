// Failure: the record of one failed check, handed to the running TestResult and then discarded.
#pragma once

#include <cstdint>

#include "CppUnitLite/SimpleString.h"

class Failure {
public:
    // A condition check: the message is the condition text.
    Failure(const SimpleString& testName, const SimpleString& fileName, int32_t lineNumber,
            const SimpleString& condition);
    // A message made from a format holding exactly two "%s" conversions.
    Failure(const SimpleString& testName, const SimpleString& fileName, int32_t lineNumber,
            const SimpleString& format, const SimpleString& first, const SimpleString& second);
    // An equality check: "expected: '...', but actually was: '...'".
    Failure(const SimpleString& testName, const SimpleString& fileName, int32_t lineNumber,
            const SimpleString& expected, const SimpleString& actual);

    static SimpleString formatMessage(const SimpleString& format, const SimpleString& first,
                                      const SimpleString& second);

    SimpleString message;
    SimpleString testName;
    SimpleString fileName;
    int32_t lineNumber;
};
