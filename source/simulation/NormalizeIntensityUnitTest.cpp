// NormalizeIntensityUnitTest: normalising a pixmap's brightness brings its summed intensity to
// level x pixel count, keeps the top bytes, greys a black pixmap and spreads what saturated
// pixels cannot take.
#include <array>

#include "pixmaps/Pixel.h"
#include "simulation/SelfTestPassFlag.h"
#include "simulation/SimulationUnitTests.h"

namespace {

struct SetPixel {
    int32_t x;
    int32_t y;
    uint32_t value;
};

// A step checks either a block of equal pixels (every other pixel 0) or the brightness sum.
struct Step {
    uint32_t fill;
    std::array<SetPixel, 3> pixels;
    int32_t pixelCount;
    int32_t level;
    int32_t x, y, w, h;  // w = 0: check the sum instead
    uint32_t expected;
    int64_t sum;
};

constexpr Step kOneByOne[] = {
    {0, {}, 0, 255, 0, 0, 1, 1, 0xFFFFFF, 0},
    {0x808080, {}, 0, 255, 0, 0, 1, 1, 0xFFFFFF, 0},
    {0xFFFFFF, {}, 0, 128, 0, 0, 1, 1, 0x808080, 0},
};

// clang-format off
constexpr Step kTwoByTwo[] = {
    {0, {{{0, 0, 0xFF0000}}}, 1, 255, 0, 0, 2, 2, 0xFFFFFF, 0},
    {0x808080, {{{0, 0, 0xFFFFFF}}}, 1, 129, 0, 0, 0, 0, 0, 516},
    {3, {}, 0, 32, 0, 0, 2, 2, 0x000020, 0},
    {0xFFFFFE, {}, 0, 0, 0, 0, 2, 2, 0, 0},
    {0xFF000000, {}, 0, 255, 0, 0, 2, 2, 0xFFFFFFFF, 0},
    {0x808080, {}, 0, 1, 0, 0, 2, 2, 0x010101, 0},
    {0xFFFFFE, {}, 0, 1, 0, 0, 0, 0, 0, 4},
    {0, {{{1, 1, 0x800000}}}, 1, 8, 1, 1, 1, 1, 0x200000, 0},
    {0, {{{0, 1, 0x800080}, {1, 1, 0x800080}}}, 2, 16, 0, 1, 2, 1, 0x200020, 0},
    {0xFFFFFE, {{{1, 1, 0x800000}, {0, 1, 0xFF7600}, {1, 0, 0x0F0607}}}, 3, 131, 0, 0, 0, 0, 0, 524},
    {0, {{{1, 1, 0xFF0000}, {0, 1, 0xFF7600}, {1, 0, 0xFE0607}}}, 3, 255, 0, 0, 0, 0, 0, 1020},
};
// clang-format on

template <size_t N>
void RunSteps(SelfTestPassFlag& flag, const Pixmap& pixmap, const Step (&steps)[N]) {
    flag.check(pixmap.pixels != nullptr);
    if (pixmap.pixels == nullptr) return;
    for (const Step& s : steps) {
        pixmap.fill(s.fill);
        for (int32_t i = 0; i < s.pixelCount; ++i) {
            *pixmap.pixelAddress(s.pixels[i].x, s.pixels[i].y) = s.pixels[i].value;
        }
        pixmap.normalizeBrightness(s.level);
        if (s.w == 0) {
            flag.check(pixmap.brightnessSum() == s.sum);
            continue;
        }
        const std::array<uint32_t, 4> block{s.expected, s.expected, s.expected, s.expected};
        flag.check(pixmap.comparePattern(s.x, s.y, s.w, s.h, block.data(), 1) == 0);
    }
}

}  // namespace

Result NormalizeIntensityUnitTest() {
    SelfTestPassFlag flag;
    Pixmap small = Pixmap::create(1, 1);
    RunSteps(flag, small, kOneByOne);
    small.release();
    Pixmap square = Pixmap::create(2, 2);
    RunSteps(flag, square, kTwoByTwo);
    square.release();
    return flag.result();
}
