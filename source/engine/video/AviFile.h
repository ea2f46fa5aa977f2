// AviFile: one AVI file holding a single MS Video 1 stream ("MSVC"), written through FFmpeg's
// muxer. Its frames are coded by the file's MsVideo1Encoder (on as many threads as drive it),
// every frame a key frame, padded with black to multiples of 4 pixels; past 1 GB the muxer goes
// on in OpenDML segments with their index. Each frame is on disk once writeFrame returns, and a
// file whose writing stopped part way (a full disk, a process that ended) still reads up to its
// last whole frame. Not thread-safe: one thread at a time drives a file.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/video/MsVideo1Encoder.h"
#include "maths/Common.h"
#include "platform/FileDescriptor.h"

struct AVFormatContext;
struct AVPacket;

class AviFile {
public:
    // Creates (or empties) the file at path, in the system's bytes, and writes its header for
    // frames of width x height at rate frames a second. Null, with the reason in error, when
    // the file cannot be made or the size or rate is not positive.
    static std::unique_ptr<AviFile> create(const std::string& path, int32_t rate, int32_t width,
                                           int32_t height, std::string& error);
    AviFile(const AviFile&) = delete;
    AviFile& operator=(const AviFile&) = delete;
    // Finishes a file that was not finished.
    ~AviFile();

    // The size of the frames.
    [[nodiscard]] int32_t width() const { return width_; }
    [[nodiscard]] int32_t height() const { return height_; }
    // The encoder of the file's frames; any thread may code with it at once.
    [[nodiscard]] const MsVideo1Encoder& encoder() const { return encoder_; }

    // Writes the frame at index, above the last one written, as the encoder coded it. 1, with
    // the reason in error, when the frame cannot be written or the file is gone; the file takes
    // no frame after that.
    Result writeFrame(int64_t index, std::span<const uint8_t> coded, std::string& error);
    // Writes the index and the final header and closes the file; 1, with the reason in error,
    // when that or any frame before failed. Only the first call does anything.
    Result finish(std::string& error);

private:
    AviFile(int32_t rate, int32_t width, int32_t height);
    Result open(const std::string& path, std::string& error);
    Result checkOutput(std::string& error);

    FileDescriptor file_;
    int32_t rate_;
    int32_t width_;
    int32_t height_;
    MsVideo1Encoder encoder_;
    AVFormatContext* format_ = nullptr;
    AVPacket* packet_ = nullptr;
    bool headerWritten_ = false;
    bool failed_ = false;
    bool finished_ = false;
    int64_t lastIndex_ = -1;
};
