// Win32VideoWriter: opening the AVI file, packing frames for the writer threads, closing.
#include "engine/video/Win32VideoWriter.h"

#include <cwchar>
#include <iterator>
#include <utility>

#include "engine/video/AviFile.h"
#include "engine/video/AviWriterThreads.h"
#include "platform/SystemPath.h"
#include "values/Log.h"

namespace {

// A log line is cut where a 512-character buffer would cut it.
constexpr size_t kLogLineUnits = 511;

void LogVideoFileLine(const wchar_t* what, const std::wstring& path, const std::string& reason) {
    std::wstring line = what;
    line += path;
    line += L" (";
    // Each byte goes through unsigned char first, so one above 127 widens to 128-255 and not to a
    // sign-extended value.
    for (const char c : reason) line += static_cast<wchar_t>(static_cast<unsigned char>(c));
    line += L")";
    // One unit is kept for the newline, so a text of 600 units is cut to 510 and ends at 511 with
    // its line break intact.
    if (line.size() > kLogLineUnits - 1) line.resize(kLogLineUnits - 1);
    line += L"\n";
    LogWcs(line.c_str());
}

}  // namespace

Win32VideoWriter::Win32VideoWriter() : Win32VideoWriter(AviWriterThreads::defaultEncoderCount()) {}

Win32VideoWriter::Win32VideoWriter(int32_t encoders) : encoders_(encoders) {}

Win32VideoWriter::~Win32VideoWriter() {
    if (writer_) close();
}

// The members describing the open file are set only once the threads have started, so a failed
// open leaves the writer closed and open can be called again.
Result Win32VideoWriter::open(const wchar_t* name, int32_t rate, int32_t width, int32_t height) {
    if (writer_ || name == nullptr) return 1;
    std::string path;
    if (!SystemPathFromUtf8Wcs(name, path)) {
        LogVideoFileLine(L"Cannot create video file: ", name, "the path is no UTF-8 text");
        return 1;
    }
    std::string reason;
    std::unique_ptr<AviFile> file = AviFile::create(path, rate, width, height, reason);
    if (!file) {
        LogVideoFileLine(L"Cannot create video file: ", name, reason);
        return 1;
    }
    writer_ = AviWriterThreads::start(std::move(file), encoders_, reason);
    if (!writer_) {
        LogVideoFileLine(L"Cannot create video file: ", name, reason);
        return 1;
    }
    path_ = name;
    // Index 0 is then the lowest that writeFrame accepts.
    lastIndex_ = -1;
    failureReported_ = false;
    return Ok;
}

Result Win32VideoWriter::writeFrame(int32_t index, const Pixmap& frame) {
    if (!writer_) return 1;
    wchar_t line[64];
    std::swprintf(line, std::size(line), L"Processing video frame: %d\n", index);
    LogWcs(line);
    // Tested before a buffer is acquired, so a refused index has none to hand back.
    if (index <= lastIndex_) return 1;
    LitFrame* pixels = writer_->acquireFrame();
    if (pixels == nullptr) {
        reportFailure();
        return 1;
    }
    // Only the lit pixels are copied; their conversion and coding are the encoder threads'
    // work, off the thread that renders.
    if (pixels->copyFrom(frame) != Ok) {
        // The acquired buffer goes back unqueued and lastIndex_ stays as it was, so the same index
        // can still be written with a fitting pixmap.
        writer_->discardFrame();
        return 1;
    }
    writer_->queueFrame(index);
    lastIndex_ = index;
    return Ok;
}

Result Win32VideoWriter::close() {
    if (!writer_) return 1;
    const Result result = writer_->finish();
    // Reported before the reset, because the reason is read from writer_.
    if (result != Ok) reportFailure();
    writer_.reset();
    return result;
}

// Needs writer_ to be set. The flag keeps a failure met in writeFrame from being logged again by
// close; the next successful open clears it.
void Win32VideoWriter::reportFailure() {
    if (failureReported_) return;
    failureReported_ = true;
    LogVideoFileLine(L"Cannot write video file: ", path_, writer_->failure());
}

// The caller owns the result and ends it with release().
VideoWriterApi* NewWin32VideoWriter() {
    return new Win32VideoWriter();
}
