// Script: definitions, linking of instances into the id table and the launch-step buckets, the
// recorded instance operations and the Script's lifetime.
#include "definitions/Script.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <vector>

#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/ConfigInterpreter.h"
#include "definitions/Pfd.h"
#include "definitions/SobDefId.h"
#include "definitions/SobInstance.h"
#include "definitions/UniqueId.h"
#include "definitions/UvalOwner.h"
#include "platform/RunningTestSuite.h"
#include "platform/TimingScope.h"
#include "values/IntHashTable.h"
#include "values/Log.h"
#include "values/Uval.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

namespace {

constexpr int32_t kModifyTimingLane = 3;
constexpr int32_t kModifyTimingColor = 0xFFFFFF;

// linkSobInstanceAt asks this to decide whether a new instance goes ahead of those with the same
// launch time or behind them.
bool LaunchesFirstAmongEqualTimes(const SobInstance& instance) {
    return instance.sobDefId() == CakeSobDefId || instance.sobDefId() == GroupSobDefId;
}

// Must be read while the instance is still linked, because unlinkSobInstance clears the next link
// and the answer would then be -1 for every item.
int32_t SuccessorId(const SobInstance& instance) {
    return instance.next() != nullptr ? instance.next()->id() : -1;
}

// Launch times of a show are bounded, so that the buckets stay within the longest show.
bool IsLaunchTimeAllowed(uint32_t launchTime) {
    // The limit itself is allowed: 6479910 passes, while 6479911 is logged and refused.
    if (launchTime <= ScriptLaunchTimeMax) return true;
    // The fixed text takes 47 characters and a 32-bit number at most 10, so with the terminator 58
    // of the 80 places are used.
    wchar_t text[80] = {};
    std::swprintf(text, std::size(text), L"Launch time beyond the longest show refused: %u.\n",
                  launchTime);
    LogWcs(text);
    return false;
}

}  // namespace

// Walks the whole chain, so it can also lower the end steps after an instance has left or become
// shorter. All instances of a bucket share one launch step, so the first one's serves for the
// chain. With step 100 and visible steps of 30 and 45, endStep becomes 145 and endStepWithMargin
// 151.
void LaunchStepBucket::update() {
    if (first == nullptr) {
        endStep = 0;
        endStepWithMargin = 0;
        return;
    }
    const uint32_t step = first->launchStep();
    uint32_t longest = 0;
    uint32_t longestWithMargin = 0;
    for (const SobInstance* instance = first; instance != nullptr; instance = instance->next()) {
        const auto visible = static_cast<uint32_t>(instance->maxVisibleSteps());
        longest = std::max(longest, visible);
        longestWithMargin = std::max(longestWithMargin, visible + 6);
    }
    endStep = step + longest;
    endStepWithMargin = step + longestWithMargin;
}

// Can only raise the end steps, which is enough after a link and spares the walk over the chain.
// The instance must already be linked, since a sole member is recognized by being first with no
// next; its values are then computed afresh. Removal or reconfiguration needs update() instead.
void LaunchStepBucket::add(const SobInstance& instance) {
    if (first == &instance && instance.next() == nullptr) {
        update();
        return;
    }
    const uint32_t end = instance.launchStep() + static_cast<uint32_t>(instance.maxVisibleSteps());
    endStep = std::max(endStep, end);
    endStepWithMargin = std::max(endStepWithMargin, end + 6);
}

// Starts with one empty bucket, so step 0 can be indexed before anything is linked.
Script::Script() : magic_(ShowModelMagic), buckets_(1), configCache_(NewConfigCache()) {}

// Instances are released before the definitions they were made from, and the undo and redo records
// go before both.
Script::~Script() {
    magic_ = 0;
    clearUndoAndRedo();
    releaseAllSobInstances();
    releaseAllSobDefs();
}

