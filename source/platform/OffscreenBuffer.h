// OffscreenBuffer: the plug-in's drawing surface, a 32-bit top-down pixel buffer that the
// application renders into as a Pixmap and that is copied to the page's surface when it is
// painted. Rows are padded to a multiple of 16 pixels (64 bytes); the buffer is re-made only when
// its size changes, never per frame. Also the bitmap header and the pixel block that the
// stand-alone window and the video writer share.
#pragma once

#include <cstdint>
#include <memory>

#include "pixmaps/Pixel.h"

// The 40-byte bitmap header of device-independent bitmaps, as video files store it.
struct BitmapInfoHeader {
    uint32_t size = 0;
    int32_t width = 0;
    int32_t height = 0;  // negative: rows run top-down
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;  // 0: uncompressed RGB
    uint32_t sizeImage = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t clrUsed = 0;
    uint32_t clrImportant = 0;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

// Fills the header (size 40, one plane, uncompressed, no resolution or palette) and returns the
// row width, rounded up to a multiple of 16 when asked (0 stays 0).
int32_t InitBitmapInfoHeader(BitmapInfoHeader* header, int32_t width, int32_t height,
                             int32_t bitsPerPixel, bool topDown, bool roundTo16);

// The pixels of a 32-bit bitmap of rowPixels x height, zeroed; null (nothing logged) when a side
// is below 1, the width above the row, or the block too large to be a window's (2^28 pixels or
// more) or to be had.
std::unique_ptr<uint32_t[]> NewBitmapPixels(int32_t width, int32_t rowPixels, int32_t height);

// The pixels of a 32-bit top-down bitmap of width x height, its rows padded to 16 pixels when
// asked, with the row length in rowPixels; null with the log line "Failed to create DIB.\n".
std::unique_ptr<uint32_t[]> NewDibPixels(int32_t width, int32_t height, bool roundTo16,
                                         int32_t* rowPixels);

class OffscreenBuffer {
public:
    OffscreenBuffer() = default;
    OffscreenBuffer(const OffscreenBuffer&) = delete;
    OffscreenBuffer& operator=(const OffscreenBuffer&) = delete;

    // The size fitToSize makes the buffer.
    void setSize(int32_t width, int32_t height) { wanted_ = {width, height}; }
    // Re-makes the buffer when its size is not the wanted one; logs when that fails.
    void fitToSize();
    // Makes the buffer at the wanted size; logs each failure and stays empty.
    void create();
    // Frees the pixels and empties the pixmap.
    void destroy();
    [[nodiscard]] bool isCreated() const { return pixels_ != nullptr; }
    // A view of the pixels: the wanted width, its height, stride = the padded row.
    [[nodiscard]] Pixmap pixmap() const { return pixmap_; }
    [[nodiscard]] int32_t pixelsPerRow() const { return pixelsPerRow_; }
    // Copies the buffer into target with its top-left pixel at (x, y), clipped to the target.
    void draw(const Pixmap& target, int32_t x, int32_t y) const;

private:
    struct Size {
        int32_t width = 0;
        int32_t height = 0;
    };
    Size wanted_;
    std::unique_ptr<uint32_t[]> pixels_;
    Pixmap pixmap_;
    int32_t pixelsPerRow_ = 0;
};
