// SoundFolder: sound names joined onto the data directory's sound folder.
#include "engine/SoundFolder.h"

#include <string_view>

#include "platform/DataDirectory.h"
#include "platform/SystemPath.h"
#include "values/Log.h"
#include "values/TextEncoding.h"

namespace {

constexpr int32_t kPathCapacity = kDataDirectoryCapacity;

// Sound names come from show files, which come from the page: a name may only reach down into
// the sound folder, never out of it.
bool IsNameInsideFolder(std::wstring_view name) {
    if (name.empty() || name.front() == L'/' || name.front() == L'\\') return false;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = name.find_first_of(L"/\\", start);
        const std::wstring_view part = name.substr(
            start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start);
        if (part == L"..") return false;
        if (end == std::wstring_view::npos) break;
        start = end + 1;
    }
    return true;
}

}  // namespace

bool SoundFolderPath(const wchar_t* name, std::string& bytes) {
    const std::wstring_view text(name);
    if (!IsNameInsideFolder(text)) {
        LogWcs(L"Refused a sound name that leaves the sound folder: ");
        LogWcs(name);
        LogWcs(L"\n");
        return false;
    }
    const wchar_t* dataDirectory = DataDirectory();
    wchar_t folder[kPathCapacity];
    wchar_t utf8Name[kPathCapacity];
    wchar_t path[kPathCapacity];
    return dataDirectory[0] != 0 && !JoinPath(folder, kPathCapacity, dataDirectory, L"sound") &&
           CopyUtf16WcsToUtf8WcsBuffer(utf8Name, kPathCapacity, name,
                                       static_cast<int32_t>(text.size())) == Ok &&
           !JoinPath(path, kPathCapacity, folder, utf8Name) && SystemPathFromUtf8Wcs(path, bytes);
}
