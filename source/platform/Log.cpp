// Log: writes each message to standard output as UTF-8.
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "values/TextEncoding.h"

namespace {

// The console takes at most this many units of one message.
constexpr size_t kMaxConsoleUnits = 65335;

}  // namespace

// A lone surrogate becomes U+FFFD in the UTF-8 text, so the console always gets valid text.
void LogWcs(const wchar_t* text) {
    if (text == nullptr) return;
    const auto units = static_cast<int32_t>(std::min(std::wcslen(text), kMaxConsoleUnits));
    char* bytes = nullptr;
    if (NewMultiByteFromUtf16Wcs(text, units, &bytes, CodePageUtf8) != Ok) return;
    std::fwrite(bytes, 1, std::strlen(bytes), stdout);
    std::fflush(stdout);
    FreeChars(&bytes);
}
