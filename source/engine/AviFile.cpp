// AviFile: the muxer and the encoder over a file descriptor of our own, so that every byte's
// fate is known: a write the system refuses stops the file with its reason.
#include "engine/AviFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace {

// The muxer's write buffer; each frame is flushed through it to the file.
constexpr int kIoBufferBytes = 64 * 1024;

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

int ErrnoCode() {
    return AVERROR(errno != 0 ? errno : EIO);
}

// The AVIO callbacks over the descriptor; FFmpeg keeps the first error and writes nothing after
// it.
int WriteToFile(void* opaque, uint8_t* bytes, int size) {
    errno = 0;
    if (!static_cast<FileDescriptor*>(opaque)->writeAll(bytes, static_cast<size_t>(size))) {
        return ErrnoCode();
    }
    return size;
}

int64_t SeekInFile(void* opaque, int64_t offset, int whence) {
    const int fd = static_cast<FileDescriptor*>(opaque)->get();
    if ((whence & AVSEEK_SIZE) != 0) {
        struct stat status {};
        if (fstat(fd, &status) != 0) return ErrnoCode();
        return status.st_size;
    }
    const off_t at = lseek(fd, offset, whence & ~AVSEEK_FORCE);
    return at < 0 ? ErrnoCode() : at;
}

int32_t RoundUpTo4(int32_t n) {
    return (n + 3) & ~3;
}

}  // namespace

AviFile::AviFile(int32_t width, int32_t height) : width_(width), height_(height) {}

std::unique_ptr<AviFile> AviFile::create(const std::string& path, int32_t rate, int32_t width,
                                         int32_t height, std::string& error) {
    if (rate <= 0 || width <= 0 || height <= 0 || width > INT32_MAX - 3 || height > INT32_MAX - 3 ||
        av_image_check_size(static_cast<unsigned>(RoundUpTo4(width)),
                            static_cast<unsigned>(RoundUpTo4(height)), 0, nullptr) < 0) {
        error = "no video can have that size or rate";
        return nullptr;
    }
    std::unique_ptr<AviFile> file(new AviFile(width, height));
    if (file->open(path, rate, error) != Ok) return nullptr;
    return file;
}

Result AviFile::open(const std::string& path, int32_t rate, std::string& error) {
    file_ = FileDescriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!file_.isOpen()) {
        error = std::strerror(errno);
        return 1;
    }
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MSVIDEO1);
    if (encoder == nullptr ||
        avformat_alloc_output_context2(&format_, nullptr, "avi", nullptr) < 0) {
        error = "FFmpeg has no MS Video 1 encoder or AVI muxer";
        return 1;
    }
    codec_ = avcodec_alloc_context3(encoder);
    if (codec_ == nullptr) {
        error = ErrorText(AVERROR(ENOMEM));
        return 1;
    }
    codec_->width = codedWidth();
    codec_->height = codedHeight();
    codec_->pix_fmt = AV_PIX_FMT_RGB555LE;
    codec_->time_base = AVRational{1, rate};
    codec_->framerate = AVRational{rate, 1};
    // A key frame whenever at least keyint_min frames passed since the last: every frame.
    codec_->keyint_min = 0;
    codec_->thread_count = 1;
    int code = avcodec_open2(codec_, encoder, nullptr);
    AVStream* stream = code < 0 ? nullptr : avformat_new_stream(format_, nullptr);
    if (stream == nullptr) {
        error = ErrorText(code < 0 ? code : AVERROR(ENOMEM));
        return 1;
    }
    stream->time_base = codec_->time_base;
    code = avcodec_parameters_from_context(stream->codecpar, codec_);
    stream->codecpar->codec_tag = MKTAG('M', 'S', 'V', 'C');

    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
    format_->pb = buffer == nullptr ? nullptr
                                    : avio_alloc_context(buffer, kIoBufferBytes, 1, &file_, nullptr,
                                                         WriteToFile, SeekInFile);
    if (format_->pb == nullptr) av_free(buffer);
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (code < 0 || format_->pb == nullptr) {
        error = ErrorText(code < 0 ? code : AVERROR(ENOMEM));
        return 1;
    }
    code = avformat_write_header(format_, nullptr);
    if (code < 0) {
        error = ErrorText(code);
        return 1;
    }
    headerWritten_ = true;
    if (checkOutput(error) != Ok) return 1;

    // Same size, so swscale copies pixels without filtering; fast bilinear keeps it from asking
    // for the chroma interpolation it lacks for RGB555 (and warning about it).
    scaler_ = sws_getContext(width_, height_, AV_PIX_FMT_BGR24, width_, height_,
                             AV_PIX_FMT_RGB555LE, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (scaler_ == nullptr || frame_ == nullptr || packet_ == nullptr) {
        error = ErrorText(AVERROR(ENOMEM));
        return 1;
    }
    frame_->format = AV_PIX_FMT_RGB555LE;
    frame_->width = codedWidth();
    frame_->height = codedHeight();
    code = av_frame_get_buffer(frame_, 0);
    if (code < 0) {
        error = ErrorText(code);
        return 1;
    }
    // The padding stays black: each frame's conversion writes the picture's own pixels only.
    std::memset(frame_->data[0], 0, static_cast<size_t>(frame_->linesize[0]) * codedHeight());
    return Ok;
}

