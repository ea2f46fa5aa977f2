// Files that tests write into the data directory, which the self-test runner has made a fresh
// copy of: never into the checkout.
#pragma once

#include <string>

// DataDirectory()/name.
std::wstring DataPath(const wchar_t* name);
// Writes the bytes as the whole file; false when it cannot.
bool WriteDataFile(const std::wstring& path, const std::string& bytes);
