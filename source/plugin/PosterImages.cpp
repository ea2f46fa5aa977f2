// PosterImages: rendering into new pixmaps and keeping them.
#include "plugin/PosterImages.h"

#include <utility>

#include "app/FireworksAppApi.h"

namespace {

void ReleaseAll(std::vector<Pixmap>& pixmaps) {
    for (Pixmap& pixmap : pixmaps) pixmap.release();
    pixmaps.clear();
}

}  // namespace

bool PosterImages::fits(int32_t count, int32_t width, int32_t height) {
    if (count < 1 || width < 1 || height < 1) return false;
    // Each product of two 32-bit sides fits 64 bits; the third side only after the first two
    // are known to be small.
    const int64_t perRow = int64_t{count} * width;
    return perRow <= kMaxTotalPixels && perRow * height <= kMaxTotalPixels;
}

Result PosterImages::render(FireworksAppApi& app, int32_t count, int32_t width, int32_t height) {
    if (!fits(count, width, height)) return 1;
    std::vector<Pixmap> pixmaps;
    pixmaps.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        pixmaps.push_back(Pixmap::create(width, height));
        if (pixmaps.back().pixels == nullptr) {
            ReleaseAll(pixmaps);
            return 1;
        }
    }
    std::vector<Tu> times(static_cast<size_t>(count), 0);
    if (app.renderPosterImages(pixmaps.data(), times.data(), count) != Ok) {
        ReleaseAll(pixmaps);
        return 1;
    }
    clear();
    pixmaps_ = std::move(pixmaps);
    times_ = std::move(times);
    return Ok;
}

void PosterImages::clear() {
    ReleaseAll(pixmaps_);
    times_.clear();
}
