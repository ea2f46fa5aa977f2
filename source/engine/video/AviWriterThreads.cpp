// AviWriterThreads: the buffers of copied frames, the encoder threads and the writing thread.
#include "engine/video/AviWriterThreads.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <span>
#include <utility>

#include "engine/video/AviFile.h"

int32_t AviWriterThreads::defaultEncoderCount() {
    const auto hardware = static_cast<int64_t>(std::thread::hardware_concurrency());
    return static_cast<int32_t>(std::clamp<int64_t>(hardware - 1, 1, kDefaultEncoders));
}

AviWriterThreads::AviWriterThreads(std::unique_ptr<AviFile> file) : file_(std::move(file)) {}

std::unique_ptr<AviWriterThreads> AviWriterThreads::start(std::unique_ptr<AviFile> file,
                                                          int32_t encoders, std::string& error) {
    // Whatever was started before a failure is stopped, joined and finished by the destructor;
    // with no memory for the writer itself, the file's own destructor finishes the file.
    std::unique_ptr<AviWriterThreads> threads;
    const int32_t encoderCount = std::clamp(encoders, 1, kMaxEncoders);
    try {
        threads.reset(new AviWriterThreads(std::move(file)));
        threads->frames_.resize(static_cast<size_t>(encoderCount + kSpareFrames));
        for (size_t i = 0; i < threads->frames_.size(); ++i) {
            Frame& frame = threads->frames_[i];
            frame.pixels =
                std::make_unique<LitFrame>(threads->file_->width(), threads->file_->height());
            frame.coded.resize(threads->file_->encoder().maxFrameBytes());
            threads->free_.push_back(static_cast<int32_t>(i));
        }
        // Started last: the threads read every member above, which stays as it is.
        AviWriterThreads* shared = threads.get();
        for (int32_t i = 0; i < encoderCount; ++i) {
            threads->threads_.emplace_back([shared] { shared->code(); });
        }
        threads->threads_.emplace_back([shared] { shared->write(); });
    } catch (const std::exception& failure) {
        error = failure.what();
        return nullptr;
    }
    return threads;
}

AviWriterThreads::~AviWriterThreads() {
    finish();
}

LitFrame* AviWriterThreads::acquireFrame() {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [this] { return failed_ || stopping_ || !free_.empty(); });
    if (failed_ || stopping_) return nullptr;
    acquired_ = free_.back();
    free_.pop_back();
    return frames_[static_cast<size_t>(acquired_)].pixels.get();
}

void AviWriterThreads::queueFrame(int32_t index) {
    {
        std::lock_guard lock(mutex_);
        if (acquired_ < 0) return;
        // A frame after a failed one would only be dropped.
        if (failed_) {
            free_.push_back(acquired_);
            acquired_ = -1;
            return;
        }
        Frame& frame = frames_[static_cast<size_t>(acquired_)];
        frame.index = index;
        frame.isCoded = false;
        uncoded_.push_back(acquired_);
        unwritten_.push_back(acquired_);
        acquired_ = -1;
    }
    toCode_.notify_one();
}

void AviWriterThreads::discardFrame() {
    std::lock_guard lock(mutex_);
    if (acquired_ < 0) return;
    free_.push_back(acquired_);
    acquired_ = -1;
}

std::string AviWriterThreads::failure() const {
    std::lock_guard lock(mutex_);
    return failure_;
}

void AviWriterThreads::code() {
    const MsVideo1Encoder& encoder = file_->encoder();
    std::unique_lock lock(mutex_);
    for (;;) {
        toCode_.wait(lock, [this] { return stopping_ || !uncoded_.empty(); });
        if (uncoded_.empty()) return;
        const int32_t taken = uncoded_.front();
        uncoded_.pop_front();
        Frame& frame = frames_[static_cast<size_t>(taken)];
        // A taken frame is this thread's alone until it is marked coded, so the lock is not
        // held while it is coded.
        lock.unlock();
        const size_t codedBytes = encoder.encode(frame.pixels->pixels(), frame.coded.data());
        lock.lock();
        frame.codedBytes = codedBytes;
        frame.isCoded = true;
        if (taken == unwritten_.front()) toWrite_.notify_one();
    }
}

void AviWriterThreads::write() {
    std::unique_lock lock(mutex_);
    for (;;) {
        toWrite_.wait(lock, [this] {
            return unwritten_.empty() ? stopping_
                                      : frames_[static_cast<size_t>(unwritten_.front())].isCoded;
        });
        if (unwritten_.empty()) return;
        const int32_t oldest = unwritten_.front();
        Frame& frame = frames_[static_cast<size_t>(oldest)];
        // Once failed, the frames still in flight are only given back.
        if (!failed_) {
            // The file is this thread's alone, and so is the oldest frame once it is coded.
            lock.unlock();
            std::string reason;
            const Result result = file_->writeFrame(
                frame.index, std::span(frame.coded.data(), frame.codedBytes), reason);
            lock.lock();
            if (result != Ok) fail(reason);
        }
        unwritten_.pop_front();
        free_.push_back(oldest);
        freed_.notify_one();
    }
}

void AviWriterThreads::fail(const std::string& reason) {
    if (failed_) return;
    failed_ = true;
    failure_ = reason;
    // Frames after a lost one would only leave a gap in the video. The writing thread passes
    // over the dropped ones as if coded, and gives them back in their turn.
    for (const int32_t dropped : uncoded_) frames_[static_cast<size_t>(dropped)].isCoded = true;
    uncoded_.clear();
    freed_.notify_all();
}

Result AviWriterThreads::finish() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return finishResult_;
        stopping_ = true;
    }
    toCode_.notify_all();
    toWrite_.notify_all();
    freed_.notify_all();
    for (std::thread& thread : threads_) thread.join();
    // Every thread has ended: the file is the caller's alone now.
    std::string reason;
    const Result result = file_->finish(reason);
    std::lock_guard lock(mutex_);
    if (result != Ok) fail(reason);
    finishResult_ = failed_ ? 1 : Ok;
    return finishResult_;
}