AviFile::~AviFile() {
    std::string ignored;
    if (headerWritten_) finish(ignored);
    av_packet_free(&packet_);
    av_frame_free(&frame_);
    sws_freeContext(scaler_);
    avcodec_free_context(&codec_);
    if (format_ != nullptr && format_->pb != nullptr) {
        av_freep(&format_->pb->buffer);
        avio_context_free(&format_->pb);
    }
    avformat_free_context(format_);
}

size_t AviFile::frameBytes() const {
    return static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3;
}

int32_t AviFile::codedWidth() const {
    return RoundUpTo4(width_);
}

int32_t AviFile::codedHeight() const {
    return RoundUpTo4(height_);
}

Result AviFile::writeFrame(int32_t index, const uint8_t* rows, std::string& error) {
    if (failed_ || finished_ || !headerWritten_) {
        error = "the file is closed";
        return 1;
    }
    if (index <= lastIndex_) {
        error =
            "frame " + std::to_string(index) + " comes after frame " + std::to_string(lastIndex_);
        return 1;
    }
    int code = av_frame_make_writable(frame_);
    if (code < 0) {
        failed_ = true;
        error = ErrorText(code);
        return 1;
    }
    // The rows are stored bottom-up; a negative stride hands them to swscale top row first.
    const int rowBytes = width_ * 3;
    const uint8_t* source[1] = {rows + static_cast<size_t>(height_ - 1) * rowBytes};
    const int sourceStride[1] = {-rowBytes};
    sws_scale(scaler_, source, sourceStride, 0, height_, frame_->data, frame_->linesize);
    frame_->pts = index;
    code = avcodec_send_frame(codec_, frame_);
    if (code < 0) {
        failed_ = true;
        error = ErrorText(code);
        return 1;
    }
    lastIndex_ = index;
    return writePackets(error);
}

// Hands every packet the encoder has ready to the muxer and the file.
Result AviFile::writePackets(std::string& error) {
    for (;;) {
        int code = avcodec_receive_packet(codec_, packet_);
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) break;
        if (code >= 0) {
            packet_->stream_index = 0;
            av_packet_rescale_ts(packet_, codec_->time_base, format_->streams[0]->time_base);
            code = av_write_frame(format_, packet_);
            av_packet_unref(packet_);
        }
        if (code < 0) {
            failed_ = true;
            error = ErrorText(code);
            return 1;
        }
    }
    return checkOutput(error);
}

// Flushes what the muxer holds to the file and tells whether the file took it and still exists:
// writing on into a removed file would fill the disk with a recording nobody can open.
Result AviFile::checkOutput(std::string& error) {
    avio_flush(format_->pb);
    if (format_->pb->error < 0) {
        failed_ = true;
        error = ErrorText(format_->pb->error);
        return 1;
    }
    struct stat status {};
    if (fstat(file_.get(), &status) != 0 || status.st_nlink == 0) {
        failed_ = true;
        error = "the file was removed";
        return 1;
    }
    return Ok;
}

Result AviFile::finish(std::string& error) {
    if (finished_) {
        error = "the file is closed";
        return 1;
    }
    finished_ = true;
    Result result = Ok;
    if (failed_) {
        error = "a frame before the end was not written";
        result = 1;
    }
    if (!failed_) {
        // The encoder keeps no frames back, but a drained encoder is the documented way out.
        const int code = avcodec_send_frame(codec_, nullptr);
        if (code < 0 || writePackets(error) != Ok) result = 1;
        if (code < 0) error = ErrorText(code);
    }
    // The trailer is tried even after a failure: where the file can still take it, the file
    // gets its index and its frame count; where not, the frames before it still read.
    const int code = av_write_trailer(format_);
    if (result == Ok && code < 0) {
        error = ErrorText(code);
        result = 1;
    }
    avio_flush(format_->pb);
    if (result == Ok && format_->pb->error < 0) {
        error = ErrorText(format_->pb->error);
        result = 1;
    }
    errno = 0;
    if (!file_.close() && result == Ok) {
        error = std::strerror(errno != 0 ? errno : EIO);
        result = 1;
    }
    headerWritten_ = false;
    return result;
}
