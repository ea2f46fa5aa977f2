// Tests of our MS Video 1 coder, judged by FFmpeg's decoder: the vector path codes the reference
// path's bytes; each rule of the bitstream (pixel 15's mask bit, red at level 1, eight colours,
// bottom-up block rows, the padding) decodes to the frame exactly; and frames from flat colours
// to a real frame of the demo come back at least as close as FFmpeg's own encoder brings them,
// flat colours of 0 and 255 exactly, with every kind of block used.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "engine/video/DemoTestFrame.h"
#include "engine/video/FfmpegMsVideo1.h"
#include "engine/video/MsVideo1Encoder.h"
#include "engine/video/Rgb555.h"

namespace {

struct Frame {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;

    Frame(int32_t w, int32_t h, uint32_t colour = 0)
        : width(w), height(h), pixels(static_cast<size_t>(w) * h, colour) {}
    uint32_t& at(int32_t x, int32_t y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A linear congruential generator of fixed seed: the same frames on every run.
struct Lcg {
    uint32_t state;
    uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

Frame Noise(int32_t w, int32_t h, uint32_t seed) {
    Frame frame(w, h);
    Lcg random{seed};
    for (uint32_t& pixel : frame.pixels) pixel = random.next() & 0xFFFFFF;
    return frame;
}

// Channels of a few levels at most, as a dark sky's haze: blocks about the error limit, and
// channel values that round both ways.
Frame Haze(int32_t w, int32_t h, uint32_t seed) {
    Frame frame(w, h);
    Lcg random{seed};
    for (uint32_t& pixel : frame.pixels) pixel = random.next() & 0x1F0F17;
    return frame;
}

// Each 4 x 4 cell of the frame in two to eight colours of a small palette, as bursts of stars.
Frame Palettes(int32_t w, int32_t h, uint32_t seed) {
    constexpr uint32_t kPalette[] = {0x000000, 0xFFD040, 0xFF4020, 0x40A0FF,
                                     0x60FF60, 0xFFFFFF, 0x801010, 0x2030C0};
    Frame frame(w, h);
    Lcg random{seed};
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t colours = 2 + (static_cast<uint32_t>(x / 4 * 7 + y / 4 * 13) % 7);
            frame.at(x, y) = kPalette[random.next() % colours];
        }
    }
    return frame;
}

// Each 4 x 4 cell (blocks are cut from the top left) a colour c, each 2 x 2 quadrant's first
// pixel c - d and last c + d, all at whole levels: half the pixels lie exactly at the middle of
// their block's spread, and in each quadrant exactly between its farthest two, where the fits
// settle ties.
Frame Balanced(int32_t w, int32_t h, uint32_t seed) {
    Frame frame(w, h);
    Lcg random{seed};
    for (int32_t top = 0; top < h; top += 4) {
        for (int32_t left = 0; left < w; left += 4) {
            const uint32_t centre = 4 + random.next() % 24;
            const uint32_t spread = 1 + random.next() % 4;
            for (int32_t y = top; y < std::min(top + 4, h); ++y) {
                for (int32_t x = left; x < std::min(left + 4, w); ++x) {
                    const uint32_t level = x % 2 == 0 && y % 2 == 0   ? centre - spread
                                           : x % 2 == 1 && y % 2 == 1 ? centre + spread
                                                                      : centre;
                    frame.at(x, y) = ChannelFromRgb555Level(level) * 0x010101u;
                }
            }
        }
    }
    return frame;
}

Frame Gradient(int32_t w, int32_t h) {
    Frame frame(w, h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t red = static_cast<uint32_t>(x * 255 / std::max(w - 1, 1));
            const uint32_t green = static_cast<uint32_t>(y * 255 / std::max(h - 1, 1));
            frame.at(x, y) = red << 16 | green << 8 | ((red + green) / 2);
        }
    }
    return frame;
}

// Sparks of two by two pixels in random colours on a black sky.
Frame Sparks(int32_t w, int32_t h, uint32_t seed) {
    Frame frame(w, h);
    Lcg random{seed};
    for (int32_t i = 0; i < w * h / 60; ++i) {
        const int32_t x = static_cast<int32_t>(random.next() % static_cast<uint32_t>(w - 1));
        const int32_t y = static_cast<int32_t>(random.next() % static_cast<uint32_t>(h - 1));
        const uint32_t colour = random.next() & 0xFFFFFF;
        for (int32_t dy = 0; dy < 2; ++dy) {
            for (int32_t dx = 0; dx < 2; ++dx) frame.at(x + dx, y + dy) = colour;
        }
    }
    return frame;
}

std::vector<uint8_t> Coded(const Frame& frame, MsVideo1Encoder::Path path) {
    const MsVideo1Encoder encoder(frame.width, frame.height, path);
    std::vector<uint8_t> coded(encoder.maxFrameBytes());
    coded.resize(encoder.encode(frame.pixels.data(), coded.data()));
    return coded;
}

// The frame as FFmpeg's decoder shows the code: the picture of the coded size.
std::vector<uint16_t> Decoded(const Frame& frame, const std::vector<uint8_t>& coded) {
    std::string error;
    const auto decoder =
        FfmpegMsVideo1Decoder::create(RoundUpTo4(frame.width), RoundUpTo4(frame.height), error);
    std::vector<uint16_t> picture;
    if (decoder == nullptr || decoder->decode(coded, picture, error) != Ok) return {};
    return picture;
}

// The picture's pixels inside the frame, as the decoder shows them.
std::vector<uint32_t> Shown(const Frame& frame, const std::vector<uint16_t>& picture) {
    std::vector<uint32_t> shown;
    const int32_t codedWidth = RoundUpTo4(frame.width);
    if (picture.size() != static_cast<size_t>(codedWidth) * RoundUpTo4(frame.height)) return {};
    for (int32_t y = 0; y < frame.height; ++y) {
        for (int32_t x = 0; x < frame.width; ++x) {
            shown.push_back(PixelFromRgb555(picture[static_cast<size_t>(y) * codedWidth + x]));
        }
    }
    return shown;
}

// The peak signal-to-noise ratio of the shown pixels against the frame's, over all three
// channels, in dB; 99 for a perfect copy, 0 for a picture that is missing.
double Psnr(const Frame& frame, const std::vector<uint32_t>& shown) {
    if (shown.size() != frame.pixels.size()) return 0.0;
    double squares = 0.0;
    for (size_t i = 0; i < shown.size(); ++i) {
        for (int shift = 0; shift < 24; shift += 8) {
            const double d = static_cast<double>((frame.pixels[i] >> shift) & 0xFF) -
                             static_cast<double>((shown[i] >> shift) & 0xFF);
            squares += d * d;
        }
    }
    if (squares == 0.0) return 99.0;
    const double mean = squares / (3.0 * static_cast<double>(shown.size()));
    return 10.0 * std::log10(255.0 * 255.0 / mean);
}

// The blocks of each kind in a key frame's code: one colour, two colours, eight colours.
struct BlockKinds {
    int32_t one = 0;
    int32_t two = 0;
    int32_t eight = 0;
};

BlockKinds KindsOf(const std::vector<uint8_t>& coded) {
    BlockKinds kinds;
    for (size_t at = 0; at + 1 < coded.size();) {
        const uint32_t word = coded[at] | coded[at + 1] << 8;
        if (word >= 0x8000) {
            ++kinds.one;
            at += 2;
        } else if (at + 3 < coded.size() && (coded[at + 3] & 0x80) != 0) {
            ++kinds.eight;
            at += 18;
        } else {
            ++kinds.two;
            at += 6;
        }
    }
    return kinds;
}

// The first byte at which two codes differ; -1 when they are the same.
int32_t FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (i >= a.size() || i >= b.size() || a[i] != b[i]) return static_cast<int32_t>(i);
    }
    return -1;
}

}  // namespace

