// Script: launch steps, the filters, the step cursor and the filtered iteration over all
// steps, and the Group test of a parent.
#include <algorithm>

#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "values/Log.h"

namespace {

bool IsGroup(const SobInstance& instance) {
    return instance.sobDefId() == GroupSobDefId;
}

bool IsFieldChainCake(const SobInstance& instance) {
    return instance.sobDefId() == CakeSobDefId && instance.isFieldChain();
}

// A parent id of -1 marks an instance without a parent; the filters test for it before they look
// up a parent.
bool IsRoot(const SobInstance& instance) {
    return instance.parentId() == -1;
}

bool IsDeviceChainComponentInstance(const SobInstance& instance) {
    return IsDeviceChainComponent(instance.sobDefId(), instance.isFieldChain(), instance.category(),
                                  instance.chainInfo());
}

}  // namespace

// Launch steps.

uint32_t Script::endStepOfLastLaunch() const {
    // lastLaunchStep_ stays 0 when no bucket holds an instance, so bucket 0 is read then and has
    // to exist.
    return buckets_[lastLaunchStep_].endStep;
}

// A bucket more than the reach below the step ended before it, so neither scan looks there.
uint32_t Script::earliestStepActiveAt(uint32_t step) const {
    // The step's own bucket is left out because the fallback below answers with the step itself.
    const uint32_t end = std::min<uint32_t>(step, buckets_.size());
    // The test keeps the unsigned subtraction from wrapping: with a reach of 10, step 100 starts
    // at bucket 90 and step 4 at bucket 0.
    for (uint32_t i = step > bucketReach_ ? step - bucketReach_ : 0; i < end; ++i) {
        // endStep is exclusive: a bucket ending at step 20 is active at 19 but no longer at 20.
        // The scan runs upwards, so the first hit is the earliest.
        if (step < buckets_[i].endStep) return i;
    }
    return step;
}

uint32_t Script::earliestStepActiveWithMarginAt(uint32_t step) const {
    const uint32_t end = std::min<uint32_t>(step, buckets_.size());
    for (uint32_t i = step > bucketReach_ ? step - bucketReach_ : 0; i < end; ++i) {
        if (step < buckets_[i].endStepWithMargin) return i;
    }
    return step;
}

// For the selection this is the exact last step. The other filters share the last step of the
// whole Script, which is only an upper bound for them, so steps without a passing instance can
// come before it and even at it. An empty selection or an unknown filter gives 0, the same answer
// as a last launch at step 0.
uint32_t Script::lastLaunchStep(int32_t filter) const {
    if (filter == ScriptFilterSelected) {
        uint32_t last = 0;
        for (const Uval* node = selectionSet_; node != nullptr; node = node->cdr()) {
            last =
                std::max(last, static_cast<const SobInstance*>(node->pointerValue())->launchStep());
        }
        return last;
    }
    return filter >= ScriptFilterAll && filter <= ScriptFilterNoDeviceChainComponents
               ? lastLaunchStep_
               : 0;
}

void Script::updateLaunchStepBucket(uint32_t step) {
    if (step >= buckets_.size()) return;
    buckets_[step].update();
    // Both scans start bucketReach_ below their step, so a bucket that now ends later must have
    // its reach noted or they would start above it.
    noteBucketReach(step);
}

void Script::recomputeLastLaunchStep() {
    lastLaunchStep_ = 0;
    // The decrement sits in the test so that the unsigned counter can reach 0 and stop: 3 buckets
    // are visited as 2, 1, 0, and no buckets at all leave the result at 0.
    for (uint32_t step = buckets_.size(); step-- > 0;) {
        if (buckets_[step].first != nullptr) {
            lastLaunchStep_ = step;
            return;
        }
    }
}

// Filters.

bool Script::passesFieldChainFilter(const SobInstance& instance) const {
    if (IsGroup(instance) || IsFieldChainCake(instance)) return false;
    // The root test comes before the parent lookup, so a root is not sent to isGroupSobInstance,
    // which would log a missing parent.
    return instance.isFieldChain() || IsRoot(instance) ||
           isGroupSobInstance(instance.parentId(), instance.launchStep());
}

bool Script::passesDeviceChainFilter(const SobInstance& instance) const {
    if (IsGroup(instance) || IsFieldChainCake(instance)) return false;
    // Unlike the field chain filter, this one drops device chain components and does not let in
    // the plain children of a group.
    if (instance.isFieldChain()) return !IsDeviceChainComponentInstance(instance);
    return IsRoot(instance);
}

// Only the filter without groups uses the step, as the bound of its parent lookup; an unknown
// filter passes nothing.
bool Script::passesFilter(const SobInstance& instance, int32_t filter, uint32_t step) const {
    switch (filter) {
        case ScriptFilterAll:
            return true;
        case ScriptFilterSelected:
            return instance.isSelected();
        case ScriptFilterRoots:
            return IsRoot(instance);
        case ScriptFilterNoGroups:
            return !IsGroup(instance) &&
                   (IsRoot(instance) || isGroupSobInstance(instance.parentId(), step));
        case ScriptFilterFieldChains:
            return passesFieldChainFilter(instance);
        case ScriptFilterDeviceChains:
            return passesDeviceChainFilter(instance);
        case ScriptFilterNoDeviceChainComponents:
            return !IsDeviceChainComponentInstance(instance);
        default:
            return false;
    }
}

