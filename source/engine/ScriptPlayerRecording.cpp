// ScriptPlayer: recording a show and its background image. No recording can be started yet, so
// the recording step writes nothing, and no background image is handed to the Simulator: its
// sky stays black.
#include "engine/ScriptPlayer.h"

namespace {

// The recording step writes up to this many frames per idle tick, so the page stays responsive.
constexpr int32_t kFramesPerRecordingTick = 10;

}  // namespace

int32_t ScriptPlayer::recordFrames() {
    return kFramesPerRecordingTick;
}

void ScriptPlayer::loadBackgroundImage() {}