// Each definition is put at the head of the list, so afterwards the chain definition comes first,
// then cake, then group, and the test fireworks last.
Script* NewScript(int32_t kind) {
    auto* script = new Script();
    script->addBuiltInTestFireworks(kind);
    script->addSobDefFromText(BuiltInGroupDefText(), 1);
    script->addSobDefFromText(BuiltInCakeDefText(), 1);
    script->addSobDefFromText(BuiltInChainDefText(), 1);
    return script;
}

void DeleteScript(Script* script) {
    if (script == nullptr) return;
    // The destructor's own steps do not include clearing the config cache, so it is done here
    // while the Script is still whole.
    script->clearConfigCache();
    delete script;
}

// Definitions.

Pfd* Script::findSobDef(int32_t id) const {
    for (Pfd* pfd = sobDefs_; pfd != nullptr; pfd = pfd->next()) {
        if (pfd->sobDefId() == id) return pfd;
    }
    return nullptr;
}

// Returns 0 for a missing definition, which is also the version the test fireworks are added with;
// hasSobDef tells the two cases apart.
int32_t Script::sobDefVersion(int32_t id) const {
    const Pfd* pfd = findSobDef(id);
    return pfd != nullptr ? pfd->version() : 0;
}

// Ids stay unique in the list because a tree whose id is present is refused, not replaced. The new
// Pfd gets the old head as its next link and then becomes the head, which keeps the list newest
// first.
Result Script::addSobDef(const Uval* tree, int32_t version) {
    if (tree == nullptr || hasSobDef(SobDefIdFromPfd(tree))) return 1;
    Pfd* pfd = NewPfd(tree, version, sobDefs_, this);
    if (pfd == nullptr) return 1;
    sobDefs_ = pfd;
    return Ok;
}

Result Script::addSobDefFromText(const wchar_t* text, int32_t version) {
    if (text == nullptr) return 1;
    UvalOwner tree;
    if (readTree(&tree.chain, text) != Ok) return 1;
    return addSobDef(tree.chain, version);
}

Result Script::removeUnusedSobDef(int32_t id) {
    Pfd* before = nullptr;
    for (Pfd* pfd = sobDefs_; pfd != nullptr; before = pfd, pfd = pfd->next()) {
        if (pfd->sobDefId() != id) continue;
        // A count of 1 is the Script's own reference; anything higher means an instance or another
        // holder still uses the definition.
        if (pfd->refCount() != 1) return 1;
        // nextUsedSobDef would otherwise step on from a definition that has been released.
        if (sobDefCursor_ == pfd) sobDefCursor_ = nullptr;
        if (before != nullptr) {
            before->setNext(pfd->next());
        } else {
            sobDefs_ = pfd->next();
        }
        pfd->release();
        return Ok;
    }
    return 1;
}

bool Script::sobDefTreeFits(int32_t id, const Uval* tree) const {
    const Pfd* own = findSobDef(id);
    if (own == nullptr) return true;
    // The instances are tried on a definition of their own, outside the Script: without a
    // Script it caches no configuration.
    Pfd* trial = NewPfd(tree, own->version(), nullptr, nullptr);
    // A tree from which no definition can be made does not fit.
    if (trial == nullptr) return false;
    // With a different id the loop below is never entered, so no instance is tried.
    bool fits = trial->sobDefId() == id;
    for (auto entry = idTable_.begin(); fits && entry != idTable_.end(); ++entry) {
        const SobInstance& instance = *entry->second;
        if (instance.pfd() != own) continue;
        // pcs() hands out a tree that the caller must free, hence the owner for each round.
        const UvalOwner pcs(instance.pcs());
        SobInstance* tried =
            trial->newSobInstance(instance.id(), pcs.chain, instance.launchTime(), nullptr);
        fits = tried != nullptr;
        // The tried instance was never linked, so its only purpose ends here and it is released
        // before the trial definition is.
        if (tried != nullptr) tried->release();
    }
    trial->release();
    return fits;
}

