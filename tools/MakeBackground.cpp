// make-background: writes the demo show's background (data/backgrounds/Night Skyline.jpg), a
// night sky over a city, 1280 x 720 pixels: a sky darkening upwards from a faint glow at the
// horizon, stars strewn over it, a skyline of towers with a few lit windows standing on the
// horizon, where the show's ground line falls, and the dark ground before them. The stars, the
// towers and the windows are drawn from a generator of fixed seed, so every run writes the same
// bytes. It stays dim and nearly even, so that the fireworks over it stand out and a video's
// coder, which keeps few shades, draws no bands across its sky.
//
//   make-background FILE
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "SynthNoise.h"
#include "pixmaps/Pixel.h"
#include "platform/Files.h"
#include "platform/Utf8WcsPath.h"
#include "rendering/ImageFile.h"

namespace {

constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 720;
constexpr int32_t kStars = 420;
// The show's ground line lies four fifths of the way down; the towers rise from it up to this
// height, their windows on a grid of cells.
constexpr int32_t kHorizon = kHeight * 4 / 5;
constexpr int32_t kTallestTower = 150;
constexpr int32_t kWindowCellWidth = 7;
constexpr int32_t kWindowCellHeight = 9;

struct Rgb {
    double red;
    double green;
    double blue;
};

uint32_t PixelOf(const Rgb& colour) {
    const auto channel = [](double value) {
        return static_cast<uint32_t>(std::clamp(std::lround(value), 0L, 255L));
    };
    return channel(colour.red) << 16 | channel(colour.green) << 8 | channel(colour.blue);
}

Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t,
            a.blue + (b.blue - a.blue) * t};
}

// A value of the generator in 0..1.
double Unit(SynthNoise& noise) {
    return (noise.next() + 1.0) / 2.0;
}

class Picture {
public:
    Picture() : pixels_(static_cast<size_t>(kWidth) * kHeight, 0) {}

    void set(int32_t x, int32_t y, uint32_t pixel) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
        pixels_[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] = pixel;
    }
    void fill(int32_t left, int32_t top, int32_t width, int32_t height, uint32_t pixel) {
        for (int32_t y = top; y < top + height; ++y) {
            for (int32_t x = left; x < left + width; ++x) set(x, y, pixel);
        }
    }
    [[nodiscard]] Pixmap pixmap() { return Pixmap{kWidth, kHeight, pixels_.data(), kWidth}; }

private:
    std::vector<uint32_t> pixels_;
};

void DrawSky(Picture& picture) {
    const Rgb zenith{3.0, 4.0, 16.0};
    const Rgb low{8.0, 10.0, 30.0};
    const Rgb glow{28.0, 18.0, 30.0};
    for (int32_t y = 0; y < kHorizon; ++y) {
        const double down = static_cast<double>(y) / (kHorizon - 1);
        const Rgb sky = Mix(zenith, low, std::pow(down, 1.6));
        const Rgb colour = Mix(sky, glow, std::pow(down, 12.0));
        picture.fill(0, y, kWidth, 1, PixelOf(colour));
    }
    picture.fill(0, kHorizon, kWidth, kHeight - kHorizon, PixelOf(Rgb{3.0, 3.0, 6.0}));
}

void DrawStars(Picture& picture, SynthNoise& noise) {
    for (int32_t i = 0; i < kStars; ++i) {
        const auto x = static_cast<int32_t>(Unit(noise) * kWidth);
        // Fewer stars low down, where the city's glow hides them.
        const auto y =
            static_cast<int32_t>(std::pow(Unit(noise), 1.4) * (kHorizon - kTallestTower));
        const double brightness = 60.0 + 110.0 * std::pow(Unit(noise), 3.0);
        const Rgb white{brightness, brightness, brightness * 1.1};
        picture.set(x, y, PixelOf(white));
        // The brightest glint into their neighbours.
        if (brightness > 140.0) {
            const uint32_t halo = PixelOf(Mix(Rgb{10.0, 12.0, 30.0}, white, 0.35));
            picture.set(x - 1, y, halo);
            picture.set(x + 1, y, halo);
            picture.set(x, y - 1, halo);
            picture.set(x, y + 1, halo);
        }
    }
}

void DrawTower(Picture& picture, SynthNoise& noise, int32_t left, int32_t width, int32_t height) {
    const uint32_t wall = PixelOf(Rgb{5.0, 5.0, 9.0});
    const int32_t top = kHorizon - height;
    picture.fill(left, top, width, height, wall);
    // Some towers carry a mast with a red light at its tip.
    if (Unit(noise) < 0.25) {
        const int32_t mast = 10 + static_cast<int32_t>(Unit(noise) * 25.0);
        const int32_t x = left + width / 2;
        picture.fill(x, top - mast, 1, mast, wall);
        picture.set(x, top - mast - 1, PixelOf(Rgb{150.0, 20.0, 16.0}));
    }
    for (int32_t y = top + 4; y + 4 < kHorizon; y += kWindowCellHeight) {
        for (int32_t x = left + 3; x + 3 < left + width; x += kWindowCellWidth) {
            if (Unit(noise) > 0.22) continue;
            const double warmth = Unit(noise);
            picture.fill(x, y, 3, 4,
                         PixelOf(Mix(Rgb{70.0, 56.0, 24.0}, Rgb{96.0, 86.0, 52.0}, warmth)));
        }
    }
}

void DrawSkyline(Picture& picture, SynthNoise& noise) {
    for (int32_t left = -10; left < kWidth;) {
        const auto width = 24 + static_cast<int32_t>(Unit(noise) * 56.0);
        const auto height =
            30 + static_cast<int32_t>(std::pow(Unit(noise), 1.5) * (kTallestTower - 30));
        DrawTower(picture, noise, left, width, height);
        left += width + static_cast<int32_t>(Unit(noise) * 6.0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-background FILE\n");
        return 2;
    }
    Picture picture;
    SynthNoise noise;
    DrawSky(picture);
    DrawStars(picture, noise);
    DrawSkyline(picture, noise);
    char* jpeg = nullptr;
    int32_t length = 0;
    const bool written = NewJpgFromPixmap(picture.pixmap(), &jpeg, &length) == Ok &&
                         SaveBinaryFile(jpeg, length, Utf8WcsFromBytes(argv[1]).c_str()) == Ok;
    DeleteImageData(jpeg);
    if (!written) {
        std::fprintf(stderr, "make-background: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
