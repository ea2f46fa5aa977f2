// Script: the show model of one open show: the firework definitions it uses (Pfds by sobDef id),
// its placed items (sob instances) indexed by id and bucketed by launch step, the selection set,
// the cursors that the show engine and the page's iterator methods walk, the undo and redo lists
// of script operations and a cache of configured definitions. The show player owns one per open
// show and edits it through these operations.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "definitions/ScriptConfigCacheApi.h"
#include "maths/Common.h"

class ConfigInterpreter;
class IntHashTable;
class Pfd;
class SobInstance;
class Uval;
struct Symbol;

// Buckets of the table of configured definitions.
inline constexpr uint32_t ConfigCacheBuckets = 1000;

// The longest show the system plays, in time units; later launch times are refused, so that a
// show file cannot make the Script allocate a bucket for every step up to an absurd time.
inline constexpr uint32_t ScriptLaunchTimeMax = 6479910;

// The instances of one launch step, chained through their next links.
struct LaunchStepBucket {
    SobInstance* first = nullptr;
    uint32_t endStep = 0;            // step + the largest maxVisibleSteps of the chain
    uint32_t endStepWithMargin = 0;  // the same + 6

    // Recomputes both end steps from the chain (0 and 0 when it is empty).
    void update();
    // Takes in the end steps of an instance just linked into the chain.
    void add(const SobInstance& instance);
};

// Where an instance is linked among those of its launch step: by its launch time (a cake or a
// group first among equal times), or back where an undo record saw it, before the instance it
// stood before (-1: after every one of its launch time).
struct LinkPlace {
    bool restoring = false;
    int32_t successorId = -1;
};

// Filter kinds of iteration and counting.
enum ScriptFilter : int32_t {
    ScriptFilterAll = 1,
    ScriptFilterSelected = 2,
    ScriptFilterRoots = 3,
    ScriptFilterNoGroups = 4,
    ScriptFilterFieldChains = 5,
    ScriptFilterDeviceChains = 6,
    ScriptFilterNoDeviceChainComponents = 7,
};

// The ops of one user action, newest first, collected until pushed or rolled back.
struct ScriptOpList {
    Uval* ops = nullptr;
};

class Script final : public ScriptConfigCacheApi {
public:
    Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;
    ~Script();

    [[nodiscard]] uint32_t magic() const { return magic_; }
    [[nodiscard]] int32_t scriptUpdateCount() const { return scriptUpdateCount_; }
    [[nodiscard]] int32_t showChangeCount() const override { return showChangeCount_; }
    void incrementShowChangeCount() { ++showChangeCount_; }
    [[nodiscard]] int32_t selectionSetUpdateCount() const { return selectionSetUpdateCount_; }
    [[nodiscard]] int32_t numBuckets() const { return static_cast<int32_t>(buckets_.size()); }
    [[nodiscard]] const LaunchStepBucket& bucket(int32_t step) const { return buckets_[step]; }

    // Definitions, newest first.
    [[nodiscard]] Pfd* firstSobDef() const { return sobDefs_; }
    [[nodiscard]] Pfd* findSobDef(int32_t id) const;
    [[nodiscard]] bool hasSobDef(int32_t id) const { return findSobDef(id) != nullptr; }
    [[nodiscard]] int32_t sobDefVersion(int32_t id) const;
    // 1 when the tree's id is there already or the tree is no definition.
    Result addSobDef(const Uval* tree, int32_t version);
    Result addSobDefFromText(const wchar_t* text, int32_t version);
    // 0 when the definition was held by this Script alone and is gone; else 1.
    Result removeUnusedSobDef(int32_t id);
    // Whether every instance of the definition configures with the tree in its place, each with
    // its own pcs at its own launch time; nothing of the Script changes. False for a tree of
    // another id, true when the Script has no such definition.
    [[nodiscard]] bool sobDefTreeFits(int32_t id, const Uval* tree) const;
    // Puts the tree in place of the definition's and configures every instance of it again
    // with its own pcs: each keeps its id, its place among the launches and in its family, its
    // selection and its settings, and the undo and redo lists stay as they are. 1, changing
    // nothing, when the tree does not fit; 0 without such a definition.
    Result replaceSobDefTree(int32_t id, const Uval* tree);
    // Definitions some instance holds.
    [[nodiscard]] int32_t countUsedSobDefs() const;
    Pfd* firstUsedSobDef();
    Pfd* nextUsedSobDef();
    [[nodiscard]] Pfd* currentSobDef() const { return sobDefCursor_; }
    void printSobDefs() const;
    Result iconPreferences(int32_t sobDefId, const wchar_t* variationText, int32_t* outDelaySteps,
                           float* outPixelsPerMeter) const;
    // The caller owns out.
    Result variationParametersOfSobInstance(int32_t id, Uval** out) const;
    void releaseAllSobDefs();

