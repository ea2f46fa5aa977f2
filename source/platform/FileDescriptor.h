// FileDescriptor: an open POSIX file descriptor that closes itself, with the whole-buffer reads
// and writes that file loading and saving need (short transfers and interrupted calls retried).
#pragma once

#include <cstddef>

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    ~FileDescriptor() { close(); }

    [[nodiscard]] int get() const { return fd_; }
    [[nodiscard]] bool isOpen() const { return fd_ >= 0; }
    // Closes now; false (errno set) when the system reports that the data may not have been
    // written. Closing a closed descriptor does nothing and succeeds.
    bool close();

    // Up to size bytes, stopping early only at the end of the file; the count read, or -1.
    [[nodiscard]] long readUpTo(void* bytes, size_t size) const;
    [[nodiscard]] bool writeAll(const void* bytes, size_t size) const;

private:
    int fd_;
};