Result Script::replaceSobDefTree(int32_t id, const Uval* tree) {
    Pfd* own = findSobDef(id);
    if (own == nullptr) return Ok;
    // The fit is tested on every instance before the tree is swapped, so a refusal leaves
    // definition and instances as they were.
    if (!sobDefTreeFits(id, tree) || own->replaceTree(tree) != Ok) return 1;
    // What was configured from the old tree is of no use any more.
    clearConfigCache();
    // Launch times do not change here, so no instance has to be relinked; only the end steps of
    // the buckets can become outdated. Their steps are collected now and the buckets recomputed
    // once all instances have been configured.
    std::vector<uint32_t> steps;
    for (const auto& [instanceId, instance] : idTable_) {
        if (instance->pfd() != own) continue;
        const UvalOwner pcs(instance->pcs());
        // It fitted just now: the fallback to the definition's defaults only keeps the
        // instance configured should that ever change.
        if (instance->configureUncached(instance->launchTime(), pcs.chain, false) != Ok) {
            instance->customize(instance->launchTime(), nullptr, true);
        }
        steps.push_back(instance->launchStep());
    }
    // The instances may now burn for longer or shorter.
    for (const uint32_t step : steps) updateLaunchStepBucket(step);
    // What walks or draws the instances reads them again.
    ++scriptUpdateCount_;
    return Ok;
}

int32_t Script::countUsedSobDefs() const {
    int32_t used = 0;
    for (const Pfd* pfd = sobDefs_; pfd != nullptr; pfd = pfd->next()) {
        if (pfd->refCount() != 1) ++used;
    }
    return used;
}

// Starts the walk that nextUsedSobDef continues. Both share sobDefCursor_, so only one such walk
// can be under way at a time. Definitions held by the Script alone are skipped.
Pfd* Script::firstUsedSobDef() {
    sobDefCursor_ = sobDefs_;
    while (sobDefCursor_ != nullptr && sobDefCursor_->refCount() == 1) {
        sobDefCursor_ = sobDefCursor_->next();
    }
    return sobDefCursor_;
}

Pfd* Script::nextUsedSobDef() {
    if (sobDefCursor_ == nullptr) return nullptr;
    // Moves at least one step before testing, so the current definition is not returned twice.
    // Once the end is reached the cursor is null and further calls keep returning null.
    do {
        sobDefCursor_ = sobDefCursor_->next();
    } while (sobDefCursor_ != nullptr && sobDefCursor_->refCount() == 1);
    return sobDefCursor_;
}

void Script::printSobDefs() const {
    for (const Pfd* pfd = sobDefs_; pfd != nullptr; pfd = pfd->next()) {
        LogWcs(L"SobDefId: ");
        LogInt(pfd->sobDefId());
        LogWcs(L"\nPfd: ");
        if (pfd->tree() == nullptr) {
            LogWcs(L"NULL\n");
            continue;
        }
        pfd->tree()->log();
    }
}

Result Script::iconPreferences(int32_t sobDefId, const wchar_t* variationText,
                               int32_t* outDelaySteps, float* outPixelsPerMeter) const {
    const Pfd* pfd = findSobDef(sobDefId);
    if (pfd == nullptr) return 1;
    return pfd->iconPreferences(variationText, outDelaySteps, outPixelsPerMeter);
}

// When no instance has the id, 1 is returned and out is left untouched.
Result Script::variationParametersOfSobInstance(int32_t id, Uval** out) const {
    const SobInstance* instance = sobInstanceById(id);
    if (instance == nullptr) return 1;
    *out = instance->pfd()->variationParametersCopy();
    return Ok;
}

void Script::releaseAllSobDefs() {
    sobDefCursor_ = nullptr;
    while (sobDefs_ != nullptr) {
        // A definition someone else still holds outlives the release below, so its tie to this
        // Script is cut first.
        sobDefs_->detachFromScript();
        sobDefs_->releaseAndNext(&sobDefs_);
    }
}

// Instances.

