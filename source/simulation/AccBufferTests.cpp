// Tests of AccBuffer: the two drawing paths, pruning, and what clears or skips a buffer.
#include <cstddef>
#include <memory>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "maths/Vec2.h"
#include "pixmaps/Pixel.h"
#include "pixmaps/PixmapTestHelpers.h"
#include "simulation/AccBuffer.h"
#include "simulation/RenditionImageArray.h"
#include "simulation/TrailDef.h"

namespace {

// A sequence of four side x side frames falling a pixel a frame, in dim colours that never
// saturate.
std::unique_ptr<RenditionImageArray> FallingBlocks(int32_t side = 3) {
    std::unique_ptr<RenditionImageArray> array(NewRenditionImageArray(1, 1, side, 0, 4, 1, 0));
    std::vector<uint32_t> images(static_cast<size_t>(4 * side * side));
    for (size_t i = 0; i < images.size(); ++i)
        images[i] = 0x01020304u * static_cast<uint32_t>(i % 7 + 1);
    const PathDelta deltas[] = {{0, 1}, {1, 1}, {0, 1}};
    array->setImage(0, 0, 4, images.data(), deltas);
    array->freeze();
    return array;
}

// Draws the frames of stars at the points, as a frame sequence into a pixmap of the buffer's
// size, and gives every frame's pixels.
std::vector<uint32_t> DrawnFrames(RenditionImageArray& array, const std::vector<Vec2>& points) {
    AccBuffer buffer;
    buffer.resize(96, 96);
    OwnedPixmap target;
    target.pixmap = Pixmap::create(96, 96);
    std::vector<uint32_t> frames;
    for (uint32_t frame = 0; frame < 6; ++frame) {
        for (const Vec2& p : points) array.addToAccBuffer(buffer, frame, p.x, p.y, 0, 0, -1);
        target.pixmap.fill(0x10101010u);
        buffer.render(frame, target.pixmap, 0, 0);
        frames.insert(frames.end(), target.pixmap.pixels, target.pixmap.pixels + 96 * 96);
    }
    return frames;
}

}  // namespace

struct AccBufferFixture : TestFixture {
    void tearDown() override { AccBuffer::setFastPathAllowed(true); }
};

TEST_F(AccBuffer, BlockAddAndClippedBlitDrawAlike) {
    // Inside, on the edges of the well-inside band, across tiles and partly outside.
    const std::vector<Vec2> points = {
        {40.0f, 40.0f}, {18.0f, 19.0f}, {76.0f, 70.0f}, {31.0f, 32.0f},  {33.0f, 64.0f},
        {1.0f, 50.0f},  {95.0f, 94.0f}, {50.0f, -1.0f}, {-30.0f, 20.0f}, {40.0f, 40.0f}};
    // Trail images 2 pixels wide, star images 3 wide, and a 5-pixel image stored 6 wide.
    for (int32_t side : {2, 3, 5}) {
        std::unique_ptr<RenditionImageArray> array = FallingBlocks(side);
        AccBuffer::setFastPathAllowed(true);
        const std::vector<uint32_t> fast = DrawnFrames(*array, points);
        AccBuffer::setFastPathAllowed(false);
        const std::vector<uint32_t> clipped = DrawnFrames(*array, points);
        CHECK(fast == clipped);
    }
}

TEST_F(AccBuffer, SpansEndAndFutureSpansAreDropped) {
    std::unique_ptr<RenditionImageArray> array = FallingBlocks();
    AccBuffer buffer;
    buffer.resize(64, 64);
    OwnedPixmap target;
    target.pixmap = Pixmap::create(64, 64);
    CHECK(array->addToAccBuffer(buffer, 10, 30.0f, 30.0f, 0, 0, -1) == Ok);
    CHECK(buffer.hasSpans());
    // Rendering an earlier frame drops a span that has not begun.
    buffer.render(9, target.pixmap, 0, 0);
    CHECK_EQUAL(buffer.hasSpans(), false);
    CHECK_EQUAL(target.pixmap.brightnessSum(), 0);
    CHECK(array->addToAccBuffer(buffer, 10, 30.0f, 30.0f, 0, 0, -1) == Ok);
    for (uint32_t frame = 10; frame < 14; ++frame) {
        buffer.render(frame, target.pixmap, 0, 0);
        CHECK(buffer.hasSpans());
    }
    buffer.render(14, target.pixmap, 0, 0);
    CHECK_EQUAL(buffer.hasSpans(), false);
}

