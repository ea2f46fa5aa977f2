// The stand-alone self-tests of the rendition image array and the trail-definition handle.
#include "simulation/TrailDefUnitTests.h"

#include <array>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "maths/SubpixelPosition.h"
#include "simulation/RenditionImageArray.h"
#include "simulation/SelfTestPassFlag.h"
#include "simulation/TrailDef.h"
#include "simulation/TrailDefApi.h"
#include "simulation/TrailDefFactory.h"
#include "simulation/TrailDefParams.h"
#include "simulation/TrailDefTestBench.h"
#include "values/Log.h"
#include "values/Uval.h"

namespace {

constexpr uint32_t kRed = 0xFF0000u;
constexpr uint32_t kGreen = 0x00FF00u;
constexpr uint32_t kBlue = 0x0000FEu;
constexpr uint32_t kYellow = 0xFFFF00u;
constexpr uint32_t kMagenta = 0xFF00FEu;
constexpr uint32_t kCyan = 0x00FFFEu;
constexpr uint32_t kWhite = 0xFFFFFEu;

// Consecutive 2 x 2 images, four equal pixels each.
std::vector<uint32_t> Squares(std::initializer_list<uint32_t> colours) {
    std::vector<uint32_t> pixels;
    // One colour fills the four pixels of an image, so image k starts at index 4k; the tests read
    // images[4] as the colour of the second.
    for (uint32_t c : colours) pixels.insert(pixels.end(), 4, c);
    return pixels;
}

using PassFlag = SelfTestPassFlag;

// A two-row, two-frame sequence: row 0 red then green a pixel down, row 1 blue then yellow a
// pixel down and right.
void SetTwoRows(PassFlag& flag, RenditionImageArray& array, int32_t rows) {
    const std::vector<uint32_t> row0 = Squares({kRed, kGreen});
    const std::vector<uint32_t> row1 = Squares({kBlue, kYellow});
    // A delta is the step from one frame to the next, so two frames need just one.
    const PathDelta down{0, 1};
    const PathDelta diagonal{1, 1};
    flag.check(array.setImage(0, 0, 2, row0.data(), &down) == Ok);
    // An array of one row has no row 1 to fill, so callers with such an array pass rows = 1.
    if (rows > 1) flag.check(array.setImage(0, 1, 2, row1.data(), &diagonal) == Ok);
}

// Row 0 shows red at (2, 2), green at (2, 3), then nothing; row 1 blue, yellow at (3, 3).
template <class Adder>
void CheckTwoRows(PassFlag& flag, TrailDefTestBench& bench, int32_t rows, Adder add) {
    // add(row) must start the sequence at the bench's next frame. Each check after it draws one
    // frame, so their order is the order in time, and the closing blank frame leaves nothing over
    // for row 1.
    flag.check(add(0) == Ok);
    flag.check(bench.frameShowsSquare(2, 2, 2, kRed));
    flag.check(bench.frameShowsSquare(2, 3, 2, kGreen));
    flag.check(bench.frameShowsNothing());
    if (rows < 2) return;
    flag.check(add(1) == Ok);
    flag.check(bench.frameShowsSquare(2, 2, 2, kBlue));
    flag.check(bench.frameShowsSquare(3, 3, 2, kYellow));
    flag.check(bench.frameShowsNothing());
}

// A: one 6 x 6 image for four frames, clipped at the top.
void CheckStillImage(PassFlag& flag, TrailDefTestBench& bench) {
    std::array<uint32_t, 36> image{};
    image.fill(kRed);
    // The gaps make the image lopsided, so one that is shifted, mirrored or wrongly clipped cannot
    // match. Index 9, for example, is x 3, y 1 of the 6 x 6 image.
    for (int32_t i : {0, 1, 3, 4, 9, 10, 11, 13}) image[static_cast<size_t>(i)] = 0;
    RenditionImageArray& a = bench.newArray(1, 1, 6, 4, 1);
    // One image is given for four frames, and the array goes on showing it until the sequence
    // ends.
    flag.check(a.setImage(0, 0, 1, image.data(), nullptr) == Ok);
    flag.check(a.freeze() == Ok);
    flag.check(a.frameCount() == 4 && a.missingSequences() == 0 && a.subpixelShift() == 0);
    flag.check(a.stepsPerAxis() == 1 && a.stepMask() == 0 && a.halfStep() == 0x8000);
    flag.check(a.side() == 6 && a.rowCount() == 1 && a.positionCount() == 1);
    // An image lies (side - 1) / 2 whole pixels left of and above its position. Side 6 gives 2, so
    // (2, 1) puts its corner at (0, -1) and the top row falls outside the pixmap.
    flag.check(a.addToAccBuffer(bench.buffer(), bench.nextFrame(), 2.0f, 1.0f, 0, 0, -1) == Ok);
    for (int32_t f = 0; f < 4; ++f) flag.check(bench.frameShows(0, -1, 6, 6, image.data()));
    flag.check(bench.frameShowsNothing());
}

// B to D: one or two frames, with and without a delta.
void CheckShortSequences(PassFlag& flag, TrailDefTestBench& bench) {
    struct Case {
        int32_t frames;
        const PathDelta* delta;
        int32_t secondY;
    };
    const PathDelta down{0, 1};
    // Without a delta the second frame stays at y 2; with one of (0, 1) it moves to y 3.
    const Case kCases[] = {{1, nullptr, 0}, {2, nullptr, 2}, {2, &down, 3}};
    const std::vector<uint32_t> images = Squares({kRed, kBlue});
    for (const Case& c : kCases) {
        RenditionImageArray& a = bench.newArray(1, 1, 2, c.frames, 1);
        // Just c.frames images are read, so the one-frame case leaves the blue one unused.
        flag.check(a.setImage(0, 0, c.frames, images.data(), c.delta) == Ok);
        flag.check(a.freeze() == Ok);
        flag.check(a.addToAccBuffer(bench.buffer(), bench.nextFrame(), 2.0f, 2.0f, 0, 0, -1) == Ok);
        flag.check(bench.frameShowsSquare(2, 2, 2, kRed));
        if (c.frames == 2) flag.check(bench.frameShowsSquare(2, c.secondY, 2, kBlue));
        flag.check(bench.frameShowsNothing());
    }
}

// E: eleven frames along a winding path, added from every first frame.
void CheckFirstFrames(PassFlag& flag, TrailDefTestBench& bench) {
    const uint32_t kColours[] = {kRed,   kBlue, kGreen, kMagenta, kCyan,   kYellow,
                                 kWhite, kRed,  kBlue,  kGreen,   kMagenta};
    // Ten steps join eleven frames. They include a step of no movement and steps in negative
    // directions.
    const PathDelta kDeltas[] = {{0, 1}, {1, 0},  {0, -1},  {-1, 0}, {4, 4},
                                 {0, 0}, {1, -1}, {-1, -1}, {1, 1},  {-1, 1}};
    std::vector<uint32_t> images;
    for (uint32_t c : kColours) images.insert(images.end(), 4, c);
    RenditionImageArray& a = bench.newArray(1, 1, 2, 11, 1);
    flag.check(a.setImage(0, 0, 11, images.data(), kDeltas) == Ok);
    flag.check(a.freeze() == Ok);
    // From frame 0 the frames lie at these places.
    const PathDelta kPath[] = {{2, 2}, {2, 3}, {3, 3}, {3, 2}, {2, 2}, {6, 6},
                               {6, 6}, {7, 5}, {6, 4}, {7, 5}, {6, 6}};
    struct Start {
        float at;
        int32_t first;
    };
    const Start kStarts[] = {{2.0f, 0},  {2.0f, 1},  {2.0f, 2},  {2.0f, 3},
                             {2.0f, 4},  {2.0f, 5},  {12.0f, 5}, {12.0f, 6},
                             {12.0f, 7}, {12.0f, 8}, {12.0f, 9}, {12.0f, 10}};
    for (const Start& s : kStarts) {
        flag.check(
            a.addToAccBuffer(bench.buffer(), bench.nextFrame(), s.at, s.at, s.first, 0, -1) == Ok);
        const int32_t shift = static_cast<int32_t>(s.at) - 2;
        for (int32_t f = s.first; f < 11; ++f) {
            // The first frame drawn lies at the given position and later ones keep their distance
            // from it. Starting with frame 2 at (2, 2), frame 5 lies at 6 - 3 + 2 = 5 on both
            // axes.
            const int32_t x = kPath[f].dx - kPath[s.first].dx + 2 + shift;
            const int32_t y = kPath[f].dy - kPath[s.first].dy + 2 + shift;
            flag.check(bench.frameShowsSquare(x, y, 2, kColours[f]));
        }
        flag.check(bench.frameShowsNothing());
    }
    // The frames end at 10. The refused call must add nothing, or the frames checked next would
    // show it.
    flag.check(a.addToAccBuffer(bench.buffer(), bench.nextFrame(), 2.0f, 2.0f, 11, 0, -1) == 1);
    // Only a span's first frames up to its limit are drawn.
    flag.check(a.addToAccBuffer(bench.buffer(), bench.nextFrame(), 2.0f, 2.0f, 1, 0, 3) == Ok);
    flag.check(bench.frameShowsSquare(2, 2, 2, kBlue));
    flag.check(bench.frameShowsSquare(3, 2, 2, kGreen));
    flag.check(bench.frameShowsNothing());
}

// F: four sub-pixel positions and two rows; half pixels pick the positions.
void CheckHalfPixelPositions(PassFlag& flag, TrailDefTestBench& bench) {
    RenditionImageArray& a = bench.newArray(4, 2, 2, 2, 1);
    const std::vector<uint32_t> even0 = Squares({kRed, kGreen});
    const std::vector<uint32_t> even1 = Squares({kBlue, kYellow});
    const std::vector<uint32_t> odd0 = Squares({kMagenta, kCyan});
    const std::vector<uint32_t> odd1 = Squares({kWhite, kRed});
    // Indexed by position, then row. Positions 0 and 2 carry the same colours, as do 1 and 3, so
    // the different steps are what tells them apart.
    const PathDelta kDeltas[4][2] = {
        {{0, 1}, {1, 1}}, {{0, 1}, {1, 1}}, {{2, 2}, {4, 4}}, {{2, 2}, {4, 4}}};
    for (int32_t p = 0; p < 4; ++p) {
        const bool odd = p % 2 == 1;
        flag.check(a.setImage(p, 0, 2, (odd ? odd0 : even0).data(), &kDeltas[p][0]) == Ok);
        flag.check(a.setImage(p, 1, 2, (odd ? odd1 : even1).data(), &kDeltas[p][1]) == Ok);
    }
    flag.check(a.freeze() == Ok);
    // In the position's index the half pixel in x counts 1 and the one in y counts 2, so (2.5, 2)
    // is position 1 and (2, 2.5) is position 2.
    const float kPoints[4][2] = {{2.0f, 2.0f}, {2.5f, 2.0f}, {2.0f, 2.5f}, {2.5f, 2.5f}};
    for (int32_t p = 0; p < 4; ++p) {
        const bool odd = p % 2 == 1;
        for (int32_t row = 0; row < 2; ++row) {
            const std::vector<uint32_t>& images =
                row == 0 ? (odd ? odd0 : even0) : (odd ? odd1 : even1);
            flag.check(a.addToAccBuffer(bench.buffer(), bench.nextFrame(), kPoints[p][0],
                                        kPoints[p][1], 0, row, -1) == Ok);
            // For a side of 2, the half pixel selects the image but does not move it: all four
            // points draw their first frame at (2, 2).
            flag.check(bench.frameShowsSquare(2, 2, 2, images[0]));
            const PathDelta d = kDeltas[p][row];
            flag.check(bench.frameShowsSquare(2 + d.dx, 2 + d.dy, 2, images[4]));
            flag.check(bench.frameShowsNothing());
        }
    }
}

// G and I: sixteen positions of a 1 x 1 image; quarter pixels pick them, and points within
// 1/16 of a pixel of a whole one take position 0.
void CheckQuarterPixelPositions(PassFlag& flag, TrailDefTestBench& bench) {
    std::array<uint32_t, 16> images{};
    // Positions run along x first, four to a line, so index 4 x (quarters in y) + (quarters in x)
    // finds the image. (2.25, 2.5) gives 4 x 2 + 1 = 9, cyan. The unnamed positions stay red, and
    // so does 11, the one for (2.75, 2.5).
    images.fill(kRed);
    images[1] = kGreen;
    images[2] = kBlue;
    images[3] = kYellow;
    images[8] = kMagenta;
    images[9] = kCyan;
    images[10] = kWhite;
    RenditionImageArray& a = bench.newArray(16, 1, 1, 1, 1);
    for (int32_t p = 0; p < 16; ++p) {
        flag.check(a.setImage(p, 0, 1, &images[static_cast<size_t>(p)], nullptr) == Ok);
    }
    flag.check(a.freeze() == Ok);
    struct Case {
        float x;
        float y;
        uint32_t colour;
        int32_t px;
        int32_t py;
    };
    // For a side of 1 the whole pixel moves on from the half, while the quarters still count from
    // 2: x = 2.5 takes image 2 but is drawn at pixel 3. 1.9375 is pulled up to pixel 2 and
    // position 0.
    constexpr Case kCases[] = {
        {2.0f, 2.0f, kRed, 2, 2},     {2.25f, 2.0f, kGreen, 2, 2},  {2.5f, 2.0f, kBlue, 3, 2},
        {2.75f, 2.0f, kYellow, 3, 2}, {2.0f, 2.5f, kMagenta, 2, 3}, {2.25f, 2.5f, kCyan, 2, 3},
        {2.5f, 2.5f, kWhite, 3, 3},   {2.75f, 2.5f, kRed, 3, 3},    {1.9375f, 2.0f, kRed, 2, 2},
        {2.0625f, 2.0f, kRed, 2, 2},
    };
    for (const Case& c : kCases) {
        flag.check(a.addToAccBuffer(bench.buffer(), bench.nextFrame(), c.x, c.y, 0, 0, -1) == Ok);
        flag.check(bench.frameShowsSquare(c.px, c.py, 1, c.colour));
        flag.check(bench.frameShowsNothing());
    }
}

// H: every position's offset splits into whole pixel 0 and the offset itself.
void CheckOffsetsSplitBack(PassFlag& flag) {
    for (int32_t count : {1, 4, 16}) {
        for (int32_t side = 1; side < 32; ++side) {
            for (int32_t p = 0; p < count; ++p) {
                float x = 0.0f;
                float y = 0.0f;
                flag.check(SubpixelOffsetFromIndex(&x, &y, p, count, side) == Ok);
                for (float v : {x, y}) {
                    // Both start at values that cannot be right, so a split that answers Ok
                    // without writing them fails below.
                    int32_t pixel = -1;
                    float rest = -1.0f;
                    flag.check(SplitSubpixelCoordinate(&pixel, &rest, v, count, side) == Ok);
                    // The comparison is exact: the offset has to come back unchanged, not merely
                    // close to it.
                    flag.check(pixel == 0 && rest == v);
                }
            }
        }
    }
}

// J: the open and frozen rules of the array itself.
void CheckOpenAndFrozen(PassFlag& flag, TrailDefTestBench& bench) {
    RenditionImageArray& a = bench.newArray(1, 2, 2, 2, 1);
    flag.check(a.isOpen() && !a.isFrozen() && a.rowCount() == 2 && a.frameCount() == 2);
    // The refusal must leave the array open, since the sequences are set right after it.
    flag.check(a.freeze() == 1);  // sequences missing
    SetTwoRows(flag, a, 2);
    flag.check(a.freeze() == Ok);
    // A frozen array refuses a second freeze, and in the same way refuses new images below.
    flag.check(a.freeze() == 1);
    const std::vector<uint32_t> more = Squares({kRed, kGreen});
    flag.check(a.setImage(0, 0, 2, more.data(), nullptr) == 1);
    flag.check(a.unfreeze() == Ok);
    flag.check(a.unfreeze() == 1);
    // While the array is open it may not be drawn from, though all its images are still there.
    flag.check(a.addToAccBuffer(bench.buffer(), bench.nextFrame(), 2.0f, 2.0f, 0, 0, -1) == 1);
    // Sets row 0 alone. Row 1 kept its sequence through the unfreeze, so the freeze is accepted,
    // and CheckTwoRows still finds blue and yellow.
    SetTwoRows(flag, a, 1);
    flag.check(a.freeze() == Ok);
    // Row 2 is one past the last, and 1e6 lies too far out for a position. If either refusal left
    // something in the buffer, the checks that follow would see it.
    flag.check(a.addToAccBuffer(bench.buffer(), bench.nextFrame(), 2.0f, 2.0f, 0, 2, -1) == 1);
    flag.check(a.addToAccBuffer(bench.buffer(), bench.nextFrame(), 1e6f, 2.0f, 0, 0, -1) == 1);
    // nextFrame is read inside the lambda because the frame has moved on by the time row 1 is
    // added.
    CheckTwoRows(flag, bench, 2, [&](int32_t row) {
        return a.addToAccBuffer(bench.buffer(), bench.nextFrame(), 2.0f, 2.0f, 0, row, -1);
    });
}

// Refused arrays and images.
void CheckRefusals(PassFlag& flag, TrailDefTestBench& bench) {
    struct Case {
        int32_t positions, rows, side, frames, format;
    };
    // Each case breaks one argument: 2 or 0 positions, 0 or 256 rows, a side of 0 or -3, 0 or 256
    // frames.
    constexpr Case kRefused[] = {{2, 1, 2, 2, 1},   {0, 1, 2, 2, 1}, {1, 0, 2, 2, 1},
                                 {1, 256, 2, 2, 1}, {1, 1, 0, 2, 1}, {1, 1, 2, 0, 1},
                                 {1, 1, 2, 256, 1}, {1, 1, -3, 2, 1}};
    for (const Case& c : kRefused) {
        flag.check(NewRenditionImageArray(c.positions, c.rows, c.side, 0, c.frames, c.format, 0) ==
                   nullptr);
    }
    const std::vector<uint32_t> images = Squares({kRed, kGreen, kBlue});
    // An array of format 0 can be made, but it takes no images.
    flag.check(bench.newArray(1, 1, 2, 2, 0).setImage(0, 0, 1, images.data(), nullptr) == 1);
    RenditionImageArray& a = bench.newArray(4, 1, 2, 2, 1);
    flag.check(a.setImage(4, 0, 1, images.data(), nullptr) == 1);
    flag.check(a.setImage(-1, 0, 1, images.data(), nullptr) == 1);
    flag.check(a.setImage(0, 1, 1, images.data(), nullptr) == 1);
    // Three images are more than the array's two frames. The next call offers none at all.
    flag.check(a.setImage(0, 0, 3, images.data(), nullptr) == 1);
    flag.check(a.setImage(0, 0, 0, images.data(), nullptr) == 1);
    flag.check(a.setImage(0, 0, 1, nullptr, nullptr) == 1);
    // Four positions of one row need four sequences. All are still missing, so none of the refused
    // calls stored anything.
    flag.check(a.missingSequences() == 4);
}

}  // namespace

