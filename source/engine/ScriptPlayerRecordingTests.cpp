// Tests of recording a show: the sizes of the frames, refused starts, what a recording keeps for
// its end, the titles, logo and background in the frames (read back exactly from PPM files), a
// small show read back from its AVI and WAV files, and closing, resetting or failing to write
// while a recording runs.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "engine/ScriptPlayerFixture.h"
#include "engine/video/AviReadBack.h"
#include "engine/video/AviWriterThreads.h"
#include "pixmaps/Pixel.h"
#include "platform/DataDirectory.h"
#include "platform/Files.h"
#include "platform/PlatformTestHelpers.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioTestHelpers.h"
#include "platform/audio/OwnedAudioPtr.h"
#include "platform/audio/SampleSource.h"
#include "rendering/ImageFile.h"
#include "simulation/Simulator.h"
#include "values/SymbolTable.h"

namespace {

// The sound of one frame: 50 ms at 44,100 frames a second.
constexpr int32_t kFrameSoundFrames = 2205;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kYellow = 0xFFFF00;

// The frames of a file of the PPM writer: each a header "P6 w h 255\n" and its R, G, B rows.
class PpmFrames {
public:
    explicit PpmFrames(const std::string& bytes) {
        size_t at = 0;
        while (at < bytes.size()) {
            const size_t end = bytes.find('\n', at);
            int32_t w = 0;
            int32_t h = 0;
            if (end == std::string::npos ||
                std::sscanf(bytes.substr(at, end - at).c_str(), "P6 %d %d 255", &w, &h) != 2) {
                return;
            }
            const size_t size = static_cast<size_t>(w) * h * 3;
            if (end + 1 + size > bytes.size()) return;
            width = w;
            height = h;
            frames_.push_back(bytes.substr(end + 1, size));
            at = end + 1 + size;
        }
    }

    [[nodiscard]] int32_t count() const { return static_cast<int32_t>(frames_.size()); }
    // 0xRRGGBB; 0xFFFFFFFF outside the frames.
    [[nodiscard]] uint32_t pixel(int32_t frame, int32_t x, int32_t y) const {
        if (frame < 0 || frame >= count() || x < 0 || x >= width || y < 0 || y >= height) {
            return 0xFFFFFFFF;
        }
        const std::string& rows = frames_[static_cast<size_t>(frame)];
        const size_t at = (static_cast<size_t>(y) * width + x) * 3;
        const auto byte = [&](size_t i) {
            return static_cast<uint32_t>(static_cast<uint8_t>(rows[i]));
        };
        return byte(at) << 16 | byte(at + 1) << 8 | byte(at + 2);
    }

    int32_t width = 0;
    int32_t height = 0;

private:
    std::vector<std::string> frames_;
};

// A w x h JPEG of the colour; false when it cannot be written.
bool WriteJpeg(const std::wstring& path, int32_t w, int32_t h, uint32_t colour) {
    Pixmap image = Pixmap::create(w, h);
    image.fill(colour);
    char* data = nullptr;
    int32_t length = 0;
    const bool encoded = NewJpgFromPixmap(image, &data, &length) == Ok;
    image.release();
    if (!encoded) return false;
    const bool saved = SaveBinaryFile(data, length, path.c_str()) == Ok;
    DeleteImageData(data);
    return saved;
}

// What the image file decodes to at its centre, without the alpha.
uint32_t DecodedColour(const std::wstring& path) {
    Pixmap image;
    if (NewPixmapFromJpgFile(path.c_str(), &image) != Ok) return 0xFFFFFFFF;
    const uint32_t colour = image.pixelAtPosition(image.width / 2, image.height / 2) & 0xFFFFFF;
    image.release();
    return colour;
}

uint32_t Blended(uint32_t over, uint32_t under, uint32_t alpha) {
    return blendPixelWithAlpha(over, under, alpha) & 0xFFFFFF;
}

// The recorded sound read back by the audio layer: its format and every sample.
struct RecordedSound {
    int channels = 0;
    int rate = 0;
    int frames = -1;
    std::vector<int16_t> samples;

