// make-icons: draws the icons of the player controls and writes them into a folder (data/icons):
// the seven player buttons as 20 x 20 JPEG files, each image in three looks (normal, light while
// hovered, dark while pressed), the knobs of the wind and zoom sliders as TIFF files whose
// surround is transparent, and the timeline's scroll bar: its two arrows as buttons, the track's
// caps, the thumb's ends (transparent beyond their rounding) and its grip. Every picture is
// computed from the shapes below, sampled 4 x 4 times a pixel, so the same bytes come out on every
// run.
//
//   make-icons FOLDER
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "pixmaps/Pixel.h"
#include "platform/Files.h"
#include "rendering/ImageFile.h"

namespace {

// The button icons' size: the player lays its buttons out 20 pixels square.
constexpr int kButtonSize = 20;
constexpr int kSamplesPerAxis = 4;
constexpr float kPi = 3.14159265f;

struct Rgb {
    float r = 0;
    float g = 0;
    float b = 0;
};

constexpr Rgb RgbFrom(uint32_t c) {
    return {static_cast<float>((c >> 16) & 0xFF), static_cast<float>((c >> 8) & 0xFF),
            static_cast<float>(c & 0xFF)};
}

Rgb Mix(const Rgb& a, const Rgb& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

uint32_t Channel(float v) {
    return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L));
}

// Whether a point lies inside, in pixel units: (0, 0) is the top-left corner of the top-left
// pixel, y downwards.
using Shape = std::function<bool(float, float)>;

Shape Rect(float x0, float y0, float x1, float y1) {
    return [=](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

Shape RoundedRect(float x0, float y0, float x1, float y1, float radius) {
    return [=](float x, float y) {
        if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
        const float cx = std::clamp(x, x0 + radius, x1 - radius);
        const float cy = std::clamp(y, y0 + radius, y1 - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
}

Shape Circle(float cx, float cy, float radius) {
    return [=](float x, float y) {
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
}

// The points within halfWidth of the segment from a to b: a stroke with round ends.
Shape Stroke(float ax, float ay, float bx, float by, float halfWidth) {
    return [=](float x, float y) {
        const float dx = bx - ax;
        const float dy = by - ay;
        const float t =
            std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        const float px = ax + t * dx - x;
        const float py = ay + t * dy - y;
        return px * px + py * py <= halfWidth * halfWidth;
    };
}

// A stroke along the circle of that radius from angle a0 to a1 (radians, clockwise on screen from
// the right).
Shape Arc(float cx, float cy, float radius, float halfWidth, float a0, float a1) {
    return [=](float x, float y) {
        const float d = std::hypot(x - cx, y - cy);
        if (std::fabs(d - radius) > halfWidth) return false;
        float a = std::atan2(y - cy, x - cx);
        while (a < a0) a += 2 * kPi;
        return a <= a1;
    };
}

// Inside when the point is inside an odd number of times along a ray: any simple polygon.
Shape Polygon(std::vector<std::array<float, 2>> corners) {
    return [corners = std::move(corners)](float x, float y) {
        bool inside = false;
        for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const auto& [xi, yi] = corners[i];
            const auto& [xj, yj] = corners[j];
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
        }
        return inside;
    };
}

Shape Union(std::vector<Shape> parts) {
    return [parts = std::move(parts)](float x, float y) {
        return std::any_of(parts.begin(), parts.end(), [&](const Shape& s) { return s(x, y); });
    };
}

Shape Moved(Shape shape, float dx, float dy) {
    return [shape = std::move(shape), dx, dy](float x, float y) { return shape(x - dx, y - dy); };
}

// A picture in floating-point colour with a coverage mask for its silhouette.
class Canvas {
public:
    Canvas(int width, int height, const Rgb& background)
        : width_(width),
          height_(height),
          colours_(static_cast<size_t>(width * height), background),
          alpha_(static_cast<size_t>(width * height), 1.0f) {}

    // Paints each pixel towards colourAt (its centre) by the share of its samples in the shape.
    void paint(const Shape& shape, const std::function<Rgb(float, float)>& colourAt) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const float share = coverage(shape, x, y);
                if (share == 0) continue;
                Rgb& pixel = colours_[index(x, y)];
                pixel = Mix(pixel, colourAt(x + 0.5f, y + 0.5f), share);
            }
        }
    }
    void paint(const Shape& shape, const Rgb& colour) {
        paint(shape, [&](float, float) { return colour; });
    }
    // Keeps only what lies in the shape: pixels at least half inside stay opaque, the others
    // become fully transparent (and black), so the files hold no partial alpha.
    void cutOut(const Shape& shape) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (coverage(shape, x, y) >= 0.5f) continue;
                alpha_[index(x, y)] = 0;
                colours_[index(x, y)] = Rgb{};
            }
        }
    }

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    // The pixel as a Pixmap word 0xAARRGGBB.
    [[nodiscard]] uint32_t pixel(int x, int y) const {
        const Rgb& c = colours_[index(x, y)];
        const uint32_t a = alpha_[index(x, y)] > 0 ? 0xFFu : 0u;
        return a << 24 | Channel(c.r) << 16 | Channel(c.g) << 8 | Channel(c.b);
    }

