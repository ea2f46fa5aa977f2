// Files that tests write into the data directory copy.
#include "platform/DataFileTestHelpers.h"

#include <cstdio>

#include "platform/DataDirectory.h"
#include "platform/SystemPath.h"

std::wstring DataPath(const wchar_t* name) {
    return std::wstring(DataDirectory()) + L"/" + name;
}

// An existing file is emptied first by the "wb" mode.
bool WriteDataFile(const std::wstring& path, const std::string& bytes) {
    std::string systemPath;
    if (!SystemPathFromUtf8Wcs(path.c_str(), systemPath)) return false;
    FILE* file = std::fopen(systemPath.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so that the file is closed even after a short write. Its result counts
    // too, since buffered bytes may only fail to be written there.
    return std::fclose(file) == 0 && written;
}
