// FireWindow: copy and paste, undo, the hidden and selection sets, the show counters and the sob
// instances of a show, by id and in order. Nearly everything is forwarded to the show's player
// or its Script.
#include "definitions/Pfd.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "engine/FireWindow.h"
#include "engine/ScriptFileItems.h"
#include "engine/ScriptPlayer.h"
#include "values/Uval.h"

namespace {

// Aggregation roles of a sob instance.
constexpr int32_t kRolePlainCake = 1;
constexpr int32_t kRoleOtherAggregate = 2;
constexpr int32_t kRoleMemberOfPlainCake = 3;
constexpr int32_t kRoleMemberOfOtherAggregate = 4;
constexpr int32_t kRoleSingle = 5;

// 0, or 1 when the instance is no aggregate.
int32_t AggregateRoleOf(const SobInstance& instance) {
    const int32_t sobDefId = instance.sobDefId();
    const wchar_t* chainInfo = instance.chainInfo();
    const bool hasChainInfo = chainInfo != nullptr && chainInfo[0] != 0;
    if (sobDefId == CakeSobDefId && !instance.isFieldChain() && !hasChainInfo) {
        return kRolePlainCake;
    }
    if (sobDefId == CakeSobDefId || sobDefId == GroupSobDefId) return kRoleOtherAggregate;
    return 0;
}

// The role, or 1 (failure) when the instance's parent is unknown or no aggregate.
Result AggregationRole(const Script& script, const SobInstance& instance, int32_t* out) {
    if (const int32_t role = AggregateRoleOf(instance); role != 0) {
        *out = role;
        return Ok;
    }
    if (instance.parentId() == -1) {
        *out = kRoleSingle;
        return Ok;
    }
    const SobInstance* parent = script.sobInstanceById(instance.parentId());
    const int32_t parentRole = parent != nullptr ? AggregateRoleOf(*parent) : 0;
    if (parentRole == 0) return 1;
    *out = parentRole == kRolePlainCake ? kRoleMemberOfPlainCake : kRoleMemberOfOtherAggregate;
    return Ok;
}

// One value read from the instance into the output; 1 without an instance or an output.
template <class Item, class Value, class Read>
Result ReadItem(Item* item, Value* out, Read read) {
    if (item == nullptr || out == nullptr) return 1;
    *out = read(*item);
    return Ok;
}

int32_t ChainCount(const Uval* chain) {
    return chain != nullptr ? chain->length() : 0;
}

}  // namespace

SobInstance* FireWindow::nextTopLevelOf(const Script& script, const SobInstance* after) {
    int32_t step = 0;
    SobInstance* candidate = nullptr;
    if (after != nullptr) {
        step = static_cast<int32_t>(after->launchStep());
        candidate = after->next();
    } else if (script.numBuckets() > 0) {
        candidate = script.bucket(0).first;
    }
    for (;;) {
        for (; candidate != nullptr; candidate = candidate->next()) {
            if (candidate->parentId() == -1) return candidate;
        }
        if (++step >= script.numBuckets()) return nullptr;
        candidate = script.bucket(step).first;
    }
}

SobInstance* FireWindow::sobInstanceOf(ShowId showId, SobInstanceId id) const {
    if (id == SobInstanceIdNull) return nullptr;
    return onShow(showId, static_cast<SobInstance*>(nullptr),
                  [id](ScriptPlayer& player) { return player.script()->sobInstanceById(id); });
}

SobInstance* FireWindow::iterationItemOf(ShowId showId) const {
    return onShow(showId, static_cast<SobInstance*>(nullptr),
                  [](ScriptPlayer& player) { return player.script()->iterationItem(); });
}

ScriptPlayer* FireWindow::cursorShow(const ShowCursor& cursor) const {
    ScriptPlayer* player = showRecordById(cursor.show);
    return player != nullptr && player->script()->scriptUpdateCount() == cursor.generation
               ? player
               : nullptr;
}

// Edits of the selection, each one undo record.

Result FireWindow::moveSelectionInTime(ShowId showId, int32_t shiftTu, uint32_t showEndTu,
                                       const Uval* cueMarkers, bool snap, bool align) {
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        return player.moveSelectionInTime(shiftTu, showEndTu, cueMarkers, snap, align);
    });
}

