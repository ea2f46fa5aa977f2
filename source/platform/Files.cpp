// Files: whole files through POSIX descriptors, saved through a temporary file and a rename.
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <limits>
#include <string>

#include "platform/Compression.h"
#include "platform/FileDescriptor.h"
#include "platform/ProcessHelpers.h"
#include "platform/SystemPath.h"
#include "values/Log.h"
#include "values/TextAllocation.h"
#include "values/TextEncoding.h"
#include "values/Utf8Checks.h"

namespace {

// A log line is cut where a 512-character buffer would cut it.
constexpr size_t kLogLineUnits = 511;
// Deflate codes at best 258 bytes in 2 bits, so gzip data never inflates to more than 1,032
// times its size; a trailer that states more is corrupt and must not size an allocation.
constexpr uint64_t kMaxInflateRatio = 1032;
// Temporary names tried before a save gives up (each taken name means another save is running).
constexpr int kTemporaryNameAttempts = 100;

constexpr wchar_t kCannotLoad[] = L"Cannot load file: ";
constexpr wchar_t kCannotSave[] = L"Cannot save file: ";
constexpr wchar_t kCannotSize[] = L"Cannot size file: ";
constexpr wchar_t kCannotRemove[] = L"Cannot remove file: ";
constexpr wchar_t kNotUtf8[] = L"the path is no UTF-8 text";
constexpr wchar_t kOutOfMemory[] = L"out of memory";

void LogPathLine(const wchar_t* what, const wchar_t* path, const wchar_t* detail) {
    std::wstring line = what;
    line += path;
    if (detail != nullptr) {
        line += L" (";
        line += detail;
        line += L")";
    }
    if (line.size() > kLogLineUnits - 1) line.resize(kLogLineUnits - 1);
    line += L"\n";
    LogWcs(line.c_str());
}

// Logs the failure with the system's text for errno.
void LogSystemFailure(const wchar_t* what, const wchar_t* path) {
    const int32_t error = errno;
    LogPathLine(what, path, FormatSystemMessage(error));
}

bool NarrowPath(const wchar_t* what, const wchar_t* path, std::string& bytes) {
    if (SystemPathFromUtf8Wcs(path, bytes)) return true;
    LogPathLine(what, path, kNotUtf8);
    return false;
}

// Opens a regular file below 2 GiB for reading and gives its size; logs why when it cannot.
Result OpenRegularFile(const wchar_t* what, const wchar_t* path, FileDescriptor& file,
                       int32_t& size) {
    std::string bytes;
    if (!NarrowPath(what, path, bytes)) return 1;
    FileDescriptor opened(open(bytes.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (!opened.isOpen() || fstat(opened.get(), &status) != 0) {
        LogSystemFailure(what, path);
        return 1;
    }
    if (!S_ISREG(status.st_mode)) {
        LogPathLine(what, path, L"no regular file");
        return 1;
    }
    if (status.st_size > std::numeric_limits<int32_t>::max()) {
        LogPathLine(what, path, L"2 GiB or more");
        return 1;
    }
    file = std::move(opened);
    size = static_cast<int32_t>(status.st_size);
    return Ok;
}

// A file beside the target that is removed again unless it was renamed over the target.
class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!path_.empty()) unlink(path_.c_str());
    }

    // Creates a new, empty file named after the target; false (errno set) when it cannot.
    bool create(const std::string& target) {
        static unsigned serial = 0;
        for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
            std::string name =
                target + ".~" + std::to_string(getpid()) + "-" + std::to_string(serial++);
            file_ =
                FileDescriptor(open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            if (file_.isOpen()) {
                path_ = std::move(name);
                return true;
            }
            if (errno != EEXIST) return false;
        }
        return false;
    }
    [[nodiscard]] const FileDescriptor& file() const { return file_; }

    // Flushes the bytes to the disk and puts the file in the target's place.
    bool replace(const std::string& target) {
        struct stat existing {};
        // The saved file keeps the permissions of the one it replaces.
        if (stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
            fchmod(file_.get(), existing.st_mode & 07777);
        }
        if (fsync(file_.get()) != 0 || !file_.close()) return false;
        if (rename(path_.c_str(), target.c_str()) != 0) return false;
        path_.clear();
        return true;
    }

private:
    std::string path_;
    FileDescriptor file_;
};