struct MsVideo1EncoderFixture : public TestFixture {};

// Frames of every kind of block and every edge size (widths and heights of 1 to 9 leave blocks
// in the padding on either side) code to the same bytes on both paths.
TEST_F(MsVideo1Encoder, TheVectorPathCodesTheReferenceBytes) {
    struct Case {
        int32_t width;
        int32_t height;
        uint32_t seed;
    };
    constexpr Case kCases[] = {{1, 1, 1},  {3, 5, 2},   {5, 3, 3},    {7, 9, 4},
                               {16, 9, 5}, {60, 34, 6}, {132, 76, 7}, {320, 180, 8}};
    for (const Case& c : kCases) {
        for (const Frame& frame :
             {Noise(c.width, c.height, c.seed), Haze(c.width, c.height, c.seed),
              Palettes(c.width, c.height, c.seed), Balanced(c.width, c.height, c.seed),
              Gradient(c.width, c.height), Sparks(c.width + 1, c.height + 1, c.seed)}) {
            const std::vector<uint8_t> reference = Coded(frame, MsVideo1Encoder::Path::Scalar);
            CHECK_EQUAL(-1, FirstDifference(reference, Coded(frame, MsVideo1Encoder::Path::Simd)));
        }
    }
}

// Frames that each rule of the code must get right, every block of them within reach of its
// code, so they come back exactly, in the bytes their blocks' kinds take.
TEST_F(MsVideo1Encoder, EachRuleOfTheCodeDecodesExactly) {
    struct Case {
        const char* name;
        Frame frame;
        size_t bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"black", Frame(4, 4), 2});
    // The one-colour word of red at level 1 would read as a skip.
    cases.push_back({"red at level 1", Frame(4, 4, 0x080000), 6});
    // The top right pixel is pixel 15, whose mask bit must be clear; the bottom left pixel 0.
    Frame topRight(4, 4);
    topRight.at(3, 0) = 0xFFFFFF;
    cases.push_back({"pixel 15 alone", topRight, 6});
    Frame bottomLeft(4, 4);
    bottomLeft.at(0, 3) = 0xFFFFFF;
    cases.push_back({"pixel 0 alone", bottomLeft, 6});
    // Two colours in each quadrant, eight in all, as a checkerboard: the top right quadrant's
    // first colour is pixel 15's, which must go second.
    Frame eight(4, 4);
    constexpr uint32_t kQuadrantColours[4][2] = {
        {0xFFFFFF, 0xFFFF00}, {0xFF00FF, 0x00FFFF}, {0xFF0000, 0x00FF00}, {0x0000FF, 0x000000}};
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            const int32_t quadrant = (y / 2) * 2 + x / 2;
            eight.at(x, y) = kQuadrantColours[quadrant][(x + y) % 2];
        }
    }
    cases.push_back({"eight colours", eight, 18});
    // Block rows go bottom up: the bottom block is coded first.
    Frame rows(4, 8, 0xFFFFFF);
    for (int32_t y = 4; y < 8; ++y) {
        for (int32_t x = 0; x < 4; ++x) rows.at(x, y) = 0xFF0000;
    }
    cases.push_back({"two block rows", rows, 4});
    // A 5 x 5 frame is coded at 8 x 8, the padding black: one block of one colour, three of two.
    cases.push_back({"padded", Frame(5, 5, 0xFFFFFF), 20});
    for (const Case& c : cases) {
        const std::vector<uint8_t> coded = Coded(c.frame, MsVideo1Encoder::Path::Simd);
        const std::vector<uint16_t> picture = Decoded(c.frame, coded);
        CHECK_EQUAL(c.name, Psnr(c.frame, Shown(c.frame, picture)) == 99.0 ? c.name : "inexact");
        CHECK_EQUAL(c.bytes, coded.size());
        // The padding is black.
        const int32_t codedWidth = RoundUpTo4(c.frame.width);
        for (int32_t y = 0; y < RoundUpTo4(c.frame.height); ++y) {
            for (int32_t x = 0; x < codedWidth; ++x) {
                if (x < c.frame.width && y < c.frame.height) continue;
                CHECK_EQUAL_HEX(0, picture[static_cast<size_t>(y) * codedWidth + x]);
            }
        }
    }
}

