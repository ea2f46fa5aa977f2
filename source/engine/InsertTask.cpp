// Inserting a firework at each placement once its definitions have arrived.
#include "engine/InsertTask.h"

#include <list>

#include "engine/FireWindowApi.h"
#include "values/Uval.h"

namespace {

// Where an entry of the placements puts the firework: its own position when its number is not
// 0; any other entry, malformed ones included, takes the default.
Vec3 PlacementPosition(const Uval& entry, const Vec3& fallback) {
    // An entry is a list whose first cell holds the position and whose next cell holds the number.
    // For (#(1 2 3) 1) the result is (1, 2, 3); for (#(1 2 3) 0), or with the number missing, it
    // is the fallback.
    const Uval* position = entry.listValue();
    if (position == nullptr || !position->isTriple() || position->cdr() == nullptr ||
        position->cdr()->intValue() == 0) {
        return fallback;
    }
    return position->vec3Value();
}

// A null chain stays null, which the callers treat as an empty list. A non-null result belongs to
// the caller.
Uval* CopyOrNull(const Uval* chain) {
    return chain != nullptr ? chain->newCopy() : nullptr;
}

}  // namespace

InsertTask::InsertTask(TaskManager* manager, ZebServiceApi* zebService, FireWindowApi* owner,
                       int32_t serviceKey, bool deleteWhenFinished, int32_t zebRequest,
                       Uval* cachedAnswer, const InsertSettings& settings, Uval* variation)
    : TaskApi(manager, zebService, owner, serviceKey, deleteWhenFinished, zebRequest, cachedAnswer),
      settings_(settings),
      placements_(CopyOrNull(settings.placements)),
      name_(settings.name != nullptr ? settings.name : L""),
      variation_(variation) {
    // The copied settings still hold the caller's pointers. They are cleared so that nothing here
    // reads them after the constructor returns; placements_ and name_ hold the task's own copies.
    settings_.placements = nullptr;
    settings_.name = nullptr;
}

Result InsertTask::insertResults(Uval** placements, int32_t* launchPosId, bool* isFieldChain,
                                 bool* alignCueGroup, int32_t* cueMarkerId,
                                 int32_t* cueMarkerTimeTu) const {
    // The caller receives a copy of its own, so a later setInsertOptions cannot free a list it
    // still holds.
    if (placements != nullptr) *placements = CopyOrNull(placements_.chain);
    if (launchPosId != nullptr) *launchPosId = settings_.launchPosId;
    if (isFieldChain != nullptr) *isFieldChain = settings_.isFieldChain;
    if (alignCueGroup != nullptr) *alignCueGroup = settings_.alignCueGroup;
    if (cueMarkerId != nullptr) *cueMarkerId = settings_.cueMarkerId;
    if (cueMarkerTimeTu != nullptr) *cueMarkerTimeTu = settings_.cueMarkerTimeTu;
    return Ok;
}

Result InsertTask::setInsertOptions(const Uval* placements, int32_t launchPosId, bool isFieldChain,
                                    bool alignCueGroup, int32_t cueMarkerId,
                                    int32_t cueMarkerTimeTu) {
    // The old list is freed before the new one is copied, so the argument must not point into the
    // task's own list. Passing back a list from insertResults is fine, since that is a copy. A
    // null list makes perform insert once at the launch position.
    FreeUval(&placements_.chain);
    placements_.chain = CopyOrNull(placements);
    settings_.launchPosId = launchPosId;
    settings_.isFieldChain = isFieldChain;
    settings_.alignCueGroup = alignCueGroup;
    settings_.cueMarkerId = cueMarkerId;
    settings_.cueMarkerTimeTu = cueMarkerTimeTu;
    return Ok;
}

Result InsertTask::insertAt(const Vec3& position, const Uval* definition, int32_t version,
                            const Uval* extraDefinitions) {
    // The engine takes the three trees when it inserts; otherwise they are freed here.
    UvalOwner pcs(CopyOrNull(definition));
    // perform calls this once for each placement with the same trees, so each insert needs its own
    // copies while the task keeps its variation for the next one.
    UvalOwner variation(CopyOrNull(variation_.chain));
    UvalOwner extras(CopyOrNull(extraDefinitions));
    const InsertSettings& s = settings_;
    const Result result = owner()->insertSobInstance(
        s.showId, pcs.chain, s.sobDefId, version, 0, variation.chain, s.launchPosId, s.cueMarkerId,
        s.isFieldChain, extras.chain, &position, s.aimHeight, s.timeIsEffectTime, s.showSteps,
        s.randomSeed, s.keepSeedLowBits, s.alignCueGroup, s.cueMarkerTimeTu, s.launchTu, s.tilt,
        name_.c_str());
    if (result != Ok) return result;
    // Ownership is given up only after success. Releasing before the check above would leak the
    // copies on failure, and not releasing here would free trees the engine now holds.
    pcs.release();
    variation.release();
    extras.release();
    return Ok;
}

void InsertTask::perform(Uval* answer) {
    // The definition and extras below point into the answer, so it has to live until the last
    // insert. This owner also frees it on the early return.
    const UvalOwner owned(answer);
    if (owner() == nullptr) return;
    // What the delivered entries are: none is used for the default firework; all are the
    // components' definitions of a cake or chain; else the first, ((definition) version), is the
    // firework's own and the rest further definitions.
    const Uval* entries = answer->cdr();
    const Uval* definition = nullptr;
    int32_t version = 1;
    const Uval* extras = nullptr;
    if (settings_.sobDefId == CakeSobDefId) {
        extras = entries;
    } else if (settings_.sobDefId != DefaultFireworkSobDefId && entries != nullptr) {
        // With the entries ((d) 7) e1 e2, the definition is d, the version 7 and the extras e1 e2.
        // A first entry without a version gives 0, while the initial 1 stays for a cake, the
        // default firework or an answer without entries.
        const Uval* tree = entries->listValue();
        definition = tree != nullptr ? tree->listValue() : nullptr;
        version = tree != nullptr && tree->cdr() != nullptr ? tree->cdr()->intValue() : 0;
        extras = entries->cdr();
    }

    // A single nil entry stands in for an empty list, so the loop runs once and PlacementPosition
    // falls back to launchPosition.
    const Uval single = Uval::initNil();
    const Uval* placements = placements_.chain != nullptr ? placements_.chain : &single;
    int32_t inserted = 0;
    std::list<UvalOwner> selections;
    for (const Uval* entry = placements; entry != nullptr; entry = entry->cdr()) {
        const Vec3 position = PlacementPosition(*entry, settings_.launchPosition);
        // The first failure ends the loop but keeps the earlier inserts. If the third of three
        // placements fails, two stay, are selected and are merged into one undo step, and no
        // message is set.
        if (insertAt(position, definition, version, extras) != Ok) break;
        ++inserted;
        // The selection is read right after each insert and added back after the loop, so the
        // items of earlier inserts end up selected even if a later insert changed the selection.
        selections.emplace_back(owner()->getSelectionSet(settings_.showId));
    }
    for (const UvalOwner& selection : selections) {
        for (const Uval* id = selection.chain; id != nullptr; id = id->cdr()) {
            owner()->addToSelectionSet(settings_.showId, id->intValue(), false, false);
        }
    }
    if (inserted > 0) {
        // The count must be that of the successful inserts, not of the placements, or undo records
        // from before this task could be merged in.
        owner()->combineTopUndoRecords(settings_.showId, inserted);
        return;
    }
    setMessage(L"{ErrorInsertingFirework} Error inserting firework.\n");
}
