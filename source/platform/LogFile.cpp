// LogFile: writing stamped lines and reading the file back.
#include "platform/LogFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <string>
#include <utility>

#include "platform/DataDirectory.h"
#include "platform/SystemPath.h"
#include "values/TextAllocation.h"
#include "values/TextEncoding.h"

namespace {

// Set by the first OpenLogFile, whether or not the file could be made.
bool logOpened = false;
LogFile theLogFile;

// Without it a missing log folder would silently turn the log file off for the whole run.
void CreateFolder(const wchar_t* path) {
    std::string bytes;
    if (!SystemPathFromUtf8Wcs(path, bytes)) return;
    mkdir(bytes.c_str(), 0777);
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[64];
    const size_t length = std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S ", &local);
    return std::string(stamp, length);
}

// Every call is one file line: the message's own line feeds are dropped.
std::wstring LineText(const wchar_t* text) {
    std::wstring line;
    for (const wchar_t* at = text; *at != 0 && line.size() < LogFile::kMaxLineUnits; ++at) {
        if (*at != L'\n') line += *at;
    }
    return line;
}

}  // namespace

Result LogFile::open(const wchar_t* path) {
    std::string bytes;
    if (!SystemPathFromUtf8Wcs(path, bytes)) return 1;
    if (std::wcslen(path) >= static_cast<size_t>(kPathCapacity)) return 1;
    FileDescriptor file(::open(bytes.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
    if (!file.isOpen()) return 1;
    // Other writers are kept out, as they would be by a file opened without write sharing; the
    // file is emptied only once it is ours.
    if (flock(file.get(), LOCK_EX | LOCK_NB) != 0 || ftruncate(file.get(), 0) != 0) return 1;
    fd_ = std::move(file);
    std::wcscpy(path_, path);
    return Ok;
}

void LogFile::writeLine(const wchar_t* text) const {
    if (!fd_.isOpen() || text == nullptr || text[0] == 0) return;
    const std::wstring message = LineText(text);
    char* utf8 = nullptr;
    if (NewMultiByteFromUtf16Wcs(message.c_str(), static_cast<int32_t>(message.size()), &utf8,
                                 CodePageUtf8) != Ok) {
        return;
    }
    std::string line = TimeStamp();
    line += ' ';
    line += utf8;
    line += "\r\n";
    FreeChars(&utf8);
    (void)fd_.writeAll(line.data(), line.size());
}

char* NewCharsFromLogFile(const wchar_t* path) {
    std::string bytes;
    FileDescriptor file;
    if (path != nullptr && path[0] != 0 && SystemPathFromUtf8Wcs(path, bytes)) {
        file = FileDescriptor(::open(bytes.c_str(), O_RDONLY | O_CLOEXEC));
    }
    struct stat status {};
    if (!file.isOpen() || fstat(file.get(), &status) != 0 || status.st_size < 0) {
        return NewCharsFromBinaryData("", 0);
    }
    const auto size = static_cast<size_t>(status.st_size);
    CharsOwner text(NewTextBuffer<char>(static_cast<int64_t>(size) + 1));
    if (text == nullptr) return NewCharsFromBinaryData("", 0);
    const long read = file.readUpTo(text.get(), size);
    const size_t length = read > 0 ? static_cast<size_t>(read) : 0;
    // CR LF back to LF, as the lines were logged.
    size_t kept = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == '\r' && i + 1 < length && text[i + 1] == '\n') continue;
        text[kept++] = text[i];
    }
    text[kept] = 0;
    return text.release();
}

void OpenLogFile() {
    if (logOpened) return;
    logOpened = true;
    // An empty data directory would put the log folder at the root of the file system.
    const wchar_t* directory = DataDirectory();
    if (directory == nullptr || directory[0] == 0) return;
    wchar_t folder[kDataDirectoryCapacity];
    if (JoinPath(folder, kDataDirectoryCapacity, directory, L"log")) return;
    CreateFolder(folder);
    char name[64];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const size_t length = std::strftime(name, sizeof name, "log_%Y%m%d_%H%M%S.txt", &local);
    if (length == 0) return;
    wchar_t* wideName = NewByteWcsFromChars(name, static_cast<int32_t>(length));
    wchar_t path[kDataDirectoryCapacity];
    const bool tooLong = JoinPath(path, kDataDirectoryCapacity, folder, wideName);
    FreeWcs(&wideName);
    if (tooLong) return;
    if (theLogFile.open(path) == Ok) SetLogLineSink(&theLogFile);
}

char* ReadLogFile() {
    return NewCharsFromLogFile(theLogFile.path());
}
