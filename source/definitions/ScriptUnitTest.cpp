// ScriptUnitTest checks which step still burns at a given step, counts per step, moving items
// between steps by customization and stepping through one step's items, on the five test
// fireworks of definition 0 (launch steps 16, 32, 48, 64 and 80). ScriptSelectionSetUnitTest
// selects and deselects by id, with the codes of unknown ids and repeated calls.
#include "definitions/ScriptUnitTest.h"

#include "definitions/Pfd.h"
#include "definitions/Script.h"
#include "definitions/SharedSimulationDefinitions.h"
#include "definitions/SobInstance.h"
#include "definitions/UniqueId.h"
#include "simulation/SelfTestPassFlag.h"
#include "simulation/ShellDef.h"
#include "simulation/TrailDef.h"
#include "values/Uval.h"
#include "values/UvalReader.h"

namespace {

// The instance moved to the launch time with its own pcs, or with the given one.
void MoveTo(Script& script, SobInstance* instance, uint32_t launchTime, const Uval* pcs) {
    // A search that found nothing is left to the caller's checks, and the move is skipped.
    if (instance == nullptr) return;
    if (pcs != nullptr) {
        script.customizeSobInstanceInto(instance, launchTime, pcs, nullptr, false);
        return;
    }
    // pcs() hands over a tree that has to be freed here, after the move has read it.
    Uval* own = instance->pcs();
    script.customizeSobInstanceInto(instance, launchTime, own, nullptr, false);
    FreeUval(&own);
}

uint32_t CountAt(const Script& script, uint32_t step) {
    return script.countSobInstancesAtStep(step, ScriptFilterAll);
}

// Moves the script's own iteration cursor, which CheckCursor then advances.
SobInstance* CursorAt(Script& script, uint32_t step) {
    script.seekIterationStep(step, ScriptFilterAll);
    return script.iterationCursor();
}

void CheckActiveSteps(SelfTestPassFlag& flag, const Script& script) {
    // Nothing has launched by step 15, so it answers itself. The firework of step 16 burns for 47
    // steps, until 63, so 21 and 53 both reach back to it. By 1365 all five are out, even with the
    // margin.
    flag.check(script.earliestStepActiveAt(15) == 15);
    flag.check(script.earliestStepActiveAt(21) == 16);
    flag.check(script.earliestStepActiveAt(53) == 16);
    flag.check(script.earliestStepActiveAt(1365) == 1365);
    flag.check(script.earliestStepActiveWithMarginAt(1365) == 1365);
    flag.check(script.earliestStepActiveWithMarginAt(17) == 16);
}

// Launch times are 90 to a step, so 5760 is step 64, 138240 is step 1536 and 161280 is step 1792.
// The moves leave two items at step 64, which CheckCursor relies on.
void CheckMoves(SelfTestPassFlag& flag, Script& script, const Uval& notAPcs) {
    flag.check(CountAt(script, 80) == 1);
    SobInstance* a = CursorAt(script, 80);
    flag.check(a != nullptr);
    MoveTo(script, a, 5760, nullptr);
    flag.check(CountAt(script, 48) == 1);
    SobInstance* b = CursorAt(script, 48);
    MoveTo(script, b, 5760, nullptr);
    flag.check(CountAt(script, 48) == 0);
    // The firework that was there from the start, plus a from step 80 and b from step 48.
    flag.check(CountAt(script, 64) == 3);
    MoveTo(script, a, 138240, nullptr);
    flag.check(CountAt(script, 64) == 2 && CountAt(script, 1536) == 1);
    // No sobInstance list: the item falls back to its definition's defaults and still moves.
    MoveTo(script, a, 161280, &notAPcs);
    flag.check(CountAt(script, 1792) == 1);
    flag.check(CursorAt(script, 80) == nullptr && CountAt(script, 80) == 0);
}

void CheckCursor(SelfTestPassFlag& flag, Script& script) {
    flag.check(CountAt(script, 64) == 2);
    flag.check(CursorAt(script, 64) != nullptr);
    // With two items in the step, the first advance reaches the second item and the next one runs
    // off the end. It does not go on to the items of later steps.
    script.advanceWithinStep();
    flag.check(script.iterationCursor() != nullptr);
    script.advanceWithinStep();
    flag.check(script.iterationCursor() == nullptr);
    flag.check(CursorAt(script, 1000000) == nullptr);
}

}  // namespace