Result FireWindow::makeChain(ShowId showId, int32_t sobDefId, int32_t ignored,
                             const Uval* variationTemplate, uint32_t showEndTu,
                             const Uval* cueMarkers, bool alignCueGroups, bool fieldChain) {
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        return player.makeChain(sobDefId, ignored, variationTemplate, showEndTu, cueMarkers,
                                alignCueGroups, fieldChain);
    });
}

Result FireWindow::breakApartCakeOrChain(ShowId showId, int32_t aggregateSelector,
                                         uint32_t showEndTu, const Uval* cueMarkers,
                                         bool alignCueGroups) {
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        return player.breakApartCakeOrChain(aggregateSelector, showEndTu, cueMarkers,
                                            alignCueGroups);
    });
}

Result FireWindow::groupSelection(ShowId showId, const Uval* variationTemplate) {
    return onShow(showId, Result{1}, [variationTemplate](ScriptPlayer& player) {
        return player.groupSelectedRoots(variationTemplate);
    });
}

Result FireWindow::ungroupSelection(ShowId showId, uint32_t showEndTu, const Uval* cueMarkers,
                                    bool alignCueGroups) {
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        return player.ungroupSelectedGroups(showEndTu, cueMarkers, alignCueGroups);
    });
}

Result FireWindow::setVariationStringFromAggregateVariationString(ShowId showId, SobInstanceId id,
                                                                  int32_t ignored,
                                                                  const Uval* variation) {
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        return player.setVariationStringFromAggregateVariationString(id, ignored, variation);
    });
}

// Copy and paste.

Result FireWindow::copy(ShowId showId, const Uval* appData) {
    ScriptPlayer* player = showRecordById(showId);
    if (player == nullptr || player->selectionSetEmpty()) return 1;
    setCopyBuffer(player->writeScriptText(ScriptPlayer::WriteSelection),
                  player->collectSobInstancePcs(ScriptPlayer::WriteSelection),
                  appData != nullptr ? appData->newCopy() : nullptr);
    return Ok;
}

bool FireWindow::copyBufferHasItems(ShowId showId) {
    if (copyBufferScript_.chain == nullptr) return false;
    return onShow(showId, false, [this](ScriptPlayer& player) {
        return player.copyBufferHasItems(copyBufferScript_.chain);
    });
}

Result FireWindow::newCopyBufferItems(Uval** items) {
    if (items == nullptr) return 1;
    return newScriptFileItems(items, copyBufferScript_.chain, copyBufferAppData_.chain);
}

Result FireWindow::paste(ShowId showId, uint32_t timeLimitTu, const Uval* launchPositions,
                         const float* dropClientX, const int32_t* dropLaunchPosId,
                         const Uval* cueMarkers, bool attachOption, bool seedOption,
                         bool keepTimes) {
    if (copyBufferScript_.chain == nullptr) return 1;
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        return player.loadScript(copyBufferScript_.chain, copyBufferAppData_.chain,
                                 copyBufferDefinitions_.chain, ScriptPlayer::LoadModePaste,
                                 timeLimitTu, launchPositions, dropClientX, dropLaunchPosId,
                                 cueMarkers, attachOption, seedOption, keepTimes);
    });
}

// Variations and aggregates.

Result FireWindow::perInstanceState(ShowId showId, SobInstanceId id, wchar_t* buffer,
                                    int32_t capacity) {
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        return player.perInstanceState(id, buffer, capacity);
    });
}

Result FireWindow::variationStringTemplate(ShowId showId, SobInstanceId id, Uval** out) {
    if (out == nullptr) return 1;
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        return player.script()->variationParametersOfSobInstance(id, out);
    });
}

Result FireWindow::newFactoryAggregateVariationStringAndSobDefIdFromSelectedItems(
    ShowId showId, Uval** outVariation, int32_t* outSobDefId) {
    if (outVariation == nullptr || outSobDefId == nullptr) return 1;
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        return player.aggregateSelectedSobInstances(outVariation, outSobDefId);
    });
}

// Undo.

Result FireWindow::undo(ShowId showId) {
    return onShow(showId, Result{1}, [](ScriptPlayer& player) { return player.undo(); });
}

Result FireWindow::redo(ShowId showId) {
    return onShow(showId, Result{1}, [](ScriptPlayer& player) { return player.redo(); });
}

void FireWindow::clearUndoHistory() {
    for (const Show& show : shows_) show->script()->clearUndoAndRedo();
}

