// AudioLog: the audio layer's lines in the system log. Its texts hold file paths, which are
// UTF-8 bytes, so they are decoded before they reach the log's wide text.
#pragma once

#include <string>

// Logs the UTF-8 text as one message; bytes that are not UTF-8 are logged one unit each.
void LogAudioLine(const std::string& text);
