// Win32VideoWriter: the AVI writer. Its file holds one MS Video 1 stream ("MSVC") at the opened
// rate, every frame a key frame, padded with black to multiples of 4 pixels; the frames are coded
// on encoder threads and written on a thread of their own (AviWriterThreads), so writeFrame costs
// the caller about a copy of the frame's lit pixels while the encoders keep up. A write that fails
// is answered by the next writeFrame (or by close) and logged with its reason once; the file keeps
// what was written before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/video/VideoWriterApi.h"

class AviWriterThreads;

class Win32VideoWriter final : public VideoWriterApi {
public:
    // As many encoder threads as the machine can spare, up to AviWriterThreads::kDefaultEncoders.
    Win32VideoWriter();
    // The given number of encoder threads (taken into 1 to AviWriterThreads::kMaxEncoders).
    // However many there are, the file holds the same frames.
    explicit Win32VideoWriter(int32_t encoders);
    Win32VideoWriter(const Win32VideoWriter&) = delete;
    Win32VideoWriter& operator=(const Win32VideoWriter&) = delete;
    // Closes a file still open, so it gets its index.
    ~Win32VideoWriter() override;

    // 1 when a file is already open, name is null, the size or rate is not positive, or the
    // file cannot be created.
    Result open(const wchar_t* name, int32_t rate, int32_t width, int32_t height) override;
    // Logs "Processing video frame: <index>", copies the pixmap's lit pixels (LitFrame) and
    // queues them; the encoder threads convert and code them. 1 when not open, when index is not
    // above the last frame's, when the pixmap is not of the opened size, or when an earlier frame
    // failed to be written.
    Result writeFrame(int32_t index, const Pixmap& frame) override;
    Result close() override;

private:
    void reportFailure();

    std::unique_ptr<AviWriterThreads> writer_;
    int32_t encoders_;
    std::wstring path_;
    int32_t lastIndex_ = -1;
    bool failureReported_ = false;
};

VideoWriterApi* NewWin32VideoWriter();
