// ScriptPlayer: the selection, kept by the Script, with the hidden set applied and the repaint.
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "engine/ScriptPlayer.h"
#include "values/IntHashTable.h"
#include "values/Uval.h"

// Changes to the selection go through the Script, and a repaint is requested only after it answers
// Ok, so a refused change draws nothing new. Selecting and removing first apply the checks the
// caller asked for and return 1 before the Script is touched. The aggregate query reads the same
// set by moving the Script's selection cursor.
Result ScriptPlayer::selectSobInstance(int32_t id, bool checkHidden, bool checkLaunchable) {
    if (checkHidden && !passesHiddenSetFilter(id)) return 1;
    if (checkLaunchable && !passesLaunchFilter(id)) return 1;
    const Result result = script_->selectSobInstanceById(id);
    if (result == Ok) invalidateUnlessHibernating();
    return result;
}

Result ScriptPlayer::removeFromSelectionSet(int32_t id, bool checkHidden, bool checkLaunchable) {
    Uval hidden;
    // One lookup serves both flags: an id found in the hidden set is refused when either is true.
    if ((checkHidden || checkLaunchable) && hiddenSet_->get(id, &hidden) == Ok) return 1;
    const Result result = script_->deselectSobInstanceById(id);
    if (result == Ok) invalidateUnlessHibernating();
    return result;
}

Result ScriptPlayer::clearSelection() {
    const Result result = script_->clearSelectionSet();
    if (result == Ok) invalidateUnlessHibernating();
    return result;
}

bool ScriptPlayer::selectionSetEmpty() const {
    return script_->isSelectionSetEmpty();
}

// Answers with an id only if the selection has exactly one root (parent id -1) and that root is a
// group or cake. A cake with id 7 selected with its children gives 7; adding any second root gives
// -1. category is written only on success.
int32_t ScriptPlayer::selectedAggregateId(int32_t* category) const {
    if (script_->isSelectionSetEmpty()) return -1;
    const SobInstance* root = nullptr;
    bool sawRoot = false;
    for (script_->rewindSelectionSet();
         const SobInstance* instance = script_->currentInSelectionSet();
         script_->nextInSelectionSet()) {
        // The built-in test definition never belongs to an aggregate.
        if (instance->sobDefId() == UncachedSobDefId) return -1;
        if (instance->parentId() != -1) continue;
        if (sawRoot) return -1;
        sawRoot = true;
        const int32_t sobDefId = instance->sobDefId();
        if (sobDefId == GroupSobDefId || sobDefId == CakeSobDefId) root = instance;
    }
    if (root == nullptr) return -1;
    if (category != nullptr) *category = root->sobDefId();
    return root->id();
}
