// SimpleString: copies its bytes on construction and assignment, frees them on destruction.
#include "CppUnitLite/SimpleString.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

char* NewCopy(const char* text) {
    const size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

}  // namespace

SimpleString::SimpleString() : buffer_(NewCopy("")) {}

// A null text is shown, not dereferenced: checks may be handed a null string.
SimpleString::SimpleString(const char* text) : buffer_(NewCopy(text ? text : "(null)")) {}

SimpleString::SimpleString(const SimpleString& other) : buffer_(NewCopy(other.buffer_)) {}

SimpleString& SimpleString::operator=(const SimpleString& other) {
    if (this != &other) {
        char* copy = NewCopy(other.buffer_);
        delete[] buffer_;
        buffer_ = copy;
    }
    return *this;
}

SimpleString::~SimpleString() {
    delete[] buffer_;
}

int32_t SimpleString::size() const {
    return static_cast<int32_t>(std::strlen(buffer_));
}

bool operator==(const SimpleString& left, const SimpleString& right) {
    return std::strcmp(left.asCharString(), right.asCharString()) == 0;
}

SimpleString StringFrom(int32_t value) {
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%" PRId32, value);
    return SimpleString(buffer);
}

SimpleString HexStringFrom(int32_t value) {
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "0x%" PRIx32, static_cast<uint32_t>(value));
    return SimpleString(buffer);
}

// At least eight upper-case digits, so a null pointer reads 0x00000000 as reports always have.
SimpleString StringFrom(const void* pointer) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "0x%08" PRIXPTR, reinterpret_cast<uintptr_t>(pointer));
    return SimpleString(buffer);
}

SimpleString StringFrom(const char* text) {
    return SimpleString(text);
}

SimpleString StringFrom(const SimpleString& text) {
    return text;
}