TEST_F(AccBuffer, SmallPixmapGetsNothingButSpansAge) {
    std::unique_ptr<RenditionImageArray> array = FallingBlocks();
    AccBuffer buffer;
    buffer.resize(64, 64);
    OwnedPixmap small;
    small.pixmap = Pixmap::create(40, 40);
    array->addToAccBuffer(buffer, 0, 10.0f, 10.0f, 0, 0, -1);
    buffer.render(2, small.pixmap, 0, 0);
    CHECK_EQUAL(small.pixmap.brightnessSum(), 0);
    CHECK(buffer.hasSpans());
    buffer.render(4, small.pixmap, 0, 0);
    CHECK_EQUAL(buffer.hasSpans(), false);
    // prune keeps exactly the spans that cover the frame.
    array->addToAccBuffer(buffer, 5, 10.0f, 10.0f, 0, 0, -1);
    buffer.prune(4);
    CHECK_EQUAL(buffer.hasSpans(), false);
    array->addToAccBuffer(buffer, 5, 10.0f, 10.0f, 0, 0, -1);
    buffer.prune(8);
    CHECK(buffer.hasSpans());
    buffer.prune(9);
    CHECK_EQUAL(buffer.hasSpans(), false);
}

TEST_F(AccBuffer, OffsetsNeverWriteOutsideThePixmap) {
    std::unique_ptr<RenditionImageArray> array = FallingBlocks();
    OwnedPixmap whole;
    whole.pixmap = Pixmap::create(120, 120);
    const Pixmap view = whole.pixmap.clipRect(10, 10, 100, 100);
    constexpr int32_t kOffsets[][2] = {{-40, -40}, {-17, 0}, {0, -17}, {30, 30}, {-100, 5}};
    for (const auto& offset : kOffsets) {
        AccBuffer buffer;
        buffer.resize(96, 96);
        for (float v = 17.0f; v < 80.0f; v += 7.0f)
            array->addToAccBuffer(buffer, 0, v, v, 0, 0, -1);
        buffer.render(2, view, offset[0], offset[1]);
    }
    std::vector<uint32_t> inside(100 * 100);
    for (int32_t y = 0; y < 100; ++y) {
        for (int32_t x = 0; x < 100; ++x)
            inside[static_cast<size_t>(y * 100 + x)] = view.pixelAtPosition(x, y);
    }
    CHECK(view.brightnessSum() > 0);
    CHECK_EQUAL(whole.pixmap.comparePattern(10, 10, 100, 100, inside.data(), 1), 0);
}

TEST_F(AccBuffer, NewUpdateCountClearsBeforeDrawing) {
    std::unique_ptr<RenditionImageArray> array = FallingBlocks();
    AccBuffer buffer;
    CHECK_EQUAL(buffer.tileCount(), 0);
    array->addToAccBuffer(buffer, 0, 10.0f, 10.0f, 0, 0, -1);
    CHECK_EQUAL(buffer.hasSpans(), false);  // no tiles, nothing kept
    buffer.resize(70, 33);
    CHECK_EQUAL(buffer.tileCount(), 6);
    CHECK_EQUAL(buffer.trailDefUpdateCount(), TrailDef::updateCount);
    array->addToAccBuffer(buffer, 0, 10.0f, 10.0f, 0, 0, -1);
    const uint32_t before = TrailDef::updateCount;
    CHECK(array->unfreeze() == Ok);
    CHECK_EQUAL(TrailDef::updateCount, before + 1);
    OwnedPixmap target;
    target.pixmap = Pixmap::create(70, 33);
    buffer.render(0, target.pixmap, 0, 0);
    CHECK_EQUAL(buffer.hasSpans(), false);
    CHECK_EQUAL(target.pixmap.brightnessSum(), 0);
    CHECK_EQUAL(buffer.trailDefUpdateCount(), TrailDef::updateCount);
    array->freeze();
    array->addToAccBuffer(buffer, 0, 10.0f, 10.0f, 0, 0, -1);
    buffer.resetTiles();
    CHECK_EQUAL(buffer.hasSpans(), false);
    CHECK_EQUAL(buffer.tileCount(), 6);
}

