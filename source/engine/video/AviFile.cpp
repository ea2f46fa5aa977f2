// AviFile: the muxer over a file descriptor of our own, so that every byte's fate is known: a
// write the system refuses stops the file with its reason.
#include "engine/video/AviFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>

#include "engine/video/FfmpegError.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
}

namespace {

// The muxer's write buffer; each frame is flushed through it to the file.
constexpr int kIoBufferBytes = 64 * 1024;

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

}  // namespace

AviFile::AviFile(int32_t rate, int32_t width, int32_t height)
    : rate_(rate), width_(width), height_(height), encoder_(width, height) {}

std::unique_ptr<AviFile> AviFile::create(const std::string& path, int32_t rate, int32_t width,
                                         int32_t height, std::string& error) {
    if (rate <= 0 || width <= 0 || height <= 0 || width > INT32_MAX - 3 || height > INT32_MAX - 3 ||
        av_image_check_size(static_cast<unsigned>(RoundUpTo4(width)),
                            static_cast<unsigned>(RoundUpTo4(height)), 0, nullptr) < 0) {
        error = "no video can have that size or rate";
        return nullptr;
    }
    std::unique_ptr<AviFile> file(new AviFile(rate, width, height));
    if (file->open(path, error) != Ok) return nullptr;
    return file;
}

Result AviFile::open(const std::string& path, std::string& error) {
    file_ = FileDescriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!file_.isOpen()) {
        error = std::strerror(errno);
        return 1;
    }
    if (avformat_alloc_output_context2(&format_, nullptr, "avi", nullptr) < 0) {
        error = "FFmpeg has no AVI muxer";
        return 1;
    }
    AVStream* stream = avformat_new_stream(format_, nullptr);
    packet_ = av_packet_alloc();
    if (stream == nullptr || packet_ == nullptr) {
        error = FfmpegErrorText(AVERROR(ENOMEM));
        return 1;
    }
    stream->time_base = AVRational{1, rate_};
    // The bitmap header a player reads: MS Video 1 of 16 bits a pixel at the coded size.
    AVCodecParameters& parameters = *stream->codecpar;
    parameters.codec_type = AVMEDIA_TYPE_VIDEO;
    parameters.codec_id = AV_CODEC_ID_MSVIDEO1;
    parameters.codec_tag = MKTAG('M', 'S', 'V', 'C');
    parameters.format = AV_PIX_FMT_RGB555LE;
    parameters.bits_per_coded_sample = 16;
    parameters.width = encoder_.codedWidth();
    parameters.height = encoder_.codedHeight();

    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
    format_->pb = buffer == nullptr ? nullptr
                                    : avio_alloc_context(buffer, kIoBufferBytes, 1, &file_, nullptr,
                                                         WriteToFile, SeekInFile);
    if (format_->pb == nullptr) av_free(buffer);
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (format_->pb == nullptr) {
        error = FfmpegErrorText(AVERROR(ENOMEM));
        return 1;
    }
    const int code = avformat_write_header(format_, nullptr);
    if (code < 0) {
        error = FfmpegErrorText(code);
        return 1;
    }
    headerWritten_ = true;
    return checkOutput(error);
}

AviFile::~AviFile() {
    std::string ignored;
    if (headerWritten_) finish(ignored);
    if (format_ != nullptr && format_->pb != nullptr) {
        av_freep(&format_->pb->buffer);
        avio_context_free(&format_->pb);
    }
    avformat_free_context(format_);
    av_packet_free(&packet_);
}

Result AviFile::writeFrame(int64_t index, std::span<const uint8_t> coded, std::string& error) {
    if (failed_ || finished_ || !headerWritten_) {
        error = "the file is closed";
        return 1;
    }
    if (index <= lastIndex_) {
        error =
            "frame " + std::to_string(index) + " comes after frame " + std::to_string(lastIndex_);
        return 1;
    }
    if (coded.size() > static_cast<size_t>(INT_MAX)) {
        error = "the frame is too large";
        return 1;
    }
    lastIndex_ = index;
    // The muxer copies the bytes of a packet that holds no buffer of its own.
    AVPacket& packet = *packet_;
    packet.data = const_cast<uint8_t*>(coded.data());
    packet.size = static_cast<int>(coded.size());
    packet.stream_index = 0;
    packet.flags = AV_PKT_FLAG_KEY;
    packet.pts = index;
    packet.dts = index;
    packet.duration = 1;
    av_packet_rescale_ts(&packet, AVRational{1, rate_}, format_->streams[0]->time_base);
    const int code = av_write_frame(format_, &packet);
    packet.data = nullptr;
    packet.size = 0;
    if (code < 0) {
        failed_ = true;
        error = FfmpegErrorText(code);
        return 1;
    }
    return checkOutput(error);
}

// Flushes what the muxer holds to the file and tells whether the file took it and still exists:
// writing on into a removed file would fill the disk with a recording nobody can open.
Result AviFile::checkOutput(std::string& error) {
    avio_flush(format_->pb);
    if (format_->pb->error < 0) {
        failed_ = true;
        error = FfmpegErrorText(format_->pb->error);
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
    // The trailer is tried even after a failure: where the file can still take it, the file
    // gets its index and its frame count; where not, the frames before it still read.
    const int code = av_write_trailer(format_);
    if (result == Ok && code < 0) {
        error = FfmpegErrorText(code);
        result = 1;
    }
    avio_flush(format_->pb);
    if (result == Ok && format_->pb->error < 0) {
        error = FfmpegErrorText(format_->pb->error);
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
