// AviWriterThreads: the threads that code and write a recording's frames, so that coding runs
// beside the caller's rendering instead of inside it. The caller copies each frame into one of a
// fixed set of buffers (LitFrames) and queues it; encoder threads take queued frames in turn and
// code them at the same time with the file's encoder, since every frame is a key frame that depends
// on no other; one writing thread hands the coded frames to the AviFile strictly in the order they
// were queued and gives their buffers back. The buffers come back in that order too, so when every
// one is in use the caller waits for the oldest frame to be written, and memory stays bounded. A
// frame that fails to be written stops the file there: the frames before it are in the file,
// those after it are dropped, and its reason is kept for the caller to report (no thread logs).
// Every thread has ended once finish returns.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/video/LitFrame.h"
#include "maths/Common.h"

class AviFile;

class AviWriterThreads {
public:
    // More encoder threads than this would mostly add memory: a recording's own thread renders,
    // copies and waits for the oldest frame, and few machines have more cores to give.
    static constexpr int32_t kMaxEncoders = 16;
    // Frames in flight beyond one per encoder: one being copied, others queued or coded and
    // waiting for an older frame to be written.
    static constexpr int32_t kSpareFrames = 3;

    // The encoder threads a file gets unless told otherwise. A frame codes in about a
    // millisecond or less, about what it takes to draw: past this many threads the caller's copy
    // and the writing thread bound the rate, and more threads' buffers only crowd the caches the
    // drawing uses.
    static constexpr int32_t kDefaultEncoders = 4;

    // The machine's hardware threads but one (left to the caller), 1 to kDefaultEncoders.
    static int32_t defaultEncoderCount();

    // Takes over the open file and starts encoder threads (taken into 1 to kMaxEncoders) and
    // the writing thread. Null, with the reason in error, when a buffer or a thread cannot be
    // had; the file is then finished without frames.
    static std::unique_ptr<AviWriterThreads> start(std::unique_ptr<AviFile> file, int32_t encoders,
                                                   std::string& error);
    AviWriterThreads(const AviWriterThreads&) = delete;
    AviWriterThreads& operator=(const AviWriterThreads&) = delete;
    // Finishes when finish was not called.
    ~AviWriterThreads();

    // A free buffer of the file's frame size for the next frame's pixels, once one is free;
    // null when a frame already failed to be written (nothing is then held). Each buffer
    // acquired is either queued or discarded before the next is acquired.
    LitFrame* acquireFrame();
    // Queues the acquired buffer as the frame at index.
    void queueFrame(int32_t index);
    // Gives the acquired buffer back unwritten.
    void discardFrame();

    // Why a frame failed to be written.
    [[nodiscard]] std::string failure() const;

    // Codes and writes every queued frame, stops the threads and finishes the file. 1, with the
    // reason in failure(), when a frame or the file's end failed to be written. Only the first
    // call does anything.
    Result finish();

private:
    // One buffer of pixels and its frame's code.
    struct Frame {
        std::unique_ptr<LitFrame> pixels;
        std::vector<uint8_t> coded;
        size_t codedBytes = 0;
        int32_t index = 0;
        bool isCoded = false;
    };

    explicit AviWriterThreads(std::unique_ptr<AviFile> file);
    void code();
    void write();
    // Under the lock: keeps the first failure and drops the frames no encoder took yet.
    void fail(const std::string& reason);

    std::unique_ptr<AviFile> file_;
    std::vector<Frame> frames_;
    mutable std::mutex mutex_;
    // Signals frames to code (or the end) to the encoders, a coded oldest frame (or the end) to
    // the writing thread, and a free buffer (or a failure) to the caller.
    std::condition_variable toCode_;
    std::condition_variable toWrite_;
    std::condition_variable freed_;
    std::vector<int32_t> free_;
    // Queued frames no encoder has taken yet, and every queued frame not yet written, both
    // oldest first.
    std::deque<int32_t> uncoded_;
    std::deque<int32_t> unwritten_;
    int32_t acquired_ = -1;
    // Set by the first finish alone: the threads end, and later calls return finishResult_.
    bool stopping_ = false;
    bool failed_ = false;
    Result finishResult_ = Ok;
    std::string failure_;
    std::vector<std::thread> threads_;
};
