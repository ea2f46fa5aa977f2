// ScriptPlayer: launching the sob instances of a step into the Simulator.
#include "definitions/Pob.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "engine/ScriptPlayer.h"
#include "simulation/Simulator.h"

void ScriptPlayer::launchSobInstancesAtStep(uint32_t step) {
    const uint32_t count = script_->countSobInstancesAtStep(step, ScriptFilterAll);
    script_->seekIterationStep(step, ScriptFilterAll);
    for (uint32_t i = 0; i < count; ++i) {
        SobInstance* instance = script_->iterationCursor();
        if (instance == nullptr) break;
        // The instances of a step launch in the Script's order, so their Pobs stand in the list
        // the other way round.
        if (passesLaunchFilter(instance->id())) {
            pobs_ = instance->newPob(simulator_.get(), step, this, pobs_);
        }
        script_->advanceWithinStep();
    }
}

Pob* ScriptPlayer::sobInstanceIsLaunched(int32_t id) const {
    for (Pob* pob = pobs_; pob != nullptr; pob = pob->next()) {
        if (pob->sobInstance()->id() == id) return pob;
    }
    return nullptr;
}
