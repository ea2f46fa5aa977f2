// FfmpegMsVideo1: the RGB555 picture of a frame, and FFmpeg's MS Video 1 encoder and decoder.
#include "engine/video/FfmpegMsVideo1.h"

#include <cerrno>
#include <cstring>

#include "engine/video/FfmpegError.h"
#include "engine/video/MsVideo1Encoder.h"
#include "engine/video/Rgb555.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

// Each of these takes null, so a codec whose open failed half way is destroyed like any other.
FfmpegCodec::~FfmpegCodec() {
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&context);
}

// Serves the encoder and the decoder alike. On failure, whatever was allocated stays in the
// members for the destructor to free.
Result FfmpegCodec::open(const AVCodec* codec, int32_t width, int32_t height, std::string& error) {
    if (codec == nullptr) {
        error = "FFmpeg has no MS Video 1 codec";
        return 1;
    }
    context = avcodec_alloc_context3(codec);
    frame = av_frame_alloc();
    packet = av_packet_alloc();
    if (context == nullptr || frame == nullptr || packet == nullptr) {
        error = FfmpegErrorText(AVERROR(ENOMEM));
        return 1;
    }
    context->width = width;
    context->height = height;
    context->pix_fmt = AV_PIX_FMT_RGB555LE;
    // The decoder reads the 8-bit (palette) variant unless told the stream has 16 bits a pixel.
    context->bits_per_coded_sample = 16;
    context->time_base = AVRational{1, 20};
    // A key frame whenever at least keyint_min frames passed since the last: every frame.
    context->keyint_min = 0;
    // With one thread no frame-threading delay can arise; encode and decode both expect the output
    // of each input at once.
    context->thread_count = 1;
    const int code = avcodec_open2(context, codec, nullptr);
    if (code < 0) {
        error = FfmpegErrorText(code);
        return 1;
    }
    return Ok;
}

// Copies the picture into rows without gaps. A frame 30 pixels wide may have a linesize above 60
// bytes, yet its second row starts at entry 30 of the result.
std::vector<uint16_t> Rgb555PixelsOf(const AVFrame& frame) {
    std::vector<uint16_t> pixels(static_cast<size_t>(frame.width) * frame.height);
    for (int y = 0; y < frame.height; ++y) {
        // The offset is signed because FFmpeg allows a negative linesize, for pictures stored
        // bottom row first.
        const uint8_t* row = frame.data[0] + static_cast<ptrdiff_t>(y) * frame.linesize[0];
        for (int x = 0; x < frame.width; ++x) {
            uint16_t value = 0;
            // Copying the two bytes asks nothing of the row's alignment.
            std::memcpy(&value, row + 2 * x, 2);
            // The top bit carries no colour in RGB555; clearing it keeps values within 0 to
            // 0x7FFF, so pictures compare by colour alone.
            pixels[static_cast<size_t>(y) * frame.width + x] = value & 0x7FFF;
        }
    }
    return pixels;
}

// The picture is zeroed at the padded size first, so the added columns and rows stay black: 30 x
// 17 pixels give 32 x 20, 640 entries.
std::vector<uint16_t> NewRgb555Picture(const uint32_t* pixels, int32_t width, int32_t height) {
    const int32_t codedWidth = RoundUpTo4(width);
    std::vector<uint16_t> picture(static_cast<size_t>(codedWidth) * RoundUpTo4(height), 0);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // The two row lengths differ when width is padded: at width 30, pixel 30 of the source
            // begins the second row and lands at entry 32.
            picture[static_cast<size_t>(y) * codedWidth + x] =
                static_cast<uint16_t>(Rgb555FromPixel(pixels[static_cast<size_t>(y) * width + x]));
        }
    }
    return picture;
}

FfmpegMsVideo1Encoder::FfmpegMsVideo1Encoder(int32_t width, int32_t height)
    : width_(width), height_(height) {}

