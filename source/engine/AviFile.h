// AviFile: one AVI file holding a single MS Video 1 stream ("MSVC"), written through FFmpeg's
// muxer and encoder. Every frame is a key frame; past 1 GB the muxer goes on in OpenDML
// segments with their index. The encoder codes 4 x 4 blocks of RGB555 pixels, so frames are
// padded with black to multiples of 4 on the right and at the bottom, never cropped. Each
// frame is on disk once writeFrame returns, and a file whose writing stopped part way (a full
// disk, a process that ended) still reads up to its last whole frame. Not thread-safe: one
// thread at a time drives a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "maths/Common.h"
#include "platform/FileDescriptor.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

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

    // The bytes of one frame's rows as writeFrame takes them: width x height x 3.
    [[nodiscard]] size_t frameBytes() const;
    // The stream's size: width and height rounded up to multiples of 4.
    [[nodiscard]] int32_t codedWidth() const;
    [[nodiscard]] int32_t codedHeight() const;

    // Encodes rows (B, G, R bytes, the bottom row first, frameBytes long) as the frame at index,
    // which must be above the last one written. 1, with the reason in error, when the frame
    // cannot be encoded or written or the file is gone; the file takes no frame after that.
    Result writeFrame(int32_t index, const uint8_t* rows, std::string& error);
    // Writes the index and the final header and closes the file; 1, with the reason in error,
    // when that or any frame before failed. Only the first call does anything.
    Result finish(std::string& error);

private:
    AviFile(int32_t width, int32_t height);
    Result open(const std::string& path, int32_t rate, std::string& error);
    Result writePackets(std::string& error);
    Result checkOutput(std::string& error);

    FileDescriptor file_;
    int32_t width_;
    int32_t height_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    SwsContext* scaler_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    bool headerWritten_ = false;
    bool failed_ = false;
    bool finished_ = false;
    int32_t lastIndex_ = -1;
};
