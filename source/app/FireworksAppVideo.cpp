// FireworksApp: the menu's video of the active show, recorded by the engine on the ticks and
// followed after each of them until it is finished, so the window stays live while it records.
#include <string>

#include "app/FireworksApp.h"
#include "app/VideoRecording.h"
#include "engine/FireworksEngineApi.h"
#include "platform/DataDirectory.h"
#include "platform/PixelWindowApi.h"
#include "values/Log.h"
#include "values/Symbol.h"

namespace {

void LogWithPath(const wchar_t* what, const std::wstring& path) {
    LogWcs((what + path + L".\n").c_str());
}

}  // namespace

std::wstring FireworksApp::defaultVideoPath(ShowId show) {
    const std::wstring data = DataDirectory();
    if (data.empty()) return {};
    const Symbol* pathname = showPathname(show);
    return VideoRecording::newVideoPath(data + L"/recordings",
                                        pathname != nullptr ? pathname->name : nullptr);
}

Result FireworksApp::makeVideo(ShowId show, const wchar_t* path) {
    if (openShowFor(show) == nullptr || show != engine_->activeShowId()) return 1;
    if (engine_->isRecording()) {
        LogWcs(L"A show is being recorded already; no other recording starts.\n");
        return 1;
    }
    VideoRecording::Request request;
    request.show = show;
    request.frames = VideoRecording::frameCount(*engine_, 0.0);
    if (request.frames == 0) {
        LogWcs(L"The show is empty; no video is made.\n");
        return 1;
    }
    request.videoPath = path != nullptr && path[0] != 0 ? path : defaultVideoPath(show);
    if (request.videoPath.empty()) {
        LogWcs(L"No file can be made for the show's video.\n");
        return 1;
    }
    videoRecording_ = VideoRecording::start(*engine_, request);
    if (!videoRecording_) {
        LogWithPath(L"Cannot record the show to ", request.videoPath);
        return 1;
    }
    LogWithPath(L"Recording the show to ", request.videoPath);
    return Ok;
}

void FireworksApp::followVideoRecording() {
    if (!videoRecording_) return;
    const VideoRecording::State state = videoRecording_->follow();
    if (state == VideoRecording::State::Recording) return;
    if (state == VideoRecording::State::Done) {
        LogWithPath(L"Recorded the show to ", videoRecording_->videoPath());
    } else {
        LogWithPath(L"The recording ended before the show's end or could not be written: ",
                    videoRecording_->videoPath());
    }
    videoRecording_.reset();
    if (window_ != nullptr) window_->invalidate();
}
