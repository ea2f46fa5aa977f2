// ParseError: the process-wide record of the last failed read (message, excerpt, line), which
// callers query or write to the log. A successful read clears its flag.
#pragma once

#include <cstdint>

#include "maths/Common.h"

// Copies both texts, keeps the line (0-based) and sets the flag.
void setParseError(const wchar_t* message, const wchar_t* excerpt, int32_t line);
// Clears the flag only; the texts stay but are no longer handed out.
void clearParseError();
bool hasParseError();
// The line when the flag is set, else -1.
int32_t parseErrorLine();
// The message and the excerpt when the flag is set, else null.
const wchar_t* parseErrorMessage();
const wchar_t* parseErrorContext();
// Writes the message, the file name of the path, the line (from 1) and the excerpt to the log;
// 1, and nothing logged, when no error is recorded.
Result logParseError(const wchar_t* path);
