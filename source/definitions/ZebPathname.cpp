// The paths of a definition's files from its id and version.
#include "definitions/ZebPathname.h"

#include <cwchar>

#include "platform/DataDirectory.h"
#include "platform/Files.h"

namespace {

// Writes the definition's folder with its trailing '/' and gives the characters written, or -1
// when the folder and a NUL do not fit.
int32_t WriteDefinitionFolder(wchar_t* buffer, int32_t capacity, const wchar_t* dataDirectory,
                              uint32_t id) {
    const int written = std::swprintf(buffer, static_cast<size_t>(capacity),
                                      L"%ls/zeb/zeb%.3uxxxxxx/zeb%.6uxxx/zeb%.9u/", dataDirectory,
                                      id / 1000000u, id / 1000u, id);
    return written < 0 || written >= capacity ? -1 : written;
}

// The file's name after its folder; the buffer is left empty when the whole path does not fit.
template <class... Args>
Result WritePathname(wchar_t* buffer, int32_t capacity, const wchar_t* dataDirectory, uint32_t id,
                     const wchar_t* nameFormat, Args... nameArguments) {
    if (capacity <= 0) return 1;
    const int32_t folder = WriteDefinitionFolder(buffer, capacity, dataDirectory, id);
    const int32_t left = capacity - folder;
    const int written = folder < 0 ? -1
                                   : std::swprintf(buffer + folder, static_cast<size_t>(left),
                                                   nameFormat, nameArguments...);
    if (written < 0 || written >= left) {
        buffer[0] = 0;
        return 1;
    }
    return Ok;
}

}  // namespace

Result ZebPathnameFromIdAndVersion(wchar_t* buffer, int32_t capacity, const wchar_t* dataDirectory,
                                   uint32_t id, int32_t version) {
    return WritePathname(buffer, capacity, dataDirectory, id, L"zeb%.9u-%.4d.txt", id, version);
}

Result ZebIndexPathnameFromId(wchar_t* buffer, int32_t capacity, const wchar_t* dataDirectory,
                              uint32_t id) {
    return WritePathname(buffer, capacity, dataDirectory, id, L"index.txt");
}

bool ZebLibraryHoldsDefinition(const wchar_t* dataDirectory, int32_t id) {
    if (id < 0) return false;
    wchar_t path[kDataDirectoryCapacity];
    int32_t size = 0;
    return ZebIndexPathnameFromId(path, kDataDirectoryCapacity, dataDirectory,
                                  static_cast<uint32_t>(id)) == Ok &&
           FileSizeFromPath(&size, path) == Ok;
}