private:
    [[nodiscard]] size_t index(int x, int y) const { return static_cast<size_t>(y * width_ + x); }
    [[nodiscard]] static float coverage(const Shape& shape, int x, int y) {
        int inside = 0;
        for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
            for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
                const float px = x + (sx + 0.5f) / kSamplesPerAxis;
                const float py = y + (sy + 0.5f) / kSamplesPerAxis;
                if (shape(px, py)) ++inside;
            }
        }
        return static_cast<float>(inside) / (kSamplesPerAxis * kSamplesPerAxis);
    }

    int width_;
    int height_;
    std::vector<Rgb> colours_;
    std::vector<float> alpha_;
};

// A vertical gradient from top at y0 to bottom at y1.
std::function<Rgb(float, float)> Gradient(const Rgb& top, const Rgb& bottom, float y0, float y1) {
    return [=](float, float y) {
        return Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f));
    };
}

// The colours of one look. The light look brightens the face and the symbol; the dark look
// turns the face's gradient over and moves the symbol a pixel down and right, as if pushed in.
struct Look {
    Rgb faceTop;
    Rgb faceBottom;
    Rgb symbol;
    float shift;
};
constexpr Rgb kStripColour = RgbFrom(0x2A281E);
constexpr Rgb kEdgeColour = RgbFrom(0x100F0B);
constexpr Rgb kGold = RgbFrom(0xE8C020);
constexpr Look kLooks[3] = {
    {RgbFrom(0x4C4838), RgbFrom(0x2C2A20), kGold, 0},
    {RgbFrom(0x66604A), RgbFrom(0x3C392C), RgbFrom(0xFFD84A), 0},
    {RgbFrom(0x1C1B14), RgbFrom(0x36342A), RgbFrom(0xC0980E), 1},
};

// The symbols, drawn in the 20 x 20 square of a button.
Shape PlaySymbol() {
    return Polygon({{7, 5}, {15, 10}, {7, 15}});
}
Shape PauseSymbol() {
    return Union({Rect(6, 5, 9, 15), Rect(11, 5, 14, 15)});
}
Shape RewindSymbol() {
    return Union({Rect(5, 5, 7, 15), Polygon({{15, 5}, {15, 15}, {8, 10}})});
}
Shape EndSymbol() {
    return Union({Polygon({{5, 5}, {12, 10}, {5, 15}}), Rect(13, 5, 15, 15)});
}
// The cue marker's flag, as the timeline draws markers: a pole and a pennant.
Shape CueFlag() {
    return Union(
        {Rect(4, 3, 5.5f, 17), Polygon({{5.5f, 3}, {13, 3}, {11, 6}, {13, 9}, {5.5f, 9}})});
}
Shape NewTimeCueSymbol() {
    return Union({CueFlag(), Rect(10, 13, 17, 14.8f), Rect(12.6f, 10.4f, 14.4f, 17.4f)});
}
Shape DeleteTimeCueSymbol() {
    return Union(
        {CueFlag(), Stroke(10.5f, 11, 16, 16.5f, 0.9f), Stroke(16, 11, 10.5f, 16.5f, 0.9f)});
}
Shape EffectBarViewSymbol() {
    return Union({Rect(4, 4.5f, 12, 7), Rect(8, 8.8f, 16, 11.3f), Rect(5, 13, 11, 15.5f)});
}
Shape LineViewSymbol() {
    return Union({Rect(4, 5.5f, 16, 6.5f), Circle(7.5f, 6, 1.8f), Rect(4, 9.5f, 16, 10.5f),
                  Circle(13, 10, 1.8f), Rect(4, 13.5f, 16, 14.5f), Circle(9.5f, 14, 1.8f)});
}
Shape IntensityViewSymbol() {
    return Union({Rect(4, 11, 6, 16), Rect(7, 6, 9, 16), Rect(10, 4, 12, 16), Rect(13, 9, 15, 16)});
}
Shape HeightAdjustmentSymbol() {
    return Union({Rect(9.2f, 5, 10.8f, 14.5f), Polygon({{10, 2.5f}, {14, 7}, {6, 7}}),
                  Polygon({{10, 16.5f}, {6, 12}, {14, 12}}), Rect(4, 17, 16, 18)});
}

