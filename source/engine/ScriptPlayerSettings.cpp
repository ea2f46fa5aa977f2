// ScriptPlayer: deleting the selected fireworks and changing the settings each instance keeps
// in its pcs: its links to a launch position and a cue marker, the field-chain flag, the chain
// and edit info texts (whose single characters the page uses as marks) and its customizations.
// Each command is one undo record.
#include <cstdint>
#include <cwchar>

#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalOwner.h"
#include "engine/ScriptPlayer.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"

namespace {

// Edits here follow one pattern: open an op list, build a changed pcs for each affected instance,
// hand it to the Script with the launch time unchanged, then commit. The first failure passes the
// whole list to rollBackEdit, so a command is applied entirely or not at all. Deletion differs in
// removing instances and optionally retiming the cue groups they belonged to. The mark commands
// share one routine that adds or removes a character in the edit info.
bool HoldsCharacter(const SobInstance& instance, wchar_t character) {
    const wchar_t* text = instance.editInfo();
    return text != nullptr && std::wcschr(text, character) != nullptr;
}

}  // namespace

Result ScriptPlayer::deleteSelectedFireworks(uint32_t showEnd, const Uval* cueMarkers, bool align) {
    if (script_->isSelectionSetEmpty()) return 1;
    ScriptOpList* ops = Script::newScriptOpList();
    UvalOwner noted;
    // The cue marker id is read before the removal, while the instance is still part of the
    // script. The noted markers are then what the retiming works from once every selected instance
    // is gone.
    for (SobInstance* instance : selectedInstances()) {
        noteListedCueMarker(&noted.chain, cueMarkers, instance->cueMarkerId());
        if (script_->removeSobInstance(ops, instance) != Ok) return rollBackEdit(ops);
    }
    if (align && retimeCueGroups(ops, noted.chain, showEnd, true) != Ok) return rollBackEdit(ops);
    commitEdit(ops);
    return Ok;
}

Result ScriptPlayer::resetSelectedSobInstanceSettings() {
    if (script_->isSelectionSetEmpty()) return 1;
    ScriptOpList* ops = Script::newScriptOpList();
    for (SobInstance* instance : selectedInstances()) {
        // The child list and parent id are carried over so that a group or cake keeps its
        // structure; the remaining settings go back to zero, false or empty.
        const UvalOwner pcs(instance->pcsWithAll(instance->childIdList(), instance->parentId(), 0,
                                                 0, false, L"", L"", nullptr, 0));
        if (script_->customizeSobInstance(ops, instance, instance->launchTime(), pcs.chain,
                                          false) != Ok) {
            return rollBackEdit(ops);
        }
    }
    commitEdit(ops);
    return Ok;
}

Result ScriptPlayer::clearIsFieldChain(int32_t id) {
    ScriptOpList* ops = Script::newScriptOpList();
    int32_t cleared = 0;
    for (SobInstance* instance : filteredInstances(ScriptFilterAll)) {
        // Matches the instance itself and its direct children only, so clearing id 5 also changes
        // those whose parent id is 5, but not their own children.
        if (instance->id() != id && instance->parentId() != id) continue;
        const UvalOwner pcs(instance->pcsWithIsFieldChain(false));
        if (script_->customizeSobInstance(ops, instance, instance->launchTime(), pcs.chain,
                                          false) != Ok) {
            return rollBackEdit(ops);
        }
        ++cleared;
    }
    // An unknown id matches nothing, and rolling back the empty list keeps it from becoming an
    // undo record.
    if (cleared == 0) return rollBackEdit(ops);
    commitEdit(ops);
    return Ok;
}

Result ScriptPlayer::setPerInstanceState(int32_t id, const wchar_t* text) {
    SobInstance* instance = script_->sobInstanceById(id);
    if (instance == nullptr) return 1;
    ScriptOpList* ops = Script::newScriptOpList();
    // Replaces the whole edit info text; null is taken as empty and so clears it.
    const UvalOwner pcs(instance->pcsWithEditInfo(canonicalWcs(text != nullptr ? text : L"")));
    if (script_->customizeSobInstance(ops, instance, instance->launchTime(), pcs.chain, false) !=
        Ok) {
        return rollBackEdit(ops);
    }
    commitEdit(ops);
    return Ok;
}

Result ScriptPlayer::changeStateCharacter(wchar_t character, bool add, bool all) {
    // A mark is one UTF-16 unit; the terminator is none, as every text would seem to hold it.
    if (character == 0 || static_cast<uint32_t>(character) > 0xFFFF) return 1;
    ScriptOpList* ops = Script::newScriptOpList();
    // Every instance is looked at, and the ones changed become the selection.
    if (all) clearSelection();
    int32_t changedCount = 0;
    for (SobInstance* instance : filteredInstances(ScriptFilterAll)) {
        // Skips instances already in the wanted state: adding 'A' to "AB" compares true with true,
        // and removing 'A' from "B" compares false with false. Only real changes are therefore
        // counted and recorded.
        if (HoldsCharacter(*instance, character) == add) continue;
        if (!all && !instance->isSelected()) continue;
        // Missing edit info is treated as empty, so a first mark can be added to it.
        const wchar_t* text = instance->editInfo() != nullptr ? instance->editInfo() : L"";
        const wchar_t* changedText = add ? internWcsWithCharAdded(text, character)
                                         : internWcsWithCharRemoved(text, character);
        const UvalOwner pcs(instance->pcsWithEditInfo(changedText));
        if (script_->customizeSobInstance(ops, instance, instance->launchTime(), pcs.chain,
                                          false) != Ok) {
            return rollBackEdit(ops);
        }
        ++changedCount;
        // Both checks are off, so a changed instance is selected even if it is in the hidden set.
        if (all) selectSobInstance(instance->id(), false, false);
    }
    // With no instance changed there is nothing to undo, so the list is dropped instead of
    // committed.
    if (changedCount == 0) return rollBackEdit(ops);
    commitEdit(ops);
    return Ok;
}

Result ScriptPlayer::addStateCharacter(wchar_t character, bool all) {
    return changeStateCharacter(character, true, all);
}

Result ScriptPlayer::removeStateCharacter(wchar_t character, bool all) {
    return changeStateCharacter(character, false, all);
}

Result ScriptPlayer::iconPreferences(int32_t sobDefId, const wchar_t* variationText,
                                     int32_t* outDelaySteps, float* outPixelsPerMeter) const {
    return script_->iconPreferences(sobDefId, variationText, outDelaySteps, outPixelsPerMeter);
}
