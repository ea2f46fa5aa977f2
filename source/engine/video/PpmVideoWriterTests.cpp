// Tests of the PPM writer: the exact bytes of a file of two frames, frames on standard output,
// the smallest size it takes, and a write that fails closing it.
#include <cstdint>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "engine/video/PpmVideoWriter.h"
#include "pixmaps/Pixel.h"
#include "pixmaps/PixmapTestHelpers.h"
#include "platform/PlatformTestHelpers.h"

namespace {

constexpr char kHeader16[] = "P6 16 16 255\n";
constexpr size_t kHeaderBytes = sizeof kHeader16 - 1;
constexpr size_t kPixelBytes = 16 * 16 * 3;

// A 16 x 16 frame: the top-left pixel, the bottom-left pixel and the rest in colours of their
// own.
struct CornerFrame : OwnedPixmap {
    explicit CornerFrame(uint32_t rest) {
        pixmap = Pixmap::create(16, 16);
        pixmap.fill(rest);
        pixmap.fillSpan(0x00102030, 0, 0, 1);
        pixmap.fillSpan(0x00405060, 0, 15, 1);
    }
};

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values) bytes += static_cast<char>(value);
    return bytes;
}

}  // namespace

struct PpmVideoWriterFixture : public TestFixture {
    ScratchFolder scratch{L"ppmVideoWriter"};
};

// Each frame is a whole image: its 13 header bytes and 768 bytes of R, G, B from the top-left
// pixel on.
TEST_F(PpmVideoWriter, FramesAreWholeImagesTopRowFirst) {
    const CornerFrame first(0x00ffffff);
    const CornerFrame second(0x00ff0000);
    PpmVideoWriter writer;
    CHECK_EQUAL(0, writer.open(scratch.join(L"Frames.ppm").c_str(), 20, 16, 16));
    CHECK_EQUAL(0, writer.writeFrame(0, first.pixmap));
    CHECK_EQUAL(0, writer.writeFrame(1, second.pixmap));
    CHECK_EQUAL(0, writer.close());

    const std::string bytes = FileBytes(scratch.bytes(L"Frames.ppm"));
    const size_t frameBytes = kHeaderBytes + kPixelBytes;
    CHECK_EQUAL(static_cast<int32_t>(2 * frameBytes), static_cast<int32_t>(bytes.size()));
    for (size_t frame = 0; frame < 2; ++frame) {
        const std::string image = bytes.substr(frame * frameBytes, frameBytes);
        CHECK_EQUAL(kHeader16, image.substr(0, kHeaderBytes).c_str());
        const std::string pixels = image.substr(kHeaderBytes);
        CHECK_EQUAL(Bytes({0x10, 0x20, 0x30}).c_str(), pixels.substr(0, 3).c_str());
        CHECK_EQUAL(Bytes({0x40, 0x50, 0x60}).c_str(), pixels.substr(15 * 16 * 3, 3).c_str());
    }
    CHECK_EQUAL(Bytes({0xff, 0xff, 0xff}).c_str(), bytes.substr(kHeaderBytes + 3, 3).c_str());
    CHECK_EQUAL_HEX(0xff, static_cast<uint8_t>(bytes[2 * frameBytes - 3]));
    CHECK_EQUAL_HEX(0, bytes[2 * frameBytes - 1]);
}

// Without a name the same images go to standard output.
TEST_F(PpmVideoWriter, WithoutANameFramesGoToStandardOutput) {
    const CornerFrame frame(0x00ffffff);
    PpmVideoWriter writer;
    ConsoleCapture console(scratch.bytes(L"console"));
    CHECK(console.isCapturing());
    const Result opened = writer.open(nullptr, 20, 16, 16);
    const Result written = writer.writeFrame(0, frame.pixmap);
    const Result closed = writer.close();
    const std::string output = console.stop();
    CHECK_EQUAL(0, opened);
    CHECK_EQUAL(0, written);
    CHECK_EQUAL(0, closed);
    CHECK_EQUAL(static_cast<int32_t>(kHeaderBytes + kPixelBytes),
                static_cast<int32_t>(output.size()));
    CHECK_EQUAL_PREFIX(kHeader16, output.c_str());
    CHECK_EQUAL(Bytes({0x10, 0x20, 0x30}).c_str(), output.substr(kHeaderBytes, 3).c_str());
}

TEST_F(PpmVideoWriter, SidesBelow16AreRefused) {
    struct Case {
        int32_t width;
        int32_t height;
        Result expected;
    };
    constexpr Case kCases[] = {{15, 100, 1}, {100, 15, 1}, {16, 16, 0}};
    for (const Case& c : kCases) {
        PpmVideoWriter writer;
        CHECK_EQUAL(c.expected,
                    writer.open(scratch.join(L"Side.ppm").c_str(), 20, c.width, c.height));
    }
}

// A write that fails (here every write: /dev/full is a disk that is always full) closes the
// writer.
TEST_F(PpmVideoWriter, FailedWriteClosesTheWriter) {
    OwnedPixmap owned;
    owned.pixmap = Pixmap::create(64, 64);
    const Pixmap& frame = owned.pixmap;
    PpmVideoWriter writer;
    CHECK_EQUAL(0, writer.open(L"/dev/full", 20, 64, 64));
    CHECK_EQUAL(1, writer.writeFrame(0, frame));
    CHECK_EQUAL(1, writer.writeFrame(1, frame));
    CHECK_EQUAL(1, writer.close());
    CHECK_EQUAL(1, writer.open(scratch.join(L"missing/Frames.ppm").c_str(), 20, 64, 64));
}
