// Fuzz target of the show reader: the bytes are a show file, gzip-compressed or plain, opened in
// a show player that holds the built-in test definitions 0, 1 and 2 (as a copy buffer carries
// its definitions). What opens is written back as a show file, which must open again with as
// many items; then the same text is pasted into the opened show, dropped on a launch position:
// a paste that fails leaves the show as it was, one that succeeds is undone by one undo.
// Nothing may crash or leak: the live counts of cells, definitions and instances come back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "GlobalObjects.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/Pfd.h"
#include "definitions/Script.h"
#include "definitions/SharedSimulationDefinitions.h"
#include "definitions/SobInstance.h"
#include "engine/FakeSoundPlayerEnv.h"
#include "engine/ScriptPlayer.h"
#include "engine/ShowFile.h"
#include "engine/SoundPlayer.h"
#include "platform/DummyPixelWindow.h"
#include "platform/Files.h"
#include "values/Log.h"
#include "values/Uval.h"
#include "values/UvalReader.h"

namespace {

// Launch positions 7 and 8 of the show that a paste is dropped on.
constexpr wchar_t kLaunchPositions[] =
    L"((#(-20.0 0.0 0.0) 7 left) (#(20.0 0.0 -30.0) 8 right) (#(0.0 0.0 0.0) 9 left))";

// One instance of each definition the run gives.
constexpr wchar_t kWarmUpShow[] =
    L"(script (launches (0 (sobInstance (sobDef 0) (randomSeed 1)) (sobInstance (sobDef 1) "
    L"(randomSeed 2)) (sobInstance (sobDef 2) (randomSeed 3)) (sobInstance (sobDef 42) "
    L"(randomSeed 4)) (sobInstance (sobDef 44) (randomSeed 5)))))";

struct Globals {
    FakeSoundPlayerEnv sound;
    ScriptPlayer* player = nullptr;
    Uval* definitions = nullptr;
    Uval* launchPositions = nullptr;
    Globals() {
        ConstructGlobalObjects(nullptr);
        // Every reset of the player logs its tear-down; at thousands of runs a second those
        // lines would only slow the run and bury libFuzzer's own.
        SetLogConsole(false);
        // No player of the run opens an audio device: music names find fake sources.
        SetDefaultSoundPlayerEnv(&sound);
        player = newScriptPlayer(&TheDummyPixelWindow(), 64, 64, 0, Stepper::kVirtualClock,
                                 EmptyScriptKind, false, false, 100.0f, 0);
        definitions = NewTreeFromWcs(L"()");
        for (const wchar_t* text :
             {BuiltInFireworkDef0Text(), BuiltInFireworkDef1Text(), BuiltInFireworkDef2Text()}) {
            Uval* tree = NewTreeFromWcs(text);
            Uval* entry = new Uval(Uval::initList(new Uval(Uval::initList(tree))));
            entry->listValue()->setNext(new Uval(Uval::initInt(1)));
            entry->setNext(definitions);
            definitions = entry;
        }
        launchPositions = NewTreeFromWcs(kLaunchPositions);
        // Whatever a first load builds and keeps for the process (interned names, the
        // evaluator's tables) is built before any count is compared.
        Uval* warmUp = NewTreeFromWcs(kWarmUpShow);
        open(warmUp);
        FreeUval(&warmUp);
        reset();
    }
    // Lets go of the shell and trail definitions only the factories hold.
    static void releaseUnusedDefinitions() {
        ShellDefFactory::instance()->releaseUnused();
        TrailDefFactory::instance()->releaseUnused();
    }
    void reset() const {
        player->reset();
        releaseUnusedDefinitions();
    }
    Result open(const Uval* tree) const {
        return player->loadScript(tree, nullptr, definitions, ScriptPlayer::LoadModeOpen,
                                  ScriptPlayer::OpenTimeLimitTu, launchPositions, nullptr, nullptr,
                                  nullptr, false, false, false);
    }
};

int32_t ItemCount(const ScriptPlayer& player) {
    const Script& script = *player.script();
    uint32_t count = 0;
    for (uint32_t step = 0; step <= script.lastLaunchStep(); ++step) {
        count += script.countSobInstancesAtStep(step, ScriptFilterAll);
    }
    return static_cast<int32_t>(count);
}

// What the opened show writes must open again with every item.
void CheckRoundTrip(const Globals& globals) {
    const int32_t items = ItemCount(*globals.player);
    Uval* text = globals.player->writeScriptText(ScriptPlayer::WriteWholeShow);
    char* bytes = nullptr;
    int32_t size = 0;
    if (NewShowFileBytes(&bytes, &size, text) != Ok) std::abort();
    FreeUval(&text);
    Uval* tree = nullptr;
    if (NewShowTreeFromBytes(&tree, bytes, size) != Ok) std::abort();
    FreeCharBuffer(&bytes);
    if (globals.open(tree) != Ok || ItemCount(*globals.player) != items) std::abort();
    FreeUval(&tree);
}

// A paste changes nothing when it fails and is undone whole by one undo when it succeeds.
void CheckPaste(const Globals& globals, const Uval* tree) {
    ScriptPlayer& player = *globals.player;
    const int32_t items = ItemCount(player);
    const float dropX = 40.0f;
    const int32_t dropOn = 8;
    const Result pasted =
        player.loadScript(tree, globals.launchPositions, globals.definitions,
                          ScriptPlayer::LoadModePaste, ScriptPlayer::OpenTimeLimitTu,
                          globals.launchPositions, &dropX, &dropOn, nullptr, false, false, false);
    if (pasted == Ok) player.script()->undoScriptOp();
    if (ItemCount(player) != items) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Globals globals;
    if (size > (1u << 20)) return 0;
    const int32_t cells = Uval::numUvals();
    const int32_t instances = SobInstance::liveCount();
    const int32_t pfds = Pfd::liveCount();
    Uval* tree = nullptr;
    // Bytes that are no show text never reach the player, which then needs no reset.
    if (NewShowTreeFromBytes(&tree, reinterpret_cast<const char*>(data),
                             static_cast<int32_t>(size)) == Ok) {
        if (globals.open(tree) == Ok) CheckRoundTrip(globals);
        CheckPaste(globals, tree);
        FreeUval(&tree);
        // Even a failed paste may leave configurations in the show's cache: the next run starts
        // from a player afresh.
        globals.player->reset();
    }
    // The factories keep the definitions they made for the process; those an input made anew
    // are let go, and then nothing may be left.
    const auto backAsBefore = [&] {
        return Uval::numUvals() == cells && SobInstance::liveCount() == instances &&
               Pfd::liveCount() == pfds;
    };
    if (!backAsBefore()) {
        Globals::releaseUnusedDefinitions();
        if (!backAsBefore()) std::abort();
    }
    return 0;
}