// A player button: a rounded face on the timeline strip's colour, the symbol over it.
Canvas ButtonIcon(const Shape& symbol, const Look& look) {
    Canvas canvas(kButtonSize, kButtonSize, kStripColour);
    canvas.paint(RoundedRect(0.5f, 0.5f, 19.5f, 19.5f, 3.5f), kEdgeColour);
    canvas.paint(RoundedRect(1.5f, 1.5f, 18.5f, 18.5f, 2.5f),
                 Gradient(look.faceTop, look.faceBottom, 1.5f, 18.5f));
    const Shape placed = Moved(symbol, look.shift, look.shift);
    // A shadow under the symbol unless the button is pressed in.
    if (look.shift == 0) canvas.paint(Moved(placed, 0.75f, 0.75f), kEdgeColour);
    canvas.paint(placed, look.symbol);
    return canvas;
}

// The wind slider's knob: a gold-rimmed pill with three gusts, the upper one curling up and the
// lower one curling down.
Canvas WindKnob() {
    // The surround starts as the rim's colour, so the pixels kept at the edge are gold.
    Canvas canvas(40, 18, kGold);
    const Shape outline = RoundedRect(0.5f, 0.5f, 39.5f, 17.5f, 8.5f);
    canvas.paint(RoundedRect(1.7f, 1.7f, 38.3f, 16.3f, 7.3f),
                 Gradient(kLooks[0].faceTop, kLooks[0].faceBottom, 1.7f, 16.3f));
    canvas.paint(Union({Stroke(8, 6.2f, 27, 6.2f, 0.8f), Arc(27, 4.4f, 1.8f, 0.8f, -kPi, kPi / 2),
                        Stroke(5, 9, 33, 9, 0.8f), Stroke(10, 11.8f, 25, 11.8f, 0.8f),
                        Arc(25, 13.6f, 1.8f, 0.8f, -kPi / 2, kPi)}),
                 kGold);
    canvas.cutOut(outline);
    return canvas;
}

// The zoom slider's knob: a gold-rimmed disc with a magnifying glass.
Canvas ZoomKnob() {
    Canvas canvas(22, 22, kGold);
    const Shape outline = Circle(11, 11, 10.6f);
    canvas.paint(Circle(11, 11, 9.4f),
                 Gradient(kLooks[0].faceTop, kLooks[0].faceBottom, 1.6f, 20.4f));
    canvas.paint(Union({Arc(9.5f, 9.5f, 4, 0.85f, -kPi, kPi), Stroke(12.6f, 12.6f, 16, 16, 1.3f)}),
                 kGold);
    canvas.cutOut(outline);
    return canvas;
}

// The timeline's scroll strip, row by row from its top (the track's and the thumb's colours are
// the timeline's own, so that the pictures meet what it fills around them).
constexpr std::array<uint32_t, 20> kTrackRows = {
    0x3E4238, 0x3D4135, 0x363B2D, 0x363B2D, 0x363B2D, 0x363B2D, 0x363B2D,
    0x363B2D, 0x363B2D, 0x363B2D, 0x363B2D, 0x363B2D, 0x363B2D, 0x363B2D,
    0x363B2D, 0x363B2D, 0x363B2D, 0x363B2D, 0x23271D, 0x0F100C,
};
// The thumb's 16 rows, normal and active.
constexpr std::array<uint32_t, 5> kThumbShades = {0x868784, 0x6E6F6A, 0x5F605A, 0x434440, 0x181817};
constexpr std::array<uint32_t, 5> kActiveThumbShades = {0xD1D1CE, 0xB6B7B1, 0x9E9F97, 0x70706B,
                                                        0x282826};

// The colour of a pixel row of the thumb: its top two rows, twelve of the body, its bottom two.
Rgb ThumbShade(const std::array<uint32_t, 5>& shades, float y) {
    const int row = std::clamp(static_cast<int>(y), 0, 15);
    const int shade = row < 2 ? row : row < 14 ? 2 : row - 11;
    return RgbFrom(shades[static_cast<size_t>(shade)]);
}

// A cap of the track: 10 x 20 pixels over the strip's rows 2 to 21, the groove rounded at its
// outer end and opaque everywhere, as the timeline copies it plainly.
Canvas TrackCap(bool left) {
    Canvas canvas(10, 20, kStripColour);
    const Shape groove = left ? RoundedRect(1.5f, 0, 20, 20, 4) : RoundedRect(-10, 0, 8.5f, 20, 4);
    canvas.paint(groove, [](float, float y) {
        return RgbFrom(kTrackRows[static_cast<size_t>(std::clamp(static_cast<int>(y), 0, 19))]);
    });
    return canvas;
}

