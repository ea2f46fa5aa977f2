// LocalUserFile: the names a page gives for files on its user's own machine. Such a name begins
// with "user/" and the engine cannot read it; "user/api/" names are files of the data directory
// like any other.
#pragma once

#include <string_view>

inline bool IsLocalUserFile(std::wstring_view name) {
    return name.starts_with(L"user/") && !name.starts_with(L"user/api/");
}
