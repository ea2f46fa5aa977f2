// FileDialogs: the requests the desktop's dialogs are run with, and their answers.
#include "platform/FileDialogs.h"

#include <cwchar>
#include <memory>
#include <string>

#include "platform/WindowInternalApi.h"
#include "values/TextEncoding.h"

namespace {

constexpr wchar_t kFilterSeparator = L'\\';

// A Utf8Wcs text as UTF-16; a null text gives an empty one. False when it does not convert.
bool Utf16FromUtf8Wcs(const wchar_t* utf8Text, std::wstring* out) {
    out->clear();
    if (utf8Text == nullptr) return true;
    wchar_t* converted = nullptr;
    if (NewUtf16WcsFromUtf8Wcs(utf8Text, static_cast<int32_t>(std::wcslen(utf8Text)), &converted) !=
        Ok) {
        return false;
    }
    out->assign(converted);
    FreeWcs(&converted);
    return true;
}

// The request's texts: every one must convert, else no dialog is shown.
bool FillRequest(FileDialogRequest* request, WindowInternalApi* window, const wchar_t* filter,
                 const wchar_t* initialDirectory, const wchar_t* title,
                 const wchar_t* defaultExtension) {
    request->owner = window != nullptr ? window->hwnd() : nullptr;
    request->filters = FileDialogFiltersFromText(filter);
    if (defaultExtension != nullptr) request->defaultExtension = defaultExtension;
    return Utf16FromUtf8Wcs(initialDirectory, &request->initialDirectory) &&
           Utf16FromUtf8Wcs(title, &request->title);
}

// Runs the dialog and copies the chosen path as a Utf8Wcs. The path must fit the caller's
// capacity as UTF-16 too, as the dialog's own name buffer is that size.
Result RunDialog(const FileDialogRequest& request, wchar_t* buffer, int32_t capacity) {
    DesktopApi* desktop = Desktop();
    if (desktop == nullptr) return 1;
    std::wstring path;
    if (!desktop->runFileDialog(request, &path)) return 1;
    if (path.empty() || path.size() >= static_cast<size_t>(capacity)) return 1;
    return CopyUtf16WcsToUtf8WcsBuffer(buffer, capacity, path.c_str(),
                                       static_cast<int32_t>(path.size()));
}

}  // namespace

std::vector<FileDialogFilter> FileDialogFiltersFromText(const wchar_t* filter) {
    std::vector<FileDialogFilter> filters;
    if (filter == nullptr) return filters;
    std::vector<std::wstring> parts;
    const wchar_t* start = filter;
    for (const wchar_t* c = filter; *c != 0; ++c) {
        if (*c != kFilterSeparator) continue;
        parts.emplace_back(start, c);
        start = c + 1;
    }
    if (*start != 0) parts.emplace_back(start);
    // An empty part ends the list, as a double NUL ends the system's filter list.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty() || parts[i + 1].empty()) break;
        filters.push_back(FileDialogFilter{parts[i], parts[i + 1]});
    }
    return filters;
}

Result OpenFileDialog(wchar_t* buffer, int32_t capacity, WindowInternalApi* window,
                      const wchar_t* filter, const wchar_t* initialDirectory, const wchar_t* title,
                      const wchar_t* defaultExtension) {
    if (buffer == nullptr || capacity < 2) return 1;
    FileDialogRequest request;
    if (!FillRequest(&request, window, filter, initialDirectory, title, defaultExtension)) {
        return 1;
    }
    return RunDialog(request, buffer, capacity);
}

Result SaveFileDialog(wchar_t* buffer, int32_t capacity, WindowInternalApi* window,
                      const wchar_t* filter, const wchar_t* initialDirectory, const wchar_t* title,
                      const wchar_t* defaultExtension, const wchar_t* initialFileName) {
    if (buffer == nullptr || capacity < 2) return 1;
    FileDialogRequest request;
    request.save = true;
    if (!FillRequest(&request, window, filter, initialDirectory, title, defaultExtension)) {
        return 1;
    }
    if (initialFileName != nullptr) {
        // The name must fit the dialog's name buffer of capacity characters.
        auto name = std::make_unique<wchar_t[]>(static_cast<size_t>(capacity));
        if (CopyUtf8WcsToUtf16Buffer(name.get(), capacity, initialFileName,
                                     static_cast<int32_t>(std::wcslen(initialFileName))) != Ok) {
            return 1;
        }
        request.initialFileName = name.get();
    }
    return RunDialog(request, buffer, capacity);
}
