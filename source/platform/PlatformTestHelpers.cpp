// PlatformTestHelpers: scratch folders and raw file access for the platform tests.
#include "platform/PlatformTestHelpers.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/Compression.h"
#include "platform/DataDirectory.h"
#include "platform/TimingLog.h"
#include "values/Log.h"

// Gives tests temporary surroundings that destructors undo: a folder under the data directory, a
// lowered file size limit, a standard descriptor turned into a file. Constructors record whether
// they succeeded, so a test asks isReady(), isActive() or isCapturing() before relying on one.
// ConsoleCapture works through DescriptorCapture, which reads its file back with FileBytes. Limit,
// signal handler and descriptors belong to the whole process, so overlapping guards must end in
// reverse order.
ScratchFolder::ScratchFolder(const wchar_t* name) {
    const std::wstring directory = DataDirectory();
    if (directory.empty()) return;
    path_ = directory + L"/unitTest/" + name + L"-" + std::to_wstring(getpid());
    std::error_code error;
    // Process ids are reused, so a killed run may have left this folder; create_directories
    // returns false for an existing one.
    std::filesystem::remove_all(bytes(), error);
    ready_ = std::filesystem::create_directories(bytes(), error);
}

ScratchFolder::~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(bytes(), error);
}

std::wstring ScratchFolder::join(const std::wstring& name) const {
    return name.empty() ? path_ : path_ + L"/" + name;
}

std::string ScratchFolder::bytes(const std::wstring& name) const {
    return BytesFromUtf8Wcs(join(name));
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit drops; the hard one stays, so the destructor can raise it again without
    // privileges.
    limit.rlim_cur = bytes;
    active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit() {
    // The limit goes back before the handler, so SIGXFSZ stays ignored while the low limit holds.
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, oldHandler_);
}

std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string StreamText(std::FILE* stream) {
    std::string text;
    std::fflush(stream);
    std::rewind(stream);
    // An int keeps byte 0xFF (255) apart from EOF.
    for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream)) text += static_cast<char>(c);
    return text;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error shows in fail() only afterwards.
    file.close();
    return !file.fail();
}

DescriptorCapture::DescriptorCapture(int descriptor, const std::string& path)
    : descriptor_(descriptor), path_(path) {
    // What the streams hold already belongs where the descriptor went before.
    std::fflush(nullptr);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0) return;
    saved_ = dup(descriptor);
    if (saved_ >= 0 && dup2(file, descriptor) < 0) {
        // With saved_ back at -1, isCapturing() is false and stop() does nothing.
        close(saved_);
        saved_ = -1;
    }
    close(file);
}

std::string DescriptorCapture::stop() {
    if (saved_ < 0) return {};
    // Buffered text must reach the file before the descriptor is switched back.
    std::fflush(nullptr);
    dup2(saved_, descriptor_);
    close(saved_);
    saved_ = -1;
    return FileBytes(path_);
}

ConsoleCapture::ConsoleCapture(const std::string& path)
    : output_(STDOUT_FILENO, path), consoleWasOn_(LogConsoleIsOn()) {
    if (output_.isCapturing()) SetLogConsole(true);
}

std::string ConsoleCapture::stop() {
    if (!output_.isCapturing()) return {};
    SetLogConsole(consoleWasOn_);
    return output_.stop();
}

int32_t TimingLogEntryCount(TimingLog& log) {
    log.resetCursor();
    Symbol* name = nullptr;
    int32_t lane = 0;
    int32_t color = 0;
    float end = 0.0f;
    float duration = 0.0f;
    int32_t count = 0;
    while (log.nextEntry(&name, &lane, &color, &end, &duration) == Ok) ++count;
    return count;
}

std::string GzippedBytes(const std::string& bytes) {
    std::string packed(GzipBound(static_cast<uint32_t>(bytes.size())), '\0');
    auto size = static_cast<uint32_t>(packed.size());
    // size goes in as the capacity and comes out as the packed length.
    if (GzipBuffer(packed.data(), &size, bytes.data(), static_cast<uint32_t>(bytes.size())) != 0) {
        return {};
    }
    packed.resize(size);
    return packed;
}
