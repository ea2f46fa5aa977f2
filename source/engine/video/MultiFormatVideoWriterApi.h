// MultiFormatVideoWriterApi: the writer a recording starts with. open picks the writer that
// does the work from the file name's extension (upper or lower case alike, never mixed):
// ".avi" an AVI file, ".prf" the performance record, ".ppm" PPM images, and no name at all
// PPM images on standard output. Any other name is refused.
#pragma once

#include <cstdint>

#include "engine/video/VideoWriterApi.h"

class MultiFormatVideoWriterApi final : public VideoWriterApi {
public:
    MultiFormatVideoWriterApi() = default;
    MultiFormatVideoWriterApi(const MultiFormatVideoWriterApi&) = delete;
    MultiFormatVideoWriterApi& operator=(const MultiFormatVideoWriterApi&) = delete;
    // Releases a writer still held, which finishes its output.
    ~MultiFormatVideoWriterApi() override;

    // Makes and opens the chosen writer with the same arguments; 1, nothing held, when the name
    // chooses none, when the chosen one fails to open, or when a writer is already held.
    Result open(const wchar_t* name, int32_t rate, int32_t width, int32_t height) override;
    // Forwarded; 1 without a writer.
    Result writeFrame(int32_t index, const Pixmap& frame) override;
    // Closes and releases the chosen writer; 1 without one or when its close failed.
    Result close() override;

private:
    VideoWriterApi* writer_ = nullptr;
};

VideoWriterApi* NewMultiFormatVideoWriterApi();
