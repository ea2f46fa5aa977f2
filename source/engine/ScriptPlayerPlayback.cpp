// ScriptPlayer: the update modes, the step, running steps and rebuilding the simulation.
#include <algorithm>
#include <limits>

#include "definitions/Pob.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "engine/ScriptPlayer.h"
#include "engine/SimulationUpdateMode.h"
#include "engine/SoundPlayer.h"
#include "platform/PixelWindowApi.h"
#include "platform/TimingScope.h"
#include "platform/WindowApi.h"
#include "simulation/Simulator.h"
#include "values/WellKnownSymbols.h"

namespace {

constexpr int32_t kAdvancePobsLane = 1;
constexpr int32_t kAdvancePobsColour = 0xFF00;
constexpr int32_t kUpdateSimulatorLane = 3;
constexpr int32_t kUpdateSimulatorColour = 0xFF;
// The latest time from which a step still moves the clock on: past it the clock stands rather
// than wrap to a negative time.
constexpr int32_t kLatestSteppingTime = std::numeric_limits<int32_t>::max() - StepTu;

int32_t StepNumber(int64_t step) {
    return static_cast<int32_t>(std::clamp<int64_t>(step, 0, std::numeric_limits<int32_t>::max()));
}
// A step of the show is this much of a recording's sound.
constexpr int32_t kStepMilliseconds = 50;

bool IsPlayOrPause(int32_t mode) {
    return mode == ScriptPlayerPlay || mode == ScriptPlayerPause;
}

}  // namespace

int32_t ScriptPlayer::time() const {
    return IsPlayOrPause(updateMode_) ? time_ : 0;
}

void ScriptPlayer::storeTime(int32_t t) {
    if (IsPlayOrPause(updateMode_)) time_ = t;
}

int32_t ScriptPlayer::replayStartStep(int32_t step) const {
    if (!IsPlayOrPause(updateMode_) || step <= 0) return 0;
    return static_cast<int32_t>(
        script_->earliestStepActiveWithMarginAt(static_cast<uint32_t>(step)));
}

bool ScriptPlayer::isHibernating() const {
    if (recording_.video) return recording_.deferredHibernating;
    return simulator_->isHibernating();
}

void ScriptPlayer::invalidateUnlessHibernating() {
    if (client_ != nullptr && !isHibernating()) client_->invalidate();
}

void ScriptPlayer::repaintNowUnlessHibernating() {
    if (client_ == nullptr || isHibernating()) return;
    if (WindowApi* window = client_->windowApi()) window->update();
}

void ScriptPlayer::changed() {
    needsUpdate_ = true;
    invalidateUnlessHibernating();
}

void ScriptPlayer::setUpdateMode(int32_t mode) {
    if (mode < ScriptPlayerPlay || mode > ScriptPlayerStop || mode == updateMode_) return;
    const int32_t previous = updateMode_;
    updateMode_ = mode;
    switch (mode) {
        case ScriptPlayerPlay:
            // A stopped show plays from its start; the music goes there with it, not to the
            // time the show was stopped at.
            if (previous == ScriptPlayerStop) time_ = 0;
            if (soundPlayer_) soundPlayer_->playFrom(time_);
            if (previous != ScriptPlayerStop) return;
            updateSimulator();
            repaintNowUnlessHibernating();
            return;
        case ScriptPlayerPause:
            if (soundPlayer_) soundPlayer_->pause();
            repaintNowUnlessHibernating();
            updateSimulator();
            invalidateUnlessHibernating();
            return;
        default:
            if (soundPlayer_) soundPlayer_->pause();
            updateSimulator();
            invalidateUnlessHibernating();
            return;
    }
}

void ScriptPlayer::updateSimulator() {
    TimingScope timing(symUpdateSimulator, kUpdateSimulatorLane, kUpdateSimulatorColour);
    needsUpdate_ = false;
    if (updateMode_ == ScriptPlayerStop) {
        simulator_->clear();
        releasePobs();
        return;
    }
    if (!IsPlayOrPause(updateMode_)) return;
    // No snapshot is kept: everything launched before the replay start step has burnt out, so
    // an empty sky replayed from there reaches the current step as it was, the time keeping its
    // offset within the step.
    const int32_t current = time_ / StepTu;
    const int32_t replayed = std::max(current - replayStartStep(current), 0);
    simulator_->clear();
    releasePobs();
    time_ -= StepTu * replayed;
    runSteps(replayed);
}

void ScriptPlayer::runSteps(int32_t n) {
    const int32_t first = time_ / StepTu;
    const auto end = static_cast<uint32_t>(StepNumber(int64_t{first} + n));
    for (int32_t i = 0; i < n; ++i) {
        step();
        if (SimulationUpdateMode() == SimulationUpdatePhysics) {
            // The frame of the step just run, as its shells were launched with, so that a step
            // meets the same wind whether it is played or replayed.
            simulator_->step(StepNumber(int64_t{first} + i));
            simulator_->pruneAccBuffer(end);
        }
        if (recording_.audio) advanceAudioRecording(kStepMilliseconds);
    }
}

void ScriptPlayer::step() {
    const int32_t current = time_ / StepTu;
    ++pobListChangeCount_;
    playVoiceCues(current);
    if (current >= 0) launchSobInstancesAtStep(static_cast<uint32_t>(current));
    {
        TimingScope timing(symAdvancePobs, kAdvancePobsLane, kAdvancePobsColour);
        countDownPobs();
    }
    if (time_ <= kLatestSteppingTime) time_ += StepTu;
}

void ScriptPlayer::countDownPobs() {
    Pob** link = &pobs_;
    while (*link != nullptr) link = (*link)->countDown(link);
}

void ScriptPlayer::releasePobs() {
    while (pobs_ != nullptr) pobs_->releaseAndNext(&pobs_);
    ++pobListChangeCount_;
}
