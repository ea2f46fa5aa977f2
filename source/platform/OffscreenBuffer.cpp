// OffscreenBuffer: the padded pixel buffer and its bitmap header.
#include "platform/OffscreenBuffer.h"

#include <algorithm>
#include <cwchar>
#include <new>

#include "values/Log.h"

namespace {

// Allocates zeroed 32-bit pixel blocks and keeps one of them at a wanted size. setSize only notes
// the size; fitToSize compares it with the pixmap's and, when they differ, goes through destroy,
// create and NewDibPixels. The pixmap borrows the memory that pixels_ owns, so the two must be set
// and cleared together.
constexpr uint32_t kBitmapInfoHeaderSize = 40;
constexpr int64_t kMaxBitmapPixels = int64_t{1} << 28;
constexpr size_t kLogLineCapacity = 1024;

}  // namespace

int32_t InitBitmapInfoHeader(BitmapInfoHeader* header, int32_t width, int32_t height,
                             int32_t bitsPerPixel, bool topDown, bool roundTo16) {
    // ((w - 1) | 15) + 1 is the next multiple of 16, in 64 bits so that no width overflows it.
    if (roundTo16 && width > 0) {
        // Width 100 gives (99 | 15) + 1 = 112, and 16 stays 16. Width 2147483647 would round to
        // 2^31, so the result is capped at INT32_MAX.
        width = static_cast<int32_t>(std::min<int64_t>(((int64_t{width} - 1) | 15) + 1, INT32_MAX));
    }
    *header = BitmapInfoHeader{};
    header->size = kBitmapInfoHeaderSize;
    header->width = width;
    header->height = topDown ? -height : height;
    header->planes = 1;
    header->bitCount = static_cast<uint16_t>(bitsPerPixel);
    return width;
}

std::unique_ptr<uint32_t[]> NewBitmapPixels(int32_t width, int32_t rowPixels, int32_t height) {
    if (width < 1 || height < 1 || rowPixels < width) return nullptr;
    const int64_t count = int64_t{rowPixels} * height;
    // The product is taken in 64 bits: 100000 x 100000 is 10^10, which 32 bits could not hold for
    // this test.
    if (count >= kMaxBitmapPixels) return nullptr;
    return std::unique_ptr<uint32_t[]>(new (std::nothrow) uint32_t[static_cast<size_t>(count)]());
}

std::unique_ptr<uint32_t[]> NewDibPixels(int32_t width, int32_t height, bool roundTo16,
                                         int32_t* rowPixels) {
    BitmapInfoHeader header;
    *rowPixels = InitBitmapInfoHeader(&header, width, height, 32, true, roundTo16);
    std::unique_ptr<uint32_t[]> pixels = NewBitmapPixels(width, *rowPixels, height);
    if (pixels == nullptr) LogWcs(L"Failed to create DIB.\n");
    return pixels;
}

void OffscreenBuffer::fitToSize() {
    if (pixmap_.width == wanted_.width && pixmap_.height == wanted_.height) return;
    // Destroying first leaves the pixmap empty if create fails, rather than viewing freed pixels.
    // A size that failed is tried, and logged, again on the next call.
    if (isCreated()) destroy();
    create();
    if (!isCreated()) LogWcs(L"Failed to create offscreen buffer for window size.\n");
}

void OffscreenBuffer::create() {
    int32_t rowPixels = 0;
    pixels_ = NewDibPixels(wanted_.width, wanted_.height, true, &rowPixels);
    if (pixels_ == nullptr) return;
    pixelsPerRow_ = rowPixels;
    pixmap_ = Pixmap{wanted_.width, wanted_.height, pixels_.get(), pixelsPerRow_};
    wchar_t line[kLogLineCapacity];
    std::swprintf(line, kLogLineCapacity, L"OffscreenBuffer::create() width=%d pixelsPerRow_=%d\n",
                  wanted_.width, pixelsPerRow_);
    LogWcs(line);
}

void OffscreenBuffer::destroy() {
    pixels_.reset();
    pixmap_.clear();
    pixelsPerRow_ = 0;
}

void OffscreenBuffer::draw(const Pixmap& target, int32_t x, int32_t y) const {
    pixmap_.copyInto(target, x, y);
}
