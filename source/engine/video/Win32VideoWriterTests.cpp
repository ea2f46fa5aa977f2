// Tests of the AVI writer: the file of two frames under the data directory, that file's frames
// read back through FFmpeg (count, size, rate, codec, key frames, pixels within MS Video 1's
// loss), sizes that are no multiple of 4, several encoder threads writing the file one writes,
// and a file that fails part way or is removed while it is written.
#include <unistd.h>

#include <cstdint>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "engine/video/AviReadBack.h"
#include "engine/video/AviWriterThreads.h"
#include "engine/video/Rgb555.h"
#include "engine/video/Win32VideoWriter.h"
#include "pixmaps/Pixel.h"
#include "pixmaps/PixmapTestHelpers.h"
#include "platform/DataDirectory.h"
#include "platform/PlatformTestHelpers.h"

namespace {

// The frames of the data directory's test video: black, red, green, blue by the index, the top
// 32 rows white.
constexpr uint32_t kFrameColours[] = {0x000000, 0xff0000, 0x00ff00, 0x0000ff};
constexpr int32_t kBandRows = 32;

void PaintTestFrame(const Pixmap& pixmap, int32_t index) {
    pixmap.fill(kFrameColours[index % 4]);
    pixmap.clipRect(0, 0, pixmap.width, kBandRows).fill(0xffffff);
}

// Every pixel a colour of its own, from a hash of its place and the index: blocks of 4 x 4
// pixels that no two colours code well, where the encoder searches hardest.
void PaintBusyFrame(const Pixmap& pixmap, int32_t index) {
    for (int32_t y = 0; y < pixmap.height; ++y) {
        for (int32_t x = 0; x < pixmap.width; ++x) {
            uint32_t hash = static_cast<uint32_t>((x * 73 + y) * 97 + index) * 2654435761u;
            hash ^= hash >> 15;
            *pixmap.pixelAddress(x, y) = (hash * 2246822519u) & 0xffffff;
        }
    }
}

// A new black pixmap, released when the test ends.
struct Frame : OwnedPixmap {
    Frame(int32_t width, int32_t height) { pixmap = Pixmap::create(width, height); }
};

}  // namespace

struct Win32VideoWriterFixture : public TestFixture {};

TEST_F(Win32VideoWriter, CreateUncompressedVideoStreamFile) {
    wchar_t path[2000];
    JoinPath(path, 2000, DataDirectory(), L"unitTest/TestVideo.avi");
    const int32_t width = 128;
    const int32_t height = 128;
    Win32VideoWriter writer;
    CHECK_EQUAL(0, writer.open(path, 20, width, height));
    Pixmap pixmap = Pixmap::create(width, height);
    Result result = 0;
    for (int32_t i = 0; i < 2; ++i) {
        PaintTestFrame(pixmap, i);
        result = writer.writeFrame(i, pixmap);
        if (result != 0) break;
    }
    pixmap.release();
    CHECK_EQUAL(0, result);
    CHECK_EQUAL(0, writer.close());
}

struct Win32VideoWriterReadBackFixture : public TestFixture {
    ScratchFolder scratch{L"win32VideoWriter"};
};

// The same two frames as the data directory's test video, read back: one MS Video 1 stream
// tagged MSVC at 20 frames a second, both frames key frames, and flat areas whose channels are
// 0 or 255 come back exactly.
TEST_F(Win32VideoWriterReadBack, TwoFramesComeBackAsWritten) {
    const std::wstring path = scratch.join(L"TwoFrames.avi");
    Frame frame(128, 128);
    Win32VideoWriter writer;
    CHECK_EQUAL(0, writer.open(path.c_str(), 20, 128, 128));
    for (int32_t i = 0; i < 2; ++i) {
        PaintTestFrame(frame.pixmap, i);
        CHECK_EQUAL(0, writer.writeFrame(i, frame.pixmap));
    }
    CHECK_EQUAL(0, writer.close());

    const AviReadBack back(scratch.bytes(L"TwoFrames.avi"));
    CHECK(back.isOpen());
    CHECK_EQUAL("msvideo1", back.codecName().c_str());
    CHECK_EQUAL("MSVC", back.codecTag().c_str());
    CHECK_EQUAL(128, back.width());
    CHECK_EQUAL(128, back.height());
    CHECK_EQUAL(1, back.timeBaseNumerator());
    CHECK_EQUAL(20, back.timeBaseDenominator());
    CHECK_EQUAL(2, back.headerFrameCount());
    CHECK_EQUAL(2, back.packetCount());
    CHECK_EQUAL(2, back.keyPacketCount());
    CHECK_EQUAL(2, back.frameCount());
    for (int32_t i = 0; i < back.frameCount(); ++i) {
        for (const int32_t y : {0, kBandRows - 1, kBandRows, 127}) {
            for (const int32_t x : {0, 64, 127}) {
                const uint32_t expected = y < kBandRows ? 0xffffff : kFrameColours[i];
                CHECK_EQUAL_HEX(expected, PixelFromRgb555(back.rgb555At(i, x, y)));
            }
        }
    }
}

