// FormatWcs: vswprintf into the buffer, refusing what does not fit.
#include "values/FormatWcs.h"

#include <cstdarg>
#include <cwchar>

Result FormatWcs(wchar_t* buffer, int32_t capacity, const wchar_t* format, ...) {
    if (buffer == nullptr || capacity <= 0 || format == nullptr) return 1;
    va_list arguments;
    va_start(arguments, format);
    // glibc answers -1 for a text longer than the buffer (or an encoding error).
    const int written = std::vswprintf(buffer, static_cast<size_t>(capacity), format, arguments);
    va_end(arguments);
    if (written < 0 || written >= capacity) {
        buffer[0] = 0;
        return 1;
    }
    return Ok;
}
