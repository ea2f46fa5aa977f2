// PixmapBrightness: the brightness sum, normalisation and gamma of star images. A rendition
// image's brightness sum is what makes stars of one level equally bright at every sub-pixel
// position, so normalisation lands on the target sum exactly, not just close to it.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "maths/Common.h"
#include "pixmaps/Pixel.h"

namespace {

uint32_t ClampChannel(int32_t c) {
    return static_cast<uint32_t>(std::clamp(c, 0, 255));
}

// Adds delta to the three colour channels of p, each clamped to 0..255; the top byte is kept.
uint32_t AddToChannels(uint32_t p, int32_t delta) {
    uint32_t out = p & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        out |= ClampChannel(static_cast<int32_t>((p >> shift) & 0xFFu) + delta) << shift;
    }
    return out;
}

template <class Rule>
void ForEachPixel(const Pixmap& pixmap, Rule rule) {
    for (int32_t y = 0; y < pixmap.height; ++y) {
        uint32_t* row = pixmap.pixels + static_cast<ptrdiff_t>(y) * pixmap.stride;
        for (int32_t x = 0; x < pixmap.width; ++x) row[x] = rule(row[x]);
    }
}

bool IsEmpty(const Pixmap& pixmap) {
    return pixmap.pixels == nullptr || pixmap.width < 1 || pixmap.height < 1;
}

}  // namespace

int64_t Pixmap::brightnessSum() const {
    int64_t sum = 0;
    if (IsEmpty(*this)) return 0;
    ForEachPixel(*this, [&sum](uint32_t p) {
        sum += PixelBrightness(p);
        return p;
    });
    return sum;
}

void Pixmap::normalizeBrightness(int32_t level) const {
    if (IsEmpty(*this)) return;
    const int32_t wanted = std::clamp(level, 0, 255);
    const int64_t n = int64_t{width} * height;
    const int64_t target = wanted * n;
    const int64_t current = brightnessSum();
    if (current == 0) {
        const uint32_t grey = static_cast<uint32_t>(wanted) * 0x010101u;
        ForEachPixel(*this, [grey](uint32_t p) { return (p & 0xFF000000u) | grey; });
        return;
    }
    const float f = static_cast<float>(target) / static_cast<float>(current);
    if (f == 1.0f) return;
    ForEachPixel(*this, [f](uint32_t p) {
        uint32_t out = p & 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const float c = std::floor(static_cast<float>((p >> shift) & 0xFFu) * f + 0.5f);
            out |= static_cast<uint32_t>(std::min(c, 255.0f)) << shift;
        }
        return out;
    });
    // Whole levels first: every pixel moves by the same step until less than one level per
    // pixel is left. A step never overshoots, as no pixel moves by more than the step.
    int64_t sum = brightnessSum();
    while (std::llabs(target - sum) >= n) {
        const int32_t step = static_cast<int32_t>((target - sum) / n);
        ForEachPixel(*this, [step](uint32_t p) { return AddToChannels(p, step); });
        sum = brightnessSum();
    }
    // Then the remainder, one level on as many pixels as it counts, in row order.
    while (target != sum) {
        const int32_t step = target > sum ? 1 : -1;
        const int64_t needed = std::llabs(target - sum);
        int64_t changed = 0;
        ForEachPixel(*this, [&](uint32_t p) {
            if (changed >= needed) return p;
            const uint32_t q = AddToChannels(p, step);
            if (PixelBrightness(q) != PixelBrightness(p)) ++changed;
            return q;
        });
        sum = brightnessSum();
    }
}

void Pixmap::applyGamma(float gamma) const {
    if (IsEmpty(*this)) return;
    ForEachPixel(*this, [gamma](uint32_t p) {
        const uint32_t b = PixelBrightness(p);
        if (b == 0) return p;
        const float t = static_cast<float>(b) / 255.0f;
        const float factor = std::pow(t, gamma) / t;
        uint32_t out = p & 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const float c = static_cast<float>((p >> shift) & 0xFFu) * factor;
            const double rounded = RoundHalfEven(static_cast<double>(c));
            out |= static_cast<uint32_t>(std::clamp(rounded, 0.0, 255.0)) << shift;
        }
        return out;
    });
}
