// TrailDefTestBench: frame drawing and the checks of what it shows.
#include "simulation/TrailDefTestBench.h"

#include <cstddef>

TrailDefTestBench::TrailDefTestBench() : pixmap_(Pixmap::create(kSide, kSide)) {
    buffer_.resize(kSide, kSide);
}

TrailDefTestBench::~TrailDefTestBench() {
    pixmap_.release();
}

RenditionImageArray& TrailDefTestBench::newArray(int32_t positionCount, int32_t rows, int32_t side,
                                                 int32_t frames, int32_t format) {
    // The vector holds pointers, so a reference handed out earlier stays good when the vector
    // grows.
    arrays_.emplace_back(NewRenditionImageArray(positionCount, rows, side, 0, frames, format, 0));
    return *arrays_.back();
}

void TrailDefTestBench::drawFrame(uint32_t background) {
    // The buffer draws over what the pixmap holds, so the previous frame has to be wiped first.
    pixmap_.fill(background);
    buffer_.render(frame_, pixmap_, 0, 0);
    ++frame_;
}

bool TrailDefTestBench::frameShows(int32_t x, int32_t y, int32_t w, int32_t h,
                                   const uint32_t* pixels) {
    // Uses up a frame whether or not it matches, so successive checks look at successive frames.
    drawFrame(0);
    return pixmap_.comparePattern(x, y, w, h, pixels, 1) == 0;
}

bool TrailDefTestBench::frameShowsSquare(int32_t x, int32_t y, int32_t side, uint32_t colour) {
    const std::vector<uint32_t> square(static_cast<size_t>(side) * static_cast<size_t>(side),
                                       colour);
    return frameShows(x, y, side, side, square.data());
}

bool TrailDefTestBench::frameShowsNothing() {
    // An empty rectangle leaves every pixel outside it, and those must be 0; no pattern is needed.
    return frameShows(0, 0, 0, 0, nullptr);
}
