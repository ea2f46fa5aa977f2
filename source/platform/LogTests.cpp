// Tests of the log: the stamped lines of a log file, reading it back, the process-wide log file
// under the data directory, and what the console receives.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "platform/DataDirectory.h"
#include "platform/LogFile.h"
#include "platform/Paths.h"
#include "platform/PlatformTestHelpers.h"
#include "platform/ProcessHelpers.h"
#include "values/Log.h"
#include "values/TextEncoding.h"

namespace {

// "YYYY/MM/DD hh:mm:ss  " (two blanks) at the start of every file line.
constexpr size_t kStampLength = 21;

bool IsStamp(const std::string& line) {
    constexpr char kShape[] = "dddd/dd/dd dd:dd:dd  ";
    if (line.size() < kStampLength) return false;
    for (size_t i = 0; i < kStampLength; ++i) {
        const bool digit = line[i] >= '0' && line[i] <= '9';
        if (kShape[i] == 'd' ? !digit : line[i] != kShape[i]) return false;
    }
    return true;
}

// The file's lines (CR LF ends) without their stamps; an empty list when a line has no stamp.
std::string Messages(const std::string& bytes) {
    std::string messages;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) return "no line end";
        const std::string line = bytes.substr(start, end - start);
        if (!IsStamp(line)) return "no stamp";
        messages += line.substr(kStampLength) + "|";
        start = end + 2;
    }
    return messages;
}

std::string ReadLogText() {
    char* text = ReadLogFile();
    std::string copy = text != nullptr ? text : "null";
    FreeChars(&text);
    return copy;
}

}  // namespace

struct LogFixture : TestFixture {};

TEST_F(Log, EachMessageIsOneStampedUtf8Line) {
    ScratchFolder scratch(L"logfile");
    CHECK(scratch.isReady());
    LogFile file;
    CHECK_EQUAL(0, file.open(scratch.join(L"log.txt").c_str()));
    file.writeLine(L"");
    file.writeLine(L"first line\nsecond line\n");
    file.writeLine(L"carriage\rreturn\tand tab\n");
    file.writeLine(L"caf\xE9 \x4E00 \xD83D\xDE00\n");
    const std::wstring long600(600, L'x');
    file.writeLine(long600.c_str());
    const std::string bytes = FileBytes(scratch.bytes(L"log.txt"));
    CHECK_EQUAL(("first linesecond line|carriage\rreturn\tand tab|"
                 "caf\xC3\xA9 \xE4\xB8\x80 \xF0\x9F\x98\x80|" +
                 std::string(511, 'x') + "|")
                    .c_str(),
                Messages(bytes).c_str());

    // Read back, the line ends are line feeds again; a CR inside a line stays.
    char* text = NewCharsFromLogFile(file.path());
    CHECK(text != nullptr);
    const std::string read = text;
    FreeChars(&text);
    CHECK_EQUAL(bytes.size() - 4, read.size());
    CHECK(read.find("carriage\rreturn") != std::string::npos);
    CHECK(read.find("\r\n") == std::string::npos);
}

TEST_F(Log, AFileBeingWrittenIsNotOpenedTwice) {
    ScratchFolder scratch(L"logtwice");
    CHECK(scratch.isReady());
    const std::wstring path = scratch.join(L"log.txt");
    LogFile first;
    CHECK_EQUAL(0, first.open(path.c_str()));
    first.writeLine(L"kept\n");
    LogFile second;
    CHECK_EQUAL(1, second.open(path.c_str()));
    CHECK_EQUAL(false, second.isOpen());
    CHECK_EQUAL(0, std::wcslen(second.path()));
    CHECK_EQUAL("kept|", Messages(FileBytes(scratch.bytes(L"log.txt"))).c_str());
    CHECK_EQUAL(1, first.open(scratch.join(L"missing/log.txt").c_str()));
    CHECK_EQUAL(1, first.open(L"\xFF"));

    char* text = NewCharsFromLogFile(scratch.join(L"missing.txt").c_str());
    CHECK_EQUAL("", text);
    FreeChars(&text);
}

// The log file is opened once per process; whichever test opens it first, it lies in the log
// folder, which is made when missing, and carries every later message.
TEST_F(Log, TheRunsLogFileIsUnderTheDataDirectory) {
    wchar_t folder[kDataDirectoryCapacity];
    CHECK_EQUAL(false, JoinPath(folder, kDataDirectoryCapacity, DataDirectory(), L"log"));
    OpenLogFile();
    OpenLogFile();
    CHECK(IsDirectory(folder));
    const std::string marker = "log marker " + std::to_string(std::rand());
    wchar_t* wide = NewByteWcsFromChars(marker.c_str(), static_cast<int32_t>(marker.size()));
    LogWcs(wide);
    FreeWcs(&wide);
    LogWcs(L"second\nhalf\n");
    const std::string text = ReadLogText();
    CHECK(text.find("  " + marker + "\n") != std::string::npos);
    CHECK(text.find("  secondhalf\n") != std::string::npos);
}

TEST_F(Log, TheConsoleGetsWholeMessagesUpToItsLimit) {
    ScratchFolder scratch(L"console");
    CHECK(scratch.isReady());
    ConsoleCapture console(scratch.bytes(L"console.txt"));
    CHECK(console.isCapturing());
    const std::wstring long600(600, L'y');
    LogWcs(long600.c_str());
    const std::wstring long70000(70000, L'z');
    LogWcs(long70000.c_str());
    LogWcs(L"\x4E00\n");
    const std::string received = console.stop();
    CHECK_EQUAL((std::string(600, 'y') + std::string(65335, 'z') + "\xE4\xB8\x80\n").c_str(),
                received.c_str());
}

// With the console off (as the self-test runner runs), a message reaches the log file alone;
// turned on again, the console takes the next one.
TEST_F(Log, AConsoleTurnedOffLeavesMessagesToTheLogFile) {
    ScratchFolder scratch(L"console-off");
    CHECK(scratch.isReady());
    OpenLogFile();
    ConsoleCapture console(scratch.bytes(L"console.txt"));
    CHECK(console.isCapturing());
    SetLogConsole(false);
    LogWcs(L"kept in the file\n");
    SetLogConsole(true);
    LogWcs(L"on the console\n");
    CHECK_EQUAL("on the console\n", console.stop().c_str());
    CHECK(ReadLogText().find("  kept in the file\n") != std::string::npos);
}

TEST_F(Log, NumbersAndSystemErrors) {
    ScratchFolder scratch(L"numbers");
    CHECK(scratch.isReady());
    ConsoleCapture console(scratch.bytes(L"console.txt"));
    CHECK(console.isCapturing());
    LogInt(-5);
    LogWcs(L"|");
    LogHex(255);
    LogWcs(L"|");
    LogHex(-1);
    LogWcs(L"|");
    LogDouble(1.5);
    LogWcs(L"|");
    LogDouble(1e20);
    LogWcs(L"|");
    LogInt(-2147483647 - 1);
    LogWcs(L"|");
    errno = ENOENT;
    logWindowsError();
    errno = 123456789;
    logWindowsError();
    CHECK_EQUAL(
        "-5|0xFF|0xFFFFFFFF|1.500000||-2147483648|"
        "WINDOWS ERROR:  No such file or directory\n"
        "WINDOWS ERROR:    \n",
        console.stop().c_str());
}
