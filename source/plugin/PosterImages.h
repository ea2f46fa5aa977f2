// PosterImages: the poster images the page had rendered last, kept for it to read one by one:
// each a pixmap of its own with the show time it shows.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/EngineIds.h"
#include "maths/Common.h"
#include "pixmaps/Pixel.h"

class FireworksAppApi;

class PosterImages {
public:
    // A page asks for images to show beside a show, not for frames of a video: more pixels than
    // these, in all images together, are refused.
    static constexpr int64_t kMaxTotalPixels = int64_t{1} << 24;

    PosterImages() = default;
    PosterImages(const PosterImages&) = delete;
    PosterImages& operator=(const PosterImages&) = delete;
    ~PosterImages() { clear(); }

    // Whether count images of width x height stay within the limit (each side at least 1).
    static bool fits(int32_t count, int32_t width, int32_t height);
    // Has the application render count new images in place of the kept ones; 1, the kept ones
    // unchanged, when they do not fit, cannot be had or the application fails.
    Result render(FireworksAppApi& app, int32_t count, int32_t width, int32_t height);
    void clear();

    [[nodiscard]] int32_t count() const { return static_cast<int32_t>(pixmaps_.size()); }
    // For 0 <= index < count.
    [[nodiscard]] const Pixmap& pixmap(int32_t index) const { return pixmaps_[index]; }
    [[nodiscard]] Tu time(int32_t index) const { return times_[index]; }

private:
    std::vector<Pixmap> pixmaps_;
    std::vector<Tu> times_;
};
