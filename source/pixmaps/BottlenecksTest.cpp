// Tests of the saturated-add block blending: every block path at every start alignment, and the
// fast path against the per-pixel reference on random blocks, edge widths, strides and clipping.
#include <climits>
#include <cwchar>
#include <utility>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "pixmaps/Bottlenecks.h"
#include "pixmaps/Pixel.h"
#include "values/Log.h"

void BottlenecksTestAnchor() {}

namespace {

constexpr uint32_t kBackground = 0x0700C8;

uint32_t TestColour(int32_t x, int32_t y) {
    const uint32_t k = static_cast<uint32_t>(x % 7) * 30;
    const uint32_t base = k + static_cast<uint32_t>(y);
    return ((base + 10) << 16) | ((base + 20) << 8) | (base + 30);
}

void LogPosition(int32_t x, int32_t y) {
    wchar_t line[1024];
    std::swprintf(line, 1024, L"    at X=%d Y=%d\n", x, y);
    LogWcs(line);
}

// A w x h block (stride w) added at column X, row 1 of a 32 x 32 destination; checks every pixel.
void BlockBody(int32_t W, int32_t H, int32_t X) {
    alignas(16) uint32_t sourcePixels[256];
    alignas(16) uint32_t destinationPixels[1024];
    const Pixmap source{W, H, sourcePixels, W};
    source.fill(0);
    for (int32_t y = 0; y < H; ++y) {
        for (int32_t x = 0; x < W; ++x) *source.pixelAddress(x, y) = TestColour(x, y);
    }
    const Pixmap destination{32, 32, destinationPixels, 32};
    destination.fill(kBackground);
    PixmapAddSaturated(source.pixels, W, H, W, destination.pixels, 32, 32, 32, X, 1);
    for (int32_t x = 0; x < 32; ++x) {
        for (int32_t y = 0; y < 32; ++y) {
            if (x >= X && x < X + W && y >= 1 && y < H + 1) continue;
            CHECK_EQUAL_HEX(kBackground, destination.pixelAtPosition(x, y));
        }
    }
    for (int32_t x = 0; x < W; ++x) {
        for (int32_t y = 0; y < H; ++y) {
            const uint32_t expected = AddPixelsSaturated(kBackground, TestColour(x, y));
            const uint32_t actual = destination.pixelAtPosition(X + x, y + 1);
            if (expected == actual) continue;
            CHECK_EQUAL_HEX(expected, actual);
            LogPosition(x, y);
        }
    }
}

// The 3 x 3 block with rows 4 pixels apart, added at column X, row 1 of an 8 x 8 destination.
void Block3x3Body(int32_t X) {
    alignas(16) uint32_t sourcePixels[12];
    alignas(16) uint32_t destinationPixels[64];
    Pixmap{4, 3, sourcePixels, 4}.fill(0);
    const Pixmap source{3, 3, sourcePixels, 4};
    constexpr uint32_t kRows[3][3] = {{0x0A141E, 0x0B151F, 0x0C1721},
                                      {0x28323C, 0x29333D, 0x2A353F},
                                      {0x46505A, 0x47515B, 0x48535D}};
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 3; ++x) *source.pixelAddress(x, y) = kRows[y][x];
    }
    const Pixmap destination{8, 8, destinationPixels, 8};
    destination.fill(kBackground);
    PixmapAddSaturated(source.pixels, 3, 3, 4, destination.pixels, 8, 8, 8, X, 1);
    struct Expected {
        int32_t dx, y;
        uint32_t value;
    };
    constexpr Expected kExpected[] = {{-1, 1, 0x0700C8}, {0, 1, 0x1114E6}, {1, 1, 0x1215E7},
                                      {2, 1, 0x1317E9},  {3, 1, 0x0700C8}, {0, 2, 0x2F32FF},
                                      {1, 2, 0x3033FF},  {2, 2, 0x3135FF}, {0, 3, 0x4D50FF},
                                      {1, 3, 0x4E51FF},  {2, 3, 0x4F53FF}};
    for (const Expected& e : kExpected) {
        CHECK_EQUAL_HEX(e.value, destination.pixelAtPosition(X + e.dx, e.y));
    }
}

// Each of the four bytes min(255, a + b): the rule every path must follow, the top byte too.
uint32_t AddBytesSaturated(uint32_t a, uint32_t b) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sum = ((a >> shift) & 0xFFu) + ((b >> shift) & 0xFFu);
        out |= (sum > 0xFFu ? 0xFFu : sum) << shift;
    }
    return out;
}

