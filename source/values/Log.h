// Log: the process-wide diagnostic channel. Every message goes to the console (standard output)
// while the console is on, as it is unless a program turns it off, and to the line sink that the platform installs once the run's log file is open, so that every
// layer can log without knowing where the file lives.
#pragma once

#include <cstdint>

// Where logged messages go besides the console: one call per message.
class LogLineSinkApi {
public:
    virtual ~LogLineSinkApi() = default;
    virtual void writeLine(const wchar_t* text) const = 0;
};

// Writes one wide (UTF-16) text to every sink; most messages end in a line feed.
void LogWcs(const wchar_t* text);

// Installs the sink that takes every later message (null: the console alone). The sink is not
// owned and must outlive its installation.
void SetLogLineSink(const LogLineSinkApi* sink);
// The installed sink, so that one installed for a while can give its place back.
const LogLineSinkApi* InstalledLogLineSink();

// Turns the console's copy of every later message on or off; the line sink still takes them. The
// self-test runner turns it off, so that the messages its tests provoke on purpose stay in the
// run's log file, out of the list of results.
void SetLogConsole(bool on);
bool LogConsoleIsOn();

// Log the value as "0x%X", "%f" or "%d"; a text longer than 19 characters is not logged.
void LogHex(int32_t value);
void LogDouble(double value);
void LogInt(int32_t value);
