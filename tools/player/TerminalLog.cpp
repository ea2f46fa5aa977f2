// TerminalLog: the file's copy of every message, and the terminal's of the warnings.
#include "TerminalLog.h"

#include <string_view>

#include "values/TextEncoding.h"

namespace {

constexpr std::wstring_view kWarning = L"warning";

// The match ignores ASCII case, so "WARNING:" counts as well as "Warning:".
bool IsWarning(std::wstring_view text) {
    if (text.size() < kWarning.size()) return false;
    for (size_t i = 0; i < kWarning.size(); ++i) {
        // Setting bit 0x20 lowers an ASCII capital: 'W' (0x57) becomes 'w' (0x77), so kWarning
        // itself has to stay in lower case.
        if ((text[i] | 0x20) != kWarning[i]) return false;
    }
    return true;
}

}  // namespace

TerminalLog::TerminalLog(const LogLineSinkApi* file, std::FILE* terminal)
    : file_(file), terminal_(terminal) {}

void TerminalLog::writeLine(const wchar_t* text) const {
    if (text == nullptr) return;
    if (file_ != nullptr) file_->writeLine(text);
    std::wstring line(text);
    while (!line.empty() && line.back() == L'\n') line.pop_back();
    // Other messages never enter said_, which grows only by distinct warnings. The text is
    // compared without its line ends, so they make no second entry.
    if (!IsWarning(line) || !said_.insert(line).second) return;
    char* bytes = nullptr;
    if (NewMultiByteFromUtf16Wcs(line.c_str(), static_cast<int32_t>(line.size()), &bytes,
                                 CodePageUtf8) != Ok) {
        return;
    }
    std::fprintf(terminal_, "fireworks-player: %s\n", bytes);
    std::fflush(terminal_);
    FreeChars(&bytes);
}
