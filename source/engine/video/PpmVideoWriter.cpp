// PpmVideoWriter: the header, the packed rows, the file or standard output.
#include "engine/video/PpmVideoWriter.h"

#include <cstring>
#include <cwchar>
#include <iterator>
#include <new>
#include <string>

#include "engine/video/PixelRows.h"
#include "platform/SystemPath.h"
#include "values/Log.h"

// Writes each frame as a header and its packed pixels to one output. open prepares what every
// frame shares: the buffer, the output and the header text. writeFrame packs into that buffer and
// writes both parts. close, a failed write and this destructor all end in closeOutput, which
// leaves the writer ready for another open.
PpmVideoWriter::~PpmVideoWriter() {
    if (open_) closeOutput();
}

Result PpmVideoWriter::open(const wchar_t* name, int32_t /*rate*/, int32_t width, int32_t height) {
    if (open_ || width < kMinimumSide || height < kMinimumSide) return 1;
    std::string path;
    if (name != nullptr && !SystemPathFromUtf8Wcs(name, path)) return 1;
    try {
        // Allocated before the file is opened, so running out of memory neither creates nor
        // empties a file. A 16 x 16 frame takes 768 bytes.
        frame_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0);
    } catch (const std::bad_alloc&) {
        return 1;
    }
    output_ = name == nullptr ? stdout : std::fopen(path.c_str(), "wb");
    if (output_ == nullptr) {
        frame_ = std::vector<uint8_t>();
        return 1;
    }
    width_ = width;
    height_ = height;
    std::snprintf(header_, sizeof header_, "P6 %d %d 255\n", width, height);
    open_ = true;
    return Ok;
}

Result PpmVideoWriter::writeFrame(int32_t index, const Pixmap& frame) {
    if (!open_) return 1;
    // A frame whose packed size differs from the buffer's is refused before anything is written,
    // and the writer stays open.
    if (CopyPixmapToPixelRows(frame, frame_.data(), frame_.size(), false, 3, PixelRowOrderRgb) !=
        Ok) {
        return 1;
    }
    // Skipped for standard output, which carries the images themselves.
    if (output_ != stdout) {
        wchar_t line[64];
        std::swprintf(line, std::size(line), L"Processing video frame: %d\n", index);
        LogWcs(line);
    }
    const size_t headerBytes = std::strlen(header_);
    const bool written = std::fwrite(header_, 1, headerBytes, output_) == headerBytes &&
                         std::fwrite(frame_.data(), 1, frame_.size(), output_) == frame_.size();
    // Standard output is flushed with each frame: a reader of the pipe takes whole images.
    if (written && (output_ != stdout || std::fflush(stdout) == 0)) return Ok;
    // Part of an image may be out already; closing keeps later frames from following it.
    closeOutput();
    return 1;
}

Result PpmVideoWriter::close() {
    if (!open_) return 1;
    return closeOutput() ? Ok : 1;
}

bool PpmVideoWriter::closeOutput() {
    bool written = true;
    if (output_ == stdout) {
        written = std::fflush(stdout) == 0;
    } else if (output_ != nullptr) {
        // fclose writes what is still buffered, so a full disk may show only here.
        written = std::fclose(output_) == 0;
    }
    output_ = nullptr;
    frame_ = std::vector<uint8_t>();
    open_ = false;
    return written;
}

VideoWriterApi* NewPpmVideoWriter() {
    return new PpmVideoWriter();
}
