// SoundPlayerFixture: a SoundPlayer on a FakeSoundPlayerEnv, and the ways the tests call it; and
// the scope in which players made without an environment (a show player's) take a fake one.
#pragma once

#include <cstdint>
#include <cwchar>

#include "CppUnitLite/TestHarness.h"
#include "engine/FakeSoundPlayerEnv.h"
#include "engine/SoundPlayer.h"
#include "values/SymbolTable.h"

// While it lives, every SoundPlayer made without an environment takes the given one. Players
// made in the scope must be gone before it ends.
class DefaultSoundPlayerEnvScope {
public:
    explicit DefaultSoundPlayerEnvScope(SoundPlayerEnv& env) { SetDefaultSoundPlayerEnv(&env); }
    DefaultSoundPlayerEnvScope(const DefaultSoundPlayerEnvScope&) = delete;
    DefaultSoundPlayerEnvScope& operator=(const DefaultSoundPlayerEnvScope&) = delete;
    ~DefaultSoundPlayerEnvScope() { SetDefaultSoundPlayerEnv(nullptr); }
};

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
