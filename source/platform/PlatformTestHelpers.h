// PlatformTestHelpers: scratch folders for the tests that write files. A scratch folder lies in
// the data directory (the runner's temporary copy), never in the checkout, and is removed with
// everything in it when the test ends, so a test passes whatever ran before it.
#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/Utf8WcsPath.h"

class TimingLog;

class ScratchFolder {
public:
    // DataDirectory()/unitTest/<name>, created empty.
    explicit ScratchFolder(const wchar_t* name);
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    // False when there is no data directory or the folder could not be made.
    [[nodiscard]] bool isReady() const { return ready_; }
    // The folder, and a name in it, as Utf8Wcs paths.
    [[nodiscard]] const wchar_t* path() const { return path_.c_str(); }
    [[nodiscard]] std::wstring join(const std::wstring& name) const;
    // The same as the system's byte paths.
    [[nodiscard]] std::string bytes(const std::wstring& name = std::wstring()) const;

private:
    std::wstring path_;
    bool ready_ = false;
};

// The whole file as bytes; empty when it cannot be read.
std::string FileBytes(const std::string& path);
// Everything written to the stream so far, read from its start (a std::tmpfile that code under
// test writes its messages to).
std::string StreamText(std::FILE* stream);
// Writes the bytes as the whole file, without going through the code under test.
bool WriteFileBytes(const std::string& path, const std::string& bytes);
// The bytes as one gzip member, as a show file may be saved; empty when they cannot be packed.
std::string GzippedBytes(const std::string& bytes);

// Files bigger than the limit cannot be written while it lives; the signal the system sends
// for it is ignored, so the write fails with an error instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit();
    [[nodiscard]] bool isActive() const { return active_; }

private:
    rlimit saved_{};
    sighandler_t oldHandler_ = SIG_DFL;
    bool active_ = false;
};

// Sends one of the process's standard descriptors into a file while it lives, so a test can read
// what was written to it, or keep a library's messages about the broken files a test hands it off
// the suite's output.
class DescriptorCapture {
public:
    DescriptorCapture(int descriptor, const std::string& path);
    DescriptorCapture(const DescriptorCapture&) = delete;
    DescriptorCapture& operator=(const DescriptorCapture&) = delete;
    ~DescriptorCapture() { stop(); }

    [[nodiscard]] bool isCapturing() const { return saved_ >= 0; }
    // Puts the descriptor back and gives what it received.
    std::string stop();

private:
    int descriptor_;
    std::string path_;
    int saved_ = -1;
};

// Sends standard output (the log's console) into a file while it lives, so a test can read what
// the console received.
class ConsoleCapture {
public:
    explicit ConsoleCapture(const std::string& path);
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;
    ~ConsoleCapture() { stop(); }

    [[nodiscard]] bool isCapturing() const { return output_.isCapturing(); }
    // Puts standard output back and gives what it received.
    std::string stop();

private:
    DescriptorCapture output_;
    // The log's console is on while standard output is captured, whatever the runner chose.
    bool consoleWasOn_ = true;
};

// The number of entries the log holds; leaves its cursor at the end.
int32_t TimingLogEntryCount(TimingLog& log);