int32_t ScriptUnitTest() {
    SelfTestPassFlag flag;
    // A bare integer, used as a pcs that is not a list.
    const Uval one = Uval::initInt(1);
    // Shared definitions left from earlier work would distort the counts, so they are released
    // before the counts are taken and again before they are compared.
    ReleaseSharedSimulationDefinitions();
    const int32_t trailDefs = TrailDef::liveCount();
    const int32_t shellDefs = ShellDef::liveCount();
    const int32_t instances = SobInstance::liveCount();
    const int32_t pfds = Pfd::liveCount();
    const int32_t cells = Uval::numLiveNodes();
    // The five fireworks come with this script; nothing is inserted before the checks.
    Script* script = NewScript(1);
    // The active steps are checked first, because the moves change which steps hold fireworks.
    CheckActiveSteps(flag, *script);
    CheckMoves(flag, *script, one);
    CheckCursor(flag, *script);
    DeleteScript(script);
    ReleaseSharedSimulationDefinitions();
    flag.check(Uval::numLiveNodes() == cells);
    flag.check(SobInstance::liveCount() == instances);
    flag.check(Pfd::liveCount() == pfds);
    flag.check(ShellDef::liveCount() == shellDefs);
    flag.check(TrailDef::liveCount() == trailDefs);
    return flag.result();
}

namespace {

constexpr wchar_t kMinimalDefinition[] =
    L"(fireworkDef 0 (numLaunches 1) (numShellDefs 1)                                    "
    L"(launch 0 (shellDef 0))                                   (shellDef 0))";
constexpr wchar_t kMinimalPcs[] = L"(fireworkInstance (fireworkDef 0)))";

// Each step of the selection test; the first one that fails ends it.
Result SelectionSteps(Script& script, const Uval* definition, const Uval* pcs) {
    // An id that finds no instance counts as not selected.
    if (script.isSobInstanceSelected(-1)) return 1;
    if (script.addSobDef(definition, 1) != Ok) return 1;
    SobInstance* instance = nullptr;
    const int32_t n = NextUniqueId();
    if (script.insertSobInstance(n, &instance, 0, 0, pcs) != Ok || instance == nullptr) return 1;
    if (script.sobInstanceById(n) != instance) return 1;
    if (script.isSobInstanceSelected(n) || script.selectSobInstanceById(n) != Ok) return 1;
    // Selecting an item that is already selected gives 1 and leaves it selected.
    if (!script.isSobInstanceSelected(n) || script.selectSobInstanceById(n) != 1) return 1;
    if (script.deselectSobInstanceById(-1) != 1 || script.deselectSobInstanceById(n) != Ok) {
        return 1;
    }
    // The item is already out of the selection, so deselecting it now gives 1, the same code as
    // for the unknown id.
    if (script.deselectSobInstanceById(-1) != 1 || script.deselectSobInstanceById(n) != 1) {
        return 1;
    }
    if (script.selectSobInstanceById(n) != Ok) return 1;
    // Clearing must also reset the flag in each instance, or n would still report itself selected.
    script.clearSelectionSet();
    if (script.isSobInstanceSelected(n) || script.selectSobInstanceById(-1) != 1) return 1;
    const int32_t m = NextUniqueId();
    if (script.insertSobInstance(m, nullptr, 0, 0, pcs) != Ok) return 1;
    // With only m selected, deselecting n must fail even though the set is not empty.
    if (script.selectSobInstanceById(m) != Ok || script.deselectSobInstanceById(n) != 1) return 1;
    if (script.selectSobInstanceById(n) != Ok || script.deselectSobInstanceById(m) != Ok) return 1;
    // Succeeds only if n stayed selected when m was taken out, so this result also decides the
    // whole test.
    return script.deselectSobInstanceById(n);
}

}  // namespace

int32_t ScriptSelectionSetUnitTest() {
    const int32_t cells = Uval::numUvals();
    const int32_t instances = SobInstance::liveCount();
    const int32_t pfds = Pfd::liveCount();
    Script* script = NewScript(4);
    Uval* definition = NewTreeFromWcs(kMinimalDefinition);
    Uval* pcs = NewTreeFromWcs(kMinimalPcs);
    const Result steps = SelectionSteps(*script, definition, pcs);
    // Everything is released before the result is looked at, so a failed step leaves nothing
    // behind either.
    DeleteScript(script);
    FreeUval(&definition);
    FreeUval(&pcs);
    if (steps != Ok) return 1;
    if (Uval::numUvals() != cells || SobInstance::liveCount() != instances ||
        Pfd::liveCount() != pfds) {
        return 1;
    }
    return Ok;
}