// The step cursor.

uint32_t Script::countSobInstancesAtStep(uint32_t step, int32_t filter) const {
    if (step >= buckets_.size()) return 0;
    uint32_t count = 0;
    for (const SobInstance* instance = buckets_[step].first; instance != nullptr;
         instance = instance->next()) {
        if (passesFilter(*instance, filter, step)) ++count;
    }
    return count;
}

SobInstance* Script::firstFilteredAtStep(uint32_t step) const {
    if (step >= buckets_.size()) return nullptr;
    for (SobInstance* instance = buckets_[step].first; instance != nullptr;
         instance = instance->next()) {
        if (passesFilter(*instance, cursorFilter_, step)) return instance;
    }
    return nullptr;
}

// The filter is stored before the search because firstFilteredAtStep reads cursorFilter_; the
// stored step serves advanceWithinStep later.
void Script::seekIterationStep(uint32_t step, int32_t filter) {
    cursorFilter_ = filter;
    iterationCursor_ = firstFilteredAtStep(step);
    cursorStep_ = step;
}

void Script::advanceWithinStep() {
    if (iterationCursor_ == nullptr) return;
    SobInstance* instance = iterationCursor_->next();
    while (instance != nullptr && !passesFilter(*instance, cursorFilter_, cursorStep_)) {
        instance = instance->next();
    }
    iterationCursor_ = instance;
}

// The filtered iteration.

uint32_t Script::numIterationSteps(int32_t filter) const {
    const uint32_t last = lastLaunchStep(filter);
    // A last step of 0 can mean an instance at step 0 or none at all, so step 0 is counted to tell
    // them apart. A last step of 5 gives 6 steps, 0 to 5.
    if (last > 0) return last + 1;
    return countSobInstancesAtStep(0, filter) > 0 ? 1 : 0;
}

void Script::beginIteration(int32_t filter) {
    iterationFilter_ = filter;
    iterationStep_ = 0;
    positionInStep_ = 0;
    numSteps_ = numIterationSteps(filter);
    countAtStep_ = numSteps_ > 0 ? countSobInstancesAtStep(0, filter) : 0;
    seekIterationStep(0, filter);
    // With nothing at step 0, position and count are both 0, so advanceIteration goes straight to
    // its search for the next filled step. If step 3 is the first with a passing instance, the
    // iteration starts there.
    if (countAtStep_ == 0 && numSteps_ > 0) advanceIteration();
}

// Moves within the step while instances remain, then on to the next step with a passing one. With
// a count of 2, the first call goes to position 1 and returns; the second reaches 2 and leaves the
// step. At the end iterationStep_ equals numSteps_, which makes iterationItem give null and
// further calls do nothing.
void Script::advanceIteration() {
    if (iterationStep_ >= numSteps_) return;
    if (positionInStep_ < countAtStep_) {
        advanceWithinStep();
        ++positionInStep_;
        if (positionInStep_ < countAtStep_) return;
    }
    positionInStep_ = 0;
    do {
        if (++iterationStep_ >= numSteps_) return;
        countAtStep_ = countSobInstancesAtStep(iterationStep_, iterationFilter_);
    } while (countAtStep_ == 0);
    seekIterationStep(iterationStep_, iterationFilter_);
}

SobInstance* Script::iterationItem() const {
    return iterationStep_ < numSteps_ && positionInStep_ < countAtStep_ ? iterationCursor_
                                                                        : nullptr;
}

// Groups.

int32_t Script::sobDefIdInBuckets(int32_t id, uint32_t top) const {
    // Ids are unique in the Script, so the id table finds the one instance the buckets hold.
    const SobInstance* instance = sobInstanceById(id);
    // An instance launched after the top step counts as not found.
    return instance != nullptr && instance->launchStep() <= top ? instance->sobDefId() : -1;
}

int32_t Script::sobDefIdOfInstanceUpToStep(int32_t id, uint32_t bound) const {
    const auto last = static_cast<uint32_t>(buckets_.size() - 1);
    // A bound of 0 means no bound. With 100 buckets, 0 and 150 both become 99, while 40 stays 40.
    return sobDefIdInBuckets(id, bound == 0 || bound > last ? last : bound);
}

bool Script::isGroupSobInstance(int32_t id, uint32_t bound) const {
    int32_t sobDefId = sobDefIdOfInstanceUpToStep(id, bound);
    if (sobDefId == -1) {
        LogWcs(L"Group upper bound wrong.  Repaired.\n");
        // The parent may launch after the bound, so a failed lookup is repeated over all steps. An
        // id that is still not found leaves -1.
        sobDefId = sobDefIdOfInstanceUpToStep(id, 0);
    }
    return sobDefId == GroupSobDefId;
}
