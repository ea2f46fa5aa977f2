// TerminalLog: where the player's log goes. Every message goes to the run's log file; the
// terminal gets only the warnings among them (a message that begins with "Warning"), each once,
// beside the player's own progress line and errors, so that thousands of lines of what the
// system does ("Loading file: ...") stay in the file.
#pragma once

#include <cstdio>
#include <set>
#include <string>

#include "values/Log.h"

class TerminalLog final : public LogLineSinkApi {
public:
    // The file's sink (null: none), not owned; the terminal's stream.
    TerminalLog(const LogLineSinkApi* file, std::FILE* terminal);

    void writeLine(const wchar_t* text) const override;

private:
    const LogLineSinkApi* file_;
    std::FILE* terminal_;
    // The warnings the terminal has had, so that one a device repeats at every show is read once.
    mutable std::set<std::wstring> said_;
};