    // Instances.
    [[nodiscard]] SobInstance* sobInstanceById(int32_t id) const;
    // Links without taking a reference: the maker's reference passes to the Script.
    void linkSobInstance(SobInstance* instance);
    void unlinkSobInstance(SobInstance* instance);
    void releaseAllSobInstances();
    // A new configured instance with a fresh id, neither linked nor recorded; null on failure.
    SobInstance* newSobInstanceFromPcs(int32_t sobDefId, const Uval* pcs, uint32_t launchTime);
    // Links a new instance (recording an add op when a list is given); 1 for a missing
    // definition, an id already linked, a launch time beyond the longest show, or a failed
    // customization, leaving the Script unchanged.
    Result addSobInstance(ScriptOpList* ops, int32_t id, SobInstance** out, int32_t sobDefId,
                          uint32_t launchTime, const Uval* pcs);
    // addSobInstance recorded as one undoable step.
    Result insertSobInstance(int32_t id, SobInstance** out, int32_t sobDefId, uint32_t launchTime,
                             const Uval* pcs);
    Result insertSobInstanceFromText(int32_t id, SobInstance** out, int32_t sobDefId,
                                     uint32_t launchTime, const wchar_t* pcsText);
    // Records a remove op when a list is given, unlinks, deselects and releases the instance.
    Result removeSobInstance(ScriptOpList* ops, SobInstance* instance);
    // Customizes the instance to the launch time and pcs, recording a modify op when a list is
    // given. When the pcs cannot be applied the item falls back to its definition's defaults at
    // that launch time and the customization's failure code is returned; 1 without any change
    // for a launch time beyond the longest show.
    Result customizeSobInstance(ScriptOpList* ops, SobInstance* instance, uint32_t launchTime,
                                const Uval* pcs, bool flag);
    // customizeSobInstance into a new op list pushed as one entry onto the target (null: the
    // ops are dropped). A failure code is handed on; what the fallback changed stays recorded.
    Result customizeSobInstanceInto(SobInstance* instance, uint32_t launchTime, const Uval* pcs,
                                    Uval** target, bool flag);

    // Launch steps.
    [[nodiscard]] uint32_t lastLaunchStep() const { return lastLaunchStep_; }
    [[nodiscard]] uint32_t endStepOfLastLaunch() const;
    [[nodiscard]] uint32_t earliestStepActiveAt(uint32_t step) const;
    [[nodiscard]] uint32_t earliestStepActiveWithMarginAt(uint32_t step) const;
    [[nodiscard]] uint32_t lastLaunchStep(int32_t filter) const;
    void updateLaunchStepBucket(uint32_t step);
    void recomputeLastLaunchStep();

    // Iteration: the step cursor and the filtered iteration over all steps.
    [[nodiscard]] uint32_t countSobInstancesAtStep(uint32_t step, int32_t filter) const;
    [[nodiscard]] SobInstance* firstFilteredAtStep(uint32_t step) const;
    void seekIterationStep(uint32_t step, int32_t filter);
    void advanceWithinStep();
    [[nodiscard]] SobInstance* iterationCursor() const { return iterationCursor_; }
    [[nodiscard]] uint32_t numIterationSteps(int32_t filter) const;
    void beginIteration(int32_t filter);
    void advanceIteration();
    [[nodiscard]] SobInstance* iterationItem() const;
    [[nodiscard]] bool passesFilter(const SobInstance& instance, int32_t filter,
                                    uint32_t step) const;
    [[nodiscard]] bool passesFieldChainFilter(const SobInstance& instance) const;
    [[nodiscard]] bool passesDeviceChainFilter(const SobInstance& instance) const;

    // Selection: selecting or deselecting one member of a family takes its parent and children.
    Result selectSobInstance(SobInstance* instance);
    Result selectSobInstanceById(int32_t id);
    Result deselectSobInstanceById(int32_t id);
    Result clearSelectionSet();
    [[nodiscard]] bool isSelectionSetEmpty() const { return selectionSet_ == nullptr; }
    void rewindSelectionSet();
    void nextInSelectionSet();
    [[nodiscard]] SobInstance* currentInSelectionSet() const;
    [[nodiscard]] bool isSobInstanceSelected(int32_t id) const;
    [[nodiscard]] int32_t singleSelectedSobInstanceId() const;
    [[nodiscard]] int32_t selectedSobInstanceIdAt(int32_t n) const;
    [[nodiscard]] Uval* selectedSobInstanceIds() const;

    // Groups: the sobDef id of the instance found from the bound down to step 0 (0, or a bound
    // at or beyond the buckets, searches every step); -1 when it is not there.
    [[nodiscard]] int32_t sobDefIdOfInstanceUpToStep(int32_t id, uint32_t bound) const;
    [[nodiscard]] bool isGroupSobInstance(int32_t id, uint32_t bound) const;

    // Config cache.
    [[nodiscard]] static int32_t configCacheKey(int32_t sobDefId, const Uval* variation);
    ConfigInterpreter* cachedConfigInterpreter(int32_t sobDefId, const Uval* variation) override;
    void cacheConfigInterpreter(int32_t sobDefId, const Uval* variation,
                                ConfigInterpreter* record) override;
    void clearConfigCache();

