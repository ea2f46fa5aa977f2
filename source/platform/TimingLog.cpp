// TimingLog: entries kept as Uval lists, newest first.
#include "platform/TimingLog.h"

#include "values/Uval.h"
#include "values/UvalChain.h"

namespace {

TimingLog* currentTimingLog = nullptr;

enum EntryField : int32_t { kName, kLane, kColor, kEnd, kDuration };

}  // namespace

TimingLog::TimingLog() {
    currentTimingLog = this;
}

TimingLog::~TimingLog() {
    FreeUval(&entries_);
    if (currentTimingLog == this) currentTimingLog = nullptr;
}

TimingLog* TimingLog::current() {
    return currentTimingLog;
}

double TimingLog::now() const {
    return paused_ ? pausedTime_ : clock_.elapsed();
}

Result TimingLog::setPaused(bool paused) {
    if (paused == paused_) return Ok;
    paused_ = paused;
    if (paused) pausedTime_ = clock_.elapsed();
    return Ok;
}

Result TimingLog::beginFrame(Symbol* name, int32_t color) {
    if (frameOpen_) return 1;
    frameOpen_ = true;
    frameName_ = name;
    frameColor_ = color;
    frameStart_ = static_cast<float>(now());
    return Ok;
}

Result TimingLog::endFrame() {
    if (!frameOpen_) return 1;
    const double t = now();
    prepend(frameName_, 0, frameColor_, static_cast<float>(t), static_cast<float>(t - frameStart_));
    frameOpen_ = false;
    frameName_ = nullptr;
    return Ok;
}

Result TimingLog::add(Symbol* name, int32_t lane, int32_t color, float durationSeconds) {
    if (!frameOpen_) return 1;
    prepend(name, lane, color, static_cast<float>(now()), durationSeconds);
    return Ok;
}

void TimingLog::resetCursor() {
    cursor_ = nullptr;
    finished_ = false;
}

Result TimingLog::nextEntry(Symbol** name, int32_t* lane, int32_t* color, float* endSeconds,
                            float* durationSeconds) {
    if (finished_) return 1;
    cursor_ = cursor_ == nullptr ? entries_ : cursor_->cdr();
    if (cursor_ == nullptr) {
        finished_ = true;
        return 1;
    }
    Uval* fields = cursor_->listValue();
    auto field = [fields](EntryField which) -> const Uval& {
        const Uval* cell = nthUval(which, fields);
        return cell != nullptr ? *cell : nilUval;
    };
    *name = field(kName).symbolValue();
    *lane = field(kLane).intValue();
    *color = field(kColor).intValue();
    *endSeconds = field(kEnd).floatValue();
    *durationSeconds = field(kDuration).floatValue();
    return Ok;
}

void TimingLog::trimAfterCursor() {
    if (cursor_ == nullptr) return;
    Uval* older = cursor_->cdr();
    cursor_->setNext(nullptr);
    FreeUval(&older);
}

void TimingLog::prepend(Symbol* name, int32_t lane, int32_t color, float endSeconds,
                        float durationSeconds) {
    Uval* fields = NewUvalList5(Uval::initSymbol(name), Uval::initInt(lane), Uval::initInt(color),
                                Uval::initFloat(endSeconds), Uval::initFloat(durationSeconds));
    auto* entry = new Uval(Uval::initList(fields));
    entry->setNext(entries_);
    entries_ = entry;
}
