// AviWriterThread: the one thread that encodes and writes a recording's frames, so that the
// MS Video 1 encoder (tens of milliseconds a frame at 1280 x 720) runs beside the caller's
// rendering instead of inside it. The caller packs each frame into one of a few buffers and
// queues it; the thread hands queued frames to its AviFile in order and gives the buffers back.
// When every buffer is queued the caller waits, so memory stays bounded. The thread shares
// nothing with the caller but the buffers and this queue; it never logs: a failure's reason is
// handed back for the caller to report.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "maths/Common.h"

class AviFile;

class AviWriterThread {
public:
    // Frames in flight at once: one being packed, the others queued or being encoded.
    static constexpr int32_t kBufferCount = 4;

    // Takes over the open file and starts the thread. Throws what std::thread and the buffers'
    // allocation throw.
    explicit AviWriterThread(std::unique_ptr<AviFile> file);
    AviWriterThread(const AviWriterThread&) = delete;
    AviWriterThread& operator=(const AviWriterThread&) = delete;
    // Finishes when finish was not called.
    ~AviWriterThread();

    // A free buffer of the file's frame size for the next frame, once one is free; empty when
    // a frame already failed to be written (nothing is then held). Each buffer acquired is
    // either queued or discarded before the next is acquired.
    std::span<uint8_t> acquireFrame();
    // Queues the acquired buffer as the frame at index.
    void queueFrame(int32_t index);
    // Gives the acquired buffer back unwritten.
    void discardFrame();

    // Whether a frame failed to be written, and why.
    [[nodiscard]] bool failed() const;
    [[nodiscard]] std::string failure() const;

    // Writes every queued frame, stops the thread and finishes the file. 1, with the reason in
    // failure(), when a frame or the file's end failed to be written. Only the first call does
    // anything.
    Result finish();

private:
    struct QueuedFrame {
        int32_t index;
        int32_t buffer;
    };

    void run();

    std::unique_ptr<AviFile> file_;
    std::vector<std::vector<uint8_t>> buffers_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int32_t> free_;
    std::deque<QueuedFrame> queued_;
    int32_t acquired_ = -1;
    bool stopping_ = false;
    bool failed_ = false;
    bool finished_ = false;
    Result finishResult_ = Ok;
    std::string failure_;
    std::thread thread_;
};
