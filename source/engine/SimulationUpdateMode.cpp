// SimulationUpdateMode: the one engine-wide mode.
#include "engine/SimulationUpdateMode.h"

namespace {

int32_t simulationUpdateMode = SimulationUpdatePhysics;

}  // namespace

int32_t SimulationUpdateMode() {
    return simulationUpdateMode;
}

void SetSimulationUpdateMode(int32_t mode) {
    simulationUpdateMode = mode;
}