Result TrailDefUnitTest() {
    PassFlag flag;
    {
        // All checks share this bench and its running frame counter. Those that draw end on a
        // blank frame, so the next one starts with nothing left to show.
        TrailDefTestBench bench;
        CheckStillImage(flag, bench);
        CheckShortSequences(flag, bench);
        CheckFirstFrames(flag, bench);
        CheckHalfPixelPositions(flag, bench);
        CheckQuarterPixelPositions(flag, bench);
        CheckOffsetsSplitBack(flag);
        CheckOpenAndFrozen(flag, bench);
        CheckRefusals(flag, bench);
    }
    // K: an empty array is neither open nor frozen.
    RenditionImageArray* empty = NewEmptyRenditionImageArray();
    flag.check(!empty->isOpen() && !empty->isFrozen());
    empty->destroy();
    return flag.result();
}

Result TrailDefHandleUnitTest() {
    PassFlag flag;
    const int32_t live = TrailDef::liveCount();
    TrailDef* first = TrailDef::create();
    // A new definition has no images yet, so it is neither open nor frozen and has nothing to
    // unfreeze.
    flag.check(!first->imagesOpen() && !first->imagesFrozen());
    flag.check(first->unfreezeImages() == 1);
    flag.check(first->liveMarker() == TrailDef::kLiveMarker);
    flag.check(TrailDef::liveCount() == live + 1);
    releaseTrailDefHandle(first);
    flag.check(TrailDef::liveCount() == live);

    TrailDef* shared = TrailDef::create();
    shared->addReference();
    shared->addReference();
    // One reference comes from create and two were added. The first two releases must leave the
    // definition alive and the third must free it.
    flag.check(shared->referenceCount() == 3);
    releaseTrailDefHandle(shared);
    releaseTrailDefHandle(shared);
    flag.check(TrailDef::liveCount() == live + 1);
    releaseTrailDefHandle(shared);
    flag.check(TrailDef::liveCount() == live);

    TrailDefTestBench bench;
    TrailDef* def = TrailDef::create();
    flag.check(def->setImageArray(1, 2, 2, 0, 2, 1, 0) == Ok);
    flag.check(def->imagesOpen() && !def->imagesFrozen());
    flag.check(def->rowCount() == 2 && def->frameCount() == 2);
    SetTwoRows(flag, def->images(), 2);
    flag.check(def->freezeImages() == Ok);
    const std::vector<uint32_t> more = Squares({kRed, kGreen});
    // Frozen, the definition refuses a single image as well as a whole new array.
    flag.check(def->setImage(0, 0, 2, more.data(), nullptr) == 1);
    flag.check(def->setImageArray(1, 2, 2, 0, 2, 1, 0) == 1);

    // Unfreezing before anything was drawn leaves the update count alone.
    flag.check(bench.buffer().trailDefUpdateCount() == TrailDef::updateCount);
    flag.check(def->unfreezeImages() == Ok);
    flag.check(bench.buffer().trailDefUpdateCount() == TrailDef::updateCount);
    // Open images cannot be drawn from. The freeze that follows needs no new images, since the old
    // ones were kept.
    flag.check(def->addToAccBuffer(bench.buffer(), bench.nextFrame(), 2.0f, 2.0f, 0, 0) == 1);
    flag.check(def->freezeImages() == Ok);
    flag.check(bench.buffer().trailDefUpdateCount() == TrailDef::updateCount);
    const auto add = [&](int32_t row) {
        return def->addToAccBuffer(bench.buffer(), bench.nextFrame(), 2.0f, 2.0f, 0, row);
    };
    CheckTwoRows(flag, bench, 2, add);

    // Once drawn from, unfreezing raises the count: buffers must forget the old frames.
    flag.check(def->unfreezeImages() == Ok);
    flag.check(bench.buffer().trailDefUpdateCount() != TrailDef::updateCount);
    // Open again, the definition takes a new array in place of the old one. Its sequences start
    // out missing, so both rows are set once more.
    flag.check(def->setImageArray(1, 2, 2, 0, 2, 1, 0) == Ok);
    SetTwoRows(flag, def->images(), 2);
    flag.check(def->freezeImages() == Ok);
    CheckTwoRows(flag, bench, 2, [&](int32_t row) {
        const Result result = add(row);
        // The buffer's count still lags behind the raised one, and a buffer that lags forgets its
        // frames. Setting it after the addition keeps the frames just added for the checks that
        // draw them.
        bench.buffer().setTrailDefUpdateCount(TrailDef::updateCount);
        return result;
    });

    flag.check(def->unfreezeImages() == Ok);
    // The new array may have another shape: one row now, so the last check asks for row 0 alone.
    flag.check(def->setImageArray(1, 1, 2, 0, 2, 1, 0) == Ok);
    SetTwoRows(flag, def->images(), 1);
    flag.check(def->freezeImages() == Ok);
    // Clearing also brings the buffer up to the current count, so this time add needs no help.
    bench.buffer().clear();
    flag.check(bench.buffer().trailDefUpdateCount() == TrailDef::updateCount);
    CheckTwoRows(flag, bench, 1, add);

    // One frame alone, and straight into a pixmap.
    flag.check(def->addFrameToAccBuffer(bench.buffer(), bench.nextFrame(), 2.0f, 2.0f, 1, 0) == Ok);
    flag.check(bench.frameShowsSquare(2, 2, 2, kGreen));
    flag.check(bench.frameShowsNothing());
    // Wiped first, because drawIntoPixmap adds to what is there and the comparison expects black
    // around the image.
    bench.pixmap().fill(0);
    flag.check(def->drawIntoPixmap(bench.pixmap(), 5.0f, 6.0f, 1, 0) == Ok);
    const std::vector<uint32_t> green = Squares({kGreen});
    flag.check(bench.pixmap().comparePattern(5, 6, 2, 2, green.data(), 1) == 0);
    // The frames are 0 and 1, so frame 2 is refused.
    flag.check(def->drawIntoPixmap(bench.pixmap(), 5.0f, 6.0f, 2, 0) == 1);
    releaseTrailDefHandle(def);
    flag.check(TrailDef::liveCount() == live);
    return flag.result();
}