// Spans from well inside the buffer to far beyond its edges, in groups of one start frame and
// life, a few not yet begun, added over many frames, pruned now and then and drawn into a
// picture larger than the buffer at an offset, so that spans beside the buffer show as well: the
// fast paths (spans outside the buffer kept in runs, whose room is reclaimed as they end) give
// the reference's pixels and keep spans exactly as long in every frame.
TEST_F(AccBuffer, SpansOutsideTheBufferDrawAndEndAsTheReference) {
    std::unique_ptr<RenditionImageArray> array = FallingBlocks(2);
    const auto play = [&array] {
        AccBuffer buffer;
        buffer.resize(64, 64);
        OwnedPixmap target;
        target.pixmap = Pixmap::create(160, 160);
        std::vector<uint32_t> frames;
        uint32_t state = 7;
        const auto next = [&state] {
            state = state * 1664525u + 1013904223u;
            return state >> 8;
        };
        for (uint32_t frame = 0; frame < 40; ++frame) {
            const uint32_t spans = next() % 40;
            for (uint32_t i = 0; i < spans; ++i) {
                const float x = static_cast<float>(next() % 220) - 80.0f;
                const float y = static_cast<float>(next() % 220) - 80.0f;
                const auto first = static_cast<int32_t>((i / 5 + frame) % 4);
                const uint32_t start = frame + (i / 5 == 3 ? 2 : 0);
                array->addToAccBuffer(buffer, start, x, y, first, 0, -1);
            }
            if (frame % 3 == 0) buffer.prune(frame + 1);
            target.pixmap.fill(0x10101010u);
            buffer.render(frame + 1, target.pixmap, 48, 48);
            frames.insert(frames.end(), target.pixmap.pixels, target.pixmap.pixels + 160 * 160);
            frames.push_back(buffer.hasSpans() ? 1u : 0u);
        }
        return frames;
    };
    const std::vector<uint32_t> fast = play();
    AccBuffer::setFastPathAllowed(false);
    const std::vector<uint32_t> reference = play();
    CHECK(fast == reference);
}

// A span whose whole path (a 3 x 3 image falling 3 rows and moving a column) lies outside the
// shown area is not kept; one whose path reaches a row into it is. Without the fast paths every
// span is kept.
TEST_F(AccBuffer, SpansOutsideTheShownAreaAreNotKept) {
    std::unique_ptr<RenditionImageArray> array = FallingBlocks();
    AccBuffer buffer;
    buffer.resize(64, 64);
    buffer.setShownArea({0, 16, 64, 48});
    struct Case {
        float x;
        float y;
        bool kept;
    };
    // Points at y 11 and 12 put the path's rows at 10..15 and 11..16; at 48 and 49.5, at 47..52
    // and 49..54; at x -3 and -2 its columns at -4..-1 and -3..0.
    constexpr Case kCases[] = {{30.0f, 11.0f, false},  {30.0f, 12.0f, true},  {30.0f, 48.0f, true},
                               {30.0f, 49.5f, false},  {-3.0f, 30.0f, false}, {-2.0f, 30.0f, true},
                               {30.0f, -200.0f, false}};
    for (const bool fast : {true, false}) {
        AccBuffer::setFastPathAllowed(fast);
        for (const Case& c : kCases) {
            buffer.clear();
            CHECK(array->addToAccBuffer(buffer, 0, c.x, c.y, 0, 0, -1) == Ok);
            CHECK_EQUAL(c.kept || !fast, buffer.hasSpans());
        }
    }
}

// A prune drops exactly what it would at once, whenever its spans are walked: a span laid after
// it, starting later than the pruned frame, survives it; a render of another frame sees the prune
// done first; hasSpans counts only what the prune keeps.
TEST_F(AccBuffer, PrunesTakeEffectWhereTheyStand) {
    std::unique_ptr<RenditionImageArray> array = FallingBlocks();
    AccBuffer buffer;
    buffer.resize(64, 64);
    OwnedPixmap target;
    target.pixmap = Pixmap::create(64, 64);
    array->addToAccBuffer(buffer, 0, 30.0f, 30.0f, 0, 0, -1);
    buffer.prune(4);
    CHECK_EQUAL(false, buffer.hasSpans());
    array->addToAccBuffer(buffer, 5, 30.0f, 30.0f, 0, 0, -1);
    CHECK(buffer.hasSpans());
    buffer.render(5, target.pixmap, 0, 0);
    CHECK(target.pixmap.brightnessSum() > 0);
    // Pruned at 6, rendered at 9: the span of frames 5 to 8 is dropped by either.
    buffer.prune(6);
    CHECK(buffer.hasSpans());
    target.pixmap.fill(0);
    buffer.render(9, target.pixmap, 0, 0);
    CHECK_EQUAL(0, target.pixmap.brightnessSum());
    CHECK_EQUAL(false, buffer.hasSpans());
    // A span starting at 10, pruned at 2, is gone before a render of frame 10 could draw it.
    array->addToAccBuffer(buffer, 10, 30.0f, 30.0f, 0, 0, -1);
    buffer.prune(2);
    buffer.render(10, target.pixmap, 0, 0);
    CHECK_EQUAL(0, target.pixmap.brightnessSum());
}