// The gzip trailer's size field: the inflated size modulo 2^32, little-endian.
uint32_t StatedInflatedSize(const char* bytes, int32_t size) {
    const auto* trailer = reinterpret_cast<const unsigned char*>(bytes + size - 4);
    return static_cast<uint32_t>(trailer[0]) | static_cast<uint32_t>(trailer[1]) << 8 |
           static_cast<uint32_t>(trailer[2]) << 16 | static_cast<uint32_t>(trailer[3]) << 24;
}

// Inflates gzip data to exactly the size its trailer states; false for corrupt data.
bool Inflate(const char* bytes, int32_t size, CharsOwner& inflated, uint32_t& inflatedSize) {
    const uint32_t stated = StatedInflatedSize(bytes, size);
    const uint64_t largest = std::min<uint64_t>(std::numeric_limits<int32_t>::max(),
                                                static_cast<uint64_t>(size) * kMaxInflateRatio);
    if (stated > largest) return false;
    // One byte at least: zlib refuses a null output pointer even for empty data.
    CharsOwner output(NewTextBuffer<char>(std::max<int64_t>(stated, 1)));
    if (output == nullptr) return false;
    uint32_t produced = stated;
    if (GunzipBuffer(output.get(), &produced, bytes, static_cast<uint32_t>(size)) != Ok ||
        produced != stated) {
        return false;
    }
    inflated = std::move(output);
    inflatedSize = produced;
    return true;
}

}  // namespace

Result LoadBinaryFile(char** outBytes, int32_t* outSize, const wchar_t* path) {
    if (outBytes == nullptr || outSize == nullptr || path == nullptr) return 1;
    LogPathLine(L"Loading file: ", path, nullptr);
    FileDescriptor file;
    int32_t size = 0;
    if (OpenRegularFile(kCannotLoad, path, file, size) != Ok) return 1;
    if (size == 0) {
        *outBytes = nullptr;
        *outSize = 0;
        return Ok;
    }
    CharsOwner bytes(NewTextBuffer<char>(size));
    if (bytes == nullptr) {
        LogPathLine(kCannotLoad, path, kOutOfMemory);
        return 1;
    }
    const long read = file.readUpTo(bytes.get(), static_cast<size_t>(size));
    if (read < 0) {
        LogSystemFailure(kCannotLoad, path);
        return 1;
    }
    if (read != size) {
        LogPathLine(kCannotLoad, path, L"the file ended early");
        return 1;
    }
    *outBytes = bytes.release();
    *outSize = size;
    return Ok;
}

Result FileSizeFromPath(int32_t* outSize, const wchar_t* path) {
    if (outSize == nullptr || path == nullptr) return 1;
    FileDescriptor file;
    int32_t size = 0;
    if (OpenRegularFile(kCannotSize, path, file, size) != Ok) return 1;
    *outSize = size;
    return Ok;
}

Result SaveBinaryFile(const void* bytes, int32_t size, const wchar_t* path) {
    if (path == nullptr || size < 0 || (size > 0 && bytes == nullptr)) return 1;
    std::string target;
    if (!NarrowPath(kCannotSave, path, target)) return 1;
    TemporaryFile temporary;
    if (!temporary.create(target) || !temporary.file().writeAll(bytes, static_cast<size_t>(size)) ||
        !temporary.replace(target)) {
        LogSystemFailure(kCannotSave, path);
        return 1;
    }
    return Ok;
}