    explicit RecordedSound(const std::string& path) {
        audiere::OwnedAudioPtr<audiere::SampleSource> source(
            AdrOpenSampleSource(path.c_str(), audiere::FF_AUTODETECT));
        if (!source) return;
        audiere::SampleFormat format{};
        source->getFormat(channels, rate, format);
        frames = source->getLength();
        samples = ReadAllSamples(source.get());
    }
    // Whether every sample of the frames [from, to) is 0.
    [[nodiscard]] bool silent(int32_t from, int32_t to) const {
        for (size_t i = static_cast<size_t>(from) * channels;
             i < static_cast<size_t>(to) * channels && i < samples.size(); ++i) {
            if (samples[i] != 0) return false;
        }
        return true;
    }
};

// Whether the decoded frame holds a pixel that is not black.
bool HasLight(const AviReadBack& avi, int32_t frame) {
    for (int32_t y = 0; y < avi.height(); ++y) {
        for (int32_t x = 0; x < avi.width(); ++x) {
            if (avi.rgb555At(frame, x, y) != 0) return true;
        }
    }
    return false;
}

}  // namespace

// A paused landscape player of 128 x 128 pixels over the test definitions, and folders of the
// data directory named for this process, removed with everything in them when the test ends.
struct ScriptPlayerRecordingFixture : ScriptPlayerLaunchingFixture {
    std::wstring folderName = L"unitTest-" + std::to_wstring(getpid());
    ScratchFolder scratch{L"scriptPlayerRecording"};
    std::vector<std::wstring> madeFolders;

    void setUp() override {
        ScriptPlayerLaunchingFixture::setUp();
        player = newPlayer();
    }
    void tearDown() override {
        ScriptPlayerLaunchingFixture::tearDown();
        for (const std::wstring& folder : madeFolders) {
            std::error_code error;
            std::filesystem::remove_all(BytesFromUtf8Wcs(folder), error);
        }
    }

    ScriptPlayer* newPlayer() {
        ScriptPlayer* made =
            newScriptPlayer(&TheDummyPixelWindow(), 128, 128, 2, Stepper::kVirtualClock,
                            EmptyScriptKind, false, false, 365.76f, ScriptPlayerBottomMargin);
        CHECK_EQUAL(0, AddTestFireworkDefs(*made));
        return made;
    }
    // DataDirectory()/<parent>/<folderName>, made empty.
    std::wstring dataFolder(const std::wstring& parent) {
        const std::wstring folder =
            std::wstring(DataDirectory()) + L"/" + parent + L"/" + folderName;
        std::error_code error;
        std::filesystem::create_directories(BytesFromUtf8Wcs(folder), error);
        madeFolders.push_back(folder);
        return folder;
    }
    [[nodiscard]] std::wstring path(const wchar_t* name) const { return scratch.join(name); }
    [[nodiscard]] std::string bytes(const wchar_t* name) const { return scratch.bytes(name); }
    // Records only frames, without titles.
    int32_t startVideo(int32_t width, uint32_t frames, const wchar_t* file) {
        return player->startRecordingVideo(width, frames, path(file).c_str(), nullptr, nullptr,
                                           nullptr, nullptr, 0, 0, false);
    }
    // Idle ticks until every show frame is written.
    void recordShowFrames() {
        while (player->isRecording() && player->recordingProgress() < 1.0) player->onIdle();
    }
};

