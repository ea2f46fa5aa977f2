// The simulation that sob instances use.
#include "definitions/SobSimulationApi.h"

namespace {
SobSimulationApi* installedSimulation = nullptr;
}

SobSimulationApi* SobSimulation() {
    return installedSimulation;
}

// Stores the pointer without deleting either simulation, so a caller can keep the returned one and
// reinstall it later.
SobSimulationApi* InstallSobSimulation(SobSimulationApi* simulation) {
    SobSimulationApi* previous = installedSimulation;
    installedSimulation = simulation;
    return previous;
}
