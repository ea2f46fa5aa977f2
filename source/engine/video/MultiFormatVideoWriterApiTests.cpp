// Tests of the writer a recording starts with: the writer each name chooses, what an unopened
// writer answers, and a writer released while it holds an open AVI file.
#include <filesystem>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "engine/video/AviReadBack.h"
#include "engine/video/MultiFormatVideoWriterApi.h"
#include "engine/video/PpmVideoWriter.h"
#include "engine/video/Win32VideoWriter.h"
#include "pixmaps/Pixel.h"
#include "pixmaps/PixmapTestHelpers.h"
#include "platform/PlatformTestHelpers.h"

namespace {

// What a name leads to, seen in the file it leaves.
enum class Output { Avi, Ppm, Nothing, Refused, StandardOutput };

struct Frame16 : OwnedPixmap {
    Frame16() { pixmap = Pixmap::create(16, 16); }
};

}  // namespace

struct MultiFormatVideoWriterApiFixture : public TestFixture {
    ScratchFolder scratch{L"multiFormatVideoWriter"};
    Frame16 frame;

    // Opens a new multi-format writer on the name, writes one 16 x 16 frame and closes it.
    [[nodiscard]] Result record(const wchar_t* name) const {
        VideoWriterApi* writer = NewMultiFormatVideoWriterApi();
        Result result = writer->open(name, 20, 16, 16);
        if (result == Ok) result = writer->writeFrame(0, frame.pixmap);
        if (result == Ok) result = writer->close();
        writer->release();
        return result;
    }
};

TEST_F(MultiFormatVideoWriterApi, NameChoosesTheWriter) {
    struct Case {
        const wchar_t* name;
        bool inScratch;
        Output output;
    };
    constexpr Case kCases[] = {
        {L"show.avi", true, Output::Avi},     {L"SHOW.AVI", true, Output::Avi},
        {L"x.prf", true, Output::Nothing},    {L"x.ppm", true, Output::Ppm},
        {L"show.Avi", true, Output::Refused}, {L"a.mp4", true, Output::Refused},
        {L".avi", false, Output::Refused},    {nullptr, false, Output::StandardOutput},
    };
    for (const Case& c : kCases) {
        const std::wstring name = c.name == nullptr ? L"" : c.name;
        const std::wstring path = c.inScratch ? scratch.join(name) : name;
        const bool refused = c.output == Output::Refused;
        if (c.output == Output::StandardOutput) {
            ConsoleCapture console(scratch.bytes(L"console"));
            const Result result = record(nullptr);
            const std::string output = console.stop();
            CHECK_EQUAL(0, result);
            CHECK_EQUAL(16 * 16 * 3 + 13, static_cast<int32_t>(output.size()));
            CHECK_EQUAL_PREFIX("P6 16 16 255\n", output.c_str());
            continue;
        }
        CHECK_EQUAL(refused ? 1 : 0, record(path.c_str()));
        const std::string bytes = FileBytes(BytesFromUtf8Wcs(path));
        if (c.output == Output::Avi) {
            CHECK_EQUAL_PREFIX("RIFF", bytes.c_str());
            CHECK_EQUAL(1, AviReadBack(BytesFromUtf8Wcs(path)).frameCount());
        }
        if (c.output == Output::Ppm) CHECK_EQUAL_PREFIX("P6 16 16 255\n", bytes.c_str());
        if (c.output == Output::Nothing || refused) {
            CHECK_EQUAL(0, static_cast<int32_t>(std::filesystem::exists(BytesFromUtf8Wcs(path))));
        }
    }
}

// A writer that fails to open is not kept: the next open may choose another.
TEST_F(MultiFormatVideoWriterApi, FailedOpenKeepsNoWriter) {
    VideoWriterApi* writer = NewMultiFormatVideoWriterApi();
    CHECK_EQUAL(1, writer->open(scratch.join(L"tiny.ppm").c_str(), 20, 8, 8));
    CHECK_EQUAL(1, writer->writeFrame(0, frame.pixmap));
    CHECK_EQUAL(0, writer->open(scratch.join(L"next.ppm").c_str(), 20, 16, 16));
    CHECK_EQUAL(1, writer->open(scratch.join(L"third.ppm").c_str(), 20, 16, 16));
    CHECK_EQUAL(0, writer->close());
    writer->release();
}

TEST_F(MultiFormatVideoWriterApi, UnopenedWritersRefuseFramesAndClose) {
    using Factory = VideoWriterApi* (*)();
    constexpr Factory kFactories[] = {NewMultiFormatVideoWriterApi, NewWin32VideoWriter,
                                      NewPpmVideoWriter};
    for (const Factory make : kFactories) {
        VideoWriterApi* writer = make();
        CHECK_EQUAL(1, writer->writeFrame(0, frame.pixmap));
        CHECK_EQUAL(1, writer->close());
        writer->release();
    }
}

// Releasing a recording's writer part way, as a show closed while it records does, finishes
// the AVI file: its header states the frames written and every frame reads back.
TEST_F(MultiFormatVideoWriterApi, ReleasedWhileOpenFinishesTheFile) {
    const std::wstring path = scratch.join(L"released.avi");
    VideoWriterApi* writer = NewMultiFormatVideoWriterApi();
    CHECK_EQUAL(0, writer->open(path.c_str(), 20, 16, 16));
    for (int32_t i = 0; i < 3; ++i) CHECK_EQUAL(0, writer->writeFrame(i, frame.pixmap));
    writer->release();

    const AviReadBack back(BytesFromUtf8Wcs(path));
    CHECK_EQUAL(3, back.headerFrameCount());
    CHECK_EQUAL(3, back.frameCount());
}
