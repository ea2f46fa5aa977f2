// FfmpegMsVideo1: FFmpeg's MS Video 1 encoder and decoder, which the tests and benchmarks hold
// our coder to: the encoder is the reference for its quality and speed, the decoder the judge
// of what it writes (a player built on FFmpeg shows what that decoder shows). Recordings use
// neither. Both work on RGB555 pictures of the coded size, top row first. Not thread-safe: one
// thread at a time drives each.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "maths/Common.h"

struct AVCodec;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;

// The FFmpeg objects of one codec at work: its context, opened on the size with the RGB555
// pixels of the 16-bit variant, a frame and a packet.
struct FfmpegCodec {
    AVCodecContext* context = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;

    FfmpegCodec() = default;
    FfmpegCodec(const FfmpegCodec&) = delete;
    FfmpegCodec& operator=(const FfmpegCodec&) = delete;
    ~FfmpegCodec();

    // 1, with the reason in error, when there is no codec or no memory for it.
    Result open(const AVCodec* codec, int32_t width, int32_t height, std::string& error);
};

// A decoded frame's RGB555 values, row after row, bit 15 (which the decoder may keep) cleared.
std::vector<uint16_t> Rgb555PixelsOf(const AVFrame& frame);

// The picture our coder codes: every pixel's RGB555 value, padded with black to multiples of 4
// pixels on the right and at the bottom.
std::vector<uint16_t> NewRgb555Picture(const uint32_t* pixels, int32_t width, int32_t height);

class FfmpegMsVideo1Encoder {
public:
    // An encoder of pictures of width x height (multiples of 4); null, with the reason in error,
    // when FFmpeg has no MS Video 1 encoder or refuses the size.
    static std::unique_ptr<FfmpegMsVideo1Encoder> create(int32_t width, int32_t height,
                                                         std::string& error);

    // Codes the picture (width x height values) as a key frame into coded; 1, with the reason in
    // error, when the encoder fails.
    Result encode(const uint16_t* picture, std::vector<uint8_t>& coded, std::string& error);

private:
    FfmpegMsVideo1Encoder(int32_t width, int32_t height);

    int32_t width_;
    int32_t height_;
    int64_t frames_ = 0;
    FfmpegCodec codec_;
};

class FfmpegMsVideo1Decoder {
public:
    // A decoder of frames of width x height (multiples of 4); null, with the reason in error,
    // when FFmpeg has none.
    static std::unique_ptr<FfmpegMsVideo1Decoder> create(int32_t width, int32_t height,
                                                         std::string& error);

    // Decodes one coded frame into picture (width x height values, as Rgb555PixelsOf gives
    // them); 1, with the reason in error, when the decoder refuses it.
    Result decode(std::span<const uint8_t> coded, std::vector<uint16_t>& picture,
                  std::string& error);

private:
    FfmpegMsVideo1Decoder() = default;

    FfmpegCodec codec_;
};
