// FormattedText: printf formatting into a std::string, for the makers of test data, which write
// their files as texts of numbers and names.
#pragma once

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

// The formatted text, cut at 511 characters.
__attribute__((format(printf, 1, 2))) inline std::string Format(const char* format, ...) {
    char buffer[512];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    if (length < 0) return {};
    return std::string(buffer, static_cast<size_t>(std::min(length, 511)));
}