// The show is rendered 5 : 3 (rounded up) and the video is its 16 : 9 band; the view comes back
// when the recording ends. PPM images are the video's size; the AVI file pads 16 x 9 to 16 x 12.
TEST_F(ScriptPlayerRecording, FrameAndVideoSizesFollowTheWidth) {
    struct Case {
        int32_t width;
        int32_t frameHeight;
        const wchar_t* file;
        int32_t storedHeight;
    };
    constexpr Case kCases[] = {
        {1280, 768, L"sizes.ppm", 720}, {640, 384, L"sizes.ppm", 360}, {16, 10, L"sizes.avi", 12}};
    for (const Case& c : kCases) {
        CHECK_EQUAL(1, startVideo(c.width, 1, c.file));
        CHECK_EQUAL(c.width, player->simulator()->viewWidth());
        CHECK_EQUAL(c.frameHeight, player->simulator()->viewHeight());
        // The timeline's rows are no part of the recording: the scene fills the frame, or
        // overhangs it when the smallest scene, 40 x 24, does not fit.
        CHECK_EQUAL(std::max(c.width, 40), player->simulator()->renderArea().width);
        player->onIdle();
        CHECK_EQUAL(0, player->continueRecording());
        CHECK_EQUAL(128, player->simulator()->viewWidth());
        CHECK_EQUAL(128, player->simulator()->viewHeight());
        CHECK_EQUAL(ScriptPlayerBottomMargin, player->simulator()->bottomBarHeight());
        if (c.storedHeight == 12) {
            const AviReadBack avi(bytes(c.file));
            CHECK_EQUAL(1, avi.frameCount());
            CHECK_EQUAL(c.width, avi.width());
            CHECK_EQUAL(c.storedHeight, avi.height());
        } else {
            const PpmFrames frames(FileBytes(bytes(c.file)));
            CHECK_EQUAL(1, frames.count());
            CHECK_EQUAL(c.width, frames.width);
            CHECK_EQUAL(c.storedHeight, frames.height);
        }
    }
}

TEST_F(ScriptPlayerRecording, RefusedStartsChangeNothing) {
    CHECK_EQUAL(0, InsertTestShow(*player));
    CHECK_EQUAL(0, player->seek(30 * StepTu));
    struct Case {
        int32_t width;
        uint32_t frames;
        const wchar_t* file;
    };
    // Widths that are no multiple of 16 from 16 on, or whose frames no image can hold; no
    // frames; a file that cannot be made; a name that chooses no writer.
    const Case kCases[] = {
        {1000, 20, L"refused.ppm"}, {0, 20, L"refused.ppm"},    {-16, 20, L"refused.ppm"},
        {8, 20, L"refused.ppm"},    {8192, 20, L"refused.ppm"}, {64, 0, L"refused.ppm"},
        {64, 20, L"missing/x.ppm"}, {64, 20, L"refused.txt"},
    };
    for (const Case& c : kCases) {
        CHECK_EQUAL(0, startVideo(c.width, c.frames, c.file));
        CHECK(!player->isRecording());
        CHECK(player->recordingProgress() == 0.0);
        CHECK_EQUAL(30 * StepTu, player->time());
        CHECK_EQUAL(128, player->simulator()->viewWidth());
        CHECK_EQUAL(ScriptPlayerPause, player->updateMode());
    }
    // A second start keeps the first recording.
    CHECK_EQUAL(1, startVideo(64, 20, L"first.ppm"));
    CHECK_EQUAL(0, startVideo(128, 20, L"second.ppm"));
    CHECK_EQUAL(64, player->simulator()->viewWidth());
    CHECK_EQUAL(0, player->stopRecording());
    CHECK_EQUAL(1, player->stopRecording());
    CHECK_EQUAL(1, player->continueRecording());
}

