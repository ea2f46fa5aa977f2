// SimulationUpdateMode: the engine-wide simulation update mode that the application sets: 1
// while the user is neither dragging nor editing, when a show step moves the physics; 2 during
// such interactive states, when steps only launch and count down what is in flight, so that a
// drag stays quick however full the sky is.
#pragma once

#include <cstdint>

inline constexpr int32_t SimulationUpdatePhysics = 1;
inline constexpr int32_t SimulationUpdateInteractive = 2;

// SimulationUpdatePhysics until the application sets another mode.
int32_t SimulationUpdateMode();
void SetSimulationUpdateMode(int32_t mode);
