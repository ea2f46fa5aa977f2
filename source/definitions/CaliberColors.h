// CaliberColors: the colours that mark a firework's caliber class, kept with its configured
// definition and drawn by the timeline and the markers.
#pragma once

#include <cstdint>

// The class 0..9 of a caliber in metres; a caliber equal to a class bound belongs to the next
// class, one at or above the last bound to the last.
int32_t CaliberClassFromMeters(float meters);
// The three packed 0x00RRGGBB colours of the caliber's class.
void CaliberColorTripleFromMeters(float meters, int32_t colors[3]);