// The page's time, view size, timeline height, update mode and hibernation wait for the end of
// the recording, which reports the time it will go back to; the music and the sound player stay
// as they are, and the page's frames are white.
TEST_F(ScriptPlayerRecording, PageSettingsWaitForTheEnd) {
    CHECK_EQUAL(0, InsertTestShow(*player));
    CHECK_EQUAL(0, player->seek(30 * StepTu));
    CHECK_EQUAL(1, startVideo(64, 20, L"deferred.ppm"));
    CHECK_EQUAL(30 * StepTu, player->activeShowPlayheadPosition());
    CHECK_EQUAL(0, player->time());
    CHECK_EQUAL(0, player->setTime(50 * StepTu));
    CHECK_EQUAL(50 * StepTu, player->activeShowPlayheadPosition());
    CHECK_EQUAL(0, player->time());
    CHECK_EQUAL(0, player->setViewSizeOrDefer(200, 100));
    CHECK_EQUAL(64, player->simulator()->viewWidth());
    CHECK_EQUAL(0, player->setBottomBarHeight(40));
    CHECK_EQUAL(40, player->bottomBarHeight());
    CHECK_EQUAL(0, player->simulator()->bottomBarHeight());
    player->setUpdateMode(ScriptPlayerPlay);
    CHECK_EQUAL(ScriptPlayerPause, player->updateMode());
    player->setHibernating(true);
    CHECK(player->isHibernating());
    CHECK(!player->simulator()->isHibernating());
    CHECK_EQUAL(1, player->setMusic(internSymbol(L"drama.mp3")));
    CHECK_EQUAL(1, player->resetSoundPlayer());
    CHECK_EQUAL(1, player->releaseSoundPlayerUnlessRecording());

    Pixmap page = Pixmap::create(8, 8);
    page.fill(0x123456);
    player->renderFrame(page);
    const std::vector<uint32_t> white(64, kWhite);
    CHECK_EQUAL(0, page.comparePattern(0, 0, 8, 8, white.data(), 1));
    page.release();

    player->onIdle();
    CHECK(player->recordingProgress() == 0.5);
    CHECK_EQUAL(10 * StepTu, player->time());
    CHECK_EQUAL(1, player->continueRecording());
    player->onIdle();
    CHECK(player->recordingProgress() == 1.0);
    CHECK_EQUAL(0, player->continueRecording());
    CHECK(!player->isRecording());
    CHECK_EQUAL(50 * StepTu, player->time());
    CHECK_EQUAL(200, player->simulator()->viewWidth());
    CHECK_EQUAL(100, player->simulator()->viewHeight());
    CHECK_EQUAL(40, player->simulator()->bottomBarHeight());
    CHECK_EQUAL(ScriptPlayerPlay, player->updateMode());
    CHECK(player->simulator()->isHibernating());
    CHECK(player->hasSoundPlayer());
    CHECK_EQUAL(20, PpmFrames(FileBytes(bytes(L"deferred.ppm"))).count());
}

// A stopped show would stand at time 0: it is recorded from its start and stopped again after.
TEST_F(ScriptPlayerRecording, StoppedShowIsRecordedFromItsStart) {
    CHECK_EQUAL(0, InsertTestShow(*player));
    player->setUpdateMode(ScriptPlayerStop);
    CHECK_EQUAL(1, startVideo(64, 25, L"stopped.ppm"));
    recordShowFrames();
    CHECK_EQUAL(0, player->continueRecording());
    CHECK_EQUAL(ScriptPlayerStop, player->updateMode());
    CHECK_EQUAL(0, player->activeShowPlayheadPosition());
    CHECK_EQUAL(25, PpmFrames(FileBytes(bytes(L"stopped.ppm"))).count());
}

// A player whose sound player was let go gets none back, and keeps its show's music all the same.
TEST_F(ScriptPlayerRecording, RecordingKeepsTheMusicWithoutASoundPlayer) {
    Symbol* music = internSymbol(L"drama.mp3");
    CHECK_EQUAL(0, player->setMusic(music));
    CHECK_EQUAL(0, player->releaseSoundPlayerUnlessRecording());
    CHECK_EQUAL(1, player->startRecordingVideo(64, 5, path(L"music.ppm").c_str(),
                                               path(L"music.wav").c_str(), nullptr, nullptr,
                                               nullptr, 0, 0, false));
    CHECK(player->hasSoundPlayer());
    recordShowFrames();
    CHECK_EQUAL(0, player->continueRecording());
    CHECK(!player->hasSoundPlayer());
    CHECK(player->getMusic() == music);
    CHECK_EQUAL(5 * kFrameSoundFrames, RecordedSound(bytes(L"music.wav")).frames);
}

