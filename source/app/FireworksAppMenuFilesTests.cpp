// Tests of the menu commands that work with files, over a headless window and the test engine:
// Make Video recording the active show on the ticks until it is finished (editing refused
// meanwhile), a recording whose writing fails, the names of new videos, and Import Cue Markers
// from WAV File adding the file's new cue points on the markers' grid as one undo step, refusing
// a malformed file with nothing changed; Save of a show without a file of its own.
#include <filesystem>
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "app/AppTestDoubles.h"
#include "app/FireworksApp.h"
#include "app/MenuCommands.h"
#include "app/UiTestEngine.h"
#include "app/VideoRecording.h"
#include "app/WavTestBytes.h"
#include "definitions/DefinitionTestHelpers.h"
#include "platform/DataDirectory.h"
#include "platform/DummyPixelWindow.h"
#include "platform/PlatformTestHelpers.h"
#include "platform/UiEvent.h"
#include "platform/Utf8WcsPath.h"
#include "values/TextTestHelpers.h"

struct FireworksAppMenuFilesFixture : TestFixture {
    DummyPixelWindow window;
    UiTestEngine* engine = nullptr;
    FireworksApp* app = nullptr;
    ShowId show = ShowIdNull;
    ScratchFolder scratch{L"menuFiles"};

    void setUp() override {
        engine = new UiTestEngine();
        app = new FireworksApp(&window, engine);
        window.setClientSize(320, 240);
        show = app->newShow();
        CHECK(show != ShowIdNull);
    }
    void tearDown() override {
        if (app != nullptr) app->releaseFireworksAppApi();
    }

    void command(int32_t id) { app->onUiEvent(CommandUiEvent(id)); }
    [[nodiscard]] std::vector<CueMarker>& markers() const {
        return app->openShowFor(show)->cueMarkers();
    }
    [[nodiscard]] std::vector<Tu> markerTimes() const {
        std::vector<Tu> times;
        for (const CueMarker& marker : markers()) times.push_back(marker.time);
        return times;
    }
    // The bytes as a file of the scratch folder.
    [[nodiscard]] std::wstring file(const wchar_t* name, const std::string& bytes) const {
        const std::wstring path = scratch.join(name);
        CHECK_OR_RETURN(WriteFileBytes(scratch.bytes(name), bytes), path);
        return path;
    }
};

TEST_F(FireworksAppMenuFiles, MakeVideoRecordsTheShowOnTheTicks) {
    const LogLines log;
    command(MenuCommandFileMakeVideo);
    const UiTestEngine::Recording& recording = engine->recording;
    CHECK(engine->isRecording());
    CHECK_EQUAL(show, recording.show);
    CHECK_EQUAL(VideoRecording::kDefaultWidth, recording.width);
    CHECK_EQUAL(UiTestEngine::kShowEndTu / 90, recording.frames);
    // A new file of the data directory's recordings folder, named for a show without a file.
    const std::string video = AsciiFromWcs(recording.videoPath);
    CHECK_EQUAL_PREFIX(
        BytesFromUtf8Wcs(std::wstring(DataDirectory()) + L"/recordings/Show").c_str(),
        video.c_str());
    CHECK_EQUAL_SUFFIX(".avi", video.c_str());
    CHECK(log.contains((L"Recording the show to " + recording.videoPath + L".").c_str()));

    // While it records nothing is edited and no other recording starts.
    command(MenuCommandEditAddCueMarker);
    CHECK(markers().empty());
    CHECK_EQUAL(1, app->makeVideo(show, scratch.join(L"other.avi").c_str()));
    CHECK(log.contains(L"A show is being recorded already; no other recording starts."));
    CHECK_EQUAL(1, engine->recordingsStarted);

    // Ten frames a tick; the tick that writes the last ones finishes the recording.
    const uint32_t ticks = (recording.frames + 9) / 10;
    for (uint32_t tick = 1; tick < ticks; ++tick) app->tick();
    CHECK(engine->isRecording());
    app->tick();
    CHECK(!engine->isRecording());
    CHECK_EQUAL(recording.frames, recording.written);
    CHECK_EQUAL(0, engine->recordingsStopped);
    CHECK(log.contains((L"Recorded the show to " + recording.videoPath + L".").c_str()));
    command(MenuCommandEditAddCueMarker);
    CHECK_EQUAL(1, static_cast<int32_t>(markers().size()));
}

TEST_F(FireworksAppMenuFiles, ARecordingThatFailsOrIsNotTheMenusEndsSo) {
    const LogLines log;
    const std::wstring video = scratch.join(L"failing.avi");
    CHECK_EQUAL(Ok, app->makeVideo(show, video.c_str()));
    CHECK_EQUAL(AsciiFromWcs(video).c_str(), AsciiFromWcs(engine->recording.videoPath).c_str());
    app->tick();
    CHECK(engine->isRecording());
    // The show's player stops recording when a frame cannot be written; the next tick ends the
    // engine's recording too.
    engine->failWrites = true;
    app->tick();
    CHECK(!engine->isRecording());
    CHECK(log.contains(
        (L"The recording ended before the show's end or could not be written: " + video + L".")
            .c_str()));
    CHECK(app->mayEdit());

    // A recording the page started is the page's to finish: the ticks write it but do not
    // continue it once its frames are written, and the menu starts none beside it.
    engine->failWrites = false;
    const int32_t page = engine->startRecordingVideo(show, 640, 900, L"page.avi", nullptr, nullptr,
                                                     nullptr, nullptr, 0, 0, false);
    CHECK(page != 0);
    command(MenuCommandFileMakeVideo);
    CHECK_EQUAL(2, engine->recordingsStarted);
    for (int32_t tick = 0; tick < 3; ++tick) app->tick();
    CHECK(engine->isRecording());
    CHECK(engine->recordingProgress(page) >= 1.0);
    // Neither a show that is not the active one nor an empty show is recorded.
    CHECK_EQUAL(Ok, engine->stopRecording(page));
    const ShowId other = app->newShow();
    CHECK_EQUAL(1, app->makeVideo(show, video.c_str()));
    CHECK_EQUAL(Ok, app->closeShow(other));
    CHECK_EQUAL(2, engine->recordingsStarted);
}