    // Script operations, undo and redo.
    static ScriptOpList* newScriptOpList();
    static void recordAddSobInstanceOp(ScriptOpList* ops, int32_t id);
    // The pcs is taken over.
    // The successor id is the instance that the item stood before (-1: none), so that undoing
    // brings it back to its place in its launch step.
    static void recordRemoveSobInstanceOp(ScriptOpList* ops, int32_t id, uint32_t launchTime,
                                          Uval* pcs, int32_t sobDefId, int32_t successorId);
    static void recordModifySobInstanceOp(ScriptOpList* ops, int32_t id, uint32_t launchTime,
                                          Uval* pcs, bool flag, int32_t successorId);
    // The ops become one entry at the head of the target (null: they are freed); the holder is
    // freed either way.
    void pushScriptOpList(ScriptOpList* ops, Uval** target);
    // One undoable step: pushed onto the undo list, and the redo list emptied.
    void recordScriptOp(ScriptOpList* ops);
    // Undoes the ops without recording anything and frees them with the holder.
    void rollBackScriptOpList(ScriptOpList* ops);
    // The newest n entries of the undo list become one; 1 when there are fewer than n, or n is 0.
    Result mergeNewestScriptOps(int32_t n);
    // Applies the inverse of each op, newest first, recording the inverses into the holder when
    // given; ops of items that no longer exist are skipped.
    void revertScriptOps(ScriptOpList* ops, const Uval* chain, bool select);
    // True when there was nothing to undo (redo).
    bool undoScriptOp();
    bool redoScriptOp();
    [[nodiscard]] const Uval* undoList() const { return undoList_; }
    [[nodiscard]] const Uval* redoList() const { return redoList_; }
    void clearUndoList();
    void clearRedoList();
    void clearUndoAndRedo();
    // Takes the redo list out, leaving the Script's empty, and puts such a list back in place of
    // whatever is there: a command that would empty the list by its records and may still be
    // undone whole keeps it so.
    [[nodiscard]] Uval* takeRedoList();
    void restoreRedoList(Uval* list);

    // Test fireworks of the kind (1 to 3), linked without being recorded.
    void addBuiltInTestFireworks(int32_t kind);

private:
    friend Result undoOrRedoScriptOp(Script& script, Uval** from, Uval** to, bool select);

    // The bucket array grown so that the step has a bucket.
    void growBucketsFor(uint32_t step);
    // Takes in how far the bucket of the step now reaches.
    void noteBucketReach(uint32_t step);
    void linkSobInstanceAt(SobInstance* instance, const LinkPlace& place);
    Result addSobInstanceAt(ScriptOpList* ops, int32_t id, SobInstance** out, int32_t sobDefId,
                            uint32_t launchTime, const Uval* pcs, const LinkPlace& place);
    Result customizeSobInstanceAt(ScriptOpList* ops, SobInstance* instance, uint32_t launchTime,
                                  const Uval* pcs, bool flag, const LinkPlace& place);
    // Takes the instance alone out of the selection, its family staying selected.
    void deselectAlone(SobInstance* instance);
    [[nodiscard]] int32_t sobDefIdInBuckets(int32_t id, uint32_t top) const;

    uint32_t magic_;
    int32_t scriptUpdateCount_ = 0;
    int32_t showChangeCount_ = 2;
    int32_t selectionSetUpdateCount_ = 0;
    uint32_t lastLaunchStep_ = 0;
    // No bucket reaches further than this beyond its step (endStepWithMargin less the step): a
    // bound, kept by every change of a bucket and exact again once all are emptied, so that the
    // scans for the earliest step still active at a step start no earlier than it allows.
    uint32_t bucketReach_ = 0;
    Pfd* sobDefs_ = nullptr;  // newest first, one reference each
    // Id to linked instance; the instances are owned through the buckets.
    std::unordered_map<int32_t, SobInstance*> idTable_;
    std::vector<LaunchStepBucket> buckets_;
    SobInstance* iterationCursor_ = nullptr;
    int32_t cursorFilter_ = ScriptFilterAll;
    uint32_t cursorStep_ = 0;
    Pfd* sobDefCursor_ = nullptr;
    Uval* selectionSet_ = nullptr;  // pointers (kind 9) to instances, newest first
    Uval* selectionCursor_ = nullptr;
    Uval* undoList_ = nullptr;
    Uval* redoList_ = nullptr;
    int32_t iterationFilter_ = ScriptFilterAll;
    uint32_t iterationStep_ = 0;
    uint32_t positionInStep_ = 0;
    uint32_t countAtStep_ = 0;
    uint32_t numSteps_ = 0;
    std::unique_ptr<IntHashTable> configCache_;
};

// Moves the newest entry of from, inverted, to the head of to; 1 when from is empty.
Result undoOrRedoScriptOp(Script& script, Uval** from, Uval** to, bool select);

// A new empty table of configured definitions.
std::unique_ptr<IntHashTable> NewConfigCache();

// A new Script holding the built-in definitions and the test fireworks of the kind.
Script* NewScript(int32_t kind);
// Clears the config cache and deletes the Script with all it owns; nothing for null.
void DeleteScript(Script* script);