// An end of the thumb: 15 x 16 pixels, rounded at its outer end and transparent beyond, as the
// timeline blends it over the track.
Canvas ThumbEnd(bool left, bool active) {
    const std::array<uint32_t, 5>& shades = active ? kActiveThumbShades : kThumbShades;
    Canvas canvas(15, 16, RgbFrom(shades[2]));
    const Shape outline =
        left ? RoundedRect(0.5f, 0, 30, 16, 5) : RoundedRect(-15, 0, 14.5f, 16, 5);
    canvas.paint(outline, [&](float, float y) { return ThumbShade(shades, y); });
    canvas.cutOut(outline);
    return canvas;
}

// The grip in the thumb's middle: three ridges on the body's colour, 10 x 10 pixels.
Canvas Grip(bool active) {
    const std::array<uint32_t, 5>& shades = active ? kActiveThumbShades : kThumbShades;
    Canvas canvas(10, 10, RgbFrom(shades[2]));
    for (const float x : {2.0f, 4.5f, 7.0f}) {
        canvas.paint(Rect(x, 1, x + 1, 9), RgbFrom(shades[0]));
        canvas.paint(Rect(x + 1, 1, x + 1.8f, 9), RgbFrom(shades[4]));
    }
    return canvas;
}

Shape LeftArrowSymbol() {
    return Polygon({{12.5f, 5}, {12.5f, 15}, {6, 10}});
}
Shape RightArrowSymbol() {
    return Polygon({{7.5f, 5}, {7.5f, 15}, {14, 10}});
}

std::wstring WidePath(const std::string& folder, const char* name) {
    const std::string path = folder + "/" + name;
    return std::wstring(path.begin(), path.end());
}

std::vector<uint32_t> PixelsOf(const Canvas& canvas) {
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(canvas.width() * canvas.height()));
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) pixels.push_back(canvas.pixel(x, y));
    }
    return pixels;
}

bool WriteJpeg(const Canvas& canvas, const std::string& folder, const char* name) {
    std::vector<uint32_t> pixels = PixelsOf(canvas);
    const Pixmap image{canvas.width(), canvas.height(), pixels.data(), canvas.width()};
    char* jpeg = nullptr;
    int32_t length = 0;
    if (NewJpgFromPixmap(image, &jpeg, &length) != Ok) return false;
    const bool written = SaveBinaryFile(jpeg, length, WidePath(folder, name).c_str()) == Ok;
    DeleteImageData(jpeg);
    return written;
}

