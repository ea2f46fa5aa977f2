// PagePath: confining the files a page names to their folder of the data directory.
#include "plugin/PagePath.h"

#include <filesystem>
#include <system_error>

#include "platform/DataDirectory.h"
#include "platform/DataFolderName.h"
#include "platform/Paths.h"
#include "platform/SystemPath.h"
#include "values/Utf8Checks.h"

namespace {

constexpr char kNoDataDirectory[] = "path refused: no data directory is known";

// The name as a Utf8Wcs relative path with '/' between its parts (the page's '\' among them),
// when it is then a plain name inside the folder it is joined to.
bool RelativePathFromName(std::string_view name, std::wstring& relative) {
    if (name.empty() || name.size() >= static_cast<size_t>(kSystemPathCapacity)) return false;
    if (name.find('\0') != std::string_view::npos) return false;
    int32_t codePoints = 0;
    if (NumCodePointsInUtf8Chars(&codePoints, name.data(), static_cast<int32_t>(name.size())) !=
        Ok) {
        return false;
    }
    relative.clear();
    for (const char byte : name) {
        const wchar_t unit = static_cast<unsigned char>(byte);
        relative.push_back(unit == L'\\' ? L'/' : unit);
    }
    return IsDataFolderName(relative);
}

// The data directory's folder joined with the relative path; false when it does not fit.
bool JoinedPath(const wchar_t* folder, const std::wstring& relative, std::wstring& path) {
    wchar_t buffer[kSystemPathCapacity];
    const wchar_t* base = DataDirectory();
    if (folder != nullptr && *folder != 0) {
        if (JoinPath(buffer, kSystemPathCapacity, base, folder)) return false;
        base = buffer;
    }
    if (JoinPath(buffer, kSystemPathCapacity, base, relative.c_str())) return false;
    path = buffer;
    return true;
}

// Pages save into a folder of their own that a fresh data directory does not have yet.
bool MakeFolder(const wchar_t* folder) {
    wchar_t buffer[kSystemPathCapacity];
    std::string bytes;
    if (JoinPath(buffer, kSystemPathCapacity, DataDirectory(), folder) ||
        !SystemPathFromUtf8Wcs(buffer, bytes)) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directory(bytes, error);
    return !error && std::filesystem::is_directory(bytes, error);
}

}  // namespace

Result PagePathInFolder(const wchar_t* folder, std::string_view name, std::wstring& path,
                        std::string& message) {
    if (DataDirectory()[0] == 0) {
        message = kNoDataDirectory;
        return 1;
    }
    std::string folderText;
    if (folder == nullptr || *folder == 0 || !SystemPathFromUtf8Wcs(folder, folderText)) {
        message = "path refused: no folder of the data directory is named";
        return 1;
    }
    std::wstring relative;
    std::wstring joined;
    if (!RelativePathFromName(name, relative) || !JoinedPath(folder, relative, joined)) {
        message = "path refused: a page names only files inside " + folderText +
                  "/ of the data directory";
        return 1;
    }
    if (!MakeFolder(folder)) {
        message =
            "path refused: the folder " + folderText + "/ of the data directory cannot be made";
        return 1;
    }
    path = std::move(joined);
    return Ok;
}

Result PageFontPath(std::string_view name, std::wstring& path, std::string& message) {
    if (DataDirectory()[0] == 0) {
        message = kNoDataDirectory;
        return 1;
    }
    // The separator that joins the name to the data directory is the page's own.
    if (!name.empty() && (name.front() == '\\' || name.front() == '/')) name.remove_prefix(1);
    std::wstring relative;
    std::wstring joined;
    if (!RelativePathFromName(name, relative) || !JoinedPath(nullptr, relative, joined)) {
        message = "path refused: a page loads fonts only from inside the data directory";
        return 1;
    }
    path = std::move(joined);
    return Ok;
}
