// SharedSimulationDefinitions: lets go of the shell and trail definitions that the simulation
// shares between instances and keeps after their last user, so that the self-tests and the unit
// tests can compare live counts whatever ran before them.
#pragma once

#include "simulation/ShellDef.h"
#include "simulation/ShellDefFactory.h"
#include "simulation/TrailDefFactory.h"

// Shared definitions that earlier tests left in the factories go before anything is counted.
inline void ReleaseSharedSimulationDefinitions() {
    ReleaseDefaultShellDefs();
    if (ShellDefFactory::instance() != nullptr) ShellDefFactory::instance()->releaseUnused();
    if (TrailDefFactory::instance() != nullptr) TrailDefFactory::instance()->releaseUnused();
}
