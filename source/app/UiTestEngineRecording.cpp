// UiTestEngine: the recording, its frames counted instead of written.
#include "app/UiTestEngine.h"

#include <algorithm>

#include "definitions/SobInstance.h"

namespace {

// Plays out a recording's life on counters alone: a start fills the shared `recording`, idle ticks
// raise its written count, progress reads that count, and a continue or stop ends it by setting
// the id to 0. The id marks a recording as standing, and the writing flag is kept apart from it.
// After a failed write the id therefore still blocks a new start until the recording is continued
// or stopped.
constexpr uint32_t kFramesPerTick = 10;

}  // namespace

void UiTestEngine::onIdle() {
    if (!recording.writing) return;
    if (failWrites) {
        recording.writing = false;
        return;
    }
    recording.written = std::min(recording.frames, recording.written + kFramesPerTick);
}

int32_t UiTestEngine::startRecordingVideo(ShowId id, int32_t width, Tu durationTu,
                                          const wchar_t* videoPath, const wchar_t*,
                                          const wchar_t*, const wchar_t*, const wchar_t*, int32_t,
                                          int32_t, bool) {
    // A duration shorter than one step rounds down to 0 frames and is refused below, so
    // recordingProgress never divides by zero.
    const uint32_t frames = durationTu > 0 ? static_cast<uint32_t>(durationTu / StepTu) : 0;
    if (isRecording() || show(id) == nullptr || frames == 0 || videoPath == nullptr) return 0;
    recording = Recording{++recordingsStarted, id, width, frames, 0, true, videoPath};
    return recording.id;
}

double UiTestEngine::recordingProgress(int32_t id) {
    if (!isRecording()) return 0.0;
    if (id != recording.id) return 1.0;
    if (!recording.writing) return 0.0;
    return static_cast<double>(recording.written) / recording.frames;
}

Result UiTestEngine::continueRecording(int32_t id) {
    if (!isRecording() || id != recording.id) return 1;
    // With frames still to come the call changes nothing, so it may follow every tick.
    if (recording.writing && recording.written < recording.frames) return 1;
    const Result result = recording.writing ? Ok : 1;
    recording.id = 0;
    recording.writing = false;
    return result;
}

Result UiTestEngine::stopRecording(int32_t id) {
    if (!isRecording() || id != recording.id) return 1;
    recording.id = 0;
    recording.writing = false;
    ++recordingsStopped;
    return Ok;
}