SobInstance* Script::sobInstanceById(int32_t id) const {
    const auto found = idTable_.find(id);
    return found != idTable_.end() ? found->second : nullptr;
}

// Keeps at least one spare bucket past the step and at least doubles on growth, so repeated links
// seldom resize. With 4 buckets, step 3 gives max(8, 4) = 8 and step 9 gives max(8, 10) = 10.
// Resizing may move the buckets, so no reference to one may be held across a link.
void Script::growBucketsFor(uint32_t step) {
    const auto count = static_cast<uint32_t>(buckets_.size());
    if (step + 1 < count) return;
    buckets_.resize(std::max(2 * count, step + 1));
}

// Only raises the bound: a bucket at step 100 with endStepWithMargin 156 lifts it to at least 56,
// and an emptied bucket, whose end is 0, leaves it alone.
void Script::noteBucketReach(uint32_t step) {
    const uint32_t end = buckets_[step].endStepWithMargin;
    if (end > step) bucketReach_ = std::max(bucketReach_, end - step);
}

void Script::linkSobInstance(SobInstance* instance) {
    linkSobInstanceAt(instance, LinkPlace{});
}

// Keeps each chain sorted by launch time. With times 100, 120, 120 in the chain, a new cake at 120
// goes right after the 100, any other item after the last 120. When restoring, the cake and group
// rule is off and the item goes before its recorded successor, or behind its equals if there is
// none.
void Script::linkSobInstanceAt(SobInstance* instance, const LinkPlace& place) {
    const uint32_t step = instance->launchStep();
    growBucketsFor(step);
    const bool first = !place.restoring && LaunchesFirstAmongEqualTimes(*instance);
    const uint32_t time = instance->launchTime();
    // A successor that has left the launch time since cannot mark the place.
    const SobInstance* successor = place.restoring ? sobInstanceById(place.successorId) : nullptr;
    // This also covers an item that was the last of its launch time: its recorded successor has a
    // later time and is dropped, and going behind the equals gives the same place.
    if (successor != nullptr && successor->launchTime() != time) successor = nullptr;
    SobInstance* before = nullptr;
    SobInstance* after = buckets_[step].first;
    while (after != nullptr && after != successor &&
           (after->launchTime() < time || (!first && after->launchTime() == time))) {
        before = after;
        after = after->next();
    }
    instance->setNext(after);
    if (before != nullptr) {
        before->setNext(instance);
    } else {
        buckets_[step].first = instance;
    }
    // Must follow the linking above, because add() looks at the chain to see whether the instance
    // is alone.
    buckets_[step].add(*instance);
    noteBucketReach(step);
    lastLaunchStep_ = std::max(lastLaunchStep_, step);
    idTable_[instance->id()] = instance;
}

// The bucket is found through the instance's current launch step, so this must run before the
// launch time changes. The Script's reference is not released: the caller either links the
// instance again or releases it.
void Script::unlinkSobInstance(SobInstance* instance) {
    idTable_.erase(instance->id());
    const uint32_t step = instance->launchStep();
    if (step >= buckets_.size()) return;
    SobInstance* before = nullptr;
    for (SobInstance* cell = buckets_[step].first; cell != nullptr; cell = cell->next()) {
        if (cell != instance) {
            before = cell;
            continue;
        }
        if (before != nullptr) {
            before->setNext(instance->next());
        } else {
            buckets_[step].first = instance->next();
        }
        instance->setNext(nullptr);
        break;
    }
    if (iterationCursor_ == instance) iterationCursor_ = nullptr;
    // The instance may have been the one that burned longest, so the end steps are recomputed from
    // those that remain.
    buckets_[step].update();
    noteBucketReach(step);
    if (step == lastLaunchStep_) recomputeLastLaunchStep();
}

