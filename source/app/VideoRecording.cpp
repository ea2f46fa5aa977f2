// VideoRecording: starting a recording through the engine, following it after the ticks and the
// names of new videos.
#include "app/VideoRecording.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

#include "definitions/SobInstance.h"
#include "engine/FireworksEngineApi.h"
#include "engine/video/RecordingVideo.h"
#include "platform/Utf8WcsPath.h"

namespace fs = std::filesystem;

namespace {

// Enough numbered names for any folder a person keeps; past them the folder is taken as full.
constexpr int32_t kMaxNumberedNames = 10000;

}  // namespace

// Works on whichever show is active, so the show to be recorded must be made active first; a
// negative duration counts as 0 frames.
uint32_t VideoRecording::frameCount(FireworksEngineApi& engine, double toSeconds) {
    const auto end = static_cast<uint32_t>(std::max(engine.activeShowDuration(), 0) / StepTu);
    if (toSeconds <= 0.0) return end;
    // A part of a frame asked for counts as a whole one.
    const double asked = std::ceil(toSeconds * RecordingVideo::kFrameRate);
    // The comparison is made in double before the cast, so a huge number of seconds gives the
    // show's end instead of overflowing 32 bits.
    return asked < end ? static_cast<uint32_t>(asked) : end;
}

std::wstring VideoRecording::newVideoPath(const std::wstring& folder,
                                          const wchar_t* showPathname) {
    const fs::path directory(BytesFromUtf8Wcs(folder));
    std::error_code error;
    fs::create_directories(directory, error);
    // The folder itself is the test, since create_directories also returns false for one that
    // already exists.
    if (!fs::is_directory(directory, error)) return {};
    std::string stem = showPathname != nullptr && showPathname[0] != 0
                           ? fs::path(BytesFromUtf8Wcs(showPathname)).stem().string()
                           : std::string();
    if (stem.empty()) stem = "Show";
    for (int32_t n = 1; n <= kMaxNumberedNames; ++n) {
        // For a show file "finale" the names tried are "finale.avi", "finale 2.avi", "finale
        // 3.avi" and so on.
        const std::string name = n == 1 ? stem : stem + " " + std::to_string(n);
        const fs::path path = directory / (name + ".avi");
        // A name whose existence cannot be determined is passed over, as it might belong to an
        // earlier recording.
        if (!fs::exists(path, error) && !error) return Utf8WcsFromBytes(path.string());
    }
    return {};
}

std::unique_ptr<VideoRecording> VideoRecording::start(FireworksEngineApi& engine,
                                                       const Request& request) {
    if (request.frames == 0 || request.videoPath.empty()) return nullptr;
    // The engine takes a duration, so the frame count is turned back into whole steps.
    const int32_t id = engine.startRecordingVideo(
        request.show, request.width, static_cast<Tu>(request.frames * StepTu),
        request.videoPath.c_str(), request.audioPath.empty() ? nullptr : request.audioPath.c_str(),
        nullptr, nullptr, nullptr, 0, 0, false);
    if (id == 0) return nullptr;
    return std::unique_ptr<VideoRecording>(
        new VideoRecording(engine, id, request.frames, request.videoPath));
}

VideoRecording::VideoRecording(FireworksEngineApi& engine, int32_t id, uint32_t frames,
                               std::wstring path)
    : engine_(engine), id_(id), frames_(frames), videoPath_(std::move(path)) {}

VideoRecording::~VideoRecording() {
    stop();
}

// Asks for the progress before continuing, because the same continue call finishes a complete
// recording and gives up a failed one. Once the state has left Recording it is final, and the
// engine is not asked again.
VideoRecording::State VideoRecording::follow() {
    if (state_ != State::Recording) return state_;
    if (engine_.recordingProgress(id_) >= 1.0) {
        state_ = engine_.continueRecording(id_) == Ok ? State::Done : State::Failed;
        return state_;
    }
    // A recording whose writing failed has already ended in the show's player; continuing it
    // tells the engine so, which then records nothing any more.
    engine_.continueRecording(id_);
    // The result of the continue above is not used: while frames remain, a refusal is the usual
    // answer, and only isRecording tells whether the recording has ended.
    if (!engine_.isRecording()) state_ = State::Failed;
    return state_;
}

void VideoRecording::stop() {
    // Keeps the destructor from stopping a recording that is already over.
    if (state_ != State::Recording) return;
    engine_.stopRecording(id_);
    state_ = State::Stopped;
}

double VideoRecording::progress() const {
    if (state_ == State::Done) return 1.0;
    // A failed or stopped recording reads 0, however far it came.
    return state_ == State::Recording ? engine_.recordingProgress(id_) : 0.0;
}
