// Tests of the player's recording without a window: the demo's first seconds read back from the
// AVI file (frames, size, rate, the night sky alone until the first fountain burns) and from its
// sound file (the music, and the shells' sounds over it), the same recording twice giving the same
// frames, posters, a show that cannot be opened, files that cannot be written, a recording
// interrupted before its end, frames that cannot be written, and the progress line.
#include <sndfile.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "PlayerArguments.h"
#include "RecordingProgress.h"
#include "ShowRecorder.h"
#include "engine/video/AviReadBack.h"
#include "pixmaps/Pixel.h"
#include "platform/DataDirectory.h"
#include "platform/PlatformTestHelpers.h"
#include "rendering/ImageFile.h"

namespace {

constexpr int32_t kWidth = 320;
constexpr int32_t kHeight = 180;
constexpr int32_t kSeconds = 3;
constexpr int32_t kFrames = kSeconds * 20;
// The demo's first fountain sparks from this frame on; before it the frames hold the night sky
// alone.
constexpr int32_t kFirstLitFrame = 2;

bool SameFrame(const AviReadBack& avi, int32_t a, int32_t b) {
    for (int32_t y = 0; y < avi.height(); ++y) {
        for (int32_t x = 0; x < avi.width(); ++x) {
            if (avi.rgb555At(a, x, y) != avi.rgb555At(b, x, y)) return false;
        }
    }
    return true;
}

// The frames of a WAV file, each channel's samples in turn; empty when it cannot be read.
std::vector<int16_t> WavSamples(const std::string& path, int32_t* channels, int32_t* rate) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) return {};
    std::vector<int16_t> samples(static_cast<size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_short(file, samples.data(), info.frames);
    sf_close(file);
    samples.resize(static_cast<size_t>(read * info.channels));
    *channels = info.channels;
    *rate = info.samplerate;
    return samples;
}

bool SameFrames(const AviReadBack& a, const AviReadBack& b) {
    if (a.frameCount() != b.frameCount() || a.width() != b.width() || a.height() != b.height())
        return false;
    for (int32_t frame = 0; frame < a.frameCount(); ++frame) {
        for (int32_t y = 0; y < a.height(); ++y) {
            for (int32_t x = 0; x < a.width(); ++x) {
                if (a.rgb555At(frame, x, y) != b.rgb555At(frame, x, y)) return false;
            }
        }
    }
    return true;
}

}  // namespace

// A scratch folder for the videos, the demo's path and a message stream that the suite's output
// never sees.
struct ShowRecorderFixture : TestFixture {
    ScratchFolder scratch{L"showRecorder"};
    std::FILE* messages = nullptr;
    volatile std::sig_atomic_t interrupted = 0;

    void setUp() override { messages = std::tmpfile(); }
    void tearDown() override {
        if (messages != nullptr) std::fclose(messages);
    }

    [[nodiscard]] static std::string demo() {
        return BytesFromUtf8Wcs(std::wstring(DataDirectory()) + L"/shows/Demo.zes");
    }
    // The record mode's arguments for the show into the scratch folder's file.
    [[nodiscard]] PlayerArguments record(const std::string& show, const wchar_t* video) const {
        PlayerArguments arguments;
        arguments.mode = PlayerMode::Record;
        arguments.showPath = show;
        arguments.videoPath = scratch.bytes(video);
        arguments.width = kWidth;
        arguments.toSeconds = kSeconds;
        return arguments;
    }
};

TEST_F(ShowRecorder, TheDemosFirstSecondsReadBackFromTheAviFile) {
    CHECK(scratch.isReady());
    CHECK_EQUAL(0, RecordShow(record(demo(), L"demo.avi"), messages, interrupted));
    const AviReadBack avi(scratch.bytes(L"demo.avi"));
    CHECK(avi.isOpen());
    CHECK_EQUAL("msvideo1", avi.codecName().c_str());
    CHECK_EQUAL(kWidth, avi.width());
    CHECK_EQUAL(kHeight, avi.height());
    CHECK_EQUAL(1, avi.timeBaseNumerator());
    CHECK_EQUAL(20, avi.timeBaseDenominator());
    CHECK_EQUAL(kFrames, avi.headerFrameCount());
    CHECK_EQUAL(kFrames, avi.frameCount());
    for (int32_t frame = 1; frame < kFrames; ++frame)
        CHECK_EQUAL(frame < kFirstLitFrame, SameFrame(avi, frame, 0));
    const std::string done = "recorded 60 frames (3.00 s) to " + scratch.bytes(L"demo.avi") + "\n";
    CHECK_EQUAL_SUFFIX(done.c_str(), StreamText(messages).c_str());
}