// A small deterministic generator of test pixels, every byte (the top one too) random.
class PixelNoise {
public:
    uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ ^ (state_ >> 15);
    }

private:
    uint32_t state_ = 12345;
};

// A destination laid inside a larger buffer: two guard rows above and below and guard columns
// right of every row, all of which must come out of any add unchanged.
struct GuardedDestination {
    static constexpr int32_t kGuardRows = 2;
    int32_t width;
    int32_t height;
    int32_t stride;
    std::vector<uint32_t> buffer;

    GuardedDestination(int32_t w, int32_t h, int32_t guardColumns, PixelNoise& noise)
        : width(w),
          height(h),
          stride(w + guardColumns),
          buffer(static_cast<size_t>(stride) * (h + 2 * kGuardRows)) {
        for (uint32_t& p : buffer) p = noise.next();
    }
    uint32_t* pixels() { return buffer.data() + kGuardRows * stride; }
};

}  // namespace

struct BottlenecksFixture : TestFixture {};

TEST_F(Bottlenecks, TestPixmap2x3AddAligned4) {
    BlockBody(2, 3, 1);
}
TEST_F(Bottlenecks, TestPixmap3x3AddAligned0) {
    Block3x3Body(4);
}
TEST_F(Bottlenecks, TestPixmap3x3AddAligned4) {
    Block3x3Body(1);
}
TEST_F(Bottlenecks, TestPixmap3x3AddAligned8) {
    Block3x3Body(2);
}
TEST_F(Bottlenecks, TestPixmap3x3AddAligned12) {
    Block3x3Body(3);
}
TEST_F(Bottlenecks, TestPixmap6x4AddAligned0) {
    BlockBody(6, 4, 0);
}
TEST_F(Bottlenecks, TestPixmap6x1AddAligned4) {
    BlockBody(6, 1, 1);
}
TEST_F(Bottlenecks, TestPixmap6x6AddAligned8) {
    BlockBody(6, 6, 2);
}
TEST_F(Bottlenecks, TestPixmap6x5AddAligned12) {
    BlockBody(6, 5, 3);
}
TEST_F(Bottlenecks, TestPixmap6x8AddAligned12) {
    BlockBody(6, 8, 3);
}
TEST_F(Bottlenecks, TestPixmap8x4AddAligned0) {
    BlockBody(8, 4, 0);
}
TEST_F(Bottlenecks, TestPixmap8x3AddAligned4) {
    BlockBody(8, 3, 1);
}
TEST_F(Bottlenecks, TestPixmap8x6AddAligned8) {
    BlockBody(8, 6, 2);
}
TEST_F(Bottlenecks, TestPixmap8x5AddAligned12) {
    BlockBody(8, 5, 3);
}
TEST_F(Bottlenecks, TestPixmap8x8AddAligned12) {
    BlockBody(8, 8, 3);
}
TEST_F(Bottlenecks, TestPixmap12x2AddAligned0) {
    BlockBody(12, 2, 0);
}
TEST_F(Bottlenecks, TestPixmap16x3AddAligned4) {
    BlockBody(16, 3, 1);
}
TEST_F(Bottlenecks, TestPixmap10x2AddAligned0) {
    BlockBody(10, 2, 0);
}
TEST_F(Bottlenecks, TestPixmap18x7AddAligned12) {
    BlockBody(18, 7, 3);
}
// Odd widths end in the one-pixel tail of the fast add: after rows of four (1, 5, 9), or after a
// pair (7, 11, 15).
TEST_F(Bottlenecks, TestPixmap1x4AddAligned8) {
    BlockBody(1, 4, 2);
}
TEST_F(Bottlenecks, TestPixmap5x3AddAligned0) {
    BlockBody(5, 3, 0);
}
TEST_F(Bottlenecks, TestPixmap5x6AddAligned12) {
    BlockBody(5, 6, 3);
}
TEST_F(Bottlenecks, TestPixmap7x2AddAligned4) {
    BlockBody(7, 2, 1);
}
TEST_F(Bottlenecks, TestPixmap7x5AddAligned8) {
    BlockBody(7, 5, 2);
}
TEST_F(Bottlenecks, TestPixmap9x4AddAligned4) {
    BlockBody(9, 4, 1);
}
TEST_F(Bottlenecks, TestPixmap11x3AddAligned12) {
    BlockBody(11, 3, 3);
}
TEST_F(Bottlenecks, TestPixmap15x7AddAligned0) {
    BlockBody(15, 7, 0);
}

