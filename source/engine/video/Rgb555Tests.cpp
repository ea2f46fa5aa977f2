// Tests of the RGB555 levels: every channel value goes to the level a decoder shows nearest it.
#include <cstdint>
#include <cstdlib>

#include "CppUnitLite/TestHarness.h"
#include "engine/video/Rgb555.h"

namespace {

// The level whose shown channel is nearest the value, the lower on a tie.
uint32_t NearestLevel(uint32_t channel) {
    uint32_t nearest = 0;
    for (uint32_t level = 1; level < 32; ++level) {
        const auto off = [channel](uint32_t l) {
            return std::abs(static_cast<int32_t>(ChannelFromRgb555Level(l)) -
                            static_cast<int32_t>(channel));
        };
        if (off(level) < off(nearest)) nearest = level;
    }
    return nearest;
}

}  // namespace

TEST(EveryChannelTakesTheNearestLevel) {
    for (uint32_t channel = 0; channel < 256; ++channel) {
        CHECK_EQUAL(NearestLevel(channel), Rgb555LevelFromChannel(channel));
    }
    CHECK_EQUAL_HEX(0x7C1F, Rgb555FromPixel(0xFFFF00FF));
    CHECK_EQUAL_HEX(0xFF00FF, PixelFromRgb555(0xFC1F));
}
