// FileDialogs: the desktop's open and save file dialogs for the application. Paths, directories,
// titles and file names are Utf8Wcs texts; the filter is pairs of a description and a pattern,
// each followed by a backslash ("Shows\*.zes\"). Results are 0 when a file was chosen (its path
// then in the caller's buffer of capacity characters) and 1 otherwise, cancelling included, with
// the buffer untouched. Without a desktop every dialog counts as cancelled.
#pragma once

#include <cstdint>
#include <vector>

#include "maths/Common.h"
#include "platform/DesktopApi.h"

class WindowInternalApi;

// The pairs of the filter text; a description without its pattern is dropped.
std::vector<FileDialogFilter> FileDialogFiltersFromText(const wchar_t* filter);

// The chosen file must exist.
Result OpenFileDialog(wchar_t* buffer, int32_t capacity, WindowInternalApi* window,
                      const wchar_t* filter, const wchar_t* initialDirectory, const wchar_t* title,
                      const wchar_t* defaultExtension);
// The dialog starts with the initial file name and asks before an existing file is replaced.
Result SaveFileDialog(wchar_t* buffer, int32_t capacity, WindowInternalApi* window,
                      const wchar_t* filter, const wchar_t* initialDirectory, const wchar_t* title,
                      const wchar_t* defaultExtension, const wchar_t* initialFileName);
