// VideoWriterApi: where a recording's frames go. The recording start makes a
// MultiFormatVideoWriterApi, which picks the writer by the file name: an AVI file, a sequence
// of binary PPM images, or a record of the frame rate alone. Every operation answers 0 on
// success and 1 on failure.
#pragma once

#include <cstdint>

#include "maths/Common.h"

struct Pixmap;

class VideoWriterApi {
public:
    // Opens the output for frames of width x height at rate frames a second. name is a Utf8Wcs
    // path; writers that can write without one (standard output) take null. 1 when the output
    // cannot be had; the writer is then closed.
    virtual Result open(const wchar_t* name, int32_t rate, int32_t width, int32_t height) = 0;
    // Writes the pixmap (a view too) as frame index (0-based, rising). 1 when the writer is not
    // open, the pixmap is not of the opened size or the frame cannot be written.
    virtual Result writeFrame(int32_t index, const Pixmap& frame) = 0;
    // Finishes and closes the output; 1 when not open or when any part of it failed to be
    // written (what was written stays readable).
    virtual Result close() = 0;
    // Deletes the writer. A writer still open finishes its output first.
    void release();
    virtual ~VideoWriterApi() = default;
};
