// Log: the console and the installed line sink.
#include "values/Log.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "values/TextEncoding.h"

namespace {

// The console takes at most this many units of one message.
constexpr size_t kMaxConsoleUnits = 65335;
// Formatted numbers: a buffer of 20 wide characters, its NUL included.
constexpr size_t kNumberCapacity = 20;

const LogLineSinkApi* lineSink = nullptr;
bool consoleOn = true;

// A lone surrogate becomes U+FFFD in the UTF-8 text, so the console always gets valid text.
void WriteConsole(const wchar_t* text) {
    const auto units = static_cast<int32_t>(std::min(std::wcslen(text), kMaxConsoleUnits));
    char* bytes = nullptr;
    if (NewMultiByteFromUtf16Wcs(text, units, &bytes, CodePageUtf8) != Ok) return;
    std::fwrite(bytes, 1, std::strlen(bytes), stdout);
    std::fflush(stdout);
    FreeChars(&bytes);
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
    if (consoleOn) WriteConsole(text);
    if (lineSink != nullptr) lineSink->writeLine(text);
}

void SetLogLineSink(const LogLineSinkApi* sink) {
    lineSink = sink;
}

const LogLineSinkApi* InstalledLogLineSink() {
    return lineSink;
}

void SetLogConsole(bool on) {
    consoleOn = on;
}

bool LogConsoleIsOn() {
    return consoleOn;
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
