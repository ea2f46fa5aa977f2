// Log: the console sink and the process-wide log file.
#include "platform/Log.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <string>

#include "platform/DataDirectory.h"
#include "platform/LogFile.h"
#include "platform/ProcessHelpers.h"
#include "platform/SystemPath.h"
#include "values/TextEncoding.h"

namespace {

// The console takes at most this many units of one message.
constexpr size_t kMaxConsoleUnits = 65335;
// Formatted numbers: a buffer of 20 wide characters, its NUL included.
constexpr size_t kNumberCapacity = 20;

// Set by the first OpenLogFile, whether or not the file could be made.
bool logOpened = false;
LogFile theLogFile;

// A lone surrogate becomes U+FFFD in the UTF-8 text, so the console always gets valid text.
void WriteConsole(const wchar_t* text) {
    const auto units = static_cast<int32_t>(std::min(std::wcslen(text), kMaxConsoleUnits));
    char* bytes = nullptr;
    if (NewMultiByteFromUtf16Wcs(text, units, &bytes, CodePageUtf8) != Ok) return;
    std::fwrite(bytes, 1, std::strlen(bytes), stdout);
    std::fflush(stdout);
    FreeChars(&bytes);
}

// Without it a missing log folder would silently turn the log file off for the whole run.
void CreateFolder(const wchar_t* path) {
    std::string bytes;
    if (!SystemPathFromUtf8Wcs(path, bytes)) return;
    mkdir(bytes.c_str(), 0777);
}

void LogNumberText(const char* text, size_t length) {
    if (length == 0 || length >= kNumberCapacity) return;
    wchar_t wide[kNumberCapacity];
    for (size_t i = 0; i < length; ++i) wide[i] = static_cast<unsigned char>(text[i]);
    wide[length] = 0;
    LogWcs(wide);
}

}  // namespace

void LogWcs(const wchar_t* text) {
    if (text == nullptr) return;
    WriteConsole(text);
    if (logOpened && theLogFile.isOpen()) theLogFile.writeLine(text);
}

void OpenLogFile() {
    if (logOpened) return;
    logOpened = true;
    // An empty data directory would put the log folder at the root of the file system.
    const wchar_t* directory = DataDirectory();
    if (directory == nullptr || directory[0] == 0) return;
    wchar_t folder[kDataDirectoryCapacity];
    if (JoinPath(folder, kDataDirectoryCapacity, directory, L"log")) return;
    CreateFolder(folder);
    char name[64];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const size_t length = std::strftime(name, sizeof name, "log_%Y%m%d_%H%M%S.txt", &local);
    if (length == 0) return;
    wchar_t* wideName = NewByteWcsFromChars(name, static_cast<int32_t>(length));
    wchar_t path[kDataDirectoryCapacity];
    const bool tooLong = JoinPath(path, kDataDirectoryCapacity, folder, wideName);
    FreeWcs(&wideName);
    if (tooLong) return;
    theLogFile.open(path);
}

char* ReadLogFile() {
    return NewCharsFromLogFile(theLogFile.path());
}

// "0x%X" of the value: the 32 bits as an unsigned number, upper-case digits.
void LogHex(int32_t value) {
    char text[kNumberCapacity] = "0x";
    const auto [end, error] =
        std::to_chars(text + 2, text + kNumberCapacity - 1, static_cast<uint32_t>(value), 16);
    if (error != std::errc()) return;
    std::transform(text + 2, end, text + 2, [](char c) { return c >= 'a' ? c - 'a' + 'A' : c; });
    LogNumberText(text, static_cast<size_t>(end - text));
}

void LogInt(int32_t value) {
    char text[kNumberCapacity];
    const auto [end, error] = std::to_chars(text, text + kNumberCapacity - 1, value);
    if (error != std::errc()) return;
    LogNumberText(text, static_cast<size_t>(end - text));
}

// "%f" through to_chars, so the decimal point is '.' whatever the process's locale.
void LogDouble(double value) {
    char text[kNumberCapacity];
    const auto [end, error] =
        std::to_chars(text, text + kNumberCapacity - 1, value, std::chars_format::fixed, 6);
    if (error != std::errc()) return;
    LogNumberText(text, static_cast<size_t>(end - text));
}

void logWindowsError() {
    const int32_t error = errno;
    std::wstring line = L"WINDOWS ERROR:  ";
    const wchar_t* message = FormatSystemMessage(error);
    // The system's texts carry no line end of their own; with no text the blanks stay.
    line += message[0] != 0 ? message : L"  ";
    line += L"\n";
    LogWcs(line.c_str());
}