// At width 64 the frame is 64 x 39 and the video its rows 1 to 36. The background (blue) fills
// the sky down to the ground, from row 29 of the video on. The opening title (white, 32 x 8
// scaled to 64 x 16) stands on black rows 11 to 26 of the frame, which are rows 10 to 25 of the
// video, as does the closing title (red). The logo (green, 192 x 108) lies in the bottom right
// corner of a 768 x 432 frame, a twelfth of it here, over the ground.
TEST_F(ScriptPlayerRecording, TitlesLogoAndBackgroundAreLaidIntoTheFrames) {
    const std::wstring titles = dataFolder(L"titles");
    const std::wstring backgrounds = dataFolder(L"backgrounds");
    CHECK(WriteJpeg(titles + L"/opening.jpg", 32, 8, kWhite));
    CHECK(WriteJpeg(titles + L"/closing.jpg", 32, 8, kRed));
    CHECK(WriteJpeg(titles + L"/logo.jpg", 192, 108, kGreen));
    CHECK(WriteJpeg(backgrounds + L"/sky.jpg", 32, 32, kBlue));
    const uint32_t title = DecodedColour(titles + L"/opening.jpg");
    const uint32_t closing = DecodedColour(titles + L"/closing.jpg");
    const uint32_t logo = DecodedColour(titles + L"/logo.jpg");
    const uint32_t sky = DecodedColour(backgrounds + L"/sky.jpg");
    player->setBackgroundImage(internSymbol((folderName + L"/sky.jpg").c_str()));

    const std::wstring name = folderName + L"/";
    CHECK_EQUAL(1, player->startRecordingVideo(64, 2, path(L"titles.ppm").c_str(), nullptr,
                                               (name + L"logo.jpg").c_str(),
                                               (name + L"closing.jpg").c_str(),
                                               (name + L"opening.jpg").c_str(), 40, 30, true));
    recordShowFrames();
    CHECK_EQUAL(0, player->continueRecording());
    const PpmFrames frames(FileBytes(bytes(L"titles.ppm")));
    CHECK_EQUAL(30 + 2 + 40, frames.count());
    CHECK_EQUAL(36, frames.height);

    // The title is opaque over black until frame 21; from frame 22 the show's first step is
    // beneath it and its alpha falls from 255 to 31 at frame 29. Beside it, the title's black.
    struct Opening {
        int32_t frame;
        uint32_t under;
        uint32_t alpha;
    };
    constexpr Opening kOpenings[] = {
        {0, 0, 255}, {21, 0, 255}, {22, kBlue, 255}, {25, kBlue, 159}, {29, kBlue, 31}};
    for (const Opening& o : kOpenings) {
        const uint32_t under = o.under == 0 ? 0 : sky;
        CHECK_EQUAL_HEX(Blended(title, under, o.alpha), frames.pixel(o.frame, 5, 10));
        CHECK_EQUAL_HEX(Blended(title, under, o.alpha), frames.pixel(o.frame, 30, 25));
        CHECK_EQUAL_HEX(Blended(0, under, o.alpha), frames.pixel(o.frame, 5, 9));
        CHECK_EQUAL_HEX(Blended(0, under, o.alpha), frames.pixel(o.frame, 5, 26));
    }

    // The show frames: the sky, the ground and the logo in the corner.
    const uint32_t logoOverGround = blendPixel(0xFF000000 | logo, 0) & 0xFFFFFF;
    for (int32_t frame : {30, 31}) {
        CHECK_EQUAL_HEX(sky, frames.pixel(frame, 5, 5));
        CHECK_EQUAL_HEX(sky, frames.pixel(frame, 40, 28));
        CHECK_EQUAL_HEX(0, frames.pixel(frame, 40, 29));
        CHECK_EQUAL_HEX(logoOverGround, frames.pixel(frame, 56, 31));
    }

    // The closing title fades in over the last show frame for 25 frames, then stands on black.
    struct Closing {
        int32_t frame;
        bool overShow;
        uint32_t alpha;
    };
    constexpr Closing kClosings[] = {
        {32, true, 0}, {42, true, 102}, {56, true, 244}, {57, false, 255}, {71, false, 255}};
    for (const Closing& c : kClosings) {
        const uint32_t under = c.overShow ? sky : 0;
        const uint32_t underLogo = c.overShow ? logoOverGround : 0;
        CHECK_EQUAL_HEX(Blended(closing, under, c.alpha), frames.pixel(c.frame, 5, 10));
        CHECK_EQUAL_HEX(Blended(0, under, c.alpha), frames.pixel(c.frame, 5, 5));
        CHECK_EQUAL_HEX(Blended(0, underLogo, c.alpha), frames.pixel(c.frame, 56, 31));
    }
}

