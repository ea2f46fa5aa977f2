// Tests of the offscreen buffer and the bitmap header: padded rows, re-making only on a new size,
// and the logged failures of empty and oversized buffers.
#include "CppUnitLite/TestHarness.h"
#include "pixmaps/PixmapTestHelpers.h"
#include "platform/OffscreenBuffer.h"
#include "platform/WindowTestDoubles.h"

// Checks the row rounding and header fields first, then an OffscreenBuffer through its life: made,
// kept, failed, drawn and destroyed. LogCapture collects the log lines, so the tests can tell from
// the exact text whether a buffer was made again or which failures were reported.
TEST(BitmapInfoHeaderRowsAndFields) {
    struct Case {
        int32_t width;
        bool round;
        int32_t row;
    };
    // Covers both sides of a multiple of 16, widths that are not rounded (0, negative, or rounding
    // off), and the largest width, whose rounding is capped.
    constexpr Case kCases[] = {
        {100, true, 112}, {16, true, 16},    {17, true, 32}, {1, true, 16},
        {0, true, 0},     {100, false, 100}, {-5, true, -5}, {2147483647, true, 2147483647}};
    for (const Case& c : kCases) {
        BitmapInfoHeader header;
        CHECK_EQUAL(c.row, InitBitmapInfoHeader(&header, c.width, 30, 32, true, c.round));
        CHECK_EQUAL(c.row, header.width);
    }
    BitmapInfoHeader header;
    // A leftover value that the next call must wipe, as the header is reset as a whole.
    header.sizeImage = 77;
    InitBitmapInfoHeader(&header, 20, 30, 24, false, false);
    CHECK_EQUAL(40, header.size);
    CHECK_EQUAL(30, header.height);
    CHECK_EQUAL(1, header.planes);
    CHECK_EQUAL(24, header.bitCount);
    CHECK_EQUAL(0, header.compression);
    CHECK_EQUAL(0, header.sizeImage);
    InitBitmapInfoHeader(&header, 20, 30, 32, true, false);
    CHECK_EQUAL(-30, header.height);
}

TEST(OffscreenBufferPadsItsRowsAndIsMadeOncePerSize) {
    OffscreenBuffer buffer;
    CHECK(!buffer.isCreated());
    CHECK(buffer.pixmap().pixels == nullptr);
    buffer.setSize(100, 30);
    LogCapture log;
    buffer.fitToSize();
    CHECK(buffer.isCreated());
    const Pixmap pixmap = buffer.pixmap();
    CHECK_EQUAL(100, pixmap.width);
    CHECK_EQUAL(30, pixmap.height);
    CHECK_EQUAL(112, pixmap.stride);
    CHECK_EQUAL(112, buffer.pixelsPerRow());
    CHECK_EQUAL(0, pixmap.pixelAtPosition(99, 29));
    // The last pixel of the padded block is there to be written.
    pixmap.pixels[112 * 30 - 1] = 1;
    // Same size, so the pixels must stay at the same address and the log must hold one create
    // line, not two.
    buffer.fitToSize();
    CHECK(buffer.pixmap().pixels == pixmap.pixels);
    CHECK_EQUAL("OffscreenBuffer::create() width=100 pixelsPerRow_=112\n", log.stop().c_str());
}

TEST(OffscreenBufferFailuresLeaveItEmpty) {
    struct Case {
        int32_t width;
        int32_t height;
    };
    // The first three have a side below 1. 100000 x 100000 is 10^10 pixels and 2147483647 x 1 is
    // 2^31 - 1, both above the 2^28 limit.
    constexpr Case kCases[] = {{0, 0}, {-5, 10}, {10, -1}, {100000, 100000}, {2147483647, 1}};
    for (const Case& c : kCases) {
        OffscreenBuffer buffer;
        buffer.setSize(8, 8);
        // Starting from a real 8 x 8 buffer makes 0 x 0 a change of size; it also shows that a
        // failure drops the old pixels.
        buffer.fitToSize();
        LogCapture log;
        buffer.setSize(c.width, c.height);
        buffer.fitToSize();
        CHECK_EQUAL("Failed to create DIB.\nFailed to create offscreen buffer for window size.\n",
                    log.stop().c_str());
        CHECK(!buffer.isCreated());
        const Pixmap pixmap = buffer.pixmap();
        // The OR is 0 only when all three are 0.
        CHECK_EQUAL(0, pixmap.width | pixmap.height | pixmap.stride);
        CHECK(pixmap.pixels == nullptr);
    }
}

TEST(OffscreenBufferDrawsIntoTheTargetClipped) {
    OffscreenBuffer buffer;
    buffer.setSize(3, 2);
    buffer.fitToSize();
    CHECK(buffer.isCreated());
    buffer.pixmap().fill(0xABCDEF);
    OwnedPixmap target;
    target.pixmap = Pixmap::create(4, 3);
    buffer.draw(target.pixmap, 2, 1);
    // The 3 x 2 block placed at (2, 1) covers columns 2 to 4 of rows 1 and 2; the target has only
    // columns 0 to 3, so two pixels of each row land.
    constexpr uint32_t kExpected[] = {0,        0,        0, 0, 0,        0,
                                      0xABCDEF, 0xABCDEF, 0, 0, 0xABCDEF, 0xABCDEF};
    CHECK_EQUAL(0, target.pixmap.comparePattern(0, 0, 4, 3, kExpected, 0));
    buffer.destroy();
    buffer.draw(target.pixmap, 0, 0);  // nothing to draw
    CHECK_EQUAL_HEX(0, target.pixmap.pixelAtPosition(0, 0));
}