// Every width up to 40 at every start alignment, with source strides wider than the block and
// positions that clip on every side: the fast path must give the reference's bytes everywhere,
// guards included. Height 3 with a stride of 4 is the star renditions' inline case, up to the
// last position wholly inside (34) and the first across the edge. The source is sized exactly,
// so a read past it shows under AddressSanitizer.
TEST_F(Bottlenecks, FastPathMatchesThePerPixelReference) {
    PixelNoise noise;
    constexpr int32_t kPositions[] = {-41, -7, -3, -1, 0,  1,  2,  3, 4,
                                      5,   13, 30, 34, 35, 36, 37, 60};
    for (int32_t width = 1; width <= 40; ++width) {
        for (const auto& [height, extraStride] :
             {std::pair{1 + width % 5, 0}, {1 + width % 5, 1}, {1 + width % 5, 3}, {3, 1}}) {
            const int32_t stride = width + extraStride;
            std::vector<uint32_t> source(static_cast<size_t>(stride) * (height - 1) + width);
            for (uint32_t& p : source) p = noise.next();
            for (int32_t x : kPositions) {
                const int32_t y = x % 4 == 0 ? -1 : (x & 3);
                GuardedDestination fast(37, 6, 3, noise);
                GuardedDestination plain = fast;
                PixmapAddSaturated(source.data(), width, height, stride, fast.pixels(), 37, 6,
                                   fast.stride, x, y);
                PixmapAddSaturatedPlain(source.data(), width, height, stride, plain.pixels(), 37, 6,
                                        plain.stride, x, y);
                CHECK(fast.buffer == plain.buffer);
            }
        }
    }
}

TEST_F(Bottlenecks, ReferenceAddsEveryByteAndTouchesOnlyTheBlock) {
    PixelNoise noise;
    GuardedDestination destination(9, 5, 2, noise);
    const GuardedDestination before = destination;
    std::vector<uint32_t> source(4 * 3);
    for (uint32_t& p : source) p = noise.next();
    PixmapAddSaturatedPlain(source.data(), 4, 3, 4, destination.pixels(), 9, 5, destination.stride,
                            3, 1);
    for (int32_t row = -GuardedDestination::kGuardRows; row < 5 + GuardedDestination::kGuardRows;
         ++row) {
        for (int32_t column = 0; column < destination.stride; ++column) {
            const size_t at = static_cast<size_t>(
                (row + GuardedDestination::kGuardRows) * destination.stride + column);
            const bool inside = row >= 1 && row < 4 && column >= 3 && column < 7;
            const uint32_t expected =
                inside ? AddBytesSaturated(before.buffer[at],
                                           source[static_cast<size_t>((row - 1) * 4 + column - 3)])
                       : before.buffer[at];
            CHECK_EQUAL_HEX(expected, destination.buffer[at]);
        }
    }
}

TEST_F(Bottlenecks, PackedAddSaturatesEachByteAlone) {
    CHECK_EQUAL_HEX(0xFFFFFFFF, PixmapAddPacked(0xFF808080, 0x01808080));
    CHECK_EQUAL_HEX(0x7F010203, PixmapAddPacked(0x7F000102, 0x00010101));
    // Every pair of byte values in every lane, beside lanes that overflow and lanes that do not.
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t b = 0; b < 256; ++b) {
            for (int shift = 0; shift < 32; shift += 8) {
                const uint32_t others = 0x80FF017Fu & ~(0xFFu << shift);
                const uint32_t left = others | (a << shift);
                const uint32_t right = (others ^ 0x7F00FF80u) & ~(0xFFu << shift);
                const uint32_t word = right | (b << shift);
                if (PixmapAddPacked(left, word) != AddBytesSaturated(left, word)) {
                    CHECK_EQUAL_HEX(AddBytesSaturated(left, word), PixmapAddPacked(left, word));
                    return;
                }
            }
        }
    }
}