Result FireWindow::pushEmptyUndoRecord(ShowId showId) {
    return onShow(showId, Result{1}, [](ScriptPlayer& player) {
        player.pushEmptyUndoRecord();
        return Result{Ok};
    });
}

int32_t FireWindow::numUndoRecords(ShowId showId) {
    return onShow(showId, 0,
                  [](ScriptPlayer& player) { return ChainCount(player.script()->undoList()); });
}

int32_t FireWindow::numRedoRecords(ShowId showId) {
    return onShow(showId, 0,
                  [](ScriptPlayer& player) { return ChainCount(player.script()->redoList()); });
}

// The hidden set.

Result FireWindow::clearHiddenSet(ShowId showId) {
    return onShow(showId, Result{1}, [](ScriptPlayer& player) { return player.clearHiddenSet(); });
}

Result FireWindow::addToHiddenSet(ShowId showId, SobInstanceId id) {
    return onShow(showId, Result{1},
                  [id](ScriptPlayer& player) { return player.addToHiddenSet(id); });
}

bool FireWindow::passesHiddenSetFilter(ShowId showId, SobInstanceId id) {
    return onShow(showId, true,
                  [id](ScriptPlayer& player) { return player.passesHiddenSetFilter(id); });
}

bool FireWindow::inHiddenSetFilter(ShowId showId, SobInstanceId id) {
    return passesHiddenSetFilter(showId, id);
}

int32_t FireWindow::hiddenSetCount(ShowId showId) {
    return onShow(showId, 0, [](ScriptPlayer& player) { return player.hiddenSetCount(); });
}

int32_t FireWindow::numHiddenSobInstances(ShowId showId) {
    return onShow(showId, 0, [](ScriptPlayer& player) { return player.numHiddenSobInstances(); });
}

int32_t FireWindow::hiddenSetUpdateCount(ShowId showId) {
    return onShow(showId, 0, [](ScriptPlayer& player) { return player.hiddenSetChangeCount(); });
}

// The selection set.

bool FireWindow::sobInstanceSelected(ShowId showId, SobInstanceId id) {
    return onShow(showId, false, [id](ScriptPlayer& player) {
        return player.script()->isSobInstanceSelected(id);
    });
}

bool FireWindow::selectionSetEmpty(ShowId showId) {
    return onShow(showId, true, [](ScriptPlayer& player) { return player.selectionSetEmpty(); });
}

SobInstanceId FireWindow::singleNonAggregateSobInstanceIdInSelectionSet(ShowId showId) {
    return onShow(showId, SobInstanceIdNull, [](ScriptPlayer& player) {
        return player.script()->singleSelectedSobInstanceId();
    });
}

SobInstanceId FireWindow::selectionSetSobInstanceId(ShowId showId, int32_t index) {
    return onShow(showId, SobInstanceIdNull, [index](ScriptPlayer& player) {
        return player.script()->selectedSobInstanceIdAt(index);
    });
}

SobInstanceId FireWindow::singleNonAggregateOrCakeOrChainSobInstanceIdInSelectionSet(
    ShowId showId, int32_t* outCategory) {
    return onShow(showId, SobInstanceIdNull, [outCategory](ScriptPlayer& player) {
        int32_t category = 0;
        const SobInstanceId id = player.selectedAggregateId(&category);
        if (id != SobInstanceIdNull && outCategory != nullptr) *outCategory = category;
        return id;
    });
}

Result FireWindow::clearSelectionSet(ShowId showId) {
    return onShow(showId, Result{1}, [](ScriptPlayer& player) {
        player.clearSelection();
        return Result{Ok};
    });
}

Result FireWindow::addListToSelectionSet(ShowId showId, const Uval* ids, bool checkHidden,
                                         bool checkLaunchable) {
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        for (const Uval* element = ids; element != nullptr; element = element->cdr()) {
            if (!element->hasIntValue()) continue;
            player.selectSobInstance(element->intValue(), checkHidden, checkLaunchable);
        }
        return Result{Ok};
    });
}

int32_t FireWindow::selectionSetUpdateCount(ShowId showId) {
    return onShow(showId, 0,
                  [](ScriptPlayer& player) { return player.script()->selectionSetUpdateCount(); });
}

// Show counters.

Result FireWindow::markShowChanged(ShowId showId) {
    return onShow(showId, Result{1}, [](ScriptPlayer& player) {
        player.script()->incrementShowChangeCount();
        return Result{Ok};
    });
}

