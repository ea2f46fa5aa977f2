// LogFile: one run's log file. Each message becomes one line: the local time, two blanks and the
// message without its line feeds, ended by CR LF, written as UTF-8 and handed to the system before
// the call returns, so that a crash loses nothing already logged.
#pragma once

#include <cstdint>

#include "maths/Common.h"
#include "platform/FileDescriptor.h"
#include "values/Log.h"

class LogFile : public LogLineSinkApi {
public:
    // Log paths hold at most this many units, their NUL included.
    static constexpr int32_t kPathCapacity = 2000;
    // A file line carries at most this many units of its message.
    static constexpr size_t kMaxLineUnits = 511;

    LogFile() = default;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Creates or empties the file at the path (a Utf8Wcs) and keeps it open for writing. 1 when
    // it cannot be opened, or when another process is writing to it (its lines are not lost).
    Result open(const wchar_t* path);
    [[nodiscard]] bool isOpen() const { return fd_.isOpen(); }
    // The path of the open file; empty when none was opened.
    [[nodiscard]] const wchar_t* path() const { return path_; }

    // One line for the message; nothing for an empty message.
    void writeLine(const wchar_t* text) const override;

private:
    FileDescriptor fd_;
    wchar_t path_[kPathCapacity] = {};
};

// The text of the log file at the path with its CR LF line ends read back as LF: a new byte text
// the caller frees with FreeChars; an empty text when the file cannot be read.
char* NewCharsFromLogFile(const wchar_t* path);

// Creates this run's log file, "log/log_%Y%m%d_%H%M%S.txt" under the data directory (creating
// the log folder when it is missing), and sends every later message to it; only the first call
// does anything. When the file cannot be made the log goes on without it.
void OpenLogFile();

// The run's log file's text as it was logged (line ends as LF), a new byte text the caller frees
// with FreeChars; an empty text when no log file is open or it cannot be read.
char* ReadLogFile();
