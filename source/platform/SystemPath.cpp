// SystemPath: narrowing and widening Utf8Wcs paths for the system.
#include "platform/SystemPath.h"

#include "values/Utf8Codec.h"

bool SystemPathFromUtf8Wcs(const wchar_t* path, std::string& out) {
    if (path == nullptr) return false;
    std::string bytes;
    for (const wchar_t* unit = path; *unit != 0; ++unit) {
        if (*unit < 0 || *unit > 0xFF) return false;
        bytes += static_cast<char>(*unit);
    }
    if (!bytes.empty() && Utf16FromUtf8(reinterpret_cast<const unsigned char*>(bytes.data()),
                                        bytes.size(), nullptr, 0) == 0) {
        return false;
    }
    out = std::move(bytes);
    return true;
}

Result CopySystemPathToUtf8Wcs(wchar_t* buffer, int32_t capacity, const std::string& path) {
    if (buffer == nullptr || capacity < 1 || path.size() >= static_cast<size_t>(capacity)) {
        return 1;
    }
    for (size_t i = 0; i < path.size(); ++i) buffer[i] = static_cast<unsigned char>(path[i]);
    buffer[path.size()] = 0;
    return Ok;
}
