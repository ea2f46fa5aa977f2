// Paths: joining, cutting and testing path texts. Paths are Utf8Wcs texts with '/' between their
// parts; results are 0 (Ok) or 1, buffers hold capacity units with the NUL.
#pragma once

#include <cstdint>

#include "maths/Common.h"

// System paths hold at most this many units, their NUL included.
inline constexpr int32_t kSystemPathCapacity = 4096;

// The directory and the relative path joined and made canonical: "." parts dropped, each ".."
// taking away the part before it, no trailing separator (but for the root). 1 when a path does
// not convert or the result does not fit.
Result AppendRelativePath(const wchar_t* directory, const wchar_t* relative, wchar_t* buffer,
                          int32_t capacity);

// True when the path names an existing directory.
bool IsDirectory(const wchar_t* path);

// The path with the extension of its file name (from the name's last '.') replaced by the new
// one, which callers give with its dot (".wav"); a name without a dot gets the new extension
// added. 1, the buffer untouched, when capacity is below the path's length + the extension's
// length + 1.
Result ReplaceExtension(wchar_t* buffer, int32_t capacity, const wchar_t* newExtension,
                        const wchar_t* path);