// The owning references are released through the buckets; idTable_ holds plain pointers and is
// just cleared. The bucket array keeps its size.
void Script::releaseAllSobInstances() {
    // The selection only ever holds linked instances.
    clearSelectionSet();
    iterationCursor_ = nullptr;
    for (LaunchStepBucket& bucket : buckets_) {
        while (bucket.first != nullptr) {
            bucket.first->releaseAndNext(&bucket.first);
        }
        bucket.update();
    }
    idTable_.clear();
    lastLaunchStep_ = 0;
    bucketReach_ = 0;
}

SobInstance* Script::newSobInstanceFromPcs(int32_t sobDefId, const Uval* pcs, uint32_t launchTime) {
    Pfd* pfd = findSobDef(sobDefId);
    if (pfd == nullptr || !IsLaunchTimeAllowed(launchTime)) return nullptr;
    return pfd->newSobInstanceWithNewId(pcs, launchTime, nullptr);
}

Result Script::addSobInstance(ScriptOpList* ops, int32_t id, SobInstance** out, int32_t sobDefId,
                              uint32_t launchTime, const Uval* pcs) {
    return addSobInstanceAt(ops, id, out, sobDefId, launchTime, pcs, LinkPlace{});
}

// The op is recorded only after linking has succeeded, so a failure adds nothing to the list, and
// out is written only on success. The id is enough for the record, since undoing an add means
// removing that item.
Result Script::addSobInstanceAt(ScriptOpList* ops, int32_t id, SobInstance** out, int32_t sobDefId,
                                uint32_t launchTime, const Uval* pcs, const LinkPlace& place) {
    Pfd* pfd = findSobDef(sobDefId);
    if (pfd == nullptr || !IsLaunchTimeAllowed(launchTime)) return 1;
    if (sobInstanceById(id) != nullptr) {
        // A second instance under one id would leave the first unreachable yet linked.
        LogWcs(L"Sob instance id already in the script refused: ");
        LogInt(id);
        LogWcs(L".\n");
        return 1;
    }
    SobInstance* instance = pfd->newSobInstance(id, pcs, launchTime, nullptr);
    if (instance == nullptr) return 1;
    linkSobInstanceAt(instance, place);
    if (out != nullptr) *out = instance;
    if (ops != nullptr) recordAddSobInstanceOp(ops, id);
    return Ok;
}

Result Script::insertSobInstance(int32_t id, SobInstance** out, int32_t sobDefId,
                                 uint32_t launchTime, const Uval* pcs) {
    // The op list is used up on both paths: rolled back and freed on failure, or turned into one
    // undo entry, which also empties the redo list.
    ScriptOpList* ops = newScriptOpList();
    if (addSobInstance(ops, id, out, sobDefId, launchTime, pcs) != Ok) {
        rollBackScriptOpList(ops);
        return 1;
    }
    recordScriptOp(ops);
    return Ok;
}

Result Script::insertSobInstanceFromText(int32_t id, SobInstance** out, int32_t sobDefId,
                                         uint32_t launchTime, const wchar_t* pcsText) {
    if (pcsText == nullptr) return 1;
    UvalOwner pcs;
    if (readTree(&pcs.chain, pcsText) != Ok) return 1;
    return insertSobInstance(id, out, sobDefId, launchTime, pcs.chain);
}

Result Script::removeSobInstance(ScriptOpList* ops, SobInstance* instance) {
    if (instance == nullptr) return 1;
    if (ops != nullptr) {
        // Recorded before the unlink, while the next link still names the successor.
        recordRemoveSobInstanceOp(ops, instance->id(), instance->launchTime(), instance->pcs(),
                                  instance->sobDefId(), SuccessorId(*instance));
    }
    unlinkSobInstance(instance);
    // The selection set holds a pointer to the instance, so it has to go before the release.
    if (instance->isSelected()) deselectAlone(instance);
    instance->release();
    return Ok;
}

Result Script::customizeSobInstance(ScriptOpList* ops, SobInstance* instance, uint32_t launchTime,
                                    const Uval* pcs, bool flag) {
    return customizeSobInstanceAt(ops, instance, launchTime, pcs, flag, LinkPlace{});
}

