// MsVideo1Encoder: the pixel conversion and the encoder of one coding thread.
#include "engine/video/MsVideo1Encoder.h"

#include <cerrno>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

void AVPacketDeleter::operator()(AVPacket* packet) const {
    av_packet_free(&packet);
}

PacketPointer NewPacket() {
    return PacketPointer(av_packet_alloc());
}

int32_t RoundUpTo4(int32_t n) {
    return (n + 3) & ~3;
}

std::string FfmpegErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

MsVideo1Encoder::MsVideo1Encoder(int32_t width, int32_t height) : width_(width), height_(height) {}

std::unique_ptr<MsVideo1Encoder> MsVideo1Encoder::create(int32_t width, int32_t height,
                                                         int32_t rate, std::string& error) {
    std::unique_ptr<MsVideo1Encoder> encoder(new MsVideo1Encoder(width, height));
    if (encoder->open(rate, error) != Ok) return nullptr;
    return encoder;
}

Result MsVideo1Encoder::open(int32_t rate, std::string& error) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MSVIDEO1);
    if (codec == nullptr) {
        error = "FFmpeg has no MS Video 1 encoder";
        return 1;
    }
    codec_ = avcodec_alloc_context3(codec);
    if (codec_ == nullptr) {
        error = FfmpegErrorText(AVERROR(ENOMEM));
        return 1;
    }
    codec_->width = codedWidth();
    codec_->height = codedHeight();
    codec_->pix_fmt = AV_PIX_FMT_RGB555LE;
    codec_->time_base = AVRational{1, rate};
    codec_->framerate = AVRational{rate, 1};
    // A key frame whenever at least keyint_min frames passed since the last: every frame.
    codec_->keyint_min = 0;
    // The encoder has no threads of its own; the frames are shared out between encoders.
    codec_->thread_count = 1;
    int code = avcodec_open2(codec_, codec, nullptr);
    if (code < 0) {
        error = FfmpegErrorText(code);
        return 1;
    }

    // Same size, so swscale copies pixels without filtering; fast bilinear keeps it from asking
    // for the chroma interpolation it lacks for RGB555 (and warning about it).
    scaler_ = sws_getContext(width_, height_, AV_PIX_FMT_BGR0, width_, height_, AV_PIX_FMT_RGB555LE,
                             SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
    frame_ = av_frame_alloc();
    if (scaler_ == nullptr || frame_ == nullptr) {
        error = FfmpegErrorText(AVERROR(ENOMEM));
        return 1;
    }
    frame_->format = AV_PIX_FMT_RGB555LE;
    frame_->width = codedWidth();
    frame_->height = codedHeight();
    code = av_frame_get_buffer(frame_, 0);
    if (code < 0) {
        error = FfmpegErrorText(code);
        return 1;
    }
    // The padding stays black: each frame's conversion writes the picture's own pixels only.
    std::memset(frame_->data[0], 0, static_cast<size_t>(frame_->linesize[0]) * codedHeight());
    return Ok;
}

MsVideo1Encoder::~MsVideo1Encoder() {
    av_frame_free(&frame_);
    sws_freeContext(scaler_);
    avcodec_free_context(&codec_);
}

int32_t MsVideo1Encoder::codedWidth() const {
    return RoundUpTo4(width_);
}

int32_t MsVideo1Encoder::codedHeight() const {
    return RoundUpTo4(height_);
}

int MsVideo1Encoder::copyParameters(AVCodecParameters* parameters) const {
    return avcodec_parameters_from_context(parameters, codec_);
}

Result MsVideo1Encoder::encode(int32_t index, const uint8_t* rows, AVPacket* packet,
                               std::string& error) {
    // Were the encoder to keep a reference to the last frame, this copies it, padding and all.
    int code = av_frame_make_writable(frame_);
    if (code < 0) {
        error = FfmpegErrorText(code);
        return 1;
    }
    const uint8_t* source[1] = {rows};
    const int sourceStride[1] = {width_ * static_cast<int>(sizeof(uint32_t))};
    sws_scale(scaler_, source, sourceStride, 0, height_, frame_->data, frame_->linesize);
    frame_->pts = index;
    code = avcodec_send_frame(codec_, frame_);
    // The encoder keeps no frame back: each frame sent gives its packet at once.
    if (code >= 0) code = avcodec_receive_packet(codec_, packet);
    if (code < 0) {
        error = FfmpegErrorText(code);
        return 1;
    }
    return Ok;
}
