// FileDescriptor: reading and writing whole buffers.
#include "platform/FileDescriptor.h"

#include <unistd.h>

#include <cerrno>

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        // Overwriting fd_ without closing it first would leak the descriptor held until now.
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

bool FileDescriptor::close() {
    if (fd_ < 0) return true;
    const int result = ::close(fd_);
    // Cleared even when the close failed, so the destructor cannot close a number since reused for
    // another file.
    fd_ = -1;
    return result == 0;
}

long FileDescriptor::readUpTo(void* bytes, size_t size) const {
    auto* at = static_cast<char*>(bytes);
    size_t done = 0;
    while (done < size) {
        // With size 10 and a first read of 4, the next asks for 6 bytes at offset 4.
        const ssize_t n = ::read(fd_, at + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<long>(done);
}

bool FileDescriptor::writeAll(const void* bytes, size_t size) const {
    const auto* at = static_cast<const char*>(bytes);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, at + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes counts as failure, since retrying it might never end.
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}