Result TrailDef3x3UnitTest() {
    constexpr uint32_t kBackground = 0x80808080u;
    const uint32_t image[9] = {kRed, kRed, kRed, kRed, 0x00FFFFu, kRed, kRed, kRed, 0x0000FFu};
    TrailDefTestBench bench;
    RenditionImageArray& a = bench.newArray(1, 1, 3, 4, 1);
    CHECK_EQUAL(a.setImage(0, 0, 1, image, nullptr), Ok);
    CHECK_EQUAL(a.freeze(), Ok);
    // A side of 3 has a middle pixel, which falls on (4, 6); the image covers x 3 to 5 and y 5 to
    // 7.
    CHECK_EQUAL(a.addToAccBuffer(bench.buffer(), bench.nextFrame(), 4.0f, 6.0f, 0, 0, -1), Ok);
    bench.drawFrame(kBackground);
    const Pixmap& pm = bench.pixmap();
    for (int32_t y = 0; y < pm.height; ++y) {
        for (int32_t x = 0; x < pm.width; ++x) {
            // Leaves out the image's own square: every other pixel must keep the background.
            if (x >= 3 && x <= 5 && y >= 5 && y <= 7) continue;
            const uint32_t p = pm.pixelAtPosition(x, y);
            CHECK_EQUAL_HEX(kBackground, p);
            // Reached for a wrong pixel alone, whose place is then logged, since the check itself
            // shows just its value.
            if (p == kBackground) continue;
            LogWcs(L"  ");
            LogInt(x);
            LogWcs(L" == ");
            LogInt(y);
            LogWcs(L"\n");
        }
    }
    for (int32_t y = 5; y <= 7; ++y) {
        for (int32_t x = 3; x <= 5; ++x) {
            // Each colour channel adds to the background and stops at 0xFF: red gives 0x80 + 0xFF,
            // held at 0xFF, while green, blue and the top byte stay 0x80.
            uint32_t expected = 0x80FF8080u;
            if (x == 4 && y == 6) expected = 0x8080FFFFu;
            if (x == 5 && y == 7) expected = 0x808080FFu;
            CHECK_EQUAL_HEX(expected, pm.pixelAtPosition(x, y));
        }
    }
    return Ok;
}

