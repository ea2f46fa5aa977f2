// LitFrame: a frame's pixels as the AVI writer hands them to its encoder threads. Copying a whole
// frame into a buffer that another core then reads is the largest cost a recording adds to the
// thread that renders, and a fireworks frame is mostly black sky: so each row copies only its
// span from its first pixel with colour to its last, and the rest of the buffer is kept zero.
// The buffer codes to the frame's own bytes, as the coder reads only a pixel's colour bits and
// those are zero outside the spans in both.
#pragma once

#include <cstdint>
#include <vector>

#include "maths/Common.h"

struct Pixmap;

// Pixels begin to end (end excluded) of a row; empty where begin equals end.
struct RowSpan {
    int32_t begin = 0;
    int32_t end = 0;
};

// The span of a row from its first pixel whose colour bits (all but the top byte) are not zero
// to its last; 0 to 0 for a black row. The reference, pixel by pixel.
RowSpan LitSpanScalar(const uint32_t* row, int32_t width);
// The same, four pixels at a time through SSE2 (the reference where the build has no SSE2).
RowSpan LitSpan(const uint32_t* row, int32_t width);

class LitFrame {
public:
    // A black frame of width x height pixels (positive).
    LitFrame(int32_t width, int32_t height);

    // Takes the pixmap's pixels (a view too: its stride is followed): each row's lit span is
    // copied, and what an earlier frame left outside it is cleared. 1, nothing changed, when the
    // pixmap is not of the frame's size.
    Result copyFrom(const Pixmap& frame);

    // width x height pixels, the top row first, with the colour bits of the last frame copied.
    [[nodiscard]] const uint32_t* pixels() const { return pixels_.data(); }

private:
    int32_t width_;
    int32_t height_;
    std::vector<uint32_t> pixels_;
    // Each row's copied span; outside it the row is zero.
    std::vector<RowSpan> spans_;
};
