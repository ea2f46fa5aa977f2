// ScriptPlayer: the undoable edit transaction that every edit command follows, undo and redo,
// and the two edit steps most commands share: giving an instance a new variation, and having the
// members of an aggregate take up what their parent changed.
#include <memory>
#include <optional>
#include <vector>

#include "definitions/ConfigInterpreter.h"
#include "definitions/Pfd.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalChainBuilder.h"
#include "definitions/UvalOwner.h"
#include "engine/ScriptPlayer.h"
#include "simulation/ShellDefParams.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

// Carries an edit from a list of operations to one undo record. A command opens a ScriptOpList,
// lets the Script apply each step while noting it there, then either commits the list or rolls it
// back, so a failure part way leaves the show as it was. The steps shared between commands only
// append to the caller's list and return a Result; closing the list stays with the command. Undo
// and redo work on the recorded lists and raise the same change count as a commit.
struct ConfigInterpreterDeleter {
    void operator()(ConfigInterpreter* record) const { DeleteConfigInterpreter(record); }
};

// What the definition's first launch does with a variation: whether it configured, whether it
// has a launch, that launch's velocity and, for a device that stands still, its first gerb's
// speed.
struct FirstLaunch {
    bool configured = false;
    bool hasLaunch = false;
    Vec3 velocity;
    std::optional<float> gerbSpeed;
};

// Configures the definition from a pcs holding nothing but the variation, so the launch found is
// the default one, free of any aiming or other customization of an instance. The variation is
// copied because the chain built here is owned here, while the caller keeps its own.
FirstLaunch FirstLaunchWith(const Pfd& pfd, const Uval* variation) {
    UvalChainBuilder pcs;
    pcs.appendValue(Uval::initSymbol(symSobInstance));
    pcs.appendList(symVariation, variation != nullptr ? variation->newCopy() : nullptr);
    const UvalOwner owned(pcs.chain());
    const std::unique_ptr<ConfigInterpreter, ConfigInterpreterDeleter> record(
        NewConfigInterpreter(0));
    FirstLaunch first;
    if (record->Configure(pfd.tree(), owned.chain, nullptr) != Ok) return first;
    first.configured = true;
    if (record->numLaunches() == 0) return first;
    first.hasLaunch = true;
    LaunchParams launch;
    record->launch(&launch, 0);
    first.velocity = launch.velocity;
    // Only a launch with zero velocity goes on to the gerbs, and the shell index is checked
    // against both ends of its range before it is used.
    if (!launch.velocity.equals(Vec3{}) || launch.shellDef < 0 ||
        static_cast<uint32_t>(launch.shellDef) >= record->numShellDefs()) {
        return first;
    }
    ShellDefParams block;
    record->shellDefParameters(&block, static_cast<uint32_t>(launch.shellDef));
    if (block.numGerbs > 0) first.gerbSpeed = block.gerbs[0].speed;
    return first;
}

}  // namespace

void ScriptPlayer::recordEdit(ScriptOpList* ops) {
    script_->recordScriptOp(ops);
    // The page learns from the change count that the show is no longer as saved.
    script_->incrementShowChangeCount();
}

void ScriptPlayer::commitEdit(ScriptOpList* ops) {
    recordEdit(ops);
    changed();
}

// The result is always 1, so a failing command can end with "return rollBackEdit(ops)".
Result ScriptPlayer::rollBackEdit(ScriptOpList* ops) {
    script_->rollBackScriptOpList(ops);
    return 1;
}

// Walks the Script's own iteration state to its end before returning, so callers can edit the
// instances without depending on that cursor.
std::vector<SobInstance*> ScriptPlayer::filteredInstances(int32_t filter) const {
    std::vector<SobInstance*> instances;
    for (script_->beginIteration(filter); SobInstance* instance = script_->iterationItem();
         script_->advanceIteration()) {
        instances.push_back(instance);
    }
    return instances;
}

std::vector<SobInstance*> ScriptPlayer::selectedInstances() const {
    std::vector<SobInstance*> instances;
    for (script_->rewindSelectionSet(); SobInstance* instance = script_->currentInSelectionSet();
         script_->nextInSelectionSet()) {
        instances.push_back(instance);
    }
    return instances;
}

// undoScriptOp answers true when there was nothing to undo, hence the inverted result. Even then
// changed() runs, but the change count stays.
Result ScriptPlayer::undo() {
    const bool nothing = script_->undoScriptOp();
    if (!nothing) script_->incrementShowChangeCount();
    changed();
    return nothing ? 1 : Ok;
}

Result ScriptPlayer::redo() {
    const bool nothing = script_->redoScriptOp();
    if (!nothing) script_->incrementShowChangeCount();
    changed();
    return nothing ? 1 : Ok;
}

Result ScriptPlayer::setSobInstanceVariation(ScriptOpList* ops, SobInstance* instance,
                                             const Uval* variation) {
    if (instance == nullptr || instance->pfd() == nullptr) return 1;
    const FirstLaunch before = FirstLaunchWith(*instance->pfd(), instance->variation());
    const FirstLaunch after = FirstLaunchWith(*instance->pfd(), variation);
    const bool both = before.configured && after.configured;
    std::optional<float> speed;
    // The vectors are compared but only the length is handed on: a default going from another
    // velocity to (0, 10, 0) passes 10, and a launch aimed along (3, 4, 0) becomes (6, 8, 0).
    if (both && after.hasLaunch && !after.velocity.equals(before.velocity)) {
        speed = after.velocity.length();
    }
    std::optional<float> gerbSpeed;
    if (both && before.gerbSpeed && after.gerbSpeed && *before.gerbSpeed != *after.gerbSpeed) {
        gerbSpeed = after.gerbSpeed;
    }
    const UvalOwner pcs(instance->pcsWithLaunchSpeed(variation, speed ? &*speed : nullptr,
                                                     gerbSpeed ? &*gerbSpeed : nullptr));
    return script_->customizeSobInstance(ops, instance, instance->launchTime(), pcs.chain, false);
}

// Customizes each direct child again with its own pcs and launch time. It stops at the first
// failure with earlier children already in the list, so the caller must roll back.
Result ScriptPlayer::recustomizeChildren(ScriptOpList* ops, int32_t parentId) {
    for (SobInstance* instance : filteredInstances(ScriptFilterAll)) {
        if (instance->parentId() != parentId) continue;
        const UvalOwner pcs(instance->pcs());
        const Result result =
            script_->customizeSobInstance(ops, instance, instance->launchTime(), pcs.chain, false);
        if (result != Ok) return result;
    }
    return Ok;
}

Result ScriptPlayer::recustomizeChildrenOfParents(ScriptOpList* ops, const Uval* parentIds) {
    for (const Uval* id = parentIds; id != nullptr; id = id->cdr()) {
        const Result result = recustomizeChildren(ops, id->intValue());
        if (result != Ok) return result;
    }
    return Ok;
}

Result ScriptPlayer::setVariationStringFromAggregateVariationString(
    int32_t id, [[maybe_unused]] int32_t ignored, const Uval* variation) {
    SobInstance* instance = script_->sobInstanceById(id);
    if (instance == nullptr) return 1;
    ScriptOpList* ops = Script::newScriptOpList();
    if (setSobInstanceVariation(ops, instance, variation) != Ok) return rollBackEdit(ops);
    commitEdit(ops);
    return Ok;
}
