// MultiFormatVideoWriterApi: the choice by name and the forwarding.
#include "engine/video/MultiFormatVideoWriterApi.h"

#include <array>
#include <cwchar>

#include "engine/video/PerformanceVideoWriter.h"
#include "engine/video/PpmVideoWriter.h"
#include "engine/video/Win32VideoWriter.h"

namespace {

// Turns a file name into one concrete writer and passes the recording on to it. open asks
// NewWriterForName for a writer, which looks through kChoices, and keeps it in writer_ only once
// it has opened. From then on writeFrame and close forward to it, until close or the destructor
// releases it.
struct WriterChoice {
    const wchar_t* lowerCase;
    const wchar_t* upperCase;
    VideoWriterApi* (*make)();
};

// Tried in this order. A name must be longer than its extension: ".avi" alone names no file.
constexpr std::array<WriterChoice, 3> kChoices{{
    {L".avi", L".AVI", NewWin32VideoWriter},
    {L".prf", L".PRF", NewPerformanceVideoWriter},
    {L".ppm", L".PPM", NewPpmVideoWriter},
}};
constexpr size_t kExtensionLength = 4;

// The caller owns the writer returned and must release it. A null name needs its own branch
// because wcslen cannot take one.
VideoWriterApi* NewWriterForName(const wchar_t* name) {
    if (name == nullptr) return NewPpmVideoWriter();
    const size_t length = std::wcslen(name);
    if (length <= kExtensionLength) return nullptr;
    // For "x.prf", length 5, this points at index 1, ".prf". The length check above keeps it from
    // pointing before the name.
    const wchar_t* extension = name + length - kExtensionLength;
    for (const WriterChoice& choice : kChoices) {
        if (std::wcscmp(extension, choice.lowerCase) == 0 ||
            std::wcscmp(extension, choice.upperCase) == 0) {
            return choice.make();
        }
    }
    return nullptr;
}

}  // namespace

MultiFormatVideoWriterApi::~MultiFormatVideoWriterApi() {
    if (writer_ != nullptr) writer_->release();
}

Result MultiFormatVideoWriterApi::open(const wchar_t* name, int32_t rate, int32_t width,
                                       int32_t height) {
    if (writer_ != nullptr) return 1;
    VideoWriterApi* writer = NewWriterForName(name);
    if (writer == nullptr) return 1;
    // Held only locally until it opens, so a failure leaves writer_ null and a later open can
    // choose again.
    if (writer->open(name, rate, width, height) != Ok) {
        writer->release();
        return 1;
    }
    writer_ = writer;
    return Ok;
}

Result MultiFormatVideoWriterApi::writeFrame(int32_t index, const Pixmap& frame) {
    if (writer_ == nullptr) return 1;
    return writer_->writeFrame(index, frame);
}

Result MultiFormatVideoWriterApi::close() {
    if (writer_ == nullptr) return 1;
    const Result result = writer_->close();
    writer_->release();
    // Cleared even when the close failed, so the destructor does not release the writer twice.
    writer_ = nullptr;
    return result;
}

VideoWriterApi* NewMultiFormatVideoWriterApi() {
    return new MultiFormatVideoWriterApi();
}
