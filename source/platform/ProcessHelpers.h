// ProcessHelpers: small process-level services: the system's text for an error code, trimming
// the process's memory, its scheduling priority, and the busy flag that other parts consult.
#pragma once

#include <cstdint>

// Whether the system offers the calls that the helpers below make; the callers keep the test
// so that a system without them degrades to doing nothing.
bool IsNtFamily();

// The system's text for the error code (an errno value), in one process-wide buffer of 1,024
// units that the next call overwrites; empty when the system has no text for the code.
const wchar_t* FormatSystemMessage(int32_t errorCode);

// Logs "WINDOWS ERROR:", two blanks and the system's text for the calling thread's last error
// (errno): the line log readers look for whatever the platform.
void logWindowsError();

// Hands the memory that the process no longer uses back to the system.
void TrimWorkingSet();

// Sets the scheduling priority of the process: type 1 high, type 3 below normal, any other
// type normal. A non-zero result either way: 1 when it was set, else the error code (raising the
// priority needs privileges the process may not have).
int32_t SetProcessPriority(int32_t type);

// True while a modal operation runs; no operation of the system runs modally, so it stays false.
bool IsBusy();
