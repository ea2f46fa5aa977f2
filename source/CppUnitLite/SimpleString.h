// SimpleString: the test framework's owned byte string, used for test names and failure texts.
#pragma once

#include <cstdint>

class SimpleString {
public:
    SimpleString();
    SimpleString(const char* text);  // NOLINT: implicit, so checks can pass literals
    SimpleString(const SimpleString& other);
    SimpleString& operator=(const SimpleString& other);
    ~SimpleString();

    [[nodiscard]] int32_t size() const;
    [[nodiscard]] const char* asCharString() const { return buffer_; }

private:
    // Always a valid NUL-terminated buffer, even for the empty string.
    char* buffer_;
};

bool operator==(const SimpleString& left, const SimpleString& right);

// The texts that checks show for their operands.
SimpleString StringFrom(int32_t value);
SimpleString HexStringFrom(int32_t value);
SimpleString StringFrom(const void* pointer);
SimpleString StringFrom(const char* text);
SimpleString StringFrom(const SimpleString& text);
