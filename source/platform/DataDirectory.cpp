// DataDirectory: finding and keeping the data directory, and joining paths.
#include "platform/DataDirectory.h"

#include <unistd.h>

#include <cstdlib>
#include <cwchar>
#include <string>

#include "platform/Paths.h"
#include "platform/SystemPath.h"

namespace {

// Written only by FindDataDirectory, read afterwards.
wchar_t theDataDirectory[kDataDirectoryCapacity] = {};

// Copies the whole path or nothing: on failure the buffer keeps its old content. A length equal to
// the capacity is refused too, as the terminator needs a place; 2000 units take a path of at most
// 1999.
Result CopyPath(wchar_t* buffer, int32_t capacity, const wchar_t* path) {
    const size_t length = std::wcslen(path);
    if (buffer == nullptr || capacity < 1 || length >= static_cast<size_t>(capacity)) return 1;
    std::wmemcpy(buffer, path, length + 1);
    return Ok;
}

// The folder the relative path leads to from the directory, when it is an existing directory.
bool FindFolder(const wchar_t* directory, const wchar_t* relative, wchar_t* folder) {
    return AppendRelativePath(directory, relative, folder, kSystemPathCapacity) == Ok &&
           IsDirectory(folder);
}

Result StoreConfiguredDirectory(const char* configured) {
    wchar_t given[kSystemPathCapacity];
    wchar_t folder[kSystemPathCapacity];
    if (CopySystemPathToUtf8Wcs(given, kSystemPathCapacity, configured) != Ok) return 1;
    // The empty relative path adds no step. It sends the configured folder through the same path
    // joining and directory check as the searched ones.
    if (!FindFolder(given, L"", folder)) return 1;
    return CopyPath(theDataDirectory, kDataDirectoryCapacity, folder);
}

}  // namespace

Result FindDataDirectory() {
    // Emptied first, because CopyPath writes only on success: each failing return below then
    // leaves an empty directory and not the one of an earlier call.
    theDataDirectory[0] = 0;
    // A variable set to the empty string counts as not set and leads to the search.
    if (const char* configured = std::getenv("FIREWORKS_DATA_DIR"); configured && *configured) {
        return StoreConfiguredDirectory(configured);
    }
    wchar_t module[kSystemPathCapacity];
    wchar_t found[kSystemPathCapacity];
    if (ModuleDirectory(module, kSystemPathCapacity) != Ok) return 1;
    if (SearchDataDirectory(module, found, kSystemPathCapacity) != Ok) return 1;
    return CopyPath(theDataDirectory, kDataDirectoryCapacity, found);
}

const wchar_t* DataDirectory() {
    return theDataDirectory;
}

Result ModuleDirectory(wchar_t* buffer, int32_t capacity) {
    std::string target(static_cast<size_t>(kSystemPathCapacity), '\0');
    const ssize_t n = readlink("/proc/self/exe", target.data(), target.size());
    // readlink adds no terminator and cuts a long target without an error, so a result that fills
    // the buffer may be incomplete and is refused.
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return 1;
    target.resize(static_cast<size_t>(n));
    const size_t slash = target.rfind('/');
    if (slash == std::string::npos) return 1;
    // Keeps the slash itself: "/opt/app/bin/run" becomes "/opt/app/bin/".
    target.resize(slash + 1);
    return CopySystemPathToUtf8Wcs(buffer, capacity, target);
}

Result SearchDataDirectory(const wchar_t* moduleDirectory, wchar_t* buffer, int32_t capacity) {
    wchar_t folder[kSystemPathCapacity];
    // From /p/a/b/ these are /p/a/data and then /p/data.
    for (const wchar_t* relative : {L"../data", L"../../data"}) {
        if (FindFolder(moduleDirectory, relative, folder))
            return CopyPath(buffer, capacity, folder);
    }
    // The first call only tests for zeb; the second overwrites folder with the parent, which is
    // the result.
    if (FindFolder(moduleDirectory, L"../zeb", folder) &&
        FindFolder(moduleDirectory, L"..", folder)) {
        return CopyPath(buffer, capacity, folder);
    }
    wchar_t above[kSystemPathCapacity];
    // The climb starts at the grandparent, whose data folder was tried above, so the loop goes up
    // one folder before it looks.
    if (AppendRelativePath(moduleDirectory, L"../..", above, kSystemPathCapacity) != Ok) return 1;
    for (;;) {
        wchar_t next[kSystemPathCapacity];
        if (AppendRelativePath(above, L"..", next, kSystemPathCapacity) != Ok) return 1;
        // At the root a further ".." changes nothing, and this comparison is what ends the loop.
        if (std::wcscmp(next, above) == 0) return 1;
        std::wmemcpy(above, next, std::wcslen(next) + 1);
        if (FindFolder(above, L"data", folder)) return CopyPath(buffer, capacity, folder);
    }
}

// True means failure here, unlike the Result functions above where success is Ok. A null directory
// or name also fails and empties the buffer.
bool JoinPath(wchar_t* buffer, int32_t capacity, const wchar_t* directory, const wchar_t* name) {
    if (buffer == nullptr || capacity < 1) return true;
    if (directory == nullptr || name == nullptr) {
        buffer[0] = 0;
        return true;
    }
    // Both lengths are taken before anything moves, because the separator overwrites the
    // directory's terminator when the directory lies in the buffer.
    const size_t directoryLength = std::wcslen(directory);
    const size_t nameLength = std::wcslen(name);
    // One unit for the separator and one for the terminator: "ab" and "c" need 5.
    if (directoryLength + 1 + nameLength + 1 > static_cast<size_t>(capacity)) {
        buffer[0] = 0;
        return true;
    }
    // Moves, not copies: callers may join onto a directory held in the same buffer.
    std::wmemmove(buffer + directoryLength + 1, name, nameLength);
    std::wmemmove(buffer, directory, directoryLength);
    buffer[directoryLength] = L'/';
    buffer[directoryLength + 1 + nameLength] = 0;
    return false;
}
