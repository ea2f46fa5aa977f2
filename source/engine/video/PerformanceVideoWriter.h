// PerformanceVideoWriter: writes nothing and measures how fast frames come: every 20th frame
// it logs the frame, the seconds since open and the frames per second so far.
#pragma once

#include <cstdint>

#include "engine/video/VideoWriterApi.h"
#include "platform/HiResTimer.h"

class PerformanceVideoWriter final : public VideoWriterApi {
public:
    // Frames between two log lines.
    static constexpr int32_t kLogInterval = 20;

    // Restarts the timer; always 0.
    Result open(const wchar_t* name, int32_t rate, int32_t width, int32_t height) override;
    // Logs "Processing video frame: <index>  seconds:<s> elapsed fps:<index / s>" when index is
    // a multiple of kLogInterval other than 0; always 0.
    Result writeFrame(int32_t index, const Pixmap& frame) override;
    // Always 0.
    Result close() override;

private:
    HiResTimer timer_;
};

VideoWriterApi* NewPerformanceVideoWriter();
