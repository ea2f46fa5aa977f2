// VideoRecording: a show recorded to a video through the engine's recording, as the player's
// menu and its command line both record one. The engine writes the frames on its ticks, ten a
// tick, so a recording never holds up whoever ticks it; after each tick the recording is
// followed: once the show's frames are written it is continued, which writes the closing titles
// and finishes the files, and a recording the engine ended (its writing failed, its show closed)
// is over. Stopping it, or letting it go while it records, ends it early with its files finished
// as far as they go.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/EngineIds.h"

class FireworksEngineApi;

class VideoRecording {
public:
    // The width of a recording no one chose one for.
    static constexpr int32_t kDefaultWidth = 1280;

    enum class State { Recording, Done, Failed, Stopped };

    struct Request {
        ShowId show = ShowIdNull;
        int32_t width = kDefaultWidth;
        uint32_t frames = 0;
        // Utf8Wcs paths: the video (its name chooses the writer) and the sound (empty: none).
        std::wstring videoPath;
        std::wstring audioPath;
    };

    // The frames of the engine's active show: all of it, or up to the seconds asked for (0 or
    // less: all).
    [[nodiscard]] static uint32_t frameCount(FireworksEngineApi& engine, double toSeconds);
    // A free name for a video of the show (its file's name, "Show" for a show without one, with
    // ".avi") in the folder, which is made when missing: an earlier recording there is never
    // written over. Empty when the folder cannot be made.
    [[nodiscard]] static std::wstring newVideoPath(const std::wstring& folder,
                                                   const wchar_t* showPathname);

    // The recording of the request from the show's start; null when the engine refuses it (one
    // records already, the show is unknown, no frames, a width it cannot record, a file it
    // cannot make). The engine must outlive it.
    [[nodiscard]] static std::unique_ptr<VideoRecording> start(FireworksEngineApi& engine,
                                                               const Request& request);
    VideoRecording(const VideoRecording&) = delete;
    VideoRecording& operator=(const VideoRecording&) = delete;
    ~VideoRecording();

    // After a tick: the recording's state, the recording finished once its show frames are
    // written.
    State follow();
    // Ends a recording under way early.
    void stop();

    [[nodiscard]] State state() const { return state_; }
    // The fraction of the show's frames written while it records.
    [[nodiscard]] double progress() const;
    [[nodiscard]] uint32_t frames() const { return frames_; }
    [[nodiscard]] const std::wstring& videoPath() const { return videoPath_; }

private:
    VideoRecording(FireworksEngineApi& engine, int32_t id, uint32_t frames, std::wstring path);

    FireworksEngineApi& engine_;
    int32_t id_;
    uint32_t frames_;
    std::wstring videoPath_;
    State state_ = State::Recording;
};