TEST_F(FireworksAppMenuFiles, NewVideosGetNamesOfTheirOwn) {
    const std::wstring folder = scratch.join(L"recordings/of/shows");
    struct Case {
        const wchar_t* showPathname;
        const wchar_t* name;
    };
    const Case cases[] = {
        {nullptr, L"Show.avi"},
        {L"", L"Show.avi"},
        {L"/shows/Finale.v2.zes", L"Finale.v2.avi"},
        {L"My show", L"My show.avi"},
    };
    for (const Case& c : cases) {
        CHECK_EQUAL(AsciiFromWcs(folder + L"/" + c.name).c_str(),
                    AsciiFromWcs(VideoRecording::newVideoPath(folder, c.showPathname)).c_str());
    }
    // An earlier video is never written over.
    CHECK(WriteFileBytes(BytesFromUtf8Wcs(folder + L"/Show.avi"), "video"));
    CHECK(WriteFileBytes(BytesFromUtf8Wcs(folder + L"/Show 2.avi"), "video"));
    CHECK_EQUAL(AsciiFromWcs(folder + L"/Show 3.avi").c_str(),
                AsciiFromWcs(VideoRecording::newVideoPath(folder, nullptr)).c_str());
    // A file where the folder should be leaves no name.
    CHECK_EQUAL("",
                AsciiFromWcs(VideoRecording::newVideoPath(folder + L"/Show.avi", nullptr)).c_str());
}

// The points at 1 s (where a marker stands), 0.5 s twice, 10 ms, just under 10 ms, 1000 samples
// (between two grid times) and one past the longest show.
TEST_F(FireworksAppMenuFiles, ImportedCuePointsBecomeMarkersInOneUndoStep) {
    const LogLines log;
    markers().push_back(CueMarker{4, 1800});
    const std::wstring wav = file(
        L"cues.wav", WavWithCuePoints(44100, {44100, 22050, 441, 440, 22050, 1000, 0xFFFFFFFFu}));
    const int32_t undoRecords = app->numUndoRecords(show, -1);
    CHECK_EQUAL(Ok, app->importCueMarkersFromWavFile(show, wav.c_str()));
    CHECK((std::vector<Tu>{1800, 0, 18, 36, 900}) == markerTimes());
    CHECK_EQUAL(8, markers().back().id);
    CHECK_EQUAL(undoRecords + 1, app->numUndoRecords(show, -1));
    CHECK(log.contains(
        (L"Imported 4 cue markers from " + wav + L" (1 cue points past the longest show left out).")
            .c_str()));
    command(MenuCommandEditUndo);
    CHECK((std::vector<Tu>{1800}) == markerTimes());
    command(MenuCommandEditRedo);
    CHECK_EQUAL(5, static_cast<int32_t>(markers().size()));

    // The same file again has nothing new.
    CHECK_EQUAL(1, app->importCueMarkersFromWavFile(show, wav.c_str()));
    CHECK(log.contains((L"No new cue markers in " + wav +
                        L": of its 7 cue points none falls where no marker is (1 cue points past "
                        L"the longest show left out).")
                           .c_str()));
    CHECK_EQUAL(undoRecords + 1, app->numUndoRecords(show, -1));
}

TEST_F(FireworksAppMenuFiles, AMalformedWavFileChangesNothing) {
    const LogLines log;
    const std::string good = WavWithCuePoints(44100, {44100});
    const std::wstring cut = file(L"cut.wav", good.substr(0, good.size() - 2));
    const int32_t undoRecords = app->numUndoRecords(show, -1);
    CHECK_EQUAL(1, app->importCueMarkersFromWavFile(show, cut.c_str()));
    CHECK(log.contains((L"Cannot import cue markers from " + cut +
                        L": its RIFF size says 88 bytes, but the file has 86.")
                           .c_str()));
    // The menu's command has no file to import: the host chooses one.
    command(MenuCommandShowImportCueMarkersFromWavFile);
    CHECK(log.contains(L"No WAV file is named to import cue markers from."));
    CHECK(markers().empty());
    CHECK_EQUAL(undoRecords, app->numUndoRecords(show, -1));
}

// A show opened from bytes has only the stand-in name: it is Untitled in the show menu, and Save
// writes no file of that name into the working folder but says that Save As must name one. A
// show's item follows the name of the file it takes.
TEST_F(FireworksAppMenuFiles, SaveNeedsAShowFile) {
    OpenShow& record = *app->openShowFor(show);
    record.setPathname(kStandInShowPathname);
    CHECK(!record.hasFile());
    CHECK_EQUAL(0, CompareWcs(L"Untitled", record.menuItemText().c_str()));
    const bool existed = std::filesystem::exists(BytesFromUtf8Wcs(kStandInShowPathname));
    {
        const LogLines log;
        command(MenuCommandFileSave);
        CHECK(log.contains(L"The show has no file to save to; Save As names one"));
    }
    CHECK_EQUAL(existed, std::filesystem::exists(BytesFromUtf8Wcs(kStandInShowPathname)));
    record.setPathname(scratch.join(L"Finale.zes").c_str());
    CHECK(record.hasFile());
    CHECK_EQUAL(0, CompareWcs(L"Finale.zes", record.menuItemText().c_str()));
}
