// PixelRows: packing pixmap rows for the video writers.
#include "engine/video/PixelRows.h"

#include <cstring>

#include "pixmaps/Pixel.h"

namespace {

// Packs a pixmap row by row into a buffer the caller owns. CopyPixmapToPixelRows makes its checks,
// this one among them, before it writes a byte; CopyRow then picks the packing by order alone and
// relies on them.
bool OrderFits(int32_t bytesPerPixel, int32_t order) {
    if (bytesPerPixel == 3) return order == PixelRowOrderRgb || order == PixelRowOrderBgr;
    return bytesPerPixel == 4 && order == PixelRowOrderAsIs;
}

// One row of three-byte pixels; first and last are the byte offsets of red and blue.
template <int first, int last>
void PackRow(const uint32_t* pixels, int32_t width, uint8_t* out) {
    for (int32_t x = 0; x < width; ++x, out += 3) {
        const uint32_t p = pixels[x];
        out[first] = static_cast<uint8_t>(RedFromPixel(p));
        out[1] = static_cast<uint8_t>(GreenFromPixel(p));
        out[last] = static_cast<uint8_t>(BlueFromPixel(p));
    }
}

void CopyRow(const uint32_t* pixels, int32_t width, int32_t order, uint8_t* out) {
    if (order == PixelRowOrderRgb) return PackRow<0, 2>(pixels, width, out);
    if (order == PixelRowOrderBgr) return PackRow<2, 0>(pixels, width, out);
    // Reached by every order but Rgb and Bgr, and writes four bytes a pixel; OrderFits has made
    // sure that the rows have room for that.
    std::memcpy(out, pixels, static_cast<size_t>(width) * sizeof(uint32_t));
}

}  // namespace

Result CopyPixmapToPixelRows(const Pixmap& pixmap, uint8_t* buffer, size_t bufferSize,
                             bool bottomUp, int32_t bytesPerPixel, int32_t order) {
    // Negative sides must go before the casts below, which would turn them into huge sizes.
    if (!OrderFits(bytesPerPixel, order) || pixmap.width < 0 || pixmap.height < 0) return 1;
    const size_t rowBytes = static_cast<size_t>(pixmap.width) * static_cast<size_t>(bytesPerPixel);
    if (bufferSize != rowBytes * static_cast<size_t>(pixmap.height)) return 1;
    // An empty pixmap succeeds here, even with null pointers.
    if (bufferSize == 0) return Ok;
    if (buffer == nullptr || pixmap.pixels == nullptr) return 1;
    for (int32_t y = 0; y < pixmap.height; ++y) {
        // With height 2 and bottomUp, y 0 reads row 1 and y 1 reads row 0.
        const int32_t row = bottomUp ? pixmap.height - 1 - y : y;
        const uint32_t* pixels = pixmap.pixels + static_cast<ptrdiff_t>(row) * pixmap.stride;
        CopyRow(pixels, pixmap.width, order, buffer + static_cast<size_t>(y) * rowBytes);
    }
    return Ok;
}
