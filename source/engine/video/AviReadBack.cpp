// AviReadBack: demuxing and decoding a written AVI file.
#include "engine/video/AviReadBack.h"

#include "engine/video/FfmpegMsVideo1.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

// The FFmpeg objects of one reading, freed whatever happens.
struct Reading {
    // Both pointers start null because FFmpeg's freeing functions accept null, so the constructor
    // may return at any stage and the destructor still frees just what was made.
    AVFormatContext* format = nullptr;
    AVCodecContext* decoder = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    Reading() = default;
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;
    ~Reading() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&decoder);
        avformat_close_input(&format);
    }
};

// Takes the lowest byte first, the order in which a tag is stored: 0x4356534D gives 4D 53 56 43,
// "MSVC".
std::string TagText(uint32_t tag) {
    std::string text;
    for (int shift = 0; shift < 32; shift += 8) text += static_cast<char>((tag >> shift) & 0xFF);
    return text;
}

}  // namespace

AviReadBack::AviReadBack(const std::string& path) {
    Reading reading;
    if (reading.packet == nullptr || reading.frame == nullptr ||
        avformat_open_input(&reading.format, path.c_str(), nullptr, nullptr) < 0 ||
        avformat_find_stream_info(reading.format, nullptr) < 0 || reading.format->nb_streams < 1) {
        return;
    }
    // Set before a decoder is sought: a file whose stream cannot be decoded still counts as open
    // and states its header fields, with no packets or frames counted.
    open_ = true;
    const AVStream* stream = reading.format->streams[0];
    const AVCodecParameters* parameters = stream->codecpar;
    codecName_ = avcodec_get_name(parameters->codec_id);
    codecTag_ = TagText(parameters->codec_tag);
    width_ = parameters->width;
    height_ = parameters->height;
    timeBaseNumerator_ = stream->time_base.num;
    timeBaseDenominator_ = stream->time_base.den;
    headerFrameCount_ = static_cast<int32_t>(stream->nb_frames);

    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    reading.decoder = codec == nullptr ? nullptr : avcodec_alloc_context3(codec);
    if (reading.decoder == nullptr ||
        avcodec_parameters_to_context(reading.decoder, parameters) < 0 ||
        avcodec_open2(reading.decoder, codec, nullptr) < 0) {
        return;
    }
    // A read error ends the loop just as the end of the file does, so a file cut short keeps what
    // was read before the cut.
    while (av_read_frame(reading.format, reading.packet) >= 0) {
        if (reading.packet->stream_index == 0) {
            // Counted before decoding, so packetCount() exceeds frameCount() when a packet gives
            // no picture.
            ++packetCount_;
            if ((reading.packet->flags & AV_PKT_FLAG_KEY) != 0) ++keyPacketCount_;
            if (avcodec_send_packet(reading.decoder, reading.packet) >= 0 &&
                avcodec_receive_frame(reading.decoder, reading.frame) >= 0) {
                frames_.push_back(Rgb555PixelsOf(*reading.frame));
            }
        }
        // Each packet read holds its own reference, to be dropped before the next read, also for
        // packets of other streams.
        av_packet_unref(reading.packet);
    }
}

uint32_t AviReadBack::rgb555At(int32_t frame, int32_t x, int32_t y) const {
    // 0xFFFF cannot be mistaken for a pixel, since Rgb555PixelsOf clears the top bit. With 32 x 32
    // frames, (31, 31) is entry 31 * 32 + 31 = 1023.
    if (frame < 0 || frame >= frameCount() || x < 0 || x >= width_ || y < 0 || y >= height_) {
        return 0xFFFF;
    }
    return frames_[static_cast<size_t>(frame)][static_cast<size_t>(y) * width_ + x];
}
