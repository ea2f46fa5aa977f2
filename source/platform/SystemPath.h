// SystemPath: the byte form of a path that POSIX calls take. A path of the system is a Utf8Wcs
// (one UTF-8 byte per wchar_t), so its bytes are the low bytes of its units.
#pragma once

#include <cstdint>
#include <string>

#include "maths/Common.h"

// False, with out unchanged, for a null path, a unit that is not a byte, or bytes that are not
// UTF-8: such a path names no file that the system's own paths could name.
bool SystemPathFromUtf8Wcs(const wchar_t* path, std::string& out);

// The bytes as a Utf8Wcs with its NUL; 1, the buffer untouched, when they do not fit.
Result CopySystemPathToUtf8Wcs(wchar_t* buffer, int32_t capacity, const std::string& path);
