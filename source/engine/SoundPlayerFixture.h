// SoundPlayerFixture: a SoundPlayer on a FakeSoundPlayerEnv, and the ways the tests call it.
#pragma once

#include <cstdint>
#include <cwchar>

#include "CppUnitLite/TestHarness.h"
#include "engine/FakeSoundPlayerEnv.h"
#include "engine/SoundPlayer.h"
#include "values/SymbolTable.h"

struct SoundPlayerFixture : public TestFixture {
    FakeSoundPlayerEnv env;
    SoundPlayer* soundPlayer = nullptr;

    void setUp() override { soundPlayer = new SoundPlayer(false, nullptr, &env); }
    void tearDown() override { deleteSoundPlayer(soundPlayer); }

    void music(const wchar_t* name) { soundPlayer->setMusic(internSymbol(name)); }
    // Full volume, no pitch or pan, recycling allowed, and step 0, which the spacing of repeated
    // triggers leaves alone.
    void effect(const wchar_t* name) {
        soundPlayer->playEffect(internSymbol(name), 1.0f, 0.0f, 0.0f, true, 0);
    }
    void numberedEffect(int32_t number) {
        wchar_t name[255];
        std::swprintf(name, sizeof name / sizeof name[0], L"squeakywheel%d.mp3", number);
        effect(name);
    }
};