// The demo's recorded sound is its music at the music's volume, 0.3, and the shells' sounds over
// it: the music taken away, nothing is left until the opening peonies leave their mortars at 4 s,
// and they are heard as they launch and as they burst 2 s later.
TEST_F(ShowRecorder, TheDemosRecordedSoundHoldsTheShellsOverItsMusic) {
    constexpr int32_t kRecordedSeconds = 10;
    constexpr double kMusicVolume = 0.3;
    PlayerArguments arguments = record(demo(), L"sound.avi");
    arguments.toSeconds = kRecordedSeconds;
    arguments.audioPath = scratch.bytes(L"sound.wav");
    CHECK_EQUAL(0, RecordShow(arguments, messages, interrupted));
    int32_t channels = 0;
    int32_t rate = 0;
    const std::vector<int16_t> recorded = WavSamples(arguments.audioPath, &channels, &rate);
    int32_t musicChannels = 0;
    int32_t musicRate = 0;
    const std::vector<int16_t> music =
        WavSamples(BytesFromUtf8Wcs(std::wstring(DataDirectory()) + L"/sound/Demo.wav"),
                   &musicChannels, &musicRate);
    CHECK_EQUAL(2, channels);
    CHECK_EQUAL(44100, rate);
    CHECK_EQUAL(1, musicChannels);
    CHECK_EQUAL(22050, musicRate);
    const int32_t frames = static_cast<int32_t>(recorded.size()) / 2;
    CHECK_EQUAL(kRecordedSeconds * rate, frames);
    CHECK(static_cast<int32_t>(music.size()) > kRecordedSeconds * musicRate);
    if (frames != kRecordedSeconds * rate ||
        static_cast<int32_t>(music.size()) <= kRecordedSeconds * musicRate) {
        return;
    }
    // The left channel less the music, which the mixer takes at twice its rate, every other
    // sample half way between two of the music's.
    const auto residue = [&](int32_t frame) {
        const size_t at = static_cast<size_t>(frame / 2);
        const double heard = frame % 2 == 0 ? music[at] : (music[at] + music[at + 1]) / 2.0;
        return recorded[static_cast<size_t>(frame) * 2] - kMusicVolume * heard;
    };
    const auto loudest = [&](double from, double to) {
        double most = 0.0;
        for (auto frame = static_cast<int32_t>(from * rate); frame < to * rate; ++frame)
            most = std::max(most, std::fabs(residue(frame)));
        return most;
    };
    CHECK(loudest(0.0, 4.0) <= 1.0);
    CHECK(loudest(4.0, 4.5) > 5000.0);
    CHECK(loudest(6.0, 6.5) > 5000.0);
}

TEST_F(ShowRecorder, TheSameRecordingTwiceGivesTheSameFrames) {
    CHECK_EQUAL(0, RecordShow(record(demo(), L"first.avi"), messages, interrupted));
    CHECK_EQUAL(0, RecordShow(record(demo(), L"second.avi"), messages, interrupted));
    const AviReadBack first(scratch.bytes(L"first.avi"));
    const AviReadBack second(scratch.bytes(L"second.avi"));
    CHECK_EQUAL(kFrames, first.frameCount());
    CHECK(SameFrames(first, second));
}

TEST_F(ShowRecorder, PostersAreJpegImagesOfTheShowAtTheVideosSize) {
    PlayerArguments arguments = record(demo(), L"posters.avi");
    arguments.posterCount = 3;
    arguments.posterFolder = scratch.bytes(L"posters");
    CHECK_EQUAL(0, RecordShow(arguments, messages, interrupted));
    for (int32_t i = 1; i <= 3; ++i) {
        Pixmap image;
        const std::wstring path = scratch.join(L"posters/" + Utf8WcsFromBytes(PosterFileName(i)));
        CHECK_EQUAL(0, NewPixmapFromJpgFile(path.c_str(), &image));
        CHECK_EQUAL(kWidth, image.width);
        CHECK_EQUAL(kHeight, image.height);
        // Fireworks shine brighter than anything of the night sky behind them.
        bool lit = false;
        for (int32_t y = 0; y < image.height && !lit; ++y) {
            for (int32_t x = 0; x < image.width && !lit; ++x) {
                const uint32_t pixel = image.pixelAtPosition(x, y);
                lit = RedFromPixel(pixel) >= 0xF0 || GreenFromPixel(pixel) >= 0xF0 ||
                      BlueFromPixel(pixel) >= 0xF0;
            }
        }
        CHECK(lit);
        image.release();
    }
}

