// ScriptPlayer: the view settings it forwards to its Simulator, and where the Simulator puts its
// scene in a pixmap or a client area.
#include "engine/ScriptPlayer.h"
#include "simulation/Simulator.h"

void ScriptPlayer::viewChanged(bool simulatorChanged) {
    if (!simulatorChanged) return;
    changed();
    // Timings measured on the old view say nothing about the new one.
    resetSteppers();
}

void ScriptPlayer::setCameraX(float metres) {
    viewChanged(simulator_->setCameraX(metres));
}

void ScriptPlayer::setMinimumViewerDistance(float metres) {
    viewChanged(simulator_->setMinimumViewerDistance(metres));
}

void ScriptPlayer::setSceneHeight(float metres) {
    if (metres == sceneHeight_) return;
    sceneHeight_ = metres;
    viewChanged(simulator_->setSceneHeight(metres));
}

void ScriptPlayer::setCameraTransition(int32_t mode, float a, float b) {
    viewChanged(simulator_->setCameraTransition(mode, a, b));
}

void ScriptPlayer::setPortraitAspect(bool portrait) {
    if (portrait == portraitAspect_) return;
    portraitAspect_ = portrait;
    const AspectRatio aspect = aspectRatio();
    viewChanged(simulator_->setAspectRatio(aspect.width, aspect.height));
}

Result ScriptPlayer::setViewTarget(const Vec3& target) {
    // A wind that is no number would fly every shell off to nowhere and be saved as no number.
    if (!target.isFinite()) return 1;
    simulator_->setWind(target);
    changed();
    return Ok;
}

const Vec3& ScriptPlayer::viewTarget() const {
    return simulator_->wind();
}

void ScriptPlayer::setDebugMode(int32_t mode) {
    debugMode_ = mode;
    simulator_->setDebugMode(mode);
}

Result ScriptPlayer::setViewSize(int32_t width, int32_t height) {
    if (simulator_->setViewSize(width, height)) changed();
    return Ok;
}

Result ScriptPlayer::setViewSizeOrDefer(int32_t width, int32_t height) {
    if (!isRecording()) return setViewSize(width, height);
    recording_.savedViewWidth = width;
    recording_.savedViewHeight = height;
    return Ok;
}

AspectRatio ScriptPlayer::aspectRatio() const {
    return portraitAspect_ ? AspectRatio{4, 5} : AspectRatio{5, 3};
}

bool ScriptPlayer::accBufferHasFlaggedTile() const {
    return simulator_->hasAccumulatedSpans();
}

int32_t ScriptPlayer::bottomBarHeight() const {
    return isRecording() ? recording_.savedBottomBarHeight : simulator_->bottomBarHeight();
}

Result ScriptPlayer::setBottomBarHeight(int32_t height) {
    if (height < 0) return 1;
    if (isRecording()) {
        recording_.savedBottomBarHeight = height;
        return Ok;
    }
    viewChanged(simulator_->setBottomBarHeight(height));
    return simulator_->bottomBarHeight() == height ? Ok : 1;
}