// The size given here is also the row length and row count that encode reads, so for a picture
// from NewRgb555Picture it is the padded size.
std::unique_ptr<FfmpegMsVideo1Encoder> FfmpegMsVideo1Encoder::create(int32_t width, int32_t height,
                                                                     std::string& error) {
    std::unique_ptr<FfmpegMsVideo1Encoder> encoder(new FfmpegMsVideo1Encoder(width, height));
    FfmpegCodec& codec = encoder->codec_;
    if (codec.open(avcodec_find_encoder(AV_CODEC_ID_MSVIDEO1), width, height, error) != Ok) {
        return nullptr;
    }
    // av_frame_get_buffer works out the buffer from these three fields, so they are set before it.
    codec.frame->format = AV_PIX_FMT_RGB555LE;
    codec.frame->width = width;
    codec.frame->height = height;
    const int code = av_frame_get_buffer(codec.frame, 0);
    if (code < 0) {
        error = FfmpegErrorText(code);
        return nullptr;
    }
    return encoder;
}

Result FfmpegMsVideo1Encoder::encode(const uint16_t* picture, std::vector<uint8_t>& coded,
                                     std::string& error) {
    AVFrame* frame = codec_.frame;
    // Were the encoder to keep a reference to the last frame, this copies it.
    int code = av_frame_make_writable(frame);
    if (code < 0) {
        error = FfmpegErrorText(code);
        return 1;
    }
    // Copied row by row, since the picture's rows are packed while the frame's may end in
    // alignment bytes.
    for (int32_t y = 0; y < height_; ++y) {
        std::memcpy(frame->data[0] + static_cast<ptrdiff_t>(y) * frame->linesize[0],
                    picture + static_cast<size_t>(y) * width_, static_cast<size_t>(width_) * 2);
    }
    // Each frame gets a timestamp one above the last, as encoders expect rising ones.
    frame->pts = frames_++;
    code = avcodec_send_frame(codec_.context, frame);
    // The encoder keeps no frame back: each frame sent gives its packet at once.
    if (code >= 0) code = avcodec_receive_packet(codec_.context, codec_.packet);
    if (code < 0) {
        error = FfmpegErrorText(code);
        return 1;
    }
    // The bytes are copied out, replacing what coded held, before the packet's reference is
    // dropped.
    coded.assign(codec_.packet->data, codec_.packet->data + codec_.packet->size);
    av_packet_unref(codec_.packet);
    return Ok;
}

std::unique_ptr<FfmpegMsVideo1Decoder> FfmpegMsVideo1Decoder::create(int32_t width, int32_t height,
                                                                     std::string& error) {
    std::unique_ptr<FfmpegMsVideo1Decoder> decoder(new FfmpegMsVideo1Decoder());
    if (decoder->codec_.open(avcodec_find_decoder(AV_CODEC_ID_MSVIDEO1), width, height, error) !=
        Ok) {
        return nullptr;
    }
    return decoder;
}

// Gives the picture at the decoded frame's own size; on failure picture is left as it was.
Result FfmpegMsVideo1Decoder::decode(std::span<const uint8_t> coded, std::vector<uint16_t>& picture,
                                     std::string& error) {
    AVPacket* packet = codec_.packet;
    AVFrame* frame = codec_.frame;
    // The code is copied into a packet because av_new_packet adds the padding past the end that
    // FFmpeg's decoders may read, which a plain span does not promise.
    int code = av_new_packet(packet, static_cast<int>(coded.size()));
    if (code < 0) {
        error = FfmpegErrorText(code);
        return 1;
    }
    std::memcpy(packet->data, coded.data(), coded.size());
    packet->flags |= AV_PKT_FLAG_KEY;
    code = avcodec_send_packet(codec_.context, packet);
    // The decoder holds its own reference to what it accepted, so the packet is released here,
    // before the result is looked at, and no failure leaves it filled.
    av_packet_unref(packet);
    if (code >= 0) code = avcodec_receive_frame(codec_.context, frame);
    if (code < 0) {
        error = FfmpegErrorText(code);
        return 1;
    }
    picture = Rgb555PixelsOf(*frame);
    av_frame_unref(frame);
    return Ok;
}
