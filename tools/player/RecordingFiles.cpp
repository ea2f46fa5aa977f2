// RecordingFiles: the files' state before the recording, and their removal after a failure.
#include "RecordingFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

RecordingFiles::RecordingFiles(const std::vector<std::string>& paths) {
    for (const std::string& name : paths) {
        if (name.empty()) continue;
        File file;
        file.path = name;
        std::error_code error;
        file.existed = fs::exists(file.path, error);
        if (file.existed) {
            file.written = fs::last_write_time(file.path, error);
            file.size = fs::file_size(file.path, error);
        }
        // Opened as the writer will open it, but neither emptied nor written.
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            problem_ = "cannot write " + name + ": " + std::strerror(errno);
            // The files opened before it are as a recording that failed leaves them.
            discard();
            return;
        }
        close(fd);
        files_.push_back(file);
    }
}

void RecordingFiles::discard() const {
    for (const File& file : files_) {
        std::error_code error;
        const bool changed = !file.existed ||
                             fs::last_write_time(file.path, error) != file.written ||
                             fs::file_size(file.path, error) != file.size;
        if (changed) fs::remove(file.path, error);
    }
}
