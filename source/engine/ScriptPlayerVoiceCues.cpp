// ScriptPlayer: the voice-cue track and the cues played at each step.
#include "definitions/SobInstance.h"
#include "engine/ScriptPlayer.h"
#include "engine/SoundPlayer.h"
#include "values/Uval.h"
#include "values/UvalChain.h"

namespace {

// A recording puts the cues on the left channel, so that they can be told from the show.
constexpr float kRecordingCuePan = -1.0f;

// The time of a track entry in Tu; an entry that is no list counts as one with a negative time,
// which never plays.
int32_t EntryTime(const Uval& entry) {
    const Uval* time = entry.isList() ? entry.listValue() : nullptr;
    return time != nullptr ? time->intValue() : -1;
}

// The sound an entry names, or null when its index names no string of the chain.
Symbol* EntrySound(const Uval& entry, Uval* sounds) {
    const Uval* time = entry.listValue();
    const Uval* index = time->cdr();
    if (index == nullptr) return nullptr;
    const Uval* sound = nthUval(index->intValue(), sounds);
    if (sound == nullptr || sound->kind() != UvalKindString) return nullptr;
    return sound->stringSymbol();
}

}  // namespace

Result ScriptPlayer::setOverlayTrees(const Uval* sounds, const Uval* track) {
    FreeUval(&cueSounds_.chain);
    FreeUval(&cueTrack_.chain);
    cueSounds_.chain = sounds != nullptr ? sounds->newCopy() : nullptr;
    cueTrack_.chain = track != nullptr ? track->newCopy() : nullptr;
    cueCursor_ = cueTrack_.chain;
    lastCueStep_ = -1;
    return Ok;
}

void ScriptPlayer::playVoiceCues(int32_t step) {
    // A step that is not later than the last one passed means the show went back (or the step
    // repeats, as in a rebuild): the track plays again from its start.
    if (lastCueStep_ >= step) {
        cueCursor_ = cueTrack_.chain;
        lastCueStep_ = -1;
    }
    // Entries before the step were missed (a seek forward): they are passed over unplayed.
    for (; cueCursor_ != nullptr; cueCursor_ = cueCursor_->cdr()) {
        const int32_t t = EntryTime(*cueCursor_);
        if (t < 0) continue;
        if (t / StepTu >= step) break;
        lastCueStep_ = t / StepTu;
    }
    for (; cueCursor_ != nullptr; cueCursor_ = cueCursor_->cdr()) {
        // A negative time is a step beyond any show: such an entry never plays.
        const uint32_t entryStep = static_cast<uint32_t>(EntryTime(*cueCursor_)) / StepTu;
        if (step < 0 || entryStep > static_cast<uint32_t>(step)) return;
        if (Symbol* sound = EntrySound(*cueCursor_, cueSounds_.chain); sound && soundPlayer_) {
            const float pan = recording_.audio ? kRecordingCuePan : 0.0f;
            soundPlayer_->playEffect(sound, 1.0f, 1.0f, pan, true, step);
        }
        lastCueStep_ = static_cast<int32_t>(entryStep);
    }
}
