// Tests of the AVI writer's frame buffers: the vector scan finds the reference's lit span in rows
// of every width and light, and a buffer that takes frame after frame holds each one's colour
// bits and codes to its bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "engine/video/LitFrame.h"
#include "engine/video/MsVideo1Encoder.h"
#include "pixmaps/Pixel.h"

namespace {

// A pixel whose top byte alone is set has no colour.
constexpr uint32_t kFlagOnly = 0xFF000000;

// Rows of the width with light at the given pixels, flags elsewhere.
std::vector<uint32_t> Row(int32_t width, std::initializer_list<int32_t> lit) {
    std::vector<uint32_t> row(static_cast<size_t>(width), kFlagOnly);
    for (const int32_t x : lit) row[static_cast<size_t>(x)] = 0x00000100;
    return row;
}

}  // namespace

TEST(LitSpansOfEveryWidthMatchTheReference) {
    for (int32_t width = 1; width <= 40; ++width) {
        const std::vector<uint32_t> black = Row(width, {});
        CHECK_EQUAL(0, LitSpan(black.data(), width).end);
        for (int32_t first = 0; first < width; ++first) {
            for (const int32_t last : {first, (first + width) / 2, width - 1}) {
                const std::vector<uint32_t> row = Row(width, {first, last});
                const RowSpan reference = LitSpanScalar(row.data(), width);
                CHECK_EQUAL(first, reference.begin);
                CHECK_EQUAL(last + 1, reference.end);
                CHECK_EQUAL(reference.begin, LitSpan(row.data(), width).begin);
                CHECK_EQUAL(reference.end, LitSpan(row.data(), width).end);
            }
        }
    }
}

struct LitFrameFixture : public TestFixture {};

// Frames of sparks of random spans, black rows and flagged pixels, one after another through one
// buffer, from a view whose stride is wider than the frame.
TEST_F(LitFrame, EachFrameComesThroughWithItsColours) {
    constexpr int32_t kWidth = 37;
    constexpr int32_t kHeight = 9;
    constexpr int32_t kStride = 48;
    LitFrame buffer(kWidth, kHeight);
    std::vector<uint32_t> source(static_cast<size_t>(kStride) * kHeight);
    const Pixmap view{kWidth, kHeight, source.data(), kStride};
    const MsVideo1Encoder encoder(kWidth, kHeight);
    std::vector<uint8_t> coded(encoder.maxFrameBytes());
    std::vector<uint8_t> codedBuffer(encoder.maxFrameBytes());
    uint32_t state = 5;
    for (int32_t frame = 0; frame < 40; ++frame) {
        for (uint32_t& pixel : source) {
            state = state * 1664525u + 1013904223u;
            const uint32_t kind = (state >> 24) % 8;
            pixel = kind < 5 ? 0 : kind < 7 ? kFlagOnly : (state >> 4) | kFlagOnly;
        }
        // Whole rows black (but for their flags) in turn.
        for (int32_t x = 0; x < kWidth; ++x) {
            source[static_cast<size_t>(frame % kHeight) * kStride + x] = kFlagOnly;
        }
        CHECK_EQUAL(0, buffer.copyFrom(view));
        std::vector<uint32_t> packed;
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                const uint32_t pixel = source[static_cast<size_t>(y) * kStride + x];
                CHECK_EQUAL_HEX(pixel & 0xFFFFFF, buffer.pixels()[y * kWidth + x] & 0xFFFFFF);
                packed.push_back(pixel);
            }
        }
        const size_t bytes = encoder.encode(packed.data(), coded.data());
        CHECK_EQUAL(bytes, encoder.encode(buffer.pixels(), codedBuffer.data()));
        CHECK(std::equal(coded.begin(), coded.begin() + static_cast<ptrdiff_t>(bytes),
                         codedBuffer.begin()));
    }
    const Pixmap other{kWidth, kHeight - 1, source.data(), kStride};
    CHECK_EQUAL(1, buffer.copyFrom(other));
}