// Each frame's PSNR is at least that of FFmpeg's encoder coding the same RGB555 picture, less
// 1 dB; flat colours whose channels are 0 or 255 come back exactly; and between them the frames
// use blocks of one, two and eight colours.
TEST_F_NUMBERED(MsVideo1Encoder, FramesComeBackAsCloseAsFfmpegCodesThem, 1) {
    struct Case {
        const char* name;
        Frame frame;
        bool exact;
    };
    const DemoTestFrame demo;
    CHECK(!demo.pixels.empty());
    Frame demoFrame(DemoTestFrame::kWidth, DemoTestFrame::kHeight);
    demoFrame.pixels = demo.pixels;
    const Case cases[] = {
        {"black", Frame(320, 180, 0x000000), true},   {"white", Frame(320, 180, 0xFFFFFF), true},
        {"magenta", Frame(320, 180, 0xFF00FF), true}, {"muted", Frame(320, 180, 0x806040), false},
        {"gradient", Gradient(320, 180), false},      {"noise", Noise(320, 180, 11), false},
        {"sparks", Sparks(320, 180, 12), false},      {"demo", demoFrame, false},
    };
    BlockKinds kinds;
    std::string error;
    for (const Case& c : cases) {
        const std::vector<uint8_t> ours = Coded(c.frame, MsVideo1Encoder::Path::Simd);
        const double ourPsnr = Psnr(c.frame, Shown(c.frame, Decoded(c.frame, ours)));
        const auto ffmpeg = FfmpegMsVideo1Encoder::create(RoundUpTo4(c.frame.width),
                                                          RoundUpTo4(c.frame.height), error);
        CHECK(ffmpeg != nullptr);
        std::vector<uint8_t> theirs;
        CHECK_EQUAL(
            0, ffmpeg->encode(
                   NewRgb555Picture(c.frame.pixels.data(), c.frame.width, c.frame.height).data(),
                   theirs, error));
        const double theirPsnr = Psnr(c.frame, Shown(c.frame, Decoded(c.frame, theirs)));
        CHECK_EQUAL(c.name, ourPsnr >= theirPsnr - 1.0 ? c.name : "below FFmpeg's PSNR");
        if (c.exact) CHECK_EQUAL(c.name, ourPsnr == 99.0 ? c.name : "inexact");
        const BlockKinds these = KindsOf(ours);
        kinds.one += these.one;
        kinds.two += these.two;
        kinds.eight += these.eight;
    }
    CHECK(kinds.one > 0);
    CHECK(kinds.two > 0);
    CHECK(kinds.eight > 0);
}
