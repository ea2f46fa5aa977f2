// TrailDefTestBench: what the trail-definition self-tests draw with: a 64 x 64 accumulation
// buffer, a pixmap of the same size and a frame counter, with checks of what a frame shows.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "pixmaps/Pixel.h"
#include "simulation/AccBuffer.h"
#include "simulation/RenditionImageArray.h"

class TrailDefTestBench {
public:
    static constexpr int32_t kSide = 64;

    TrailDefTestBench();
    TrailDefTestBench(const TrailDefTestBench&) = delete;
    TrailDefTestBench& operator=(const TrailDefTestBench&) = delete;
    ~TrailDefTestBench();

    // A new array (NewRenditionImageArray's arguments, which must be accepted) kept until the
    // bench goes: freeing an array that was drawn from would make the buffer forget what was
    // added after it.
    RenditionImageArray& newArray(int32_t positionCount, int32_t rows, int32_t side, int32_t frames,
                                  int32_t format);

    // The frame the next drawn frame has: additions start there.
    [[nodiscard]] uint32_t nextFrame() const { return frame_; }
    AccBuffer& buffer() { return buffer_; }
    [[nodiscard]] const Pixmap& pixmap() const { return pixmap_; }

    // Fills the pixmap with the background and draws the next frame of the buffer into it.
    void drawFrame(uint32_t background);
    // Draws the next frame on black and tells whether it shows exactly the w x h pixels at (x, y)
    // with every other pixel 0.
    bool frameShows(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* pixels);
    // The same for a side x side square of one colour.
    bool frameShowsSquare(int32_t x, int32_t y, int32_t side, uint32_t colour);
    // Draws the next frame and tells whether it shows nothing.
    bool frameShowsNothing();

private:
    AccBuffer buffer_;
    Pixmap pixmap_;
    std::vector<std::unique_ptr<RenditionImageArray>> arrays_;
    uint32_t frame_ = 0;
};
