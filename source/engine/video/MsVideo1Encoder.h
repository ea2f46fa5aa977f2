// MsVideo1Encoder: one MS Video 1 encoder (FFmpeg's msvideo1) with its pixel conversion. It
// takes a frame's rows of 32-bit pixels as the pixmaps hold them (B, G, R and a byte it ignores),
// converts them to the RGB555 the encoder alone accepts, pads them with black to multiples of 4
// pixels (the encoder codes 4 x 4 blocks; a picture is never cropped) and codes them as a key
// frame. Key frames read nothing of the frames before them, so several encoders can share one
// stream's frames and give the packets one encoder would. Not thread-safe: one thread at a time
// drives an encoder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "maths/Common.h"

struct AVCodecContext;
struct AVCodecParameters;
struct AVFrame;
struct AVPacket;
struct SwsContext;

// An FFmpeg packet owned like any other object.
struct AVPacketDeleter {
    void operator()(AVPacket* packet) const;
};
using PacketPointer = std::unique_ptr<AVPacket, AVPacketDeleter>;
// A new empty packet; null when there is no memory for it.
PacketPointer NewPacket();

class MsVideo1Encoder {
public:
    // An encoder of width x height pictures (positive, their padded size checked by the caller)
    // at rate frames a second. Null, with the reason in error, when FFmpeg has no MS Video 1
    // encoder or no memory for it.
    static std::unique_ptr<MsVideo1Encoder> create(int32_t width, int32_t height, int32_t rate,
                                                   std::string& error);
    MsVideo1Encoder(const MsVideo1Encoder&) = delete;
    MsVideo1Encoder& operator=(const MsVideo1Encoder&) = delete;
    ~MsVideo1Encoder();

    // The padded size the stream is coded at.
    [[nodiscard]] int32_t codedWidth() const;
    [[nodiscard]] int32_t codedHeight() const;
    // The stream's parameters as a muxer records them; an FFmpeg error code when they cannot
    // be copied.
    [[nodiscard]] int copyParameters(AVCodecParameters* parameters) const;

    // Codes rows (pixels of four bytes, the top row first, width x height x 4 long) as the key
    // frame at index (its time in frames) into packet. 1, with the reason in error, when the
    // encoder fails; the encoder can go on with the next frame.
    Result encode(int32_t index, const uint8_t* rows, AVPacket* packet, std::string& error);

private:
    MsVideo1Encoder(int32_t width, int32_t height);
    Result open(int32_t rate, std::string& error);

    int32_t width_;
    int32_t height_;
    AVCodecContext* codec_ = nullptr;
    SwsContext* scaler_ = nullptr;
    AVFrame* frame_ = nullptr;
};

// Width or height rounded up to the multiple of 4 the encoder codes.
int32_t RoundUpTo4(int32_t n);
// The text of an FFmpeg error code.
std::string FfmpegErrorText(int code);
