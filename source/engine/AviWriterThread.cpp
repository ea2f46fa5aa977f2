// AviWriterThread: the queue of packed frames and the thread that writes them.
#include "engine/AviWriterThread.h"

#include <utility>

#include "engine/AviFile.h"

AviWriterThread::AviWriterThread(std::unique_ptr<AviFile> file) : file_(std::move(file)) {
    buffers_.resize(kBufferCount);
    for (int32_t i = 0; i < kBufferCount; ++i) {
        buffers_[static_cast<size_t>(i)].resize(file_->frameBytes());
        free_.push_back(i);
    }
    // Started last: the thread reads every member above.
    thread_ = std::thread([this] { run(); });
}

AviWriterThread::~AviWriterThread() {
    finish();
}

std::span<uint8_t> AviWriterThread::acquireFrame() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return failed_ || !free_.empty(); });
    if (failed_ || stopping_) return {};
    acquired_ = free_.back();
    free_.pop_back();
    return buffers_[static_cast<size_t>(acquired_)];
}

void AviWriterThread::queueFrame(int32_t index) {
    {
        std::lock_guard lock(mutex_);
        if (acquired_ < 0) return;
        queued_.push_back({index, acquired_});
        acquired_ = -1;
    }
    changed_.notify_all();
}

void AviWriterThread::discardFrame() {
    std::lock_guard lock(mutex_);
    if (acquired_ < 0) return;
    free_.push_back(acquired_);
    acquired_ = -1;
}

bool AviWriterThread::failed() const {
    std::lock_guard lock(mutex_);
    return failed_;
}

std::string AviWriterThread::failure() const {
    std::lock_guard lock(mutex_);
    return failure_;
}

void AviWriterThread::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (queued_.empty()) return;
        const QueuedFrame frame = queued_.front();
        queued_.pop_front();
        // The buffer is the thread's alone until it is given back, so the lock is not held
        // while the frame is encoded.
        lock.unlock();
        std::string reason;
        const Result result = file_->writeFrame(
            frame.index, buffers_[static_cast<size_t>(frame.buffer)].data(), reason);
        lock.lock();
        free_.push_back(frame.buffer);
        if (result != Ok && !failed_) {
            failed_ = true;
            failure_ = reason;
            // Frames after a lost one would only leave a gap in the video.
            for (const QueuedFrame& dropped : queued_) free_.push_back(dropped.buffer);
            queued_.clear();
        }
        changed_.notify_all();
    }
}

Result AviWriterThread::finish() {
    {
        std::lock_guard lock(mutex_);
        if (finished_) return finishResult_;
        finished_ = true;
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
    // The thread has ended: the file is the caller's alone now.
    std::string reason;
    const Result result = file_->finish(reason);
    std::lock_guard lock(mutex_);
    if (result != Ok && !failed_) {
        failed_ = true;
        failure_ = reason;
    }
    finishResult_ = failed_ ? 1 : Ok;
    return finishResult_;
}