// A logo of the logo frame's size covers the video; missing or broken titles leave their frames
// black; without titles the opening and closing frames are black too.
TEST_F(ScriptPlayerRecording, FullFrameLogoAndMissingTitles) {
    const std::wstring titles = dataFolder(L"titles");
    CHECK(WriteJpeg(titles + L"/logo.jpg", 768, 432, kYellow));
    CHECK(WriteFileBytes(BytesFromUtf8Wcs(titles + L"/broken.jpg"), "no picture in here\n"));
    const uint32_t logo = DecodedColour(titles + L"/logo.jpg");
    const std::wstring name = folderName + L"/";
    CHECK_EQUAL(1, player->startRecordingVideo(64, 1, path(L"logo.ppm").c_str(), nullptr,
                                               (name + L"logo.jpg").c_str(),
                                               (name + L"missing.jpg").c_str(),
                                               (name + L"broken.jpg").c_str(), 3, 3, true));
    recordShowFrames();
    CHECK_EQUAL(0, player->continueRecording());
    const PpmFrames frames(FileBytes(bytes(L"logo.ppm")));
    CHECK_EQUAL(7, frames.count());
    for (int32_t frame : {0, 2, 4, 6}) {
        CHECK_EQUAL_HEX(0, frames.pixel(frame, 0, 0));
        CHECK_EQUAL_HEX(0, frames.pixel(frame, 40, 20));
    }
    const uint32_t logoOverBlack = blendPixel(0xFF000000 | logo, 0) & 0xFFFFFF;
    CHECK_EQUAL_HEX(logoOverBlack, frames.pixel(3, 10, 10));
    CHECK_EQUAL_HEX(logoOverBlack, frames.pixel(3, 60, 30));
}

// The background is read from the backgrounds folder: a name under "user/" is the page user's
// own file and gives black, one under "user/api/" is read like any other; a missing file gives
// black.
TEST_F(ScriptPlayerRecording, BackgroundImagesComeFromTheBackgroundsFolder) {
    for (const wchar_t* parent : {L"backgrounds", L"backgrounds/user", L"backgrounds/user/api"}) {
        CHECK(WriteJpeg(dataFolder(parent) + L"/sky.jpg", 32, 32, kBlue));
    }
    const uint32_t sky = DecodedColour(dataFolder(L"backgrounds") + L"/sky.jpg");
    // The same image beside the data directory, outside it.
    const std::wstring data = DataDirectory();
    const std::wstring outside = data.substr(0, data.rfind(L'/')) + L"/" + folderName + L"-sky.jpg";
    CHECK(WriteJpeg(outside, 32, 32, kBlue));
    struct Case {
        std::wstring name;
        uint32_t colour;
    };
    const Case kCases[] = {
        {folderName + L"/sky.jpg", sky},
        {L"user/" + folderName + L"/sky.jpg", 0},
        {L"user/api/" + folderName + L"/sky.jpg", sky},
        {folderName + L"/missing.jpg", 0},
        {folderName + L"/sky.jpg", sky},
        // A show file's name cannot lead out of the backgrounds folder's data directory.
        {L"../backgrounds/" + folderName + L"/sky.jpg", 0},
        {folderName + L"/../" + folderName + L"/sky.jpg", 0},
        {outside, 0},
        {folderName + L"/sky.jpg", sky},
    };
    Pixmap frame = Pixmap::create(128, 128);
    for (const Case& c : kCases) {
        Symbol* name = internSymbol(c.name.c_str());
        CHECK_EQUAL(0, player->setBackgroundImage(name));
        CHECK(player->backgroundImage() == name);
        player->render(frame);
        // The scene sits above the timeline's rows.
        CHECK_EQUAL_HEX(c.colour, frame.pixelAtPosition(64, 10) & 0xFFFFFF);
    }
    frame.release();
    std::error_code error;
    std::filesystem::remove(BytesFromUtf8Wcs(outside), error);
}

