// PpmVideoWriter: frames as binary PPM images ("P6 <width> <height> 255\n" and R, G, B bytes
// from the top row down), one complete image per frame, one after another in a file or on
// standard output, for programs that read image sequences from a pipe.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/video/VideoWriterApi.h"

class PpmVideoWriter final : public VideoWriterApi {
public:
    // Frames smaller than this either way are refused.
    static constexpr int32_t kMinimumSide = 16;
    // The header text's capacity, its NUL included.
    static constexpr int32_t kHeaderCapacity = 128;

    PpmVideoWriter() = default;
    PpmVideoWriter(const PpmVideoWriter&) = delete;
    PpmVideoWriter& operator=(const PpmVideoWriter&) = delete;
    ~PpmVideoWriter() override;

    // Without a name the frames go to standard output. The rate is not used. 1 when already
    // open, when width or height is below kMinimumSide or the file cannot be created.
    Result open(const wchar_t* name, int32_t rate, int32_t width, int32_t height) override;
    // To a file, logs "Processing video frame: <index>" first. A write that fails closes the
    // writer and answers 1.
    Result writeFrame(int32_t index, const Pixmap& frame) override;
    // 1 when not open or when the file's last bytes could not be written.
    Result close() override;

private:
    // Closes the file (never standard output) and frees the frame buffer; false when the
    // file's buffered bytes could not be written.
    bool closeOutput();

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint8_t> frame_;
    char header_[kHeaderCapacity] = {};
    FILE* output_ = nullptr;
    bool open_ = false;
};

VideoWriterApi* NewPpmVideoWriter();