TEST_F(ShowRecorder, AShowThatCannotBeOpenedFailsWithItsMessage) {
    const std::string missing = scratch.bytes(L"missing.zes");
    CHECK_EQUAL(kExitFailed, RecordShow(record(missing, L"a.avi"), messages, interrupted));
    const std::string bad =
        BytesFromUtf8Wcs(std::wstring(DataDirectory()) + L"/unitTest/TestShow1Bad.zes");
    CHECK_EQUAL(kExitFailed, RecordShow(record(bad, L"b.avi"), messages, interrupted));
    CHECK_EQUAL(("fireworks-player: Error loading file: " + missing +
                 ".  Operation failed.\nfireworks-player: Show file corrupted.\n")
                    .c_str(),
                StreamText(messages).c_str());
    CHECK(FileBytes(scratch.bytes(L"a.avi")).empty());
    CHECK(FileBytes(scratch.bytes(L"b.avi")).empty());
}

TEST_F(ShowRecorder, AnInterruptedRecordingFinishesItsFile) {
    interrupted = 1;
    CHECK_EQUAL(kExitInterrupted, RecordShow(record(demo(), L"cut.avi"), messages, interrupted));
    const AviReadBack avi(scratch.bytes(L"cut.avi"));
    CHECK(avi.isOpen());
    // Stopped before its first step: a file with its headers and index, and no frame.
    CHECK_EQUAL(0, avi.headerFrameCount());
    CHECK_EQUAL(0, avi.frameCount());
    const std::string cut =
        "interrupted; " + scratch.bytes(L"cut.avi") + " holds the frames recorded\n";
    CHECK_EQUAL_SUFFIX(cut.c_str(), StreamText(messages).c_str());
}

// A recording whose video or sound cannot be written does not start: it says which file and why,
// and leaves no file that looks like a result, while a file of that name from before stays as it
// was.
TEST_F(ShowRecorder, AFileThatCannotBeWrittenStopsTheRecordingBeforeItStarts) {
    struct Case {
        const wchar_t* video;
        const wchar_t* audio;  // null: no sound
        const wchar_t* unwritable;
        const char* before;  // the video file's bytes before the run; null: none
    };
    const Case kCases[] = {
        {L"o.avi", L"missing/dir/a.wav", L"missing/dir/a.wav", nullptr},
        {L"kept.avi", L"missing/dir/a.wav", L"missing/dir/a.wav", "an earlier video"},
        {L"missing/dir/o.avi", L"a.wav", L"missing/dir/o.avi", nullptr},
    };
    for (const Case& c : kCases) {
        PlayerArguments arguments = record(demo(), c.video);
        if (c.audio != nullptr) arguments.audioPath = scratch.bytes(c.audio);
        if (c.before != nullptr) CHECK(WriteFileBytes(arguments.videoPath, c.before));
        CHECK_EQUAL(kExitFailed, RecordShow(arguments, messages, interrupted));
        const std::string said = "fireworks-player: cannot write " + scratch.bytes(c.unwritable) +
                                 ": No such file or directory\n";
        CHECK_EQUAL_SUFFIX(said.c_str(), StreamText(messages).c_str());
        CHECK_EQUAL(c.before != nullptr, std::filesystem::exists(arguments.videoPath));
        if (c.before != nullptr) CHECK_EQUAL(c.before, FileBytes(arguments.videoPath).c_str());
        CHECK(!std::filesystem::exists(arguments.audioPath));
    }
}

// Frames that cannot be written end the recording with its message: a file on a full device.
TEST_F(ShowRecorder, AFullDiskEndsTheRecordingWithItsMessage) {
    const std::string full = scratch.bytes(L"full.ppm");
    std::error_code error;
    std::filesystem::create_symlink("/dev/full", full, error);
    CHECK(!error);
    CHECK_EQUAL(kExitFailed, RecordShow(record(demo(), L"full.ppm"), messages, interrupted));
    const std::string failed = "fireworks-player: cannot write the recording to " + full + "\n";
    CHECK_EQUAL_SUFFIX(failed.c_str(), StreamText(messages).c_str());
}

TEST_F(ShowRecorder, TheProgressLineOffATerminalComesEveryTenth) {
    CHECK_EQUAL("frame 50 of 200 (25%), 25.0 frames/s, 0:06 left",
                RecordingProgress::line(50, 200, 2.0).c_str());
    CHECK_EQUAL("frame 0 of 200 (0%), 0.0 frames/s, ? left",
                RecordingProgress::line(0, 200, 0.0).c_str());
    RecordingProgress progress(messages, false, 200);
    for (uint32_t done = 10; done <= 200; done += 10) progress.report(done, done / 20.0);
    progress.finish();
    const std::string text = StreamText(messages);
    int32_t lines = 0;
    for (const char c : text) lines += c == '\n';
    CHECK_EQUAL(10, lines);
    CHECK_EQUAL_PREFIX("frame 20 of 200 (10%)", text.c_str());
    CHECK_EQUAL_SUFFIX("frame 200 of 200 (100%), 20.0 frames/s, 0:00 left\n", text.c_str());
}
