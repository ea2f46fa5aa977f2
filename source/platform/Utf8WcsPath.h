// Utf8WcsPath: the system's byte paths (command lines, file names as the system gives them) as
// the Utf8Wcs paths the platform layer takes, one UTF-8 byte per character, and back.
#pragma once

#include <string>

std::wstring Utf8WcsFromBytes(const std::string& bytes);
std::string BytesFromUtf8Wcs(const std::wstring& path);