void PutLittleEndian(std::vector<char>& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// An uncompressed little-endian TIFF of 8-bit red, green, blue and unassociated (straight) alpha
// in one strip: the form image programs write for pictures with transparency. Written here, not
// by the image library, whose TIFF writer stamps the current date into the file.
std::vector<char> TiffBytes(const Canvas& canvas) {
    const auto width = static_cast<uint32_t>(canvas.width());
    const auto height = static_cast<uint32_t>(canvas.height());
    struct Entry {
        uint16_t tag;
        uint16_t type;  // 3 short, 4 long
        uint32_t count;
        uint32_t value;
    };
    constexpr uint16_t kShort = 3;
    constexpr uint16_t kLong = 4;
    constexpr uint32_t kEntries = 11;
    constexpr uint32_t kIfdOffset = 8;
    constexpr uint32_t kBitsOffset = kIfdOffset + 2 + kEntries * 12 + 4;
    constexpr uint32_t kPixelsOffset = kBitsOffset + 8;
    const Entry entries[kEntries] = {
        {256, kLong, 1, width},               // image width
        {257, kLong, 1, height},              // image length
        {258, kShort, 4, kBitsOffset},        // bits per sample: 8, 8, 8, 8
        {259, kShort, 1, 1},                  // no compression
        {262, kShort, 1, 2},                  // RGB
        {273, kLong, 1, kPixelsOffset},       // strip offset
        {277, kShort, 1, 4},                  // samples per pixel
        {278, kLong, 1, height},              // rows per strip
        {279, kLong, 1, width * height * 4},  // strip byte count
        {284, kShort, 1, 1},                  // samples interleaved
        {338, kShort, 1, 2},                  // the extra sample is unassociated alpha
    };
    std::vector<char> bytes = {'I', 'I'};
    PutLittleEndian(bytes, 42, 2);
    PutLittleEndian(bytes, kIfdOffset, 4);
    PutLittleEndian(bytes, kEntries, 2);
    for (const Entry& e : entries) {
        PutLittleEndian(bytes, e.tag, 2);
        PutLittleEndian(bytes, e.type, 2);
        PutLittleEndian(bytes, e.count, 4);
        // A short value stands in the low half of the value field.
        PutLittleEndian(bytes, e.value, 4);
    }
    PutLittleEndian(bytes, 0, 4);  // no further directory
    for (int i = 0; i < 4; ++i) PutLittleEndian(bytes, 8, 2);
    for (const uint32_t p : PixelsOf(canvas)) {
        bytes.push_back(static_cast<char>(p >> 16 & 0xFF));
        bytes.push_back(static_cast<char>(p >> 8 & 0xFF));
        bytes.push_back(static_cast<char>(p & 0xFF));
        bytes.push_back(static_cast<char>(p >> 24));
    }
    return bytes;
}

bool WriteTiff(const Canvas& canvas, const std::string& folder, const char* name) {
    const std::vector<char> bytes = TiffBytes(canvas);
    return SaveBinaryFile(bytes.data(), static_cast<int32_t>(bytes.size()),
                          WidePath(folder, name).c_str()) == Ok;
}

// The player's buttons: the file names of the three looks and the symbol.
struct ButtonIconFiles {
    std::array<const char*, 3> names;
    Shape (*symbol)();
};
const ButtonIconFiles kButtonIcons[] = {
    {{"Play-button-normal.jpg", "Play-button-light.jpg", "Play-button-dark.jpg"}, PlaySymbol},
    {{"Pause-button-normal.jpg", "Pause-button-light.jpg", "Pause-button-dark.jpg"}, PauseSymbol},
    {{"Rewind-button-normal.jpg", "Rewind-button-light.jpg", "Rewind-button-dark.jpg"},
     RewindSymbol},
    {{"End-button-normal.jpg", "End-button-light.jpg", "End-button-dark.jpg"}, EndSymbol},
    {{"New-time-cue-normal.jpg", "New-time-cue-light.jpg", "New-time-cue-dark.jpg"},
     NewTimeCueSymbol},
    {{"Delete-time-cue-normal.jpg", "Delete-time-cue-light.jpg", "Delete-time-cue-dark.jpg"},
     DeleteTimeCueSymbol},
    {{"Effect-bar-view-normal.jpg", "Effect-bar-view-light.jpg", "Effect-bar-view-dark.jpg"},
     EffectBarViewSymbol},
    {{"Line-view.jpg", "Line-view-light.jpg", "Line-view-dark.jpg"}, LineViewSymbol},
    {{"Intensity-view.jpg", "Intensity-view-light.jpg", "Intensity-view-dark.jpg"},
     IntensityViewSymbol},
    {{"Height-adjustment.jpg", "Height-adjustment-light.jpg", "Height-adjustment-dark.jpg"},
     HeightAdjustmentSymbol},
    {{"Scroll-left-normal.jpg", "Scroll-left-light.jpg", "Scroll-left-dark.jpg"}, LeftArrowSymbol},
    {{"Scroll-right-normal.jpg", "Scroll-right-light.jpg", "Scroll-right-dark.jpg"},
     RightArrowSymbol},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-icons FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool made = true;
    for (const ButtonIconFiles& icon : kButtonIcons) {
        for (size_t look = 0; look < icon.names.size(); ++look) {
            made = made &&
                   WriteJpeg(ButtonIcon(icon.symbol(), kLooks[look]), folder, icon.names[look]);
        }
    }
    made = made && WriteTiff(WindKnob(), folder, "WindIcon.tif") &&
           WriteTiff(ZoomKnob(), folder, "ZoomIcon.tif");
    made = made && WriteTiff(TrackCap(true), folder, "Scroll-track-left-cap.tif") &&
           WriteTiff(TrackCap(false), folder, "Scroll-track-right-cap.tif");
    for (const bool active : {false, true}) {
        made =
            made &&
            WriteTiff(ThumbEnd(true, active), folder,
                      active ? "Scroll-thumb-left-active.tif" : "Scroll-thumb-left.tif") &&
            WriteTiff(ThumbEnd(false, active), folder,
                      active ? "Scroll-thumb-right-active.tif" : "Scroll-thumb-right.tif") &&
            WriteTiff(Grip(active), folder, active ? "Scroll-grip-active.tif" : "Scroll-grip.tif");
    }
    if (!made) {
        std::fprintf(stderr, "make-icons: cannot write the icons into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