// The flag is only written into the undo record; the customization itself does not receive it. A
// failure still leaves the instance changed, configured with defaults and linked, although the
// failure code is returned.
Result Script::customizeSobInstanceAt(ScriptOpList* ops, SobInstance* instance, uint32_t launchTime,
                                      const Uval* pcs, bool flag, const LinkPlace& place) {
    if (instance == nullptr || !IsLaunchTimeAllowed(launchTime)) return 1;
    const TimingScope timing(symModifySobInstance, kModifyTimingLane, kModifyTimingColor);
    // The record takes the old launch time, pcs and successor, so it must come before the unlink
    // and the customization.
    if (ops != nullptr) {
        recordModifySobInstanceOp(ops, instance->id(), instance->launchTime(), instance->pcs(),
                                  flag, SuccessorId(*instance));
    }
    SobInstance* next = instance->next();
    const uint32_t oldStep = instance->launchStep();
    // Compares times and not steps: a new time within the same step can still change the place in
    // the sorted chain.
    const bool moves = launchTime != instance->launchTime();
    // Done under the old launch time, as the unlink finds the bucket by it.
    if (moves) unlinkSobInstance(instance);
    const Result result = instance->customize(launchTime, pcs, false);
    if (result != Ok) {
        if (!IsRunningTestSuite()) LogWcs(L"Warning: Failed customization attempt.\n");
        // The item shows its definition's defaults at the new time.
        instance->customize(launchTime, nullptr, true);
    }
    if (moves) {
        linkSobInstanceAt(instance, place);
    } else {
        // The instance stayed in its chain, so its next link is put back as it was; its visible
        // steps may have changed, so the bucket's end steps are recomputed.
        instance->setNext(next);
        updateLaunchStepBucket(oldStep);
    }
    return result;
}

Result Script::customizeSobInstanceInto(SobInstance* instance, uint32_t launchTime, const Uval* pcs,
                                        Uval** target, bool flag) {
    ScriptOpList* ops = newScriptOpList();
    const Result result = customizeSobInstance(ops, instance, launchTime, pcs, flag);
    // Recording comes before any change, so an empty list means the call was refused at the start,
    // for a null instance or a launch time that is too late.
    if (ops->ops == nullptr) {
        // Nothing was changed, so there is nothing to record.
        rollBackScriptOpList(ops);
        return result;
    }
    pushScriptOpList(ops, target);
    return result;
}

// Test fireworks.

void Script::addBuiltInTestFireworks(int32_t kind) {
    struct Row {
        int32_t kind;
        const wchar_t* (*definitions[2])();
        int32_t instancesOf;
    };
    static constexpr Row kRows[] = {
        {1, {BuiltInFireworkDef0Text, nullptr}, 0},
        {2, {BuiltInFireworkDef0Text, BuiltInFireworkDef1Text}, 1},
        {3, {BuiltInFireworkDef2Text, nullptr}, 2},
    };
    // Latest first, so the bucket array is sized once by the first link.
    static constexpr uint32_t kLaunchTimes[] = {7200, 5760, 4320, 2880, 1440};
    for (const Row& row : kRows) {
        if (row.kind != kind) continue;
        for (auto* definition : row.definitions) {
            if (definition != nullptr) addSobDefFromText(definition(), 0);
        }
        Pfd* pfd = findSobDef(row.instancesOf);
        if (pfd == nullptr) return;
        // The seed counts down along with the launch times: the item at 7200 gets BuiltInLastSeed
        // and the one at 1440 gets BuiltInLastSeed - 4. An instance that cannot be made still uses
        // up its seed, so the others keep theirs.
        int32_t seed = BuiltInLastSeed;
        for (const uint32_t launchTime : kLaunchTimes) {
            SobInstance* instance = pfd->newSobInstanceFromTextWithNewId(
                BuiltInFireworkInstanceText(row.instancesOf, seed--), launchTime, nullptr);
            if (instance != nullptr) linkSobInstance(instance);
        }
    }
}
