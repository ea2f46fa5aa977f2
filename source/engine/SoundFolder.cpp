// SoundFolder: sound names joined onto the data directory's sound folder.
#include "engine/SoundFolder.h"

#include <string_view>

#include "platform/DataDirectory.h"
#include "platform/DataFolderName.h"
#include "platform/SystemPath.h"
#include "values/Log.h"
#include "values/TextEncoding.h"

namespace {

constexpr int32_t kPathCapacity = kDataDirectoryCapacity;

}  // namespace

bool SoundFolderPath(const wchar_t* name, std::string& bytes) {
    const std::wstring_view text(name);
    // Sound names come from show files and firework definitions, which come from the page.
    if (!IsDataFolderName(text)) {
        LogWcs(RefusedDataFolderNameMessage(text).c_str());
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