TEST_F(Bottlenecks, BlocksOutsideTheDestinationChangeNothing) {
    PixelNoise noise;
    const std::vector<uint32_t> source(6 * 4, 0x01010101);
    struct Position {
        int32_t x, y;
    };
    constexpr Position kOutside[] = {{-6, 0},      {10, 0},      {0, -4},
                                     {0, 8},       {INT_MIN, 0}, {INT_MAX, 0},
                                     {0, INT_MIN}, {0, INT_MAX}, {INT_MIN, INT_MIN}};
    // The 6 x 4 block, and the 3 x 3 star rendition of rows 4 apart that is added inline.
    struct Shape {
        int32_t width, height, stride;
    };
    constexpr Shape kShapes[] = {{6, 4, 6}, {3, 3, 4}};
    for (const Shape& shape : kShapes) {
        for (const Position& p : kOutside) {
            GuardedDestination destination(10, 8, 2, noise);
            const GuardedDestination before = destination;
            PixmapAddSaturated(source.data(), shape.width, shape.height, shape.stride,
                               destination.pixels(), 10, 8, destination.stride, p.x, p.y);
            CHECK(destination.buffer == before.buffer);
        }
    }
    GuardedDestination destination(10, 8, 2, noise);
    const GuardedDestination before = destination;
    PixmapAddSaturated(source.data(), 3, 3, 4, destination.pixels(), -5, 8, destination.stride, 0,
                       0);
    PixmapAddSaturated(source.data(), 3, 3, 4, destination.pixels(), 10, -1, destination.stride, 0,
                       0);
    PixmapAddSaturated(source.data(), 0, 4, 6, destination.pixels(), 10, 8, destination.stride, 0,
                       0);
    PixmapAddSaturated(source.data(), 6, -2, 6, destination.pixels(), 10, 8, destination.stride, 0,
                       0);
    PixmapAddSaturated(nullptr, 6, 4, 6, destination.pixels(), 10, 8, destination.stride, 0, 0);
    CHECK(destination.buffer == before.buffer);
}

// The accumulation buffer's 3 x 3 add, at every start alignment of the destination row: the
// reference result, and the pixel right of each row untouched. The source ends with the block's
// last pixel, so that a read past it shows under the address sanitizer, and its padding pixels
// hold noise, which must go nowhere.
TEST_F(Bottlenecks, Block3x3MatchesTheReferenceAtEveryAlignment) {
    PixelNoise noise;
    std::vector<uint32_t> source(11);
    for (uint32_t& p : source) p = noise.next();
    for (int32_t x = 4; x < 9; ++x) {
        GuardedDestination fast(16, 5, 0, noise);
        GuardedDestination plain = fast;
        AddPixelBlock3x3(source.data(), fast.pixels(), fast.stride, x, 1);
        PixmapAddSaturatedPlain(source.data(), 3, 3, 4, plain.pixels(), 16, 5, plain.stride, x, 1);
        CHECK(fast.buffer == plain.buffer);
    }
}

// The unclipped add of every small block (the widths with rows of their own and some wider), at
// every start alignment, with rows as far apart as the block or further: the reference's bytes,
// and nothing beside the block touched. The source is sized exactly, as for the clipped add.
TEST_F(Bottlenecks, UnclippedBlockMatchesTheReference) {
    PixelNoise noise;
    for (int32_t width = 1; width <= 9; ++width) {
        for (int32_t height = 1; height <= 4; ++height) {
            for (int32_t extraStride : {0, 1, 2}) {
                const int32_t stride = width + extraStride;
                std::vector<uint32_t> source(static_cast<size_t>(stride) * (height - 1) + width);
                for (uint32_t& p : source) p = noise.next();
                for (int32_t x = 0; x < 4; ++x) {
                    GuardedDestination fast(16, 6, 1, noise);
                    GuardedDestination plain = fast;
                    AddPixelBlock(source.data(), width, height, stride, fast.pixels(), fast.stride,
                                  x, 1);
                    PixmapAddSaturatedPlain(source.data(), width, height, stride, plain.pixels(),
                                            16, 6, plain.stride, x, 1);
                    CHECK(fast.buffer == plain.buffer);
                }
            }
        }
    }
}

TEST_F(Bottlenecks, CopyPixelRectCopiesOnlyTheRectangle) {
    std::vector<uint32_t> source(5 * 4);
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint32_t>(i + 1);
    std::vector<uint32_t> destination(6 * 5, 0);
    CopyPixelRect(source.data(), destination.data(), 5, 6, 1, 2, 3, 1, 2, 2);
    for (int32_t row = 0; row < 5; ++row) {
        for (int32_t column = 0; column < 6; ++column) {
            const bool inside = row >= 1 && row < 3 && column >= 3 && column < 5;
            const uint32_t expected =
                inside ? source[static_cast<size_t>((row - 1 + 2) * 5 + column - 3 + 1)] : 0;
            CHECK_EQUAL(expected, destination[static_cast<size_t>(row * 6 + column)]);
        }
    }
}
