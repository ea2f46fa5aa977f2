// BenchmarkShows: the shows the player benchmarks play, as the Script of a show player: shells of
// the built-in test definitions launched evenly over the launch steps across 120 metres, each
// with a seed of its own, and every second one a fountain (whose sparks are shells too) when
// asked. The Simulator benchmark launches the same shells straight into a Simulator.
#pragma once

#include <cstdint>
#include <string>

#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "engine/ScriptPlayer.h"
#include "platform/DummyPixelWindow.h"

struct BenchmarkShow {
    int32_t shells = 0;
    int32_t launchSteps = 0;
    bool fountains = false;

    [[nodiscard]] int32_t launchStep(int32_t shell) const { return shell * launchSteps / shells; }
};

// A paused player of the view, without a timeline below it, on the virtual clock, holding the
// show; shell i is the instance of id i + 1.
inline ScriptPlayer* NewBenchmarkShowPlayer(const BenchmarkShow& show, int32_t viewWidth,
                                            int32_t viewHeight) {
    ScriptPlayer* player =
        newScriptPlayer(&TheDummyPixelWindow(), viewWidth, viewHeight, 0, Stepper::kVirtualClock,
                        EmptyScriptKind, false, false, 100.0f, 0);
    Script& script = *player->script();
    script.addSobDefFromText(BuiltInFireworkDef0Text(), 0);
    script.addSobDefFromText(BuiltInFireworkDef1Text(), 0);
    for (int32_t shell = 0; shell < show.shells; ++shell) {
        const float x = -60.0f + 120.0f * static_cast<float>(shell) / show.shells;
        const std::wstring pcs = L"(sobInstance (randomSeed " + std::to_wstring(shell * 1097 + 9) +
                                 L") (:launchPosition #(" + std::to_wstring(x) + L" 0.0 0.0)))";
        script.insertSobInstanceFromText(shell + 1, nullptr, show.fountains && shell % 2 ? 1 : 0,
                                         static_cast<uint32_t>(show.launchStep(shell) * StepTu),
                                         pcs.c_str());
    }
    return player;
}
