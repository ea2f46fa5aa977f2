// Win32VideoWriter: the AVI writer. Its file holds one MS Video 1 stream ("MSVC") at the
// opened rate, every frame a key frame, padded with black to multiples of 4 pixels; the
// encoding runs on a thread of its own (AviWriterThread), so writeFrame costs the caller about
// a copy of the frame. A write that fails is answered by the next writeFrame (or by close) and
// logged with its reason once; the file keeps what was written before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/VideoWriterApi.h"

class AviWriterThread;

class Win32VideoWriter final : public VideoWriterApi {
public:
    Win32VideoWriter();
    Win32VideoWriter(const Win32VideoWriter&) = delete;
    Win32VideoWriter& operator=(const Win32VideoWriter&) = delete;
    // Closes a file still open, so it gets its index.
    ~Win32VideoWriter() override;

    // 1 when a file is already open, name is null, the size or rate is not positive, or the
    // file cannot be created.
    Result open(const wchar_t* name, int32_t rate, int32_t width, int32_t height) override;
    // Logs "Processing video frame: <index>", packs the pixmap bottom row first as B, G, R and
    // queues it. 1 when not open, when index is not above the last frame's, when the pixmap is
    // not of the opened size, or when an earlier frame failed to be written.
    Result writeFrame(int32_t index, const Pixmap& frame) override;
    Result close() override;

private:
    void reportFailure();

    std::unique_ptr<AviWriterThread> writer_;
    std::wstring path_;
    int32_t lastIndex_ = -1;
    bool failureReported_ = false;
};

VideoWriterApi* NewWin32VideoWriter();