// A small show recorded to AVI with its music reads back: every frame at 20 a second, black
// titles, the fireworks lit from when they come into view, through the first breaks, to the end,
// and the sound at 44,100 frames a second, 50 ms a frame, silent through the opening titles and
// with the music from the show's start.
TEST_F(ScriptPlayerRecording, RecordedShowReadsBackFromItsFiles) {
    const std::wstring sounds = dataFolder(L"sound");
    std::error_code error;
    std::filesystem::copy_file(SawtoothWavPath(), BytesFromUtf8Wcs(sounds + L"/Sawtooth.wav"),
                               error);
    CHECK(!error);
    CHECK_EQUAL(0, player->setMusic(internSymbol((folderName + L"/Sawtooth.wav").c_str())));
    CHECK_EQUAL(0, InsertTestShow(*player));
    CHECK_EQUAL(1, player->startRecordingVideo(128, 80, path(L"show.avi").c_str(),
                                               path(L"show.wav").c_str(), nullptr, nullptr, nullptr,
                                               5, 5, false));
    // An edit halfway rebuilds the sky by replaying its steps, which adds nothing to the sound.
    while (player->recordingProgress() < 0.5) player->onIdle();
    player->changed();
    recordShowFrames();
    CHECK_EQUAL(0, player->continueRecording());
    CHECK(!player->recordingFailed());
    CHECK(player->getMusic() != nullptr);

    const AviReadBack avi(bytes(L"show.avi"));
    CHECK(avi.isOpen());
    CHECK_EQUAL("msvideo1", avi.codecName().c_str());
    CHECK_EQUAL(128, avi.width());
    CHECK_EQUAL(72, avi.height());
    CHECK_EQUAL(1, avi.timeBaseNumerator());
    CHECK_EQUAL(20, avi.timeBaseDenominator());
    CHECK_EQUAL(90, avi.headerFrameCount());
    CHECK_EQUAL(90, avi.frameCount());
    // Black titles, and the show's frames in step: the first rising star, too faint at first
    // for its block to keep it, shows from step 2, and the first fountain throws its sparks
    // from step 15 on.
    for (int32_t frame : {0, 4, 85, 89}) CHECK(!HasLight(avi, frame));
    int32_t dark = 0;
    int32_t lit = 0;
    for (int32_t step = 0; step < 80; ++step) {
        if (HasLight(avi, 5 + step)) {
            ++lit;
        } else if (lit == 0) {
            ++dark;
        }
    }
    CHECK_EQUAL(2, dark);
    CHECK_EQUAL(78, lit);

    const RecordedSound sound(bytes(L"show.wav"));
    CHECK_EQUAL(2, sound.channels);
    CHECK_EQUAL(44100, sound.rate);
    CHECK_EQUAL(90 * kFrameSoundFrames, sound.frames);
    CHECK_EQUAL(90 * kFrameSoundFrames * 2, static_cast<int32_t>(sound.samples.size()));
    CHECK(sound.silent(0, 5 * kFrameSoundFrames));
    CHECK(!sound.silent(5 * kFrameSoundFrames, 5 * kFrameSoundFrames + kSawtoothFrames));
}