int32_t FireWindow::showChangeCount(ShowId showId) {
    return onShow(showId, 0,
                  [](ScriptPlayer& player) { return player.script()->showChangeCount(); });
}

int32_t FireWindow::scriptUpdateCount(ShowId showId) {
    return onShow(showId, 0,
                  [](ScriptPlayer& player) { return player.script()->scriptUpdateCount(); });
}

// Sob instances by id.

bool FireWindow::sobInstanceIsLaunched(ShowId showId, SobInstanceId id) {
    if (id == SobInstanceIdNull) return false;
    return onShow(showId, false, [id](ScriptPlayer& player) {
        return player.sobInstanceIsLaunched(id) != nullptr;
    });
}

Result FireWindow::sobInstancePrefireTu(ShowId showId, SobInstanceId id, Tu* out) {
    return ReadItem(sobInstanceOf(showId, id), out,
                    [](const SobInstance& read) { return read.prefireTu(); });
}

Result FireWindow::sobInstanceFromId(ShowId showId, SobInstanceId id, SobInstance** out) {
    return ReadItem(sobInstanceOf(showId, id), out, [](SobInstance& read) { return &read; });
}

Result FireWindow::sobInstanceLaunchTu(ShowId showId, SobInstanceId id, uint32_t* out) {
    return ReadItem(sobInstanceOf(showId, id), out,
                    [](const SobInstance& read) { return read.launchTime(); });
}

Result FireWindow::sobInstanceAggregationRole(ShowId showId, SobInstanceId id, int32_t* out) {
    const SobInstance* instance = sobInstanceOf(showId, id);
    if (instance == nullptr || out == nullptr) return 1;
    return AggregationRole(*showRecordById(showId)->script(), *instance, out);
}

SobInstanceId FireWindow::rootSobInstanceIdFromSobInstanceId(ShowId showId, SobInstanceId id) {
    const SobInstance* instance = sobInstanceOf(showId, id);
    if (instance == nullptr) return SobInstanceIdNull;
    return instance->parentId() != -1 ? instance->parentId() : instance->id();
}

Result FireWindow::perInstanceStateText(ShowId showId, SobInstanceId id, const wchar_t** out) {
    return ReadItem(sobInstanceOf(showId, id), out,
                    [](const SobInstance& read) { return read.editInfo(); });
}

// Top-level iteration.

Result FireWindow::beginTopLevelIteration(ShowId showId) {
    ScriptPlayer* player = showRecordById(showId);
    topLevelCursor_ = ShowCursor{};
    if (player == nullptr) return 1;
    topLevelCursor_.show = showId;
    topLevelCursor_.item = nextTopLevelOf(*player->script(), nullptr);
    topLevelCursor_.generation = player->script()->scriptUpdateCount();
    return Ok;
}

Result FireWindow::topLevelIterationItem(SobInstanceId* id, bool* selected) {
    if (id == nullptr || selected == nullptr || cursorShow(topLevelCursor_) == nullptr ||
        topLevelCursor_.item == nullptr) {
        return 1;
    }
    *id = topLevelCursor_.item->id();
    *selected = topLevelCursor_.item->isSelected();
    return Ok;
}

void FireWindow::nextTopLevelSobInstance() {
    const ScriptPlayer* player = cursorShow(topLevelCursor_);
    if (player == nullptr || topLevelCursor_.item == nullptr) return;
    topLevelCursor_.item = nextTopLevelOf(*player->script(), topLevelCursor_.item);
}

// The show's own iteration.

Result FireWindow::sobInstanceIteratorReset(ShowId showId, int32_t filter) {
    return onShow(showId, Result{1}, [filter](ScriptPlayer& player) {
        player.script()->beginIteration(filter);
        return Result{Ok};
    });
}

Result FireWindow::sobInstanceIteratorRefreshGenerationNumber(ShowId showId) {
    SobInstance* item = iterationItemOf(showId);
    if (item == nullptr) return 1;
    if (item->pfd() != nullptr) item->setShowChangeCount(item->pfd()->showChangeCount());
    return Ok;
}

Result FireWindow::sobInstanceIteratorLaunchPosId(ShowId showId, int32_t* out) {
    return ReadItem(iterationItemOf(showId), out,
                    [](const SobInstance& read) { return read.launchPosId(); });
}

