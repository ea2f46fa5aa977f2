// Log: the process-wide diagnostic channel. Every message goes to the console (standard output)
// and, once OpenLogFile has run, to this run's log file under the data directory, one stamped
// line per message.
#pragma once

#include <cstdint>

// Writes one wide (UTF-16) text to every sink; most messages end in a line feed.
void LogWcs(const wchar_t* text);

// Creates this run's log file, "log/log_%Y%m%d_%H%M%S.txt" under the data directory (creating
// the log folder when it is missing); only the first call does anything. When the file cannot be
// made the log goes on without it.
void OpenLogFile();

// The log file's text as it was logged (line ends as LF), a new byte text the caller frees with
// FreeChars; an empty text when no log file is open or it cannot be read.
char* ReadLogFile();

// Log the value as "0x%X", "%f" or "%d"; a text longer than 19 characters is not logged.
void LogHex(int32_t value);
void LogDouble(double value);
void LogInt(int32_t value);

// Logs "WINDOWS ERROR:", two blanks and the system's text for the calling thread's last error
// (errno): the line log readers look for whatever the platform.
void logWindowsError();