// Closing the show (its player deleted or torn down), or resetting it, while it records
// finishes both files with what was recorded; a reset gives the player its own view back.
TEST_F(ScriptPlayerRecording, ClosingOrResettingWhileRecordingFinishesTheFiles) {
    enum class Ending { Delete, TearDown, Reset };
    for (const Ending ending : {Ending::Delete, Ending::TearDown, Ending::Reset}) {
        CHECK_EQUAL(1, player->startRecordingVideo(64, 40, path(L"closed.avi").c_str(),
                                                   path(L"closed.wav").c_str(), nullptr, nullptr,
                                                   nullptr, 0, 3, false));
        player->onIdle();
        switch (ending) {
            case Ending::Delete:
                DeleteTestScriptPlayer(player);
                player = nullptr;
                break;
            case Ending::TearDown:
                player->tearDown();
                CHECK(!player->isRecording());
                break;
            case Ending::Reset:
                player->reset();
                CHECK(!player->isRecording());
                CHECK_EQUAL(128, player->simulator()->viewWidth());
                CHECK_EQUAL(128, player->simulator()->viewHeight());
                CHECK(player->hasSoundPlayer());
                break;
        }
        const AviReadBack avi(bytes(L"closed.avi"));
        CHECK_EQUAL(13, avi.headerFrameCount());
        CHECK_EQUAL(13, avi.packetCount());
        const RecordedSound sound(bytes(L"closed.wav"));
        CHECK_EQUAL(13 * kFrameSoundFrames, sound.frames);
        if (ending != Ending::Reset) {
            DeleteTestScriptPlayer(player);
            player = newPlayer();
        }
    }
}

// A start that fails on its sound file leaves no video behind that looks like a recording. Slow:
// each start waits a second for the sound file that never opens.
TEST_F_NUMBERED(ScriptPlayerRecording, AStartThatFailsLeavesNoFile, 1) {
    for (const wchar_t* video : {L"no-sound.avi", L"no-sound.ppm"}) {
        CHECK_EQUAL(0, player->startRecordingVideo(64, 40, path(video).c_str(),
                                                   path(L"missing/a.wav").c_str(), nullptr, nullptr,
                                                   nullptr, 0, 0, false));
        CHECK(!player->isRecording());
        CHECK_EQUAL(false, std::filesystem::exists(bytes(video)));
    }
}

// A frame that cannot be written ends the recording at once with its failure, and the sound
// recorded so far is a whole file; the next recording starts clean. The video file here is the
// full device, which takes no byte.
TEST_F(ScriptPlayerRecording, FailedWriteEndsTheRecording) {
    std::error_code error;
    std::filesystem::create_symlink("/dev/full", bytes(L"full.ppm"), error);
    CHECK(!error);
    CHECK_EQUAL(1, player->startRecordingVideo(64, 40, path(L"full.ppm").c_str(),
                                               path(L"failed.wav").c_str(), nullptr, nullptr,
                                               nullptr, 2, 0, false));
    player->onIdle();
    CHECK(!player->isRecording());
    CHECK(player->recordingFailed());
    CHECK(player->recordingProgress() == 0.0);
    CHECK_EQUAL(1, player->continueRecording());
    CHECK_EQUAL(128, player->simulator()->viewWidth());
    // The failed frame's sound and the closing titles' time.
    CHECK_EQUAL(3 * kFrameSoundFrames, RecordedSound(bytes(L"failed.wav")).frames);

    // Failing in the opening titles fails the start.
    CHECK_EQUAL(0, player->startRecordingVideo(64, 40, path(L"full.ppm").c_str(), nullptr, nullptr,
                                               nullptr, nullptr, 0, 2, false));
    CHECK(!player->isRecording());
    CHECK(player->recordingFailed());

    // An AVI file removed while it is written is noticed within the frames the writer has in
    // flight (a frame written after the removal fails, and a tick's 10 frames on at the most
    // the writer waits for it): the recording ends before its 40 frames do.
    static_assert(AviWriterThreads::kMaxEncoders + AviWriterThreads::kSpareFrames < 40 - 10);
    CHECK_EQUAL(1, startVideo(64, 40, L"removed.avi"));
    CHECK(!player->recordingFailed());
    player->onIdle();
    CHECK_EQUAL(0, RemoveFile(path(L"removed.avi").c_str()));
    recordShowFrames();
    CHECK(!player->isRecording());
    CHECK(player->recordingFailed());
    CHECK_EQUAL(128, player->simulator()->viewWidth());
}