Result FireWindow::sobInstanceIteratorGetSelected(ShowId showId, bool* out) {
    return ReadItem(iterationItemOf(showId), out,
                    [](const SobInstance& read) { return read.isSelected(); });
}

Result FireWindow::sobInstanceIteratorAggregationRole(ShowId showId, int32_t* out) {
    const SobInstance* item = iterationItemOf(showId);
    if (item == nullptr || out == nullptr) return 1;
    return AggregationRole(*showRecordById(showId)->script(), *item, out);
}

Result FireWindow::sobInstanceIteratorPerInstanceState(ShowId showId, const wchar_t** out) {
    return ReadItem(iterationItemOf(showId), out,
                    [](const SobInstance& read) { return read.editInfo(); });
}

Result FireWindow::sobInstanceIteratorCueMarkerId(ShowId showId, int32_t* out) {
    return ReadItem(iterationItemOf(showId), out,
                    [](const SobInstance& read) { return read.cueMarkerId(); });
}

Result FireWindow::sobInstanceIteratorCueMarkerIdAndParent(ShowId showId, int32_t* cueMarkerId,
                                                           SobInstanceId* parent) {
    const SobInstance* item = iterationItemOf(showId);
    if (item == nullptr || cueMarkerId == nullptr || parent == nullptr) return 1;
    *cueMarkerId = item->cueMarkerId();
    *parent = item->parentId();
    return Ok;
}

Result FireWindow::sobInstanceIteratorParentSobInstanceId(ShowId showId, SobInstanceId* out) {
    return ReadItem(iterationItemOf(showId), out,
                    [](const SobInstance& read) { return read.parentId(); });
}

Result FireWindow::sobInstanceIteratorCategoryInfo(ShowId showId, int32_t* category,
                                                   uint32_t* launchTu, SobInstanceId* parent,
                                                   bool* isFieldChain) {
    const SobInstance* item = iterationItemOf(showId);
    if (item == nullptr || category == nullptr || launchTu == nullptr || parent == nullptr ||
        isFieldChain == nullptr) {
        return 1;
    }
    *category = item->sobDefId();
    *launchTu = item->launchTime();
    *parent = item->parentId();
    *isFieldChain = item->isFieldChain();
    return Ok;
}

Result FireWindow::sobInstanceIteratorSummary(ShowId showId, int32_t* category, uint32_t* launchTu,
                                              SobInstanceId* parent, bool* isFieldChain,
                                              SobInstanceId* id, int32_t* cueMarkerId) {
    if (id == nullptr || cueMarkerId == nullptr ||
        sobInstanceIteratorCategoryInfo(showId, category, launchTu, parent, isFieldChain) != Ok) {
        return 1;
    }
    const SobInstance* item = iterationItemOf(showId);
    *id = item->id();
    *cueMarkerId = item->cueMarkerId();
    return Ok;
}

Result FireWindow::sobInstanceIteratorIdentity(ShowId showId, int32_t* category, bool* isFieldChain,
                                               SobInstanceId* id, int32_t* cueMarkerId) {
    const SobInstance* item = iterationItemOf(showId);
    if (item == nullptr || category == nullptr || isFieldChain == nullptr || id == nullptr ||
        cueMarkerId == nullptr) {
        return 1;
    }
    *category = item->sobDefId();
    *isFieldChain = item->isFieldChain();
    *id = item->id();
    *cueMarkerId = item->cueMarkerId();
    return Ok;
}

Result FireWindow::sobInstanceIteratorIdAndGenerationNumber(ShowId showId, SobInstanceId* id,
                                                            int32_t* generation) {
    const SobInstance* item = iterationItemOf(showId);
    if (item == nullptr || id == nullptr || generation == nullptr) return 1;
    *id = item->id();
    *generation = item->showChangeCount();
    return Ok;
}

Result FireWindow::sobInstanceIteratorSobInstanceId(ShowId showId, SobInstanceId* out) {
    return ReadItem(iterationItemOf(showId), out,
                    [](const SobInstance& read) { return read.id(); });
}

Result FireWindow::sobInstanceIteratorSobInstance(ShowId showId, SobInstance** out) {
    return ReadItem(iterationItemOf(showId), out, [](SobInstance& read) { return &read; });
}

void FireWindow::sobInstanceIteratorNext(ShowId showId) {
    if (ScriptPlayer* player = showRecordById(showId)) player->script()->advanceIteration();
}
