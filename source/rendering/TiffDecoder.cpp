// TiffDecoder: TIFF data decoded through libtiff's RGBA interface from memory.
#include "rendering/TiffDecoder.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "pixmaps/Pixel.h"
#include "rendering/DataCursor.h"
#include "rendering/ImageFile.h"

namespace {

// No block libtiff allocates while decoding (a strip, a tile, its tables) may be larger than
// this: twice the largest image the loader takes at four bytes a pixel. A file that declares a
// strip of gigabytes is refused instead of exhausting the player.
constexpr tmsize_t kMaxTiffBlockBytes = static_cast<tmsize_t>(kMaxImagePixels) * 8;

DataCursor& CursorOf(thandle_t handle) {
    return *static_cast<DataCursor*>(handle);
}

tmsize_t ReadTiffData(thandle_t handle, void* buffer, tmsize_t count) {
    if (count <= 0) return 0;
    return static_cast<tmsize_t>(CursorOf(handle).read(buffer, static_cast<uint64_t>(count)));
}

tmsize_t WriteNoTiffData(thandle_t, void*, tmsize_t) {
    return -1;
}

// As lseek: the new position, or (toff_t)-1, the position unchanged, when it would leave the data.
// The offset is unsigned, but a seek from the position or the end may go back.
toff_t SeekTiffData(thandle_t handle, toff_t offset, int whence) {
    DataCursor& cursor = CursorOf(handle);
    const DataCursor::From from = whence == SEEK_CUR   ? DataCursor::From::Position
                                  : whence == SEEK_END ? DataCursor::From::End
                                                       : DataCursor::From::Start;
    if (!cursor.seek(from, static_cast<int64_t>(offset))) return static_cast<toff_t>(-1);
    return cursor.position();
}

int CloseTiffData(thandle_t) {
    return 0;
}

toff_t TiffDataSize(thandle_t handle) {
    return CursorOf(handle).size();
}

int MapNoTiffData(thandle_t, void**, toff_t*) {
    return 0;
}

void UnmapNoTiffData(thandle_t, void*, toff_t) {}

// A damaged file is an answer of 1, not a line on the terminal: libtiff's messages are dropped.
int QuietTiffMessage(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
struct TiffOptionsFreer {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

// libtiff's packed RGBA (red in the low byte) as a pixmap word (blue in the low byte).
uint32_t PixelFromTiffRgba(uint32_t rgba) {
    return (rgba & 0xFF00FF00u) | ((rgba & 0xFFu) << 16) | ((rgba >> 16) & 0xFFu);
}

}  // namespace

Result NewPixmapFromTiffData(const unsigned char* data, size_t size, Pixmap* out) {
    if (data == nullptr || out == nullptr || size == 0) return 1;
    const std::unique_ptr<TIFFOpenOptions, TiffOptionsFreer> options(TIFFOpenOptionsAlloc());
    if (options == nullptr) return 1;
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxTiffBlockBytes);
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), QuietTiffMessage, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), QuietTiffMessage, nullptr);
    DataCursor source(data, size);
    // "m": the data are read through the procedures, never mapped.
    const std::unique_ptr<TIFF, TiffCloser> tiff(TIFFClientOpenExt(
        "image", "rm", &source, ReadTiffData, WriteNoTiffData, SeekTiffData, CloseTiffData,
        TiffDataSize, MapNoTiffData, UnmapNoTiffData, options.get()));
    if (tiff == nullptr) return 1;
    uint32_t width = 0;
    uint32_t height = 0;
    if (TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) != 1 ||
        TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height) != 1 ||
        !FitsImageLimit(width, height)) {
        return 1;
    }
    // libtiff writes its raster into the pixmap's own rows (a new pixmap's stride is its width),
    // which then take the pixmap's channel order in place.
    Pixmap pixmap = Pixmap::create(static_cast<int32_t>(width), static_cast<int32_t>(height));
    if (pixmap.pixels == nullptr) return 1;
    // Stop at the first error: a picture with holes is no picture of the file.
    if (TIFFReadRGBAImageOriented(tiff.get(), width, height, pixmap.pixels, ORIENTATION_TOPLEFT,
                                  1) != 1) {
        pixmap.release();
        return 1;
    }
    uint32_t* const end = pixmap.pixels + size_t{width} * height;
    std::transform(pixmap.pixels, end, pixmap.pixels, PixelFromTiffRgba);
    *out = pixmap;
    return Ok;
}
