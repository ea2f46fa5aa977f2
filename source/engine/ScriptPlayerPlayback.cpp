// ScriptPlayer: the update modes, the step, running steps, advancing and seeking, and
// rebuilding the simulation.
#include <algorithm>
#include <limits>

#include "definitions/Pob.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "engine/ScriptPlayer.h"
#include "engine/SimulationUpdateMode.h"
#include "engine/SoundPlayer.h"
#include "platform/PixelWindowApi.h"
#include "platform/RunningTestSuite.h"
#include "platform/TimingScope.h"
#include "platform/WindowApi.h"
#include "simulation/Simulator.h"
#include "simulation/TrailDef.h"
#include "values/Log.h"
#include "values/WellKnownSymbols.h"

namespace {

constexpr int32_t kAdvancePobsLane = 1;
constexpr int32_t kAdvancePobsColour = 0xFF00;
constexpr int32_t kUpdateSimulatorLane = 3;
constexpr int32_t kUpdateSimulatorColour = 0xFF;
// The latest time from which a step still moves the clock on: past it the clock stands rather
// than wrap to a negative time.
constexpr int32_t kLatestSteppingTime = std::numeric_limits<int32_t>::max() - StepTu;

// A rebuild replays at most this often; a trail definition changing in every replay leaves the
// sky as the last replay made it.
constexpr int32_t kMostRebuildPasses = 2;

int32_t StepNumber(int64_t step) {
    return static_cast<int32_t>(std::clamp<int64_t>(step, 0, std::numeric_limits<int32_t>::max()));
}

// The time n steps on, held where a step would no longer move the clock.
int32_t TimeAfterSteps(int32_t time, int32_t n) {
    const int64_t later = int64_t{time} + int64_t{StepTu} * n;
    return static_cast<int32_t>(
        std::clamp<int64_t>(later, std::numeric_limits<int32_t>::min(), kLatestSteppingTime));
}

// Developer messages stay out of the self-test suite's output.
void LogDeveloperMessage(const wchar_t* text) {
    if (!IsRunningTestSuite()) LogWcs(text);
}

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

int32_t ScriptPlayer::activeShowPlayheadPosition() const {
    return isRecording() ? recording_.deferredTime : time();
}

int32_t ScriptPlayer::replayStartStep(int32_t step) const {
    if (!IsPlayOrPause(updateMode_) || step <= 0) return 0;
    return static_cast<int32_t>(
        script_->earliestStepActiveWithMarginAt(static_cast<uint32_t>(step)));
}

int32_t ScriptPlayer::scheduleIndexAt(int32_t step) const {
    if (!IsPlayOrPause(updateMode_) || step <= 0) return 0;
    return static_cast<int32_t>(script_->earliestStepActiveAt(static_cast<uint32_t>(step)));
}

void ScriptPlayer::invalidateUnlessHibernating() {
    if (client_ != nullptr && !isHibernating()) client_->invalidate();
}

void ScriptPlayer::invalidateUnlessSimulatorHibernating() {
    if (client_ != nullptr && !simulator_->isHibernating()) client_->invalidate();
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
    if (mode < ScriptPlayerPlay || mode > ScriptPlayerStop) return;
    // The recording plays the show its own way: a stop would hold it at time 0, a pause would
    // silence its sound.
    if (isRecording()) {
        recording_.deferredUpdateMode = mode;
        return;
    }
    if (mode == updateMode_) return;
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

void ScriptPlayer::notifyUpdateModeChanged() {
    updateSimulator();
    invalidateUnlessHibernating();
}

void ScriptPlayer::updateSimulatorIfNeeded() {
    if (needsUpdate_) updateSimulator();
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
    for (int32_t pass = 1; pass <= kMostRebuildPasses; ++pass) {
        const uint32_t before = replayToCurrentStep();
        if (pass == 2) LogDeveloperMessage(L"TAKING TWO ITERATIONS!\n");
        if (simulator_->accBufferTrailDefUpdateCount() == before) return;
    }
}

uint32_t ScriptPlayer::replayToCurrentStep() {
    // No snapshot is kept: everything launched before the replay start step has burnt out, so
    // an empty sky replayed from there reaches the current step as it was, the time keeping its
    // offset within the step.
    const int32_t current = time_ / StepTu;
    const int32_t replayed = std::max(current - replayStartStep(current), 0);
    simulator_->clear();
    releasePobs();
    time_ -= StepTu * replayed;
    const uint32_t before = simulator_->accBufferTrailDefUpdateCount();
    runSteps(replayed);
    // Spans laid before a trail definition changed may point at images that are gone: the
    // buffer clears itself then, and the caller replays once more to lay them again.
    simulator_->syncAccBuffer();
    simulator_->setAccBufferTrailDefUpdateCount(TrailDef::updateCount);
    return before;
}

Result ScriptPlayer::advance(int32_t n) {
    if (!needsUpdate_) {
        runSteps(n);
        return Ok;
    }
    // The rebuild lands on the new time directly.
    storeTime(TimeAfterSteps(time_, n));
    updateSimulatorIfNeeded();
    return Ok;
}

Result ScriptPlayer::seek(int32_t t) {
    if (!IsPlayOrPause(updateMode_)) return 1;
    const int32_t left = time_ / StepTu;
    const int32_t sought = t / StepTu;
    if (left == sought) {
        if (t != time_) {
            storeTime(t);
            invalidateUnlessSimulatorHibernating();
        }
        return Ok;
    }
    // The music goes to the start of the step sought; effects stop.
    if (soundPlayer_) soundPlayer_->seek(sought * StepTu);
    if (sought < left) {
        storeTime(t);
        changed();
        return Ok;
    }
    if (sought - replayStartStep(sought) < sought - left) {
        storeTime(t);
        changed();
    } else {
        advance(sought - left);
    }
    invalidateUnlessSimulatorHibernating();
    storeTime(t);
    return Ok;
}

Result ScriptPlayer::setTime(int32_t t) {
    if (!isRecording()) return seek(t);
    recording_.deferredTime = t;
    return Ok;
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
