// SourceError: the first error found in a firework definition: its message, the line of the
// failing node in the printed definition, and the printed definition itself (shared by all
// records: it holds the most recent first error of any of them).
#pragma once

#include <cstdint>

class SourceError {
public:
    static constexpr int32_t kMessageCapacity = 256;

    // The record's own copy of the message, so that a later error of another record cannot
    // change it; a longer message is cut at the capacity.
    [[nodiscard]] const wchar_t* message() const { return message_; }
    // 0-based, in the printed processed definition.
    [[nodiscard]] int32_t line() const { return line_; }
    [[nodiscard]] static const wchar_t* context();

    void set(const wchar_t* message, int32_t line);
    // Logs the message, the file name of the path, the line (from 1) and the context.
    void print(const wchar_t* path) const;

private:
    wchar_t message_[kMessageCapacity] = {};
    int32_t line_ = 0;
};
