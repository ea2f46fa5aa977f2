// DataFolderName: which names stay inside their folder of the data directory.
#include "platform/DataFolderName.h"

#include <algorithm>

#include "values/Log.h"
#include "values/Symbol.h"

bool IsDataFolderName(std::wstring_view name) {
    if (name.empty() || name.front() == L'/' || name.find(L'\\') != std::wstring_view::npos) {
        return false;
    }
    bool first = true;
    size_t start = 0;
    // The comparison includes the size so that the last part is checked too. When no slash is
    // left, end is the size and start becomes size + 1, which ends the loop.
    while (start <= name.size()) {
        const size_t end = std::min(name.find(L'/', start), name.size());
        const std::wstring_view part = name.substr(start, end - start);
        // Only a whole part counts: "a/../b" is refused, "a..b" is taken.
        if (part == L"..") return false;
        // "C:/x" is refused, while a colon in a later part, as in "a/b:c", passes.
        if (first && part.find(L':') != std::wstring_view::npos) return false;
        first = false;
        start = end + 1;
    }
    return true;
}

std::wstring RefusedDataFolderNameMessage(std::wstring_view name) {
    std::wstring message =
        L"{FileNameRefused} File name refused, only a plain name inside its folder of the data "
        L"directory is taken: ";
    message += name;
    message += L"\n";
    return message;
}

Symbol* ShowFileDataFolderName(Symbol* name) {
    // Null passes through unlogged, so a null result alone does not tell a refused name from an
    // absent one.
    if (name == nullptr || IsDataFolderName(name->name)) return name;
    LogWcs(RefusedDataFolderNameMessage(name->name).c_str());
    return nullptr;
}
