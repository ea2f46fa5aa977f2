// The path of a definition file from its id and version.
#include "definitions/ZebPathname.h"

#include <cwchar>

Result ZebPathnameFromIdAndVersion(wchar_t* buffer, int32_t capacity, const wchar_t* dataDirectory,
                                   uint32_t id, int32_t version) {
    if (capacity <= 0) return 1;
    const int written = std::swprintf(buffer, static_cast<size_t>(capacity),
                                      L"%ls/zeb/zeb%.3uxxxxxx/zeb%.6uxxx/zeb%.9u/zeb%.9u-%.4d.txt",
                                      dataDirectory, id / 1000000u, id / 1000u, id, id, version);
    if (written < 0 || written >= capacity) {
        buffer[0] = 0;
        return 1;
    }
    return Ok;
}
