// GtkKeys: the desktop's key symbols as the virtual keys the stand-alone window translates.
#pragma once

#include <cstdint>

// The virtual key of a GDK key symbol and whether it counts as an extended key (the separate
// arrow and editing keys, the right control key); false for keys the system does not use.
bool VirtualKeyFromGdkKeyval(uint32_t keyval, int32_t* virtualKey, bool* extended);

// The left or right form of a modifier key (shift, control, alt), 0 for other keys: the
// keyboard state keeps both forms, as the modifier state asks for either.
int32_t SidedVirtualKeyFromGdkKeyval(uint32_t keyval);
