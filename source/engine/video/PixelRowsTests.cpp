// Tests of packing pixmap rows: both byte orders, bottom-up and top-down, the 32-bit copy, a
// view whose stride is wider than its rows, and the sizes and orders that are refused.
#include <cstdint>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "engine/video/PixelRows.h"
#include "pixmaps/Pixel.h"
#include "pixmaps/PixmapTestHelpers.h"

namespace {

// A 2 x 2 view at (1, 1) of a 4 x 3 pixmap, so its rows lie 4 pixels apart.
struct ViewFixture : OwnedPixmap {
    Pixmap view;
    ViewFixture() {
        pixmap = Pixmap::create(4, 3);
        // Surrounds the view with a colour of its own: packing that ignored the stride would take
        // these pixels for the view's second row.
        pixmap.fill(0xEE777777);
        view = pixmap.clipRect(1, 1, 2, 2);
        // The top bytes A1 to A4 differ too, so the 32-bit case shows that they are copied and
        // which pixel each came from.
        view.fillSpan(0xA1112233, 0, 0, 1);
        view.fillSpan(0xA2445566, 1, 0, 1);
        view.fillSpan(0xA3778899, 0, 1, 1);
        view.fillSpan(0xA4AABBCC, 1, 1, 1);
    }
};

}  // namespace

TEST(PixelRowsPackEveryOrder) {
    struct Case {
        bool bottomUp;
        int32_t bytesPerPixel;
        int32_t order;
        // Its length also sets the buffer size: 12 bytes for the three-byte orders, 16 for the
        // 32-bit copy.
        std::vector<uint8_t> expected;
    };
    // The 32-bit bytes are those of a little-endian machine: 0xA3778899, the lower left pixel,
    // lies in memory as 99 88 77 A3.
    const Case kCases[] = {
        {false,
         3,
         PixelRowOrderRgb,
         {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC}},
        {true,
         3,
         PixelRowOrderBgr,
         {0x99, 0x88, 0x77, 0xCC, 0xBB, 0xAA, 0x33, 0x22, 0x11, 0x66, 0x55, 0x44}},
        {false,
         3,
         PixelRowOrderBgr,
         {0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0x99, 0x88, 0x77, 0xCC, 0xBB, 0xAA}},
        {true,
         4,
         PixelRowOrderAsIs,
         {0x99, 0x88, 0x77, 0xA3, 0xCC, 0xBB, 0xAA, 0xA4, 0x33, 0x22, 0x11, 0xA1, 0x66, 0x55, 0x44,
          0xA2}},
    };
    const ViewFixture pixmaps;
    for (const Case& c : kCases) {
        std::vector<uint8_t> buffer(c.expected.size(), 0);
        CHECK_EQUAL(0, CopyPixmapToPixelRows(pixmaps.view, buffer.data(), buffer.size(), c.bottomUp,
                                             c.bytesPerPixel, c.order));
        for (size_t i = 0; i < buffer.size(); ++i) CHECK_EQUAL_HEX(c.expected[i], buffer[i]);
    }
}

TEST(PixelRowsRefuseSizesAndOrdersThatDoNotFit) {
    struct Case {
        // The size claimed in the call; the buffer itself has 16 bytes in every case.
        size_t bufferSize;
        int32_t bytesPerPixel;
        int32_t order;
    };
    // The 2 x 2 view needs 12 bytes at three a pixel, so 11 and 13 miss by one either way. In the
    // other cases the size agrees with the bytes per pixel, which leaves the order check alone to
    // refuse them.
    constexpr Case kCases[] = {
        {11, 3, PixelRowOrderRgb},
        {13, 3, PixelRowOrderBgr},
        {12, 3, PixelRowOrderAsIs},
        {16, 4, PixelRowOrderRgb},
        {16, 4, PixelRowOrderBgr},
        {8, 2, PixelRowOrderAsIs},
        {12, 3, 3},
    };
    const ViewFixture pixmaps;
    for (const Case& c : kCases) {
        // Filled with a marker byte, so that a refusal that comes after some bytes were written
        // shows up below.
        std::vector<uint8_t> buffer(16, 0x5A);
        CHECK_EQUAL(1, CopyPixmapToPixelRows(pixmaps.view, buffer.data(), c.bufferSize, false,
                                             c.bytesPerPixel, c.order));
        for (const uint8_t byte : buffer) CHECK_EQUAL_HEX(0x5A, byte);
    }
}
