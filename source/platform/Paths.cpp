// Paths: path texts, and the one file-system query on them.
#include "platform/Paths.h"

#include <sys/stat.h>

#include <cwchar>
#include <filesystem>
#include <string>

#include "platform/SystemPath.h"
#include "values/TextUtilities.h"

// Joins, tests and cuts paths given as wide texts. The joining and the directory test first turn
// their input into system path bytes with SystemPathFromUtf8Wcs and fail if that does not work;
// ReplaceExtension stays on the wide text.
Result AppendRelativePath(const wchar_t* directory, const wchar_t* relative, wchar_t* buffer,
                          int32_t capacity) {
    std::string base;
    std::string more;
    if (!SystemPathFromUtf8Wcs(directory, base) || !SystemPathFromUtf8Wcs(relative, more)) {
        return 1;
    }
    if (base.size() + 1 > static_cast<size_t>(kSystemPathCapacity)) return 1;
    std::string joined = base;
    // With either part empty no separator goes in: "" and "data/zeb" must not become the absolute
    // "/data/zeb".
    if (!joined.empty() && !more.empty() && joined.back() != '/') joined += '/';
    joined += more;
    // Works on the text alone, so ".." drops the name before it even if that is a symbolic link.
    // "/a/b/.." gives "/a/", whose end the loop below trims.
    std::string canonical = std::filesystem::path(joined).lexically_normal().string();
    while (canonical.size() > 1 && canonical.back() == '/') canonical.pop_back();
    if (canonical.size() + 1 > static_cast<size_t>(kSystemPathCapacity)) return 1;
    return CopySystemPathToUtf8Wcs(buffer, capacity, canonical);
}

bool IsDirectory(const wchar_t* path) {
    std::string bytes;
    if (!SystemPathFromUtf8Wcs(path, bytes)) return false;
    struct stat status {};
    // stat follows symbolic links, so a link to a directory counts as one.
    return stat(bytes.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Only a dot in the file name starts an extension: one in a folder's name ("dir.v2/show") is
// part of the path, and cutting there would name another file.
Result ReplaceExtension(wchar_t* buffer, int32_t capacity, const wchar_t* newExtension,
                        const wchar_t* path) {
    if (buffer == nullptr || newExtension == nullptr || path == nullptr) return 1;
    const size_t length = std::wcslen(path);
    const size_t extensionLength = std::wcslen(newExtension);
    if (capacity < 0 || static_cast<size_t>(capacity) < length + extensionLength + 1) return 1;
    const wchar_t* name = FileNameFromPath(path);
    const wchar_t* dot = std::wcsrchr(name, L'.');
    const size_t kept = dot != nullptr ? static_cast<size_t>(dot - path) : length;
    // A move, not a copy, so path may be buffer itself and the extension can be replaced in place.
    std::wmemmove(buffer, path, kept);
    std::wmemcpy(buffer + kept, newExtension, extensionLength);
    buffer[kept + extensionLength] = 0;
    return Ok;
}
