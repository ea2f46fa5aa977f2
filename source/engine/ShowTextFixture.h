// ShowTextFixture: what the tests of reading and writing show texts share: a paused test player
// on the fake audio whose tear-down checks that nothing of a show outlives it, the built-in test
// definitions 0, 1 and 2 as the definition list that comes with a text, and loading, listing and
// printing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/Pfd.h"
#include "definitions/Script.h"
#include "definitions/ShowModelTestHelpers.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalOwner.h"
#include "engine/FakeSoundPlayerEnv.h"
#include "engine/ScriptPlayerFixture.h"
#include "engine/SoundPlayer.h"
#include "values/Uval.h"
#include "values/UvalReader.h"
#include "values/UvalText.h"

// ((definition tree) version) entries of the definition texts, in their order.
inline Uval* NewDefinitionList(const std::vector<const wchar_t*>& texts, int32_t version) {
    Uval* list = nullptr;
    for (auto text = texts.rbegin(); text != texts.rend(); ++text) {
        Uval* tree = new Uval(Uval::initList(NewTreeFromWcs(*text)));
        tree->setNext(new Uval(Uval::initInt(version)));
        Uval* entry = new Uval(Uval::initList(tree));
        entry->setNext(list);
        list = entry;
    }
    return list;
}

// One value printed alone, "none" for null.
inline SimpleString PrintedValue(const Uval* value) {
    return value != nullptr ? SimpleString(AsciiFromWcs(internedWcsFromUval(*value)).c_str())
                            : SimpleString("none");
}

// The instances of the Script in launch order, as the writer meets them.
inline std::vector<SobInstance*> InstancesInOrder(Script& script) {
    std::vector<SobInstance*> instances;
    for (script.beginIteration(ScriptFilterAll); SobInstance* instance = script.iterationItem();
         script.advanceIteration()) {
        instances.push_back(instance);
    }
    return instances;
}

struct ShowTextFixture : ScriptPlayerLaunchingFixture {
    // The players' music comes from the fake audio, which opens every mp3 name.
    FakeSoundPlayerEnv sound;
    UvalOwner definitions;
    int32_t pfds = 0;

    void setUp() override {
        ScriptPlayerLaunchingFixture::setUp();
        SetDefaultSoundPlayerEnv(&sound);
        pfds = Pfd::liveCount();
        player = NewPausedTestScriptPlayer(EmptyScriptKind);
        definitions.chain = NewDefinitionList(
            {BuiltInFireworkDef0Text(), BuiltInFireworkDef1Text(), BuiltInFireworkDef2Text()}, 1);
    }
    void tearDown() override {
        FreeUval(&definitions.chain);
        ScriptPlayerLaunchingFixture::tearDown();
        SetDefaultSoundPlayerEnv(nullptr);
        CHECK_EQUAL(pfds, Pfd::liveCount());
    }

    // Opens the text with the definitions in a show whose launch positions are the list's.
    Result open(const wchar_t* text, const wchar_t* launchPositions = nullptr,
                uint32_t timeLimit = ScriptPlayer::OpenTimeLimitTu) {
        const UvalOwner tree(NewTreeFromWcs(text));
        const UvalOwner positions(launchPositions != nullptr ? NewTreeFromWcs(launchPositions)
                                                             : nullptr);
        return player->loadScript(tree.chain, nullptr, definitions.chain,
                                  ScriptPlayer::LoadModeOpen, timeLimit, positions.chain, nullptr,
                                  nullptr, nullptr, false, false, false);
    }
    // Opens the tree, as a written text, with the definitions and no launch positions.
    Result openTree(const Uval* tree) {
        return player->loadScript(tree, nullptr, definitions.chain, ScriptPlayer::LoadModeOpen,
                                  ScriptPlayer::OpenTimeLimitTu, nullptr, nullptr, nullptr, nullptr,
                                  false, false, false);
    }
    // Pastes the copy text at the play-head.
    Result paste(const Uval* tree, bool keepSeedLowBits = false, bool keepTimes = false) {
        return player->loadScript(tree, nullptr, definitions.chain, ScriptPlayer::LoadModePaste,
                                  ScriptPlayer::OpenTimeLimitTu, nullptr, nullptr, nullptr, nullptr,
                                  false, keepSeedLowBits, keepTimes);
    }
    [[nodiscard]] std::vector<SobInstance*> instances() const {
        return InstancesInOrder(*player->script());
    }
    [[nodiscard]] int32_t instanceCount() const { return static_cast<int32_t>(instances().size()); }
    // The text the player writes of the whole show, printed on one line.
    [[nodiscard]] SimpleString written() const {
        return PrintedAndFreed(player->writeScriptText(ScriptPlayer::WriteWholeShow));
    }
    [[nodiscard]] int32_t undoRecords() const { return Uval::length(player->script()->undoList()); }
};
