// The Pob self-test: references, list release and live counts of pfds, sob instances and pobs,
// and a launched Pob living its instance's duration plus six steps while the simulator steps.
// The shells fly in a simulator with the running system's shell defs; the last two steps hold
// their instance in a Script.
#include "definitions/PobUnitTest.h"

#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/Pfd.h"
#include "definitions/Pob.h"
#include "definitions/Script.h"
#include "definitions/SharedSimulationDefinitions.h"
#include "definitions/ShellDefSobSimulation.h"
#include "definitions/SobInstance.h"
#include "definitions/UniqueId.h"
#include "maths/Common.h"
#include "simulation/SelfTestPassFlag.h"
#include "simulation/Shell.h"
#include "simulation/ShellDef.h"
#include "simulation/Simulator.h"
#include "values/Uval.h"

namespace {

constexpr uint32_t kLaunchTime = 1440;  // 16 steps
constexpr wchar_t kMinimalDefinition[] = L"(fireworkDef 0)";
constexpr wchar_t kP131[] =
    L"(fireworkInstance (fireworkDef 0) (randomSeed 131) (:launchPosition #(-20.0 0.0 0.0)))";
constexpr wchar_t kP131OfDefinition99[] =
    L"(fireworkInstance (fireworkDef 99) (randomSeed 131) (:launchPosition #(-20.0 0.0 0.0)))";
// The loop must run past the round in which the Pob leaves its list, so this has to exceed the
// duration of built-in definition 0 plus six.
constexpr int32_t kRounds = 500;

// A 16 x 16 view at 4 : 3 of a scene 365.76 m high above a band of 94 pixels, awake.
Simulator* NewTestSimulator() {
    return NewSimulator(16, 16, 4, 3, 2, false, 365.76f, 94);
}

// The member initializers read the live counts at the moment a Snapshot is constructed, so where
// it is declared fixes the baseline. The checks compare later counts with it as offsets, such as
// pfds + 1.
struct Snapshot {
    int32_t instances = SobInstance::liveCount();
    int32_t pfds = Pfd::liveCount();
    int32_t cells = Uval::numLiveNodes();
};

// Builds the list b -> a and takes it apart from the front. Each step is judged by the link it
// leaves behind and by the live count, which tells an unlinked record from a destroyed one.
void CheckPfdList(SelfTestPassFlag& checks, const Snapshot& at) {
    Pfd* a = NewPfdFromText(kMinimalDefinition, 0, nullptr, nullptr);
    Pfd* b = NewPfdFromText(kMinimalDefinition, 0, a, nullptr);
    checks.check(a != nullptr && b != nullptr);
    if (a == nullptr || b == nullptr) return;
    Pfd* list = b;
    // The second reference keeps b alive through releaseAndNext, so the unlinking (list is a,
    // still two more pfds than at the start) is seen apart from the destruction at the release
    // below.
    b->addRef();
    Pfd** returned = b->releaseAndNext(&list);
    checks.check(list == a && Pfd::liveCount() == at.pfds + 2);
    b->release();
    checks.check(Pfd::liveCount() == at.pfds + 1 && returned == &list);
    // This is a's only reference: the link becomes null, and both the pfds and the value cells
    // must be back at the baseline.
    returned = a->releaseAndNext(&list);
    checks.check(returned == &list && list == nullptr);
    checks.check(Pfd::liveCount() == at.pfds && Uval::numLiveNodes() == at.cells);
}

// Shows that an instance keeps its definition alive: a must outlast its own release while s1 or s2
// exists, and must go once neither they nor the test hold it.
void CheckSobInstances(SelfTestPassFlag& checks, const Snapshot& at) {
    Pfd* a = NewPfdFromText(BuiltInFireworkDef0Text(), 0, nullptr, nullptr);
    Pfd* b = NewPfdFromText(BuiltInFireworkDef0Text(), 0, a, nullptr);
    checks.check(a != nullptr && b != nullptr);
    if (a == nullptr || b == nullptr) return;
    SobInstance* s1 = a->newSobInstanceFromTextWithNewId(kP131, kLaunchTime, nullptr);
    checks.check(s1 != nullptr && s1->randomSeed() == 131 &&
                 SobInstance::liveCount() == at.instances + 1);
    SobInstance* s2 = a->newSobInstanceFromTextWithNewId(nullptr, kLaunchTime, s1);
    checks.check(s2 != nullptr && SobInstance::liveCount() == at.instances + 2);
    // Both creation references go here. Nothing was made from b, so it is destroyed, while a lives
    // on through s1 and s2; that leaves one pfd above the baseline.
    a->release();
    b->release();
    checks.check(Pfd::liveCount() == at.pfds + 1);
    if (s1 == nullptr || s2 == nullptr) return;
    // s1 is the tail of the list s2 -> s1. With this extra reference it survives both list
    // releases below, so one instance is still counted after the list has been emptied.
    s1->addRef();
    SobInstance* list = s2;
    s2->releaseAndNext(&list);
    list->releaseAndNext(&list);
    checks.check(SobInstance::liveCount() == at.instances + 1);
    // The last release of s1 also drops its reference on a. Without this one a would be destroyed
    // there, and the call on it below would use a dead object.
    a->addRef();
    s1->release();
    checks.check(SobInstance::liveCount() == at.instances && Pfd::liveCount() == at.pfds + 1);
    // The text names definition 99 but a is definition 0, so no instance may come back, and the
    // counts checked after a's release show that the refused attempt left nothing behind.
    checks.check(a->newSobInstanceFromTextWithNewId(kP131OfDefinition99, kLaunchTime, nullptr) ==
                 nullptr);
    a->release();
    checks.check(SobInstance::liveCount() == at.instances && Pfd::liveCount() == at.pfds &&
                 Uval::numLiveNodes() == at.cells);
}

// Follows the chain of ownership: a Pob holds its instance and an instance holds its definition.
// Releasing the outer handles first shows which of these references keeps what alive.
void CheckPobs(SelfTestPassFlag& checks, const Snapshot& at) {
    const int32_t pobs = Pob::liveCount();
    Simulator* simulator = NewTestSimulator();
    Pfd* a = NewPfdFromText(BuiltInFireworkDef0Text(), 0, nullptr, nullptr);
    SobInstance* s1 =
        a != nullptr ? a->newSobInstanceFromTextWithNewId(kP131, kLaunchTime, nullptr) : nullptr;
    SobInstance* s2 =
        a != nullptr ? a->newSobInstanceFromTextWithNewId(kP131, kLaunchTime, nullptr) : nullptr;
    checks.check(s1 != nullptr && s2 != nullptr);
    if (s1 != nullptr && s2 != nullptr) {
        Pob* b1 = s1->newPob(simulator, 0, nullptr, nullptr);
        Pob* b2 = s2->newPob(simulator, 0, nullptr, b1);
        a->release();
        // Cleared so that the release after the block, meant for the case where an instance could
        // not be made, does not drop a second time a reference already given up.
        a = nullptr;
        // A Pob gives its next pointer only by value, so the link is taken into a local, changed
        // by releaseAndNext and written back with setNext. Without the write-back b2 would still
        // point at the destroyed b1.
        Pob* link = b2->next();
        b1->releaseAndNext(&link);
        b2->setNext(link);
        // b1 has already given up its reference on s1, so this release is the last one and s1
        // goes. s2 remains and keeps the definition, hence one instance and one pfd above the
        // baseline.
        s1->release();
        checks.check(Pfd::liveCount() == at.pfds + 1 &&
                     SobInstance::liveCount() == at.instances + 1);
        b2->addRef();
        // The loop ignores the returned link and counts the same head down until its steps run
        // out, when countDown puts b2's null next into the list. The reference added above keeps
        // b2 countable until its own release.
        Pob* list = b2;
        while (list != nullptr) list->countDown(&list);
        checks.check(Pob::liveCount() == pobs + 1);
        b2->release();
        checks.check(Pob::liveCount() == pobs);
        s2->release();
    }
    if (a != nullptr) a->release();
    checks.check(Pfd::liveCount() == at.pfds && SobInstance::liveCount() == at.instances &&
                 Uval::numLiveNodes() == at.cells);
    delete simulator;
}

// A Script of kind 4 with built-in definition 0, and one instance of it inserted at the launch
// time with a fresh id; null when either fails (the Script is deleted then).
Script* NewScriptWithInstance(SobInstance** instance) {
    Script* script = NewScript(4);
    if (script == nullptr) return nullptr;
    if (script->addSobDefFromText(BuiltInFireworkDef0Text(), 0) != Ok) {
        DeleteScript(script);
        return nullptr;
    }
    const int32_t id = NextUniqueId();
    // The outcome of the insertion is read only through the lookup by id that follows. If it fails
    // the Script is still returned, with a null instance, so callers test both pointers and still
    // delete the Script.
    script->insertSobInstanceFromText(id, nullptr, 0, kLaunchTime, kP131);
    *instance = script->sobInstanceById(id);
    return script;
}

// The instance is never released here because the Script owns it: deleting the Script alone must
// bring the pfd, instance and cell counts back.
void CheckScriptPath(SelfTestPassFlag& checks, const Snapshot& at) {
    const int32_t cells = Uval::numLiveNodes();
    const int32_t pobs = Pob::liveCount();
    Simulator* simulator = NewTestSimulator();
    SobInstance* instance = nullptr;
    Script* script = NewScriptWithInstance(&instance);
    checks.check(script != nullptr && instance != nullptr);
    DeleteScript(script);
    delete simulator;
    checks.check(Pfd::liveCount() == at.pfds && SobInstance::liveCount() == at.instances &&
                 Pob::liveCount() == pobs && Uval::numLiveNodes() == cells);
}

// Flies one shell while the Pob counts down, and checks that the Pob and the simulator let go of
// that shell independently of each other.
void CheckPobInFlight(SelfTestPassFlag& checks, const Snapshot& at) {
    const int32_t cells = Uval::numLiveNodes();
    const int32_t pobs = Pob::liveCount();
    const int32_t shells = Shell::liveCount();
    Simulator* simulator = NewTestSimulator();
    SobInstance* instance = nullptr;
    Script* script = NewScriptWithInstance(&instance);
    checks.check(script != nullptr && instance != nullptr);
    if (instance != nullptr) {
        Pob* b = instance->newPob(simulator, 0, nullptr, nullptr);
        // The list's reference goes when the countdown ends. This one keeps b readable for the
        // checks after the loop.
        b->addRef();
        const int32_t duration = instance->maxVisibleSteps();
        checks.check(b->magic() == ShowModelMagic && Shell::liveCount() == shells + 1);
        checks.check(duration >= 10 && duration <= 500 && b->numShells() == 1);
        checks.check(b->remainingSteps() == duration + 6);
        Pob* list = b;
        // The countdown that finds no step left takes the Pob off the list: the round after
        // its last visible step and the six that follow.
        int32_t leftInRound = -1;
        // With 10 visible steps, for example, the Pob starts at 16: rounds 0 to 15 each take one
        // step off, and round 16 finds none left and unlinks it, so leftInRound is 16, which is
        // duration + 6.
        for (int32_t round = 0; round < kRounds; ++round) {
            for (Pob** link = &list; *link != nullptr;) link = (*link)->countDown(link);
            // Only the first empty round is recorded. If the Pob never left, the value stays -1
            // and the comparison below fails.
            if (list == nullptr && leftInRound < 0) leftInRound = round;
            simulator->step(round);
        }
        checks.check(list == nullptr && b->magic() == ShowModelMagic);
        checks.check(leftInRound == duration + 6);
        // The simulator has dropped the burnt-out shell by now, yet it still counts as live
        // because the Pob holds a reference. Releasing b must free both.
        checks.check(Shell::liveCount() == shells + 1 && b->numShells() == 1);
        checks.check(simulator->shellCount() == 0);
        b->release();
        checks.check(Shell::liveCount() == shells && Pob::liveCount() == pobs);
    }
    DeleteScript(script);
    ReleaseSharedSimulationDefinitions();
    delete simulator;
    checks.check(Pfd::liveCount() == at.pfds && SobInstance::liveCount() == at.instances &&
                 Pob::liveCount() == pobs && Uval::numLiveNodes() == cells);
}

}  // namespace

int32_t PobUnitTest() {
    SelfTestPassFlag checks;
    ShellDefSobSimulation simulation;
    // The installed pointer refers to a local object, so the previous simulation has to be put
    // back before this function returns.
    SobSimulationApi* previous = InstallSobSimulation(&simulation);
    // The baseline and the final counts are both taken right after this call, so shared
    // definitions loaded before or during the checks do not show up as a difference.
    ReleaseSharedSimulationDefinitions();
    const Snapshot at;
    const int32_t shellDefs = ShellDef::liveCount();
    const int32_t pobs = Pob::liveCount();
    CheckPfdList(checks, at);
    CheckSobInstances(checks, at);
    CheckPobs(checks, at);
    CheckScriptPath(checks, at);
    CheckPobInFlight(checks, at);
    ReleaseSharedSimulationDefinitions();
    checks.check(Pfd::liveCount() == at.pfds && SobInstance::liveCount() == at.instances &&
                 Pob::liveCount() == pobs && Uval::numLiveNodes() == at.cells);
    checks.check(ShellDef::liveCount() == shellDefs);
    InstallSobSimulation(previous);
    return checks.result();
}
