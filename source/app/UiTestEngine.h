// UiTestEngine: the engine the tests of the application's interactive side put under it: shows
// that are only ids, each with its playing flag, playhead, wind and scene height, a fixed view
// geometry (the client area above the 94-pixel timeline, the ground line 30 pixels above its
// bottom, 2 pixels a metre) and a sky drawn as a fixed gradient, so that a frame is the same on
// every run. It counts the edits, undos and simulation rebuilds it is asked for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/FireWindowApi.h"
#include "engine/SoundlessEngineApi.h"

class UiTestEngine final : public SoundlessEngineApi, public FireWindowApi {
public:
    static constexpr int32_t kGroundAboveViewBottom = 30;
    static constexpr float kPixelsPerMetre = 2.0f;
    static constexpr Tu kShowEndTu = 90 * 1800;

    struct Show {
        ShowId id = ShowIdNull;
        bool playing = false;
        Tu playhead = 0;
        Vec3 viewTarget;
        float sceneHeight = 365.76f;
        int32_t timelineHeight = 0;
        bool selection = false;
    };

    [[nodiscard]] Show* show(ShowId id);
    [[nodiscard]] WindowSize clientSize() const { return viewSize_; }

    int32_t deletes = 0;
    int32_t undos = 0;
    int32_t redos = 0;
    int32_t rebuilds = 0;
    int32_t renders = 0;

    // FireworksEngineApi.
    ShowId newShow(int32_t timelineHeight) override;
    int32_t numOpenShows() override { return static_cast<int32_t>(shows_.size()); }
    ShowId activeShowId() override { return active_; }
    Result setActiveShow(ShowId id) override;
    Result closeShow(ShowId id) override;
    bool showExists(ShowId id) override { return show(id) != nullptr; }
    bool isPlaying(ShowId id) override;
    Result setActiveShowPlaying(ShowId id, bool play) override;
    Tu activeShowPlayheadPosition(ShowId id) override;
    Result setActiveShowPlayheadPosition(ShowId id, Tu time) override;
    Tu activeShowDuration() override { return active_ != ShowIdNull ? kShowEndTu : 0; }
    Vec3 viewTarget(ShowId id) override;
    Result setViewTarget(ShowId id, const Vec3& target) override;
    float sceneHeight(ShowId id) override;
    Result setSceneHeight(ShowId id, float metres) override;
    Vec2 viewOrigin(ShowId id) override;
    float pixelsPerMeter(ShowId id) override;
    Result viewClientRect(ShowId id, WindowPoint* origin, WindowSize* size,
                          WindowSize clientSize) override;
    Result clientPosFromPos(ShowId id, const Vec3& world, Vec2* out) override;
    Result setViewSize(WindowSize size) override;
    WindowSize viewSize() override { return viewSize_; }
    bool selectionSetEmpty(ShowId id) override;
    Result deleteSelectedFireworks(ShowId id, uint32_t showEndTu, const Uval* cueMarkers,
                                   bool align) override;
    Result undo(ShowId id) override;
    Result redo(ShowId id) override;
    void rebuildSimulation() override { ++rebuilds; }
    // The sky: a vertical gradient of the row; black without an active show.
    void renderTimingView(const Pixmap& target) override;
    void release() override { delete this; }

    // Silence.
    Result readRecordedAudio(ShowId id, int32_t startTu, int32_t divisor, uint8_t* buffer,
                             int32_t length) override;

    // The recording (UiTestEngineRecording.cpp), with no file: each tick writes ten frames, as
    // the engine's ticks do. Once writing fails the show's player records no more, while the
    // engine's recording stands until it is continued, as the engine's does.
    struct Recording {
        int32_t id = 0;
        ShowId show = ShowIdNull;
        int32_t width = 0;
        uint32_t frames = 0;
        uint32_t written = 0;
        bool writing = false;
        std::wstring videoPath;
    };
    // The last recording started; its id is 0 once it is over.
    Recording recording;
    bool failWrites = false;
    int32_t recordingsStarted = 0;
    int32_t recordingsStopped = 0;
    int32_t startRecordingVideo(ShowId id, int32_t width, Tu durationTu, const wchar_t* videoPath,
                                const wchar_t* audioPath, const wchar_t* logoImage,
                                const wchar_t* closingImage, const wchar_t* openingImage,
                                int32_t closingFrames, int32_t openingFrames,
                                bool useLogo) override;
    double recordingProgress(int32_t id) override;
    Result continueRecording(int32_t id) override;
    Result stopRecording(int32_t id) override;
    bool isRecording() override { return recording.id != 0; }

    // FireWindowApi.
    ShowId openScript(Uval*, Uval*, Uval*) override { return ShowIdNull; }
    Result setCopyBuffer(Uval*, Uval*, Uval*) override { return 1; }
    Result insertSobInstance(ShowId, Uval*, int32_t, int32_t, int32_t, Uval*, int32_t, int32_t,
                             bool, Uval*, const Vec3*, float, bool, int32_t, int32_t, bool, bool,
                             int32_t, Tu, float, const wchar_t*) override {
        return 1;
    }
    Result combineTopUndoRecords(ShowId, int32_t) override { return 1; }
    Uval* getSelectionSet(ShowId) override { return nullptr; }
    Result addToSelectionSet(ShowId id, SobInstanceId, bool, bool) override;
    Result removeFromSelectionSet(ShowId, SobInstanceId, bool, bool) override { return 1; }
    void log(const wchar_t*) override {}
    void showRequiresFireworks(const Uval*) override {}
    void onIdle() override;
    FireworksEngineApi* fireworksEngine() override { return this; }
    void logFireworkDefs(ShowId) override {}

private:
    // The operation's answer on the show; the failure value for an unknown show.
    template <class Value, class Operation>
    Value onShow(ShowId id, Value failure, Operation&& operation) {
        Show* s = show(id);
        return s != nullptr ? operation(*s) : failure;
    }

    std::vector<Show> shows_;
    ShowId active_ = ShowIdNull;
    ShowId nextId_ = 1;
    WindowSize viewSize_;
};
