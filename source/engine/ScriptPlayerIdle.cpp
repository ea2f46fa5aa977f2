// ScriptPlayer: the idle tick that keeps playback in step with its clock, the frame statistics,
// and hibernation.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "definitions/SobInstance.h"
#include "engine/EngineCounters.h"
#include "engine/ScriptPlayer.h"
#include "simulation/Simulator.h"
#include "values/Log.h"

void ScriptPlayer::onIdle() {
    if (isRecording()) {
        recordFrames();
        return;
    }
    // The seed maker counts the ticks of every player, awake or not.
    CountEngineIdleTick();
    if (isHibernating()) return;
    // Taken in every mode, which keeps the clock current.
    const uint32_t due = playClock_.stepsDue();
    playDueSteps(due);
}

void ScriptPlayer::playDueSteps(uint32_t due) {
    if (!isPlayMode(updateMode_)) return;
    const auto n = static_cast<int32_t>(
        std::min<uint32_t>(due, static_cast<uint32_t>(std::numeric_limits<int32_t>::max())));
    // After a long gap the sky is rebuilt at the new time (advance does so for a changed show)
    // when that replays fewer steps than stepping on would; a few steps late are always stepped,
    // so playback stays smooth, and the replay start step is only looked for after a gap.
    if (n > MostStepsCaughtUp) {
        const int64_t target = int64_t{time_ / StepTu} + n;
        const int32_t replayStart = replayStartStep(
            static_cast<int32_t>(std::min<int64_t>(target, std::numeric_limits<int32_t>::max())));
        if (target - replayStart < n) changed();
    }
    advance(n);
    countFrameStatistics(due);
    logIdleMark(due);
}

void ScriptPlayer::countFrameStatistics(uint32_t n) {
    if (n == 0) return;
    invalidateUnlessHibernating();
    if (n != 1) ++multiStepFrames_;
    ++framesCounted_;
    // Once a second: a second is smooth when none of its ticks had to run several steps.
    if (secondClock_.stepsDue() == 0 || framesCounted_ == 0) return;
    if (multiStepFrames_ == 0) smoothSeconds_ += 1.0;
    ++statisticsSeconds_;
    smoothness_ = smoothSeconds_ / statisticsSeconds_;
    framesCounted_ = 0;
    multiStepFrames_ = 0;
}

void ScriptPlayer::logIdleMark(uint32_t n) const {
    if (debugMode_ != 1) return;
    if (n == 1) {
        LogWcs(L".");
    } else if (n == 0) {
        LogWcs(L"-");
    } else {
        LogWcs(L"[");
        LogInt(static_cast<int32_t>(std::min<uint32_t>(n, std::numeric_limits<int32_t>::max())));
        LogWcs(L"]");
    }
}

bool ScriptPlayer::isHibernating() const {
    if (isRecording()) return recording_.deferredHibernating;
    return simulator_->isHibernating();
}

void ScriptPlayer::setHibernating(bool on) {
    if (isRecording()) {
        recording_.deferredHibernating = on;
        return;
    }
    setHibernatingInternal(on);
}

void ScriptPlayer::setHibernatingInternal(bool on) {
    if (simulator_->isHibernating() == on) return;
    if (isPlayMode(updateMode_)) setUpdateMode(ScriptPlayerPause);
    simulator_->setHibernating(on);
    changed();
    resetSteppers();
}
