// Log: the process-wide diagnostic channel. Every message goes to the console (standard output).
#pragma once

// Writes one wide (UTF-16) text; most messages end in a line feed.
void LogWcs(const wchar_t* text);