// Frames w x (w x 9 / 16), as recordings make them: where the height is no multiple of 4 the
// stream is padded with black to the next multiple of 4 and keeps every row. MS Video 1
// codes 4 x 4 blocks, and a block that mixes colours comes back only near them, so the rows
// that share their blocks with the padding are black here, as a recording's ground is. A flat
// colour whose channels are 0 or 255 comes back exact, others within RGB555's steps.
TEST_F(Win32VideoWriterReadBack, FramesArePaddedNeverCropped) {
    struct Case {
        int32_t width;
        int32_t height;
        int32_t codedHeight;
    };
    constexpr Case kCases[] = {{16, 9, 12}, {800, 450, 452}, {1280, 720, 720}};
    constexpr uint32_t kExact = 0xff00ff;
    constexpr uint32_t kMuted = 0x806040;
    for (const Case& c : kCases) {
        const int32_t wholeBlockRows = c.height / 4 * 4;
        const std::wstring name = L"Width" + std::to_wstring(c.width) + L".avi";
        Frame frame(c.width, c.height);
        frame.pixmap.fill(kMuted);
        frame.pixmap.clipRect(0, 0, c.width / 2, c.height).fill(kExact);
        frame.pixmap.clipRect(0, wholeBlockRows, c.width, c.height).fill(0);
        Win32VideoWriter writer;
        CHECK_EQUAL(0, writer.open(scratch.join(name).c_str(), 20, c.width, c.height));
        CHECK_EQUAL(0, writer.writeFrame(0, frame.pixmap));
        CHECK_EQUAL(0, writer.close());

        const AviReadBack back(scratch.bytes(name));
        CHECK_EQUAL(c.width, back.width());
        CHECK_EQUAL(c.codedHeight, back.height());
        CHECK_EQUAL(1, back.frameCount());
        for (const int32_t y : {0, wholeBlockRows / 2, wholeBlockRows - 1}) {
            CHECK_EQUAL_HEX(kExact, PixelFromRgb555(back.rgb555At(0, 0, y)));
            CHECK_EQUAL_HEX(kExact, PixelFromRgb555(back.rgb555At(0, c.width / 2 - 1, y)));
            CHECK_EQUAL_HEX(Rgb555FromPixel(kMuted), back.rgb555At(0, c.width / 2, y));
            CHECK_EQUAL_HEX(Rgb555FromPixel(kMuted), back.rgb555At(0, c.width - 1, y));
        }
        for (int32_t y = wholeBlockRows; y < c.codedHeight; ++y) {
            CHECK_EQUAL_HEX(0, back.rgb555At(0, 0, y));
            CHECK_EQUAL_HEX(0, back.rgb555At(0, c.width - 1, y));
        }
    }
}

// Frames shared out between encoder threads come back together as one encoder writes them:
// the same file, byte for byte, frames in their order. Frames are coded independently (each a
// key frame), so the encoder that codes a frame changes nothing in it.
TEST_F(Win32VideoWriterReadBack, SeveralEncodersWriteTheFileOneWrites) {
    constexpr int32_t kFrames = 12;
    constexpr int32_t kEncoderCounts[] = {1, 4};
    Frame frame(60, 34);
    for (const int32_t encoders : kEncoderCounts) {
        const std::wstring name = L"Encoders" + std::to_wstring(encoders) + L".avi";
        Win32VideoWriter writer(encoders);
        CHECK_EQUAL(0, writer.open(scratch.join(name).c_str(), 20, 60, 34));
        for (int32_t i = 0; i < kFrames; ++i) {
            PaintBusyFrame(frame.pixmap, i);
            CHECK_EQUAL(0, writer.writeFrame(i, frame.pixmap));
        }
        CHECK_EQUAL(0, writer.close());
    }
    const std::string one = FileBytes(scratch.bytes(L"Encoders1.avi"));
    CHECK(!one.empty());
    CHECK(one == FileBytes(scratch.bytes(L"Encoders4.avi")));
    const AviReadBack back(scratch.bytes(L"Encoders4.avi"));
    CHECK_EQUAL(kFrames, back.frameCount());
    CHECK_EQUAL(kFrames, back.keyPacketCount());
}