bool CanAppendToFile(const wchar_t* path) {
    std::string bytes;
    if (!SystemPathFromUtf8Wcs(path, bytes)) return false;
    const FileDescriptor file(open(bytes.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
    return file.isOpen();
}

Result SaveCharsAsTextFile(const char* text, const wchar_t* path) {
    if (text == nullptr || path == nullptr) return 1;
    const size_t length = std::strlen(text);
    if (length == 0) return SaveBinaryFile(nullptr, 0, path);
    if (length > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return 1;
    char* crLf = nullptr;
    int32_t crLfLength = 0;
    if (NewCrLfCharsFromChars(&crLf, &crLfLength, text, static_cast<int32_t>(length)) != Ok) {
        LogPathLine(kCannotSave, path, kOutOfMemory);
        return 1;
    }
    const Result result = SaveBinaryFile(crLf, crLfLength, path);
    FreeChars(&crLf);
    return result;
}

// Writing only the low byte of a wider character would save another text than the caller's
// and report success.
Result SaveTextFile(const wchar_t* text, const wchar_t* path) {
    if (text == nullptr || path == nullptr) return 1;
    const size_t length = std::wcslen(text);
    if (std::any_of(text, text + length, [](wchar_t c) { return c < 0 || c > 0xFF; })) {
        LogPathLine(kCannotSave, path, L"the text holds characters above U+00FF");
        return 1;
    }
    // The text ends at its first NUL, so its bytes make a byte text of the same length.
    const std::string bytes(text, text + length);
    return SaveCharsAsTextFile(bytes.c_str(), path);
}

Result LoadTextFileWcsOrChars(wchar_t** wideOut, char** bytesOut, const wchar_t* path) {
    if (wideOut == nullptr && bytesOut == nullptr) return 1;
    char* data = nullptr;
    int32_t size = 0;
    if (LoadBinaryFile(&data, &size, path) != Ok) return 1;
    const CharsOwner loaded(data);
    if (size > 0) return NewTextFromBinaryData(wideOut, bytesOut, data, size);
    if (wideOut != nullptr) {
        wchar_t* empty = NewTextBuffer<wchar_t>(1);
        if (empty == nullptr) return 1;
        empty[0] = 0;
        *wideOut = empty;
        return Ok;
    }
    char* empty = NewCharsFromBinaryData("", 0);
    if (empty == nullptr) return 1;
    *bytesOut = empty;
    return Ok;
}

wchar_t* LoadTextFile(const wchar_t* path) {
    wchar_t* text = nullptr;
    if (LoadTextFileWcsOrChars(&text, nullptr, path) != Ok) return nullptr;
    return text;
}

Result LoadBinaryFileOptionallyCompressed(char** outBytes, int32_t* outSize, const wchar_t* path) {
    if (outBytes == nullptr || outSize == nullptr) return 1;
    char* data = nullptr;
    int32_t size = 0;
    if (LoadBinaryFile(&data, &size, path) != Ok) return 1;
    CharsOwner loaded(data);
    if (!IsGzipData(data, size)) {
        *outBytes = loaded.release();
        *outSize = size;
        return Ok;
    }
    if (InflateGzipData(outBytes, outSize, data, size) != Ok) {
        LogPathLine(kCannotLoad, path, L"corrupt gzip data");
        return 1;
    }
    return Ok;
}

bool IsGzipData(const char* bytes, int32_t size) {
    return bytes != nullptr && size > 6 && static_cast<unsigned char>(bytes[0]) == 0x1F &&
           static_cast<unsigned char>(bytes[1]) == 0x8B &&
           static_cast<unsigned char>(bytes[2]) == 0x08;
}

Result InflateGzipData(char** outBytes, int32_t* outSize, const char* bytes, int32_t size) {
    if (outBytes == nullptr || outSize == nullptr || !IsGzipData(bytes, size)) return 1;
    CharsOwner inflated;
    uint32_t inflatedSize = 0;
    if (!Inflate(bytes, size, inflated, inflatedSize)) return 1;
    *outBytes = inflatedSize > 0 ? inflated.release() : nullptr;
    *outSize = static_cast<int32_t>(inflatedSize);
    return Ok;
}

void FreeCharBuffer(char** buffer) {
    if (buffer == nullptr) return;
    delete[] * buffer;
    *buffer = nullptr;
}

Result RemoveFile(const wchar_t* path) {
    if (path == nullptr || !IsNtFamily()) return 1;
    std::string bytes;
    if (!NarrowPath(kCannotRemove, path, bytes)) return 1;
    if (unlink(bytes.c_str()) != 0) {
        LogSystemFailure(kCannotRemove, path);
        return 1;
    }
    return Ok;
}
