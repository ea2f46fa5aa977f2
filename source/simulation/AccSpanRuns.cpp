// AccSpanRuns: adding spans to runs and reclaiming the room of dropped runs.
#include "simulation/AccSpanRuns.h"

#include <algorithm>

void AccSpanRuns::add(const AccSpan& span, const AccBox& box) {
    if (!runs_.empty()) {
        Run& last = runs_.back();
        const AccSpan& model = spans_[last.first];
        if (last.first + last.count == spans_.size() && model.startFrame == span.startFrame &&
            model.frameCount == span.frameCount) {
            ++last.count;
            last.box = {std::min(last.box.left, box.left), std::min(last.box.top, box.top),
                        std::max(last.box.right, box.right), std::max(last.box.bottom, box.bottom)};
            spans_.push_back(span);
            return;
        }
    }
    runs_.push_back({static_cast<uint32_t>(spans_.size()), 1, box});
    spans_.push_back(span);
}

void AccSpanRuns::clear() {
    spans_.clear();
    runs_.clear();
    dead_ = 0;
}

void AccSpanRuns::release() {
    spans_ = {};
    runs_ = {};
    dead_ = 0;
}

void AccSpanRuns::compact() {
    // Runs lie in spans_ in their own order, so every run moves towards the front or stays.
    uint32_t to = 0;
    for (Run& run : runs_) {
        std::copy_n(spans_.begin() + run.first, run.count, spans_.begin() + to);
        run.first = to;
        to += run.count;
    }
    spans_.resize(to);
    dead_ = 0;
}