// A file that takes no more part way through a recording of several encoder threads (here a
// file size limit, as a full disk) stops the recording at that frame with its reason, logged
// once; the frames before it read back as written, though later frames were coded already.
TEST_F(Win32VideoWriterReadBack, AFileFullPartWayKeepsTheFramesBeforeIt) {
    constexpr int32_t kEncoders = 4;
    constexpr int32_t kWritten = 3;
    Frame frame(128, 128);
    const auto writeFrames = [&frame](Win32VideoWriter& writer, int32_t count) {
        Result result = Ok;
        for (int32_t i = 0; i < count && result == Ok; ++i) {
            PaintTestFrame(frame.pixmap, i);
            result = writer.writeFrame(i, frame.pixmap);
        }
        return result;
    };
    // A whole file of the first frames ends in its index (a chunk header of 8 bytes, 16 bytes a
    // frame): a limit where that index begins falls where the next frame would begin.
    Win32VideoWriter first(1);
    CHECK_EQUAL(0, first.open(scratch.join(L"First.avi").c_str(), 20, 128, 128));
    CHECK_EQUAL(0, writeFrames(first, kWritten));
    CHECK_EQUAL(0, first.close());
    const size_t firstBytes = FileBytes(scratch.bytes(L"First.avi")).size();
    const size_t indexBytes = 8 + 16 * kWritten;
    CHECK(firstBytes > indexBytes);
    const size_t limitBytes = firstBytes - indexBytes;

    const std::wstring path = scratch.join(L"Full.avi");
    ConsoleCapture console(scratch.bytes(L"console.txt"));
    {
        const FileSizeLimit limit(limitBytes);
        CHECK(limit.isActive());
        Win32VideoWriter writer(kEncoders);
        CHECK_EQUAL(0, writer.open(path.c_str(), 20, 128, 128));
        // Frames in flight are bounded, so the failure answers a frame before this many.
        CHECK_EQUAL(
            1, writeFrames(writer, kWritten + 1 + kEncoders + AviWriterThreads::kSpareFrames + 1));
        CHECK_EQUAL(1, writer.close());
    }
    const std::string logged = console.stop();
    const std::string line = "Cannot write video file: " + scratch.bytes(L"Full.avi");
    CHECK(logged.find(line + " (File too large)\n") != std::string::npos);
    CHECK_EQUAL(logged.find(line), logged.rfind(line));

    const AviReadBack back(scratch.bytes(L"Full.avi"));
    CHECK(back.isOpen());
    CHECK_EQUAL(kWritten, back.frameCount());
    for (int32_t i = 0; i < kWritten; ++i) {
        CHECK_EQUAL_HEX(0xffffff, PixelFromRgb555(back.rgb555At(i, 64, 0)));
        CHECK_EQUAL_HEX(kFrameColours[i], PixelFromRgb555(back.rgb555At(i, 64, 127)));
    }
}

// A file removed while frames are written is noticed by the writing thread: a later writeFrame
// and close answer 1 instead of filling the disk with a file nobody can open.
TEST_F(Win32VideoWriterReadBack, RemovedFileStopsTheWriting) {
    constexpr int32_t kEncoders = 2;
    constexpr int32_t kInFlight = kEncoders + AviWriterThreads::kSpareFrames;
    const std::wstring path = scratch.join(L"Removed.avi");
    Frame frame(64, 36);
    Win32VideoWriter writer(kEncoders);
    CHECK_EQUAL(0, writer.open(path.c_str(), 20, 64, 36));
    CHECK_EQUAL(0, unlink(scratch.bytes(L"Removed.avi").c_str()));
    // Once every buffer is in flight, the next frame waits for the first to be written, and its
    // failure answers that frame at the latest.
    Result result = Ok;
    for (int32_t i = 0; i <= kInFlight && result == Ok; ++i) {
        result = writer.writeFrame(i, frame.pixmap);
    }
    CHECK_EQUAL(1, result);
    CHECK_EQUAL(1, writer.writeFrame(kInFlight + 1, frame.pixmap));
    CHECK_EQUAL(1, writer.close());
    CHECK_EQUAL(1, writer.close());
}

// Frames go in rising order; a repeated or negative index and a pixmap of another size are
// refused without ending the file.
TEST_F(Win32VideoWriterReadBack, FramesOutOfOrderOrSizeAreRefused) {
    Frame frame(32, 16);
    Frame other(16, 16);
    Win32VideoWriter writer;
    CHECK_EQUAL(1, writer.writeFrame(0, frame.pixmap));
    CHECK_EQUAL(1, writer.open(nullptr, 20, 32, 16));
    CHECK_EQUAL(1, writer.open(scratch.join(L"Zero.avi").c_str(), 0, 32, 16));
    CHECK_EQUAL(0, writer.open(scratch.join(L"Order.avi").c_str(), 20, 32, 16));
    CHECK_EQUAL(1, writer.open(scratch.join(L"Again.avi").c_str(), 20, 32, 16));
    CHECK_EQUAL(1, writer.writeFrame(-1, frame.pixmap));
    CHECK_EQUAL(0, writer.writeFrame(0, frame.pixmap));
    CHECK_EQUAL(1, writer.writeFrame(0, frame.pixmap));
    CHECK_EQUAL(1, writer.writeFrame(1, other.pixmap));
    CHECK_EQUAL(0, writer.writeFrame(1, frame.pixmap));
    CHECK_EQUAL(0, writer.close());
    CHECK_EQUAL(2, AviReadBack(scratch.bytes(L"Order.avi")).frameCount());
}