Result TrailDefFactoryUnitTest() {
    PassFlag flag;
    // The counts are taken before the factory is made, so the end of the test can ask for exactly
    // the same ones.
    const int32_t cells = Uval::numLiveNodes();
    const int32_t live = TrailDef::liveCount();
    const int32_t shared = TrailDefFactory::sharedCount();
    TrailDefFactory* factory = NewTrailDefFactory();

    TrailDefParams a;
    a.setBasicPreset();
    TrailDefApi* a1 = factory->getSharedTrailDef(a);
    TrailDefApi* a2 = factory->getSharedTrailDef(a);
    flag.check(a1 == a2);
    TrailDefParams b = a;
    b.widthPixels = 3;
    TrailDefApi* b1 = factory->getSharedTrailDef(b);
    flag.check(b1 != a1);
    TrailDefParams c = a;
    // One word deep inside a layer is enough to make another definition, since the whole block is
    // compared.
    c.starImages[0].layers[0].insideRadius = 0.2f;
    TrailDefApi* c1 = factory->getSharedTrailDef(c);
    flag.check(c1 != a1 && c1 != b1);

    // Four requests made three definitions, as the two equal blocks share one.
    flag.check(TrailDef::liveCount() == live + 3);
    b1->release();
    // Releasing b leaves the factory's own reference, so it lives until the factory next prunes.
    flag.check(TrailDef::liveCount() == live + 3);
    a2->release();
    // Three references, the factory's and two callers', less one. After the next release a1 can
    // still be read because the factory holds it.
    flag.check(a1->referenceCount() == 2);
    a1->release();
    flag.check(a1->referenceCount() == 1);
    // The search finds a at count 1 and raises it to 2 before pruning, so a survives while b goes.
    flag.check(factory->getSharedTrailDef(a) == a1);
    flag.check(a1->referenceCount() == 2);
    a1->release();
    flag.check(a1->referenceCount() == 1);

    // Found again, c keeps its entry while those only the factory holds go.
    c1->release();
    flag.check(factory->getSharedTrailDef(c) == c1);
    // That request pruned a, and b went before it, so c alone is left.
    flag.check(TrailDefFactory::sharedCount() == shared + 1);
    factory->releaseUnused();
    // The factory gives up its reference, but the caller's keeps c alive without it until the
    // release below.
    DeleteTrailDefFactory(factory);
    flag.check(TrailDefFactory::sharedCount() == shared + 1);
    flag.check(TrailDef::liveCount() == live + 1);
    c1->release();
    // Every value node made along the way must be gone too, not just the definitions.
    flag.check(Uval::numLiveNodes() == cells);
    flag.check(TrailDef::liveCount() == live);
    flag.check(TrailDefFactory::sharedCount() == shared);
    return flag.result();
}
